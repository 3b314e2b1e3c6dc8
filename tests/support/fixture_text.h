// Test support: the text of the files under tests/fixtures. A fixture may name a few values as
// placeholders `${name}` that each test fills in, so that one small scene file serves a table of cases.
#pragma once

#include <map>
#include <string>

namespace testing_support {

// Values for the placeholders of a fixture, by name; each is inserted as written ("12.5", "true",
// "/Canvas/Main").
using FixtureParams = std::map<std::string, std::string>;

// The path of a file under tests/fixtures.
std::string Fixture(const std::string& relative);

// Fills every `${name}` of the text from params. A placeholder without a value, or a value that no
// placeholder takes, throws: the test fails at the call, not later on a half-written scene. `source`
// names the text in that message.
std::string FillPlaceholders(const std::string& text, const FixtureParams& params, const std::string& source);

// The text of the file under tests/fixtures, its placeholders filled; a missing file throws.
std::string FixtureText(const std::string& relative, const FixtureParams& params = {});

}  // namespace testing_support
