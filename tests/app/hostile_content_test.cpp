// Hostile content and save files, each run through the shipped game and the scene validator as a player
// or a modder would meet them: a copy of the shipped content (links to its unchanged files) with one file
// replaced or added, or a data folder holding a damaged save file. The game runs headless for a few frames
// in a child process, under a hang guard and (in the release build) an address-space ceiling; it must not
// die of a signal and must say what it refused. The validator, on the same folder, must name the problem.
// A damaged save file must be kept aside whole, and the backup taken in its place.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/core/kvo_persister_data.h"
#include "mirovan/serialization/json_data_serializer.h"
#include "mirovan/serialization/record_json.h"
#include "support/run_program.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ProgramRun;
using testing_support::ReadWholeFile;

#if defined(PLAYSET_SANITIZED)
// Sanitizers slow a run and reserve huge address ranges, so this flag lengthens the hang guard to
// 120 seconds and makes Launch pass a ceiling of 0.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Guards, not measures: far above what a run takes (well under a second in the release build).
constexpr auto kHangGuard = std::chrono::seconds(kSanitized ? 120 : 30);
// A plain run of the room needs some 70 MiB of address space; 28 sprites at the side cap, held at once,
// would take 1.75 GiB.
constexpr uint64_t kAddressCeiling = uint64_t{1536} << 20;
// Passed to the game as --frames, so a healthy run ends by itself and the hang guard only has to
// stop one that does not.
constexpr int kFrames = 30;

// Replaces whatever is at `path` (a link into the shipped content, most often: never written through).
void Plant(const fs::path& path, const std::string& bytes) {
    // Removing a link takes away the link and leaves its target alone. Without this step the
    // stream below would follow the link and truncate the shipped file. A path that does not exist
    // yet is no error here, so the same helper also adds new files.
    fs::remove(path);
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // bytes are on disk before a caller resizes the file or starts a program.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A sparse file of `size` bytes: over a size cap without taking the disk.
void PlantSparse(const fs::path& path, off_t size) {
    // truncate follows links, so the path must first become an empty file of the case's own;
    // otherwise the shipped file would be resized.
    Plant(path, "");
    // An ASSERT can only stand in a function returning void, and it leaves only this helper: the
    // failure is recorded, but the case that called it still goes on.
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

// Opening a FIFO for reading blocks until somebody opens it for writing, and nobody does here. A
// reader that opens it without first looking at the kind of file would therefore sit there until
// the hang guard ends it.
void PlantFifo(const fs::path& path) {
    fs::remove(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}

// Reserves the whole length first, as some cases ask for 100,000 copies. With n at 0 the result is
// empty, which is what ChildChain(1) relies on.
std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// `nodes` nodes named N, one below the other.
std::string ChildChain(size_t nodes, const std::string& innermost = R"({"name": "N"})") {
    // The innermost node counts as one of the nodes, so there are nodes - 1 wrappers, each closed
    // by its own "]}". For 3 nodes that is two openings, the innermost node, then "]}]}". The
    // count must be at least 1: at 0 the unsigned subtraction would wrap round to a huge number.
    return Repeat(R"({"name": "N", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]}, "children": [)",
                  nodes - 1) +
           innermost + Repeat("]}", nodes - 1);
}

// Overwrites four bytes in place, highest first, as PNG stores its numbers; the string must
// already reach to at + 4. For example 4097 (0x1001) is written as 00 00 10 01.
void PutBe32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// The same in the byte order of WAV files, lowest first: 100000000 (0x05F5E100) is written as 00
// E1 F5 05. Here too the four bytes must already exist.
void PutLe32(std::string& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The CRC-32 that PNG puts behind each chunk, worked out bit by bit without a table. The register
// starts as all ones and is inverted at the end, as the format requires.
uint32_t Crc32(const std::string& bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        // 0u - (c & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// The four bytes must exist before PutBe32 runs, since it assigns by index and does not grow the
// string.
std::string Be32(uint32_t v) {
    std::string b(4, '\0');
    PutBe32(b, 0, v);
    return b;
}

// The length field counts the data alone, while the CRC covers type and data together. IEND with
// empty data thus has length 0 and a CRC over its four letters. The type must be exactly four
// bytes long.
std::string PngChunk(const std::string& type, const std::string& data) {
    return Be32(static_cast<uint32_t>(data.size())) + type + data + Be32(Crc32(type + data));
}

// A striped PNG at the side cap, 64 MiB once decoded to RGBA. One bit a pixel in stored deflate blocks
// (2 MB on disk): it costs the decoder little beyond the 64 MiB it must fill. Made once.
const std::string& SideCapPng() {
    static const std::string png = [] {
        constexpr uint32_t kSide = 4096;
        // 4096 pixels at one bit each make 512 bytes, 513 with the filter byte. 0xAA is 10101010
        // in binary, so neighbouring pixels differ and the stripes run down the picture.
        const std::string row = '\0' + std::string(kSide / 8, '\xAA');  // filter byte, then the pixels
        // The image data before wrapping: 4096 rows of 513 bytes, 2,101,248 bytes in all.
        const std::string raw = Repeat(row, kSide);
        // The two-byte zlib header. Read as one big-endian number it must be a multiple of 31, and
        // 0x7801 is 31 x 991.
        std::string z = "\x78\x01";
        // A stored deflate block holds its length in 16 bits, so 65535 bytes is the most it can
        // carry. The rows fill 32 such blocks and leave 4128 bytes for a 33rd.
        for (size_t at = 0; at < raw.size(); at += 65535) {
            const size_t n = std::min<size_t>(65535, raw.size() - at);
            // The block header, padded to a whole byte: the lowest bit marks the final block and
            // the next two, both zero, mean stored. Only the block that reaches the end of the
            // data gets a 1; without it a decoder would look for another block.
            z += static_cast<char>(at + n == raw.size() ? 1 : 0);
            // The length, low byte first, then its bitwise complement, which decoders compare with
            // it. The last block's 4128 (0x1020) becomes 20 10 DF EF.
            z += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), static_cast<char>(~n & 0xFF),
                  static_cast<char>((~n >> 8) & 0xFF)};
            z.append(raw, at, n);
        }
        // The Adler-32 checksum that closes a zlib stream, taken over the uncompressed bytes. Both
        // sums are reduced at each step, so neither can overflow, and b goes into the upper half
        // of the big-endian result.
        uint32_t a = 1, b = 0;
        for (unsigned char c : raw) a = (a + c) % 65521, b = (b + a) % 65521;
        z += Be32((b << 16) | a);
        // Width and height, then bit depth 1, colour type 0 (grey), and zeros for compression,
        // filter and interlacing. The explicit length of 5 matters: without it the string would
        // end at the first zero byte.
        const std::string header = Be32(kSide) + Be32(kSide) + std::string("\x01\x00\x00\x00\x00", 5);
        return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", z) +
               PngChunk("IEND", "");
    }();
    return png;
}

// A 64 x 64 grey PNG whose image data inflates to 64 MiB past its rows: the compressed data (some 65 KB)
// is within what the image's size allows on disk, the inflated data far past what decoding may take.
std::string InflatingPng() {
    constexpr uint32_t kSide = 64;
    z_stream z{};
    // If zlib cannot start, the picture comes back as an empty string and no stream has to be
    // closed.
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) return {};
    std::string data;
    char buf[65536];
    // Feeds one piece of input to the compressor and appends whatever comes out. The stream keeps
    // its state between calls, so the pieces form one continuous zlib stream. The const_cast is
    // there for the type of zlib's input pointer; deflate does not write to its input.
    const auto pump = [&](const std::string& in, int flush) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(in.size());
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room in the buffer. By then it has taken all the input and, with Z_FINISH, has
        // written the end of the stream.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buf);
            z.avail_out = sizeof buf;
            deflate(&z, flush);
            data.append(buf, sizeof buf - z.avail_out);
        } while (z.avail_out == 0);
    };
    // First the real picture: 64 rows of one filter byte and 64 grey pixels, 65 x 64 = 4160 bytes.
    // This is the number the game's line must quote in the case that plants this file.
    pump(Repeat('\0' + std::string(kSide, '\x80'), kSide), Z_NO_FLUSH);
    const std::string zeros(size_t{1} << 20, '\0');
    // Then 64 blocks of 1 MiB of zeros, which compress to about a thousandth of their size. Only
    // the last call passes Z_FINISH; an earlier one would close the stream before all the zeros
    // were in it.
    for (int i = 0; i < 64; ++i) pump(zeros, i == 63 ? Z_FINISH : Z_NO_FLUSH);
    deflateEnd(&z);
    // Bit depth 8 and colour type 0, so a pixel is one byte; the length of 5 again keeps the zero
    // bytes.
    const std::string header = Be32(kSide) + Be32(kSide) + std::string("\x08\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", header) + PngChunk("IDAT", data) +
           PngChunk("IEND", "");
}

// One case's folders: content (a copy of the shipped one made of links), data and the screenshot.
struct Folders {
    // Content and data lie side by side under the root, next to the script, the screenshot and the
    // link targets that some cases plant there. Removing the root therefore clears the whole case.
    fs::path root, content, data;
    fs::path Scene(const std::string& name) const { return content / "scenes" / (name + ".json"); }
    fs::path Sprite(const std::string& file) const { return content / "sprites" / file; }
    fs::path Sound(const std::string& file) const { return content / "sounds" / "sfx" / file; }
    // The name comes from the game's own constant, but the expected lines in Cases and the search
    // for the file kept aside spell it as kvodata.txt. A change of the constant must be carried
    // over to them.
    fs::path Save() const { return data / Mirovan::Kivo::KvoPersister::kFileName; }
    fs::path Script() const { return root / "script.json"; }
};

// The shipped room.json with `node` added as its first root, or `from` replaced by `to`.
std::string ShippedRoom() {
    // Reads the shipped file, not the case's copy. An edit therefore starts from the shipped text,
    // and a second edit in the same case would replace the first instead of adding to it.
    return ReadWholeFile(fs::path(PLAYSET_CONTENT) / "scenes" / "room.json");
}

// Replaces only the first occurrence of the text, which must match the shipped room to the last
// space. If it is not there, the assertion records a failure and nothing is planted, so the run
// then sees the unchanged room.
void ReplaceInRoom(const Folders& f, const std::string& from, const std::string& to) {
    std::string room = ShippedRoom();
    const size_t at = room.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    room.replace(at, from.size(), to);
    Plant(f.Scene("room"), room);
}

void AddToRoom(const Folders& f, const std::string& node) {
    // The comma after the new node means the shipped list must already hold at least one root. The
    // text may hold several nodes separated by commas, as the case of the two Twins does.
    ReplaceInRoom(f, R"("nodes": [)", R"("nodes": [)" + node + ",\n");
}

// A node of the room whose ImageView shows `sprite`.
std::string ImageNode(const std::string& name, const std::string& sprite, const std::string& rect = "") {
    // The rect argument replaces the whole inside of the rect object; left empty, it gives a size
    // of 100 x 100. Names go in without escaping, so they must not contain quotes or backslashes.
    return R"({"name": ")" + name + R"(", "rect": {)" + (rect.empty() ? R"("size": [100, 100])" : rect) +
           R"(}, "components": [{"type": "ImageView", "sprite": ")" + sprite + R"("}]})";
}

// A save record as the game writes it, with a volume no run changes: it tells the backup's state apart.
std::string BackupText() {
    // 0.25 is exact in binary, so the test can compare the volume with != after it has been
    // through text and back.
    Mirovan::Kivo::KvoPersisterData data;
    data.m_soundVolume = 0.25f;
    return Mirovan::Serialization::EncodeRecord(data);
}

// What the test asks of the validator: NotItsBusiness does not run it, Clean wants exit code 0,
// and Problem wants both another exit code and the expected line.
enum class Validator { NotItsBusiness, Clean, Problem };

// Cases fills these fields by position, so their order is part of the table: a new field belongs
// at the end, with a default, or each entry has to change.
struct Case {
    // Also becomes the test's name through TestName, so two cases must still differ once their
    // punctuation is gone.
    std::string name;
    // Runs after the folders and, for a save case, the backup are in place, and before the game
    // starts.
    std::function<void(const Folders&)> make;
    // A distinctive part of the game's error line; empty: the game logs no error (nor does a plain run).
    std::string gameLine;
    Validator validator = Validator::Problem;
    // A distinctive part of the validator's problem line (Validator::Problem).
    std::string validatorLine;
    // A save case: the damaged file is kept aside, whole, and the backup put in its place.
    bool save = false;
    // The game's options after the common ones; none: a screenshot beside the case's folders.
    std::function<std::vector<std::string>(const Folders&)> options = nullptr;
    // What else must hold after the run: empty when it does, else what went wrong.
    std::function<std::string(const Folders&)> after = nullptr;
};

// The case's name as a test's name: its words run together, each with a capital ("a FIFO named as a
// sprite" is AFIFONamedAsASprite, "-1e400" Minus1e400, "1.5 GB" 1_5GB, "50,001" 50001).
std::string TestName(const std::string& name) {
    std::string out;
    bool wordStart = true;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // A comma or dot between two digits belongs to the number and does not end the word: the
        // comma is dropped and the dot becomes an underscore. Anywhere else they only start a new
        // word, so "fonts.json" gives FontsJson.
        const bool digitsAround = i > 0 && i + 1 < name.size() &&
                                  std::isdigit(static_cast<unsigned char>(name[i - 1])) &&
                                  std::isdigit(static_cast<unsigned char>(name[i + 1]));
        if (std::isalnum(c)) {
            out += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStart = false;
        } else if (c == ',' && digitsAround) {
        } else if (c == '.' && digitsAround) {
            out += '_';
        } else if (c == '-' && wordStart && i + 1 < name.size() &&
                   std::isdigit(static_cast<unsigned char>(name[i + 1]))) {
            // Without this, "1e400" and "-1e400" would get the same name, and GoogleTest does not
            // accept duplicate names in a suite. A hyphen inside a word takes the branch below
            // instead: "20,000-deep" becomes 20000Deep.
            out += "Minus";
        } else {
            wordStart = true;
        }
    }
    return out;
}

// What a failing case prints for its parameter.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A sanitizer's report ends the program with an exit code, not a signal: it counts as a crash.
bool SanitizerReported(const ProgramRun& r) {
    // Searches the captured output, because the exit code alone would look like an ordinary
    // refusal. The second pattern is for the undefined-behaviour checks, whose lines need not
    // contain the word Sanitizer.
    return r.output.find("Sanitizer") != std::string::npos ||
           r.output.find(": runtime error: ") != std::string::npos;
}

// The wait status is looked at only once the program is known to have started and not to have
// hung. A nonzero exit code is no crash: a program may refuse its input that way.
bool Crashed(const ProgramRun& r) {
    return !r.started || r.hung || WIFSIGNALED(r.status) || SanitizerReported(r);
}

// Tests the same conditions in the same order as Crashed, so the last line is reached only by a
// program that ended by itself and has an exit code to show.
std::string Describe(const ProgramRun& r) {
    if (!r.started) return "did not start";
    if (r.hung) return "hung (killed after the guard)";
    if (WIFSIGNALED(r.status)) return std::string("died of signal ") + strsignal(WTERMSIG(r.status));
    if (SanitizerReported(r)) return "was stopped by a sanitizer";
    return "exit " + std::to_string(WEXITSTATUS(r.status));
}

// A program run under the hang guard and, in the release build, the address-space ceiling.
ProgramRun Launch(const std::vector<std::string>& args) {
    testing_support::RunOptions options;
    options.guard = kHangGuard;
    // A ceiling of 0 stands for none. Sanitizers map far more address space than the ceiling
    // allows, so a sanitized program could not run under it.
    options.addressCeiling = kSanitized ? 0 : kAddressCeiling;
    return testing_support::RunCaptured(args, options);
}

std::vector<std::string> ScreenshotOption(const Folders& f) {
    return {"--screenshot", (f.root / "shot.png").string()};
}

// The arguments shared by all game runs. The scene is the room that the cases edit, and both
// folders are the case's own, so a planted save file is found and nothing is written to a player's
// data. The options of the case come last.
ProgramRun RunGame(const Folders& f, const std::vector<std::string>& options) {
    std::vector<std::string> args = {PLAYSET_BINARY,
                                     "--headless",
                                     "--save",
                                     "--scene",
                                     "room",
                                     "--content",
                                     f.content.string(),
                                     "--data",
                                     f.data.string(),
                                     "--frames",
                                     std::to_string(kFrames)};
    args.insert(args.end(), options.begin(), options.end());
    return Launch(args);
}

std::vector<std::string> ScriptOption(const Folders& f) {
    // A case's options replace the default ones instead of adding to them, so the screenshot has
    // to be asked for again here.
    return {"--screenshot", (f.root / "shot.png").string(), "--script", f.Script().string()};
}

ProgramRun RunValidator(const Folders& f) {
    // The validator is given the content folder and nothing else. Scripts, save files and
    // screenshots are out of its sight, which is why their cases are marked NotItsBusiness.
    return Launch({SCENE_VALIDATOR_BINARY, f.content.string()});
}

// Only lines that begin with the tag count: rfind with position 0 tests the start of the line and
// does not search further.
std::vector<std::string> ErrorLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0) lines.push_back(line);
    return lines;
}

// Keeps both ends of a long output, since the first error and the last words before a crash are
// what a reader needs. Up to 4000 bytes pass unchanged; 10,000 bytes shrink to the first and last
// 2000.
std::string Clipped(const std::string& text) {
    return text.size() <= 4000 ? text : text.substr(0, 2000) + "\n...\n" + text.substr(text.size() - 2000);
}

class HostileContent : public testing::TestWithParam<Case> {
protected:
    // Runs once for the plain test and once for the parameterised cases, which GoogleTest treats
    // as two suites, so each gets a folder of its own. mkdtemp writes the chosen name over the
    // X's, hence the writable string. Test processes running side by side get different roots, so
    // the fixed folder name "case" does not clash.
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "playset-hostile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        s_root = pattern;
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        // Links are removed as links, so the shipped files they point to stay. The error code
        // keeps a failed removal from throwing.
        fs::remove_all(s_root, ec);
    }

    // A fresh content folder: the shipped tree, every file a link to the shipped one (the readers follow
    // links to regular files).
    static Folders MakeFolders(const std::string& name) {
        Folders f;
        f.root = s_root / name;
        f.content = f.root / "content";
        f.data = f.root / "data";
        fs::create_directories(f.data);
        fs::create_directories(f.content);
        const fs::path shipped = PLAYSET_CONTENT;
        for (const auto& e : fs::recursive_directory_iterator(shipped)) {
            // The iterator gives a folder before what is in it, so the parent of each link already
            // exists. A link with a relative target is resolved from the link's own folder, so
            // PLAYSET_CONTENT has to be an absolute path.
            const fs::path to = f.content / fs::relative(e.path(), shipped);
            if (e.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(e.path(), to);
        }
        return f;
    }

    // Static because GoogleTest makes a new fixture object for each test, while the root is shared
    // by the whole suite.
    static fs::path s_root;
};

fs::path HostileContent::s_root;

// The ground the cases stand on: if the shipped content logged errors, failed validation or broke
// through the ceiling by itself, a failing case would say nothing about the file it planted.
TEST_F(HostileContent, APlainRunIsCleanAndFitsUnderTheCeiling) {
    const Folders f = MakeFolders("plain");
    const ProgramRun game = RunGame(f, ScreenshotOption(f));
    ASSERT_TRUE(!Crashed(game) && WEXITSTATUS(game.status) == 0) << Describe(game) << "\n"
                                                                 << Clipped(game.output);
    EXPECT_TRUE(ErrorLines(game.output).empty()) << game.output;
    // The screenshot shows that the run got as far as drawing and saving a picture and did not
    // merely exit with 0.
    EXPECT_TRUE(fs::is_regular_file(f.root / "shot.png"));
    const ProgramRun validator = RunValidator(f);
    EXPECT_TRUE(!Crashed(validator) && WEXITSTATUS(validator.status) == 0) << validator.output;
}

// A label of the given size added to the room: the game and the validator name the field and the size used.
Case FontSizeCase(const std::string& name, const std::string& size) {
    // The part both programs must say. The game's line goes on with the size it uses instead,
    // which is not asked of the validator.
    const std::string line = "room.json: node /Hostile: field TextLabel.fontSize: a text's size is above 0";
    return {name,
            [size](const Folders& f) {
                // The size goes in as JSON text, so any number can be tried as it is written. The
                // lambda keeps its own copy, because it runs long after this function has
                // returned.
                AddToRoom(f, R"({"name": "Hostile", "rect": {"size": [300, 100]}, "components": [)"
                             R"({"type": "TextLabel", "text": "hello", "fontSize": )" +
                                 size + "}]}");
            },
            line + " design units; using 32", Validator::Problem, line};
}

std::vector<Case> Cases() {
    // Nodes and raw JSON have separate limits. A level of ChildChain costs two JSON levels, the
    // object and its children list, so 65 nodes take about 130 and meet the node limit, while
    // 10,000 nodes pass 512 and are stopped by the JSON limit first.
    const std::string tooDeep = "nodes nest deeper than 64 levels (children and templates together)";
    const std::string jsonTooDeep = "room.json: JSON nested deeper than 512 levels";
    std::vector<Case> cases = {
        // The slowest: it decodes 1.75 GiB of pixels.
        {"28 sprites at the side cap",
         [](const Folders& f) {
             // One file under 28 names (links, which the sprite reader follows).
             Plant(f.root / "big.png", SideCapPng());
             // 28 pictures of 64 MiB are 1792 MiB, more than the ceiling of 1536 MiB. With the
             // ceiling on, the case can therefore pass only if the pictures are not all held in
             // memory at once.
             std::string nodes;
             for (int i = 0; i < 28; ++i) {
                 const std::string name = "big" + std::to_string(i);
                 // The picture itself lies outside the sprites folder, so only the 28 links appear
                 // there as sprites.
                 fs::create_symlink(f.root / "big.png", f.Sprite(name + ".png"));
                 nodes += (i ? ", " : "") + ImageNode(name, name);
             }
             AddToRoom(f, R"({"name": "Hostile", "children": [)" + nodes + "]}");
         },
         "", Validator::Clean, ""},
        // Numbers.
        {"1e400",
         [](const Folders& f) { AddToRoom(f, R"({"name": "Hostile", "rect": {"pos": [1e400, 0]}})"); },
         "room.json: node /Hostile: field rect.pos: number out of range", Validator::Problem,
         "room.json: node /Hostile: field rect.pos: number out of range"},
        {"-1e400",
         [](const Folders& f) { ReplaceInRoom(f, R"("m_loopCount": -1)", R"("m_loopCount": -1e400)"); },
         "field BgmManager.m_bgms[0].m_bgmLevels[0].m_loopCount: whole number out of range",
         Validator::Problem, "m_loopCount: whole number out of range"},
        {"100,000 digits",
         [](const Folders& f) {
             // A well-formed JSON number without an exponent, but far beyond the largest double,
             // which is about 1.8e308 and thus 309 digits long.
             AddToRoom(f, R"({"name": "Hostile", "rect": {"size": [)" + std::string(100000, '7') + ", 1]}}");
         },
         "room.json: node /Hostile: field rect.size: number out of range", Validator::Problem,
         "room.json: node /Hostile: field rect.size: number out of range"},
        // Nesting.
        {"10,000 levels of children", [](const Folders& f) { AddToRoom(f, ChildChain(10000)); }, jsonTooDeep,
         Validator::Problem, jsonTooDeep},
        {"a 20,000-deep system template",
         [](const Folders& f) {
             // The chain becomes the first entry of the list. The comma after it means that the
             // shipped list must not be empty.
             ReplaceInRoom(f, R"("m_systemTemplates": [)",
                           R"("m_systemTemplates": [)" + ChildChain(20000) + ",");
         },
         jsonTooDeep, Validator::Problem, jsonTooDeep},
        {"64 nested nodes, at the limit",
         [](const Folders& f) { AddToRoom(f, ChildChain(64, ImageNode("Leaf", "ball"))); }, "",
         Validator::Clean, ""},
        {"65 nested nodes", [](const Folders& f) { AddToRoom(f, ChildChain(65, ImageNode("Leaf", "ball"))); },
         tooDeep, Validator::Problem, tooDeep},
        {"templates nested 70 deep",
         [](const Folders& f) {
             // One level here is four JSON levels: node, component list, component and template
             // list. Seventy of them make 280, below the JSON limit of 512, so it is the limit on
             // nodes that must speak, and it must count templates too.
             const std::string open =
                 R"({"name": "T", "components": [{"type": "MrvEngine", "m_systemTemplates": [)";
             AddToRoom(f, Repeat(open, 70) + R"({"name": "T"})" + Repeat("]}]}", 70));
         },
         tooDeep, Validator::Problem, tooDeep},
        // Sizes and counts in a scene.
        {"an image of 30000 x 30000 design units turned by 1 degree",
         [](const Folders& f) {
             // Nothing is refused here: both programs must take the image without a complaint, and
             // the game must still finish within the guard.
             AddToRoom(f, ImageNode("Hostile", "backdrop", R"("size": [30000, 30000], "rotation": 1)"));
         },
         "", Validator::Clean, ""},
        {"ScreenScaler referenceResolution [0, 0]",
         [](const Folders& f) {
             ReplaceInRoom(f, R"("referenceResolution": [1920, 1080])", R"("referenceResolution": [0, 0])");
         },
         "field ScreenScaler.referenceResolution: each side is 1..16384 design units; using 1920 x 1080",
         Validator::Problem,
         "field ScreenScaler.referenceResolution: each side is 1..16384 design units; using 1920 x 1080"},
        {"50,001 nodes",
         [](const Folders& f) {
             // 50,000 copies with a comma and one without make 50,001 children. Their parent and
             // the shipped nodes come on top, so the total is over the limit wherever the counting
             // starts.
             AddToRoom(f, R"({"name": "Many", "children": [)" + Repeat(R"({"name": "A"}, )", 50000) +
                              R"({"name": "A"}]})");
         },
         "more than 50000 nodes in the scene; the rest are left out", Validator::Problem,
         "more than 50000 nodes in the scene"},
        {"100,001 components",
         [](const Folders& f) {
             // All 100,001 components sit on one node, so the limit on nodes is not met first.
             AddToRoom(f, R"({"name": "Many", "components": [)" +
                              Repeat(R"({"type": "ClipMask"}, )", 100000) + R"({"type": "ClipMask"}]})");
         },
         "more than 100000 components in the scene", Validator::Problem, "more than 100000 components"},
        {"a node name of 257 bytes",
         [](const Folders& f) { AddToRoom(f, R"({"name": ")" + std::string(257, 'n') + R"("})"); },
         "field name: a node name is at most 256 bytes", Validator::Problem,
         "a node name is at most 256 bytes"},
        {"a string over 64 KiB",
         [](const Folders& f) { AddToRoom(f, ImageNode("Hostile", std::string(70000, 's'))); },
         "field ImageView.sprite: a string longer than 64 KiB", Validator::Problem,
         "field ImageView.sprite: a string longer than 64 KiB"},
        {"a list of 10,001 items",
         [](const Folders& f) {
             // 10,001 entries in place of the first one, and the rest of the shipped list follows
             // them. The repeated name is one the list already held, so only the length is new.
             ReplaceInRoom(f, R"("m_sources": ["P0", )",
                           R"("m_sources": [)" + Repeat(R"("P0", )", 10000) + R"("P0", )");
         },
         "field SfxManager.m_sources: a list of more than 10000 items", Validator::Problem,
         "a list of more than 10000 items"},
        {"a sprite name longer than a file name may be",
         [](const Folders& f) { AddToRoom(f, ImageNode("Hostile", std::string(300, 's'))); },
         "not a plain sprite name", Validator::Problem, "is not a plain file name"},
        {"duplicate object ids",
         [](const Folders& f) {
             // The shipped room already has an object called Top. The new one is planted as the
             // first child of Toys, so the validator's line is expected to give this path as the
             // one that already holds the id.
             ReplaceInRoom(
                 f,
                 R"({"name": "Toys", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [)",
                 R"({"name": "Toys", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "children": [)"
                 R"({"name": "Top", "components": [{"type": "KvoObject", "m_isSaveable": true}]},)");
         },
         "kvo object with game object name = Top already exists", Validator::Problem,
         "play object id \"Top\" is already used by /Canvas/Room/Toys/Top"},
        {"duplicate sibling names",
         [](const Folders& f) { AddToRoom(f, R"({"name": "Twin"}, {"name": "Twin"})"); }, "",
         Validator::Problem, "node /Twin: field name: another root of the scene has the same name"},
        // Text.
        FontSizeCase("a TextLabel fontSize of 0", "0"),
        FontSizeCase("a negative TextLabel fontSize", "-12"),
        // Scene files.
        {"a scene file over the size cap",
         [](const Folders& f) { PlantSparse(f.Scene("room"), (8 << 20) + 1); },
         "room.json: larger than 8 MiB, the limit for this file", Validator::Problem,
         "room.json: larger than 8 MiB, the limit for this file"},
        {"a scene file that is a FIFO", [](const Folders& f) { PlantFifo(f.Scene("room")); },
         "room.json: not a regular file", Validator::Problem, "room.json: not a regular file"},
        {"a scene file linked to /dev/zero",
         [](const Folders& f) {
             // /dev/zero never ends, so a reader that only waits for the end of the file would go
             // on until the guard or the memory stops it. The old link has to go first, because
             // create_symlink fails on a path that exists.
             fs::remove(f.Scene("room"));
             fs::create_symlink("/dev/zero", f.Scene("room"));
         },
         "room.json: not a regular file", Validator::Problem, "room.json: not a regular file"},
        {"a build list over its size cap",
         [](const Folders& f) { PlantSparse(f.Scene("build"), (1 << 20) + 1); },
         "cannot read the build list (larger than 1 MiB, the limit for this file)", Validator::Problem,
         "cannot read the build list (larger than 1 MiB, the limit for this file)"},
        {"a build list that is a FIFO", [](const Folders& f) { PlantFifo(f.Scene("build")); },
         "cannot read the build list (not a regular file)", Validator::Problem,
         "cannot read the build list (not a regular file)"},
        // Sprites.
        {"a PNG whose IDAT chunk claims 1.5 GB",
         [](const Folders& f) {
             std::string png = ReadWholeFile(f.Sprite("ball.png"));
             // A chunk's length is in the four bytes before its type. The CRC does not cover the
             // length, so the rest of the chunk stays valid and the claimed size is the only thing
             // wrong.
             PutBe32(png, png.find("IDAT") - 4, 1500000000u);
             Plant(f.Sprite("ball.png"), png);
         },
         "sprites/ball.png: cannot decode: PNG chunk \"IDAT\" of 1500000000 bytes runs past the end of the "
         "file",
         Validator::Problem, "sprites/ball.png: cannot decode: PNG chunk \"IDAT\" of 1500000000 bytes"},
        {"a PNG over the side cap",
         [](const Folders& f) {
             std::string png = ReadWholeFile(f.Sprite("ball.png"));
             // The width is at byte 16, after the 8-byte signature, the 4-byte length and the
             // letters IHDR. It is one over the cap. The chunk's CRC no longer matches, yet the
             // expected line is the one about the size.
             PutBe32(png, 16, 4097);
             Plant(f.Sprite("ball.png"), png);
         },
         "larger than 4096 per side", Validator::Problem, "larger than 4096 per side"},
        {"a sprite file over the size cap",
         [](const Folders& f) { PlantSparse(f.Sprite("ball.png"), (16 << 20) + 1); },
         "sprites/ball.png: file of 16777217 bytes is over the cap of 16 MiB", Validator::Problem,
         "sprites/ball.png: file of 16777217 bytes is over the cap of 16 MiB"},
        {"a FIFO named as a sprite", [](const Folders& f) { PlantFifo(f.Sprite("ball.png")); },
         "sprites/ball.png: is not a regular file", Validator::Problem,
         "sprites/ball.png: is not a regular file"},
        {"a sprite linked to /dev/zero",
         [](const Folders& f) {
             fs::remove(f.Sprite("ball.png"));
             fs::create_symlink("/dev/zero", f.Sprite("ball.png"));
         },
         "sprites/ball.png: is not a regular file", Validator::Problem,
         "sprites/ball.png: is not a regular file"},
        {"a JPEG of 65 scans",
         [](const Folders& f) {
             // In place of the ball the room shows.
             std::string jpeg = ReadWholeFile(f.Sprite("backdrop.jpg"));
             // A start-of-scan marker, a header of 8 bytes that counts its own length field, and
             // one byte of picture data. The length of 11 is given because the bytes contain
             // zeros.
             const std::string scan("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00\x12", 11);
             // The last two bytes of the file are taken to be the end-of-image marker, so the
             // scans go in before them. With the picture's own, there are more than 64.
             jpeg.insert(jpeg.size() - 2, Repeat(scan, 65));
             // The room names its sprite without an extension, so ball.jpg can take the place of
             // ball.png only once the latter is gone.
             fs::remove(f.Sprite("ball.png"));
             Plant(f.Sprite("ball.jpg"), jpeg);
         },
         "sprites/ball.jpg: JPEG of more than 64 scans", Validator::Problem,
         "sprites/ball.jpg: JPEG of more than 64 scans"},
        {"a PNG whose image data inflates past the decode cap",
         [](const Folders& f) { Plant(f.Sprite("ball.png"), InflatingPng()); },
         "sprites/ball.png: cannot decode: PNG image data inflates to more than the 4160 bytes a 64x64 image "
         "holds",
         Validator::Problem, "sprites/ball.png: cannot decode: PNG image data inflates to more than"},
        {"a truncated JPEG",
         [](const Folders& f) {
             // In place of the ball the room shows, cut off in the middle of its picture.
             const std::string jpeg = ReadWholeFile(f.Sprite("backdrop.jpg"));
             fs::remove(f.Sprite("ball.png"));
             // The first half keeps the headers, so the file is still recognised as a JPEG and the
             // fault shows only when its picture is decoded.
             Plant(f.Sprite("ball.jpg"), jpeg.substr(0, jpeg.size() / 2));
         },
         "sprites/ball.jpg: cannot decode: truncated JPEG", Validator::Problem,
         "sprites/ball.jpg: cannot decode: truncated JPEG"},
        // Sounds.
        {"a FIFO named as a sound clip", [](const Folders& f) { PlantFifo(f.Sound("music_room.ogg")); },
         // Left out of the folder, so the music of the house is not found.
         "BgmManager: playlist 1 names the clip \"music_room\", which is not in sounds/sfx",
         Validator::Problem, "sfx/music_room.ogg: is not a regular file"},
        {"a sound clip over the size cap", [](const Folders& f) { PlantSparse(f.Sound("tap.wav"), 9 << 20); },
         "sfx/tap.wav: file of 9437184 bytes is over the cap", Validator::Problem,
         "sfx/tap.wav: file of 9437184 bytes is over the cap of 8 MiB"},
        {"a sound clip of 1000 s",
         [](const Folders& f) {
             // A 16-bit mono WAV at one sample a second.
             std::string wav = ReadWholeFile(f.Sound("tap.wav"));
             // In a plain WAV header the sample rate is at byte 24 and the bytes per second at
             // byte 28. One sample a second of two bytes gives 1 and 2. The samples stay as they
             // are, so the clip now lasts as many seconds as it has samples.
             PutLe32(wav, 24, 1);
             PutLe32(wav, 28, 2);
             Plant(f.Sound("tap.wav"), wav);
         },
         "sfx/tap.wav: a clip of", Validator::Problem, "sfx/tap.wav: "},
        {"a WAV whose data claims far more than the file holds",
         [](const Folders& f) {
             std::string wav = ReadWholeFile(f.Sound("tap.wav"));
             // The chunk's size is in the four bytes right after its "data" tag. Only the claim
             // changes; the file keeps its length.
             PutLe32(wav, wav.find("data") + 4, 100000000);
             Plant(f.Sound("tap.wav"), wav);
         },
         "sfx/tap.wav: its WAV data claims 100000000 bytes but the file holds", Validator::Problem,
         "sfx/tap.wav: its WAV data claims 100000000 bytes but the file holds"},
        // The font list.
        {"fonts.json that is a FIFO", [](const Folders& f) { PlantFifo(f.content / "fonts.json"); },
         "fonts.json: not a regular file; using the built-in font list", Validator::Problem,
         "fonts.json: not a regular file; the game uses the built-in font list"},
        {"fonts.json linked to /dev/zero",
         [](const Folders& f) {
             fs::remove(f.content / "fonts.json");
             fs::create_symlink("/dev/zero", f.content / "fonts.json");
         },
         "fonts.json: not a regular file; using the built-in font list", Validator::Problem,
         "fonts.json: not a regular file; the game uses the built-in font list"},
        {"fonts.json over its size cap",
         [](const Folders& f) { PlantSparse(f.content / "fonts.json", 2 << 20); },
         "fonts.json: larger than 1 MiB, the limit for this file; using the built-in font list",
         Validator::Problem, "fonts.json: larger than 1 MiB, the limit for this file; the game uses"},
        {"a negative face index in fonts.json",
         [](const Folders& f) {
             // The list is otherwise well formed, so the game is expected to keep the entry and
             // replace only the index with face 0.
             Plant(f.content / "fonts.json",
                   R"({"default": "sans", "fonts": {"sans": [)"
                   R"({"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "index": -1}]}})");
         },
         "fonts.json: font \"sans\": \"index\" -1 is not a face number (0 to 255); using face 0",
         Validator::Problem, "fonts.json: font \"sans\": \"index\" -1 is not a face number (0 to 255)"},
        // The pointer script (--script).
        {"a script linked to /dev/zero",
         [](const Folders& f) { fs::create_symlink("/dev/zero", f.Script()); },
         "script.json: not a regular file", Validator::NotItsBusiness, "", false, ScriptOption},
        {"a script that is a FIFO", [](const Folders& f) { PlantFifo(f.Script()); },
         "script.json: not a regular file", Validator::NotItsBusiness, "", false, ScriptOption},
        {"a script of 1 GB", [](const Folders& f) { PlantSparse(f.Script(), off_t{1} << 30); },
         "script.json: larger than 8 MiB, the limit for this file", Validator::NotItsBusiness, "", false,
         ScriptOption},
        {"a script time of 1e400",
         [](const Folders& f) {
             // The first point is valid, so the line must lead to the second one; strokes and
             // points are counted from 1 in these messages.
             Plant(f.Script(), R"({"screen": [1920, 1080], "strokes": [{"pointer": 1, "points": [)"
                               R"({"time": 0, "action": "press", "at": [10, 10]},)"
                               R"({"time": 1e400, "action": "release", "at": [10, 10]}]}]})");
         },
         "script.json: stroke 1, point 2: \"time\" is a number out of range", Validator::NotItsBusiness, "",
         false, ScriptOption},
        {"a script pointer of 1e400",
         [](const Folders& f) {
             Plant(f.Script(), R"({"screen": [1920, 1080], "strokes": [{"pointer": 1e400, "points": [)"
                               R"({"time": 0, "action": "press", "at": [10, 10]},)"
                               R"({"time": 1, "action": "release", "at": [10, 10]}]}]})");
         },
         "script.json: stroke 1: \"pointer\" must be a whole number from 0 to 99", Validator::NotItsBusiness,
         "", false, ScriptOption},
        {"a script screen of 1e400",
         [](const Folders& f) { Plant(f.Script(), R"({"screen": [1e400, 1080], "strokes": []})"); },
         "script.json: the screen width must be a whole number from 1 to 16384", Validator::NotItsBusiness,
         "", false, ScriptOption},
        // The screenshot.
        {"a linked screenshots folder in the data folder",
         [](const Folders& f) {
             // The options of this case are an empty list, which is not the same as none: the test
             // adds no --screenshot, and the game falls back on the screenshots folder in its data
             // folder, which is the link.
             fs::create_directories(f.root / "elsewhere");
             fs::create_symlink(f.root / "elsewhere", f.data / "screenshots");
         },
         "data/screenshots is a symbolic link; not writing through it", Validator::NotItsBusiness, "", false,
         [](const Folders&) { return std::vector<std::string>{}; },
         [](const Folders& f) {
             return fs::is_empty(f.root / "elsewhere") ? std::string()
                                                       : "the screenshot was written through the link";
         }},
        {"a screenshot asked for through a linked folder",
         [](const Folders& f) {
             // The counterpart of the case above: a link among the parent folders of a path the
             // user has typed is followed. Only a link at the file's own place is refused, as the
             // next case shows.
             fs::create_directories(f.root / "elsewhere");
             fs::create_symlink(f.root / "elsewhere", f.root / "linked");
         },
         "", Validator::NotItsBusiness, "", false,
         [](const Folders& f) {
             return std::vector<std::string>{"--screenshot", (f.root / "linked" / "shot.png").string()};
         },
         [](const Folders& f) {
             return fs::is_regular_file(f.root / "elsewhere" / "shot.png")
                        ? std::string()
                        : "the screenshot asked for is not there";
         }},
        {"a screenshot asked for at a link",
         [](const Folders& f) {
             // The text serves as a mark: if it is still there after the run, nothing was written
             // through the link.
             Plant(f.root / "target.png", "kept");
             fs::create_symlink(f.root / "target.png", f.root / "shot.png");
         },
         "shot.png is a symbolic link; not writing through it", Validator::NotItsBusiness, "", false, nullptr,
         [](const Folders& f) {
             return ReadWholeFile(f.root / "target.png") == "kept"
                        ? std::string()
                        : "the screenshot was written through the link";
         }},
        // Save files.
        {"a save file over the size cap", [](const Folders& f) { PlantSparse(f.Save(), (16 << 20) + 1); },
         "kvodata.txt is damaged (it cannot be read): it is larger than the cap of 16 MiB",
         Validator::NotItsBusiness, "", true},
        {"a save file with a 2 MiB string",
         [](const Folders& f) {
             // 2 MiB is over the limit of 1 MiB for one string, while the file stays well below
             // its cap of 16 MiB, so the limit on strings is the one that must speak.
             Plant(f.Save(), R"({"m_language":")" + std::string(2 << 20, 'x') + R"(","m_soundVolume":1})");
         },
         "a string longer than 1048576 bytes", Validator::NotItsBusiness, "", true},
        {"a save file that is a FIFO", [](const Folders& f) { PlantFifo(f.Save()); },
         "kvodata.txt is damaged (it cannot be read): it is a named pipe, not a file",
         Validator::NotItsBusiness, "", true},
        {"a save file with 1e400",
         [](const Folders& f) { Plant(f.Save(), R"({"m_language":"en","m_soundVolume":1e400})"); },
         "kvodata.txt is damaged (it cannot be parsed", Validator::NotItsBusiness, "", true},
        {"a save file nested 100,000 deep",
         [](const Folders& f) {
             // The brackets are balanced, so the depth is what the parser has to refuse. A parser
             // that calls itself once per level without a limit could run out of stack here.
             Plant(f.Save(), R"({"unknown":)" + std::string(100000, '[') + std::string(100000, ']') + "}");
         },
         "kvodata.txt is damaged (it cannot be parsed", Validator::NotItsBusiness, "", true},
        {"a save file that is a link", [](const Folders& f) { fs::create_symlink("/dev/zero", f.Save()); },
         "kvodata.txt is damaged (it cannot be read): it is a symbolic link", Validator::NotItsBusiness, "",
         true},
    };
    return cases;
}

TEST_P(HostileContent, EachCaseIsRefusedWithItsLineAndNothingCrashes) {
    if (kSanitized)
        std::printf(
            "[ hostile  ] no address-space ceiling: the sanitizers' shadow memory does not fit under one\n");
    const Case& c = GetParam();
    // Failures are collected instead of asserted, so one run reports all that went wrong and still
    // reaches the removal of its folder at the end.
    std::vector<std::string> fail;
    // The cases share one folder name, and create_symlink throws on a link that is already there,
    // so each case must remove its folder before the next begins.
    const Folders f = MakeFolders("case");
    // The backup is written before the damage, next to the save file, under the name the game is
    // expected to look for.
    if (c.save) Plant(f.Save().string() + ".bak", BackupText());
    c.make(f);
    // What was planted, to find it again kept aside.
    struct stat planted {};
    // lstat describes a link itself and opens nothing, so it also works for the FIFO and the link
    // to /dev/zero. It has to run before the game, which moves the file away.
    const bool savePlanted = c.save && ::lstat(f.Save().c_str(), &planted) == 0;

    const ProgramRun game = RunGame(f, c.options ? c.options(f) : ScreenshotOption(f));
    if (Crashed(game)) fail.push_back("the game " + Describe(game) + "\n" + Clipped(game.output));
    std::vector<std::string> errors = ErrorLines(game.output);
    // Without an expected line, no error may be logged at all. With one, it may stand anywhere in
    // the output, and other error lines beside it are allowed.
    if (c.gameLine.empty()) {
        if (!errors.empty()) fail.push_back("the game logged an error:\n" + Clipped(game.output));
    } else if (game.output.find(c.gameLine) == std::string::npos) {
        fail.push_back("the game did not say \"" + c.gameLine + "\":\n" + Clipped(game.output));
    }
    if (c.after)
        if (const std::string problem = c.after(f); !problem.empty()) fail.push_back(problem);

    if (c.save) {
        // Kept aside whole: the same kind of file and size under a .corrupt- name.
        bool keptAside = false;
        // Kind and size are compared, not contents, because a FIFO or /dev/zero cannot be read to
        // an end. A link's size is the length of its target path, 9 for /dev/zero; the file over
        // the cap must still have its 16,777,217 bytes. The name's ending is left open.
        for (const auto& e : fs::directory_iterator(f.data)) {
            struct stat st {};
            if (e.path().filename().string().rfind("kvodata.txt.corrupt-", 0) == 0 &&
                ::lstat(e.path().c_str(), &st) == 0 && savePlanted &&
                (st.st_mode & S_IFMT) == (planted.st_mode & S_IFMT) && st.st_size == planted.st_size)
                keptAside = true;
        }
        if (!keptAside) fail.push_back("the damaged save file was not kept aside whole");
        if (game.output.find("using the backup") == std::string::npos)
            fail.push_back("the backup was not used:\n" + Clipped(game.output));
        // And the play went on from the backup: its volume is in the file saved at the end.
        Mirovan::Kivo::KvoPersisterData saved;
        std::string error;
        // Decoding comes first, since the volume means something only in a record that was read
        // whole.
        if (!Mirovan::Serialization::DecodeRecord(ReadWholeFile(f.Save()), saved, &error))
            fail.push_back("the save file left by the run does not read: " + error);
        else if (saved.m_soundVolume != 0.25f)
            fail.push_back("the save file left by the run lost the backup's state");
    }

    // The validator runs after the game on the same folder, so it sees the planted file as the
    // game left it.
    if (c.validator != Validator::NotItsBusiness) {
        const ProgramRun v = RunValidator(f);
        if (Crashed(v)) {
            fail.push_back("the validator " + Describe(v) + "\n" + Clipped(v.output));
        } else if (c.validator == Validator::Clean) {
            if (WEXITSTATUS(v.status) != 0)
                fail.push_back("the validator found problems:\n" + Clipped(v.output));
        } else if (WEXITSTATUS(v.status) == 0 || v.output.find(c.validatorLine) == std::string::npos) {
            // The exit code is checked along with the text, so a validator that prints the line
            // but still reports success fails the case.
            fail.push_back("the validator (" + Describe(v) + ") did not say \"" + c.validatorLine + "\":\n" +
                           Clipped(v.output));
        }
    }
    std::error_code ec;
    // The folder goes before the failures are reported, and a removal that fails does not throw,
    // so the collected messages are not lost.
    fs::remove_all(f.root, ec);
    for (const std::string& failure : fail) ADD_FAILURE() << failure;
}

// The table is built before the first test runs, so Cases may only make strings and lambdas; files
// are planted, and the large pictures made, when a case runs. The last argument turns each name
// into the letters, digits and underscores GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Hostile, HostileContent, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return TestName(info.param.name); });

}  // namespace
