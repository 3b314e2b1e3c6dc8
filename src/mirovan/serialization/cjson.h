// A tiny reader of flat key/value text: every "key": "value" member of an object whose values are all
// strings (the language tables). It reads one character at a time and takes keys and values literally
// (no escapes); nesting and numbers are outside what it reads. It owns only its reader state.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Mirovan::Serialization {

class CJson {
public:
    using Map = std::map<std::string, std::string>;

    // A longer text is not read at all; a longer key or value stops the reading as a fault does.
    static constexpr size_t kMaxTextBytes = size_t{16} << 20;
    static constexpr size_t kMaxStringBytes = size_t{1} << 20;

    // Reads the text's keys and values. A text cut off in a key or value (or just after a key), a key seen
    // twice, or a key or value over kMaxStringBytes stops it with an error line that names `source`; the
    // entries before the fault are kept.
    Map Deserialize(std::string_view json, std::string_view source = {});
    // Why the last text could not be read to its end; empty when it could.
    const std::string& Error() const { return m_error; }

private:
    // Reads UTF-8 text one code point at a time with a look-ahead of one.
    struct CharReader {
        std::string_view text;
        size_t pos = 0;

        bool AtEnd() const { return pos >= text.size(); }
        // The next code point without taking it (U+FFFD for a byte that is not UTF-8), 0 at the end.
        char32_t Peek(size_t* length = nullptr) const;
        char32_t Read();
    };

    bool Fail(std::string message, const Map& map, std::string_view source);

    CharReader m_jsonReader;
    const char32_t Quotes = U'"';
    const char32_t KvSeparator = U':';
    std::string m_error;
};

}  // namespace Mirovan::Serialization
