/*
 * Reads fixture files and replaces their placeholders in one pass from left to right. Text and
 * values must match both ways, so a misspelt name on either side throws instead of reaching the
 * scene loader.
 */
#include "support/fixture_text.h"

#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>

namespace testing_support {

std::string Fixture(const std::string& relative) {
    return std::string(PLAYSET_FIXTURES) + "/" + relative;
}

// Inserted values are not scanned again, so a value may itself contain "${". In "x=${a};" open is
// 2 and close is 5, the name is the 5 - 2 - 2 = 1 character at 4, and copying resumes at 6.
std::string FillPlaceholders(const std::string& text, const FixtureParams& params,
                             const std::string& source) {
    std::string out;
    std::set<std::string> used;
    size_t at = 0;
    while (true) {
        const size_t open = text.find("${", at);
        if (open == std::string::npos) break;
        const size_t close = text.find('}', open);
        if (close == std::string::npos)
            throw std::invalid_argument(source + ": placeholder without its closing brace at offset " +
                                        std::to_string(open));
        const std::string name = text.substr(open + 2, close - open - 2);
        const auto value = params.find(name);
        if (value == params.end())
            throw std::invalid_argument(source + ": no value given for placeholder ${" + name + "}");
        // A set, because one placeholder may occur several times.
        used.insert(name);
        out.append(text, at, open - at);
        out += value->second;
        at = close + 1;
    }
    out.append(text, at, std::string::npos);
    for (const auto& [name, value] : params)
        if (!used.count(name))
            throw std::invalid_argument(source + ": value given for " + name + ", which has no placeholder");
    return out;
}

std::string FixtureText(const std::string& relative, const FixtureParams& params) {
    // Binary mode keeps the bytes, line ends included, as they are in the file.
    std::ifstream in(Fixture(relative), std::ios::binary);
    if (!in) throw std::invalid_argument("no fixture file " + Fixture(relative));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return FillPlaceholders(text, params, relative);
}

}  // namespace testing_support
