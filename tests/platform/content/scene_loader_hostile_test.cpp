// Scene texts and files the loader cannot hold safely: each is refused with one error line naming the file,
// the node path and the field, and what is around it still loads.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/display.h"
#include "support/test_scene.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Feeds the scene loader texts and files at and past its limits, and checks the exact error line
// as well as what still loads. This component supplies a field of each kind the cases abuse, and
// small builders wrap a case's JSON in a scene next to a healthy node. A bad value, an over-deep
// branch or an excess count costs only that part, whereas JSON nested too deep, an oversized file
// or something other than a regular file yields no nodes at all. The file tests add a temporary
// directory and a guard against blocking reads.
class Crate : public Component {
public:
    int m_count = 0;
    float m_speed = 0.f;
    std::string m_label;
    std::vector<int> m_items;
    NodeRef m_target;
    NodeTemplate m_template;

    template <class V>
    void Fields(V& f) {
        f("m_count", m_count);
        f("m_speed", m_speed);
        f("m_label", m_label);
        f("m_items", m_items);
        f("m_target", m_target);
        f("m_template", m_template);
    }
};

class SceneLoaderHostileTest : public ::testing::Test {
protected:
    // Runs before each test against the one global registry, so the same name is registered again
    // when several tests share a process.
    void SetUp() override {
        testing_support::RegisterAllForTests();
        ComponentRegistry::Global().Register<Crate>("Crate");
    }
};

// A count of zero gives an empty string, which the chain builders rely on when asked for a single
// node.
std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// A node named N holding a chain of children: `nodes` nodes in all, one below the other.
std::string ChildChain(size_t nodes) {
    // Needs at least one node, as the count is unsigned and one is subtracted. For 2 the result is
    // {"name": "N", "children": [{"name": "N"}]}: each opening part has its own closing part at
    // the end.
    return Repeat(R"({"name": "N", "children": [)", nodes - 1) + R"({"name": "N"})" + Repeat("]}", nodes - 1);
}

// A node named T whose Crate holds a template that holds the next T: `levels` nodes in all.
std::string TemplateChain(size_t levels) {
    // Same scheme and same minimum of one, but each level goes through a component's template
    // field instead of the children list.
    return Repeat(R"({"name": "T", "components": [{"type": "Crate", "m_template": )", levels - 1) +
           R"({"name": "T"})" + Repeat("}]}", levels - 1);
}

// The fields are raw JSON pasted in after a comma, so they must not be empty, and a case can put
// in numbers no C++ value could hold.
std::string CrateNode(const std::string& fields) {
    return R"({"name": "A", "components": [{"type": "Crate", )" + fields + "}]}";
}

// The scene of a case: its node, then a node that must load whatever the case does.
std::string WithRest(const std::string& node) {
    // The count 7 differs from the default 0, so finding it proves that the fields of Rest were
    // read and not merely that the node exists.
    return R"({"nodes": [)" + node +
           R"(, {"name": "Rest", "components": [{"type": "Crate", "m_count": 7}]}]})";
}

// Returns the first root of that name, or null. The node still belongs to the result, so the
// pointer is good only as long as the result lives.
SceneNode* Root(const SceneLoadResult& r, const std::string& name) {
    for (const auto& n : r.roots)
        if (n->Name() == name) return n.get();
    return nullptr;
}

// Null when there is no root A or it has no Crate. The checks below use it without testing, so
// they fit only cases whose node is built as A with a Crate.
Crate* CrateOf(const SceneLoadResult& r) {
    SceneNode* a = Root(r, "A");
    return a ? a->GetComponent<Crate>() : nullptr;
}

// Shared by the children and template cases because both kinds of nesting count towards the same
// depth.
const std::string kTooDeep = "nodes nest deeper than 64 levels (children and templates together)";

}  // namespace

TEST_F(SceneLoaderHostileTest, RefusesWhatItCannotHoldAndLoadsTheRest) {
    struct Case {
        const char* name;
        std::string node;
        std::string expected;  // the only issue, whole
        // May be null for a case whose error line says enough; the loop tests for that before
        // calling.
        std::function<void(const SceneLoadResult&)> check;
    };
    const std::string resolutionIssue =
        "bad.json: node /A: field ScreenScaler.referenceResolution: each side is 1..16384 design units; "
        "using "
        "1920 x 1080";
    // Both sides go back to the default together, even when only one was out of range, as with
    // [1920, 16385].
    auto defaultResolution = [](const SceneLoadResult& r) {
        EXPECT_EQ(Root(r, "A")->GetComponent<ScreenScaler>()->referenceResolution, Vec2(1920.f, 1080.f));
    };
    // Many inputs are only just over their limit: 65537 bytes of string against 65536, 21846 times
    // three bytes of path, which is 65538, and 10000 + 1 list items. A refused field keeps its
    // default while its neighbours are still read, and an over-long node name is replaced by Node.
    // Long names from the input are cut to 80 characters and dots in the error line.
    const Case cases[] = {
        {"1e400 in a float", CrateNode(R"("m_speed": 1e400, "m_count": 2)"),
         "bad.json: node /A: field Crate.m_speed: number out of range",
         [](const SceneLoadResult& r) {
             // This field comes after the refused one in the text, so reading went on past the
             // error.
             EXPECT_EQ(CrateOf(r)->m_count, 2);
             EXPECT_EQ(CrateOf(r)->m_speed, 0.f);
         }},
        {"-1e400 in a whole number", CrateNode(R"("m_count": -1e400, "m_speed": 2)"),
         "bad.json: node /A: field Crate.m_count: whole number out of range",
         [](const SceneLoadResult& r) { EXPECT_EQ(CrateOf(r)->m_speed, 2.f); }},
        {"100,000 digits", CrateNode(R"("m_speed": )" + std::string(100000, '9')),
         "bad.json: node /A: field Crate.m_speed: number out of range", nullptr},
        {"100,000 digits in a list", CrateNode(R"("m_items": [1, -)" + std::string(100000, '9') + "]"),
         "bad.json: node /A: field Crate.m_items[1]: whole number out of range", nullptr},
        {"past a float", CrateNode(R"("m_speed": 3.5e38)"),
         "bad.json: node /A: field Crate.m_speed: number out of range", nullptr},
        {"1e400 in a rectangle", R"({"name": "A", "rect": {"pos": [1e400, 0], "size": [5, 6]}})",
         "bad.json: node /A: field rect.pos: number out of range",
         [](const SceneLoadResult& r) { EXPECT_EQ(Root(r, "A")->Rect().SizeDelta(), Vec2(5.f, 6.f)); }},
        {"scale past a float", R"({"name": "A", "rect": {"scale": -1e39}})",
         "bad.json: node /A: field rect.scale: number out of range",
         [](const SceneLoadResult& r) { EXPECT_EQ(Root(r, "A")->Rect().LocalScale().x, 1.f); }},
        {"string over 64 KiB", CrateNode(R"("m_label": ")" + std::string(65537, 'x') + "\""),
         "bad.json: node /A: field Crate.m_label: a string longer than 64 KiB",
         [](const SceneLoadResult& r) { EXPECT_EQ(CrateOf(r)->m_label, ""); }},
        {"path over 64 KiB", CrateNode(R"("m_target": ")" + Repeat("../", 21846) + "\""),
         "bad.json: node /A: field Crate.m_target: a path longer than 64 KiB", nullptr},
        {"list over 10000 items", CrateNode(R"("m_items": [)" + Repeat("1, ", 10000) + "1]"),
         "bad.json: node /A: field Crate.m_items: a list of more than 10000 items",
         [](const SceneLoadResult& r) { EXPECT_TRUE(CrateOf(r)->m_items.empty()); }},
        {"name over 256 bytes",
         R"({"name": ")" + std::string(257, 'n') + R"(", "children": [{"name": "B"}]})",
         "bad.json: node /?: field name: a node name is at most 256 bytes",
         [](const SceneLoadResult& r) { EXPECT_NE(Root(r, "Node")->Find("B"), nullptr); }},
        {"unknown field with a long name", R"({"name": "A", ")" + std::string(5000, 'k') + R"(": 1})",
         "bad.json: node /A: field " + std::string(80, 'k') + "...: unknown field", nullptr},
        {"unknown type with a long name",
         R"({"name": "A", "components": [{"type": ")" + std::string(5000, 't') + R"("}]})",
         "bad.json: node /A: field components[0].type: unknown component type \"" + std::string(80, 't') +
             "...\"",
         nullptr},
        {"zero reference resolution",
         R"({"name": "A", "components": [{"type": "ScreenScaler", "referenceResolution": [0, 0], "match": 1}]})",
         resolutionIssue,
         [](const SceneLoadResult& r) {
             EXPECT_EQ(Root(r, "A")->GetComponent<ScreenScaler>()->referenceResolution, Vec2(1920.f, 1080.f));
             // The field beside the refused one in the same component is still applied.
             EXPECT_EQ(Root(r, "A")->GetComponent<ScreenScaler>()->match, 1.f);
         }},
        {"negative reference resolution",
         R"({"name": "A", "components": [{"type": "ScreenScaler", "referenceResolution": [-1920, 1080]}]})",
         resolutionIssue, defaultResolution},
        {"huge reference resolution",
         R"({"name": "A", "components": [{"type": "ScreenScaler", "referenceResolution": [1920, 16385]}]})",
         resolutionIssue, defaultResolution},
        {"children 65 deep", ChildChain(65),
         "bad.json: node " + Repeat("/N", 64) + ": field children: " + kTooDeep +
             "; these children are left out",
         [](const SceneLoadResult& r) {
             // The path has 62 + 1 = 63 names below the root, which is level 1, so it ends at
             // level 64. The 65th node is the one left out, and the error names its parent, hence
             // 64 names there.
             EXPECT_NE(Root(r, "N")->Find(Repeat("N/", 62) + "N"), nullptr);  // the 64th level
         }},
        {"template children too deep", CrateNode(R"("m_template": )" + ChildChain(64)),
         "bad.json: node /A#Crate.m_template" + Repeat("/N", 63) + ": field children: " + kTooDeep +
             "; these children are left out",
         [](const SceneLoadResult& r) {
             SceneNode* t = CrateOf(r)->m_template.Get();
             // Inside a lambda this leaves only the check, not the test; it keeps the next line
             // from using a null template.
             ASSERT_NE(t, nullptr);
             // A is level 1 and the template's root level 2, so 62 names below that root reach
             // level 64. Of the 64 template nodes, 63 are kept.
             EXPECT_NE(t->Find(Repeat("N/", 61) + "N"), nullptr);
         }},
        {"templates nested too deep",
         R"({"name": "A", "components": [{"type": "Crate", "m_template": )" + TemplateChain(64) + "}]}",
         "bad.json: node /A" + Repeat("#Crate.m_template/T", 63) + ": field Crate.m_template: " + kTooDeep +
             "; the template is left out",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the count of error lines below covers this load alone.
        LogCapture log;
        const auto result = SceneLoader().LoadText(WithRest(c.node), "bad.json");
        ASSERT_EQ(result.issues.size(), 1u) << result.issues.front().ToString().substr(0, 400);
        // The whole line is compared, so input of 100,000 digits must not be echoed in it.
        EXPECT_EQ(result.issues[0].ToString(), c.expected);
        EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        SceneNode* rest = Root(result, "Rest");
        // Stops before the next line, which uses the node without a further test.
        ASSERT_NE(rest, nullptr);
        EXPECT_EQ(rest->GetComponent<Crate>()->m_count, 7);
        if (c.check) c.check(result);
        // What was built copies (the copy walks the whole subtree).
        for (const auto& root : result.roots) EXPECT_NE(CopyNode(*root), nullptr);
    }
}

TEST_F(SceneLoaderHostileTest, ValuesAtTheLimitsLoad) {
    // Each value sits on the permitted side of a limit: 256 bytes of name, 65536 of string, 9999 +
    // 1 = 10000 items, sides of 1 and 16384. Both chains of 63 hang below a node at level 1 and so
    // end at level 64. 3.4e38 is just under the largest float.
    const std::string text =
        WithRest(R"({"name": ")" + std::string(256, 'n') +
                 R"(", "rect": {"pos": [3.4e38, -1e-400]}, "components": [)" +
                 R"({"type": "Crate", "m_speed": -3.4e38, "m_label": ")" + std::string(65536, 'x') +
                 R"(", "m_items": [)" + Repeat("1, ", 9999) + R"(1], "m_template": )" + ChildChain(63) +
                 "},"
                 R"({"type": "ScreenScaler", "referenceResolution": [1, 16384]}], "children": [)" +
                 ChildChain(63) +
                 R"(, {"name": "S", "components": [{"type": "Crate", "m_label": "1e400 [[[{{{\"]]"}]}]})");
    const auto result = SceneLoader().LoadText(text, "ok.json", false);
    ASSERT_TRUE(result.ok()) << result.issues.front().ToString().substr(0, 400);
    // Taken by position, since WithRest puts the case's node first and its name is 256 letters
    // long.
    SceneNode* a = result.roots[0].get();
    EXPECT_EQ(a->Name().size(), 256u);
    // -1e-400 is too small for a float and reads as zero; unlike a number that is too large, it
    // raises no issue.
    EXPECT_EQ(a->Rect().AnchoredPosition().y, 0.f);
    auto* crate = a->GetComponent<Crate>();
    EXPECT_EQ(crate->m_label.size(), 65536u);
    EXPECT_EQ(crate->m_items.size(), 10000u);
    EXPECT_EQ(a->GetComponent<ScreenScaler>()->referenceResolution, Vec2(1.f, 16384.f));
    EXPECT_NE(a->Find(Repeat("N/", 62) + "N"), nullptr);  // level 64
    // Brackets and numbers inside strings are text, not nesting or numbers.
    EXPECT_EQ(a->Find("S")->GetComponent<Crate>()->m_label, "1e400 [[[{{{\"]]");
}

TEST_F(SceneLoaderHostileTest, NestingTooDeepForTheParserRefusesTheFile) {
    // One child level costs two JSON levels, an object and a list, so these chains pass the
    // parser's 512 long before the node limit of 64 is looked at. The 65-node chain of the earlier
    // test stays under 512 and is reported as a node problem instead.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"10,000 levels of children", WithRest(ChildChain(10000))},
        {"a 20,000-deep template", WithRest(CrateNode(R"("m_template": )" + ChildChain(20000)))},
        {"plain brackets", std::string(100000, '[')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = SceneLoader().LoadText(c.text, "deep.json", false);
        ASSERT_EQ(result.issues.size(), 1u);
        // rfind with position 0 matches only at the start, so this is a test for the prefix; the
        // byte number after it differs from case to case.
        EXPECT_EQ(
            result.issues[0].ToString().rfind("deep.json: JSON nested deeper than 512 levels (at byte ", 0),
            0u)
            << result.issues[0].ToString();
        // The file is refused whole, so even the Rest node is absent, unlike with a bad field.
        EXPECT_TRUE(result.roots.empty());
    }
}

TEST_F(SceneLoaderHostileTest, NestingAtTheJsonLimitIsParsed) {
    // Exactly 512 open lists, which the parser accepts; the complaint is then about the shape, a
    // list where an object is expected.
    const std::string atLimit = std::string(512, '[') + std::string(512, ']');
    auto result = SceneLoader().LoadText(atLimit, "deep.json", false);
    ASSERT_EQ(result.issues.size(), 1u);
    EXPECT_EQ(result.issues[0].ToString(),
              "deep.json: field nodes: a scene file is an object with a \"nodes\" list");
    result = SceneLoader().LoadText("[" + atLimit + "]", "deep.json", false);
    ASSERT_EQ(result.issues.size(), 1u);
    // The added bracket makes 513, and the last opening one stands at byte 512, counted from 0.
    EXPECT_EQ(result.issues[0].ToString(), "deep.json: JSON nested deeper than 512 levels (at byte 512)");
}

TEST_F(SceneLoaderHostileTest, CountsOverTheCapsAreCutWithOneLine) {
    {
        // 50,001 nodes: the last is left out.
        const std::string text =
            R"({"nodes": [)" + Repeat(R"({"name": "A"}, )", 50000) + R"({"name": "B"}]})";
        const auto result = SceneLoader().LoadText(text, "many.json", false);
        ASSERT_EQ(result.issues.size(), 1u);
        EXPECT_EQ(result.issues[0].ToString(),
                  "many.json: node /: more than 50000 nodes in the scene; the rest are left out");
        EXPECT_EQ(result.roots.size(), 50000u);
    }
    {
        const std::string text = R"({"nodes": [{"name": "A", "components": [)" +
                                 Repeat(R"({"type": "ClipMask"}, )", 100000) +
                                 R"({"type": "ClipMask"}], "children": [{"name": "B"}]}]})";
        const auto result = SceneLoader().LoadText(text, "many.json", false);
        ASSERT_EQ(result.issues.size(), 1u);
        // Indexes 0 to 99999 fill the cap, so 100000 is the first one refused.
        EXPECT_EQ(result.issues[0].ToString(),
                  "many.json: node /A: field components[100000]: more than 100000 components in the scene; "
                  "the rest "
                  "are left out");
        EXPECT_EQ(result.roots[0]->Components().size(), 100000u);
        // Reaching the component cap does not stop the node's children from loading.
        EXPECT_NE(result.roots[0]->Find("B"), nullptr);
    }
    {
        // Problems past the listing cap are counted in one last line.
        const std::string text =
            R"({"nodes": [)" + Repeat(R"({"name": "A", "x": 1}, )", 1009) + R"({"name": "A", "x": 1}]})";
        const auto result = SceneLoader().LoadText(text, "noisy.json", false);
        // 1009 + 1 nodes give 1010 problems: the first 1000 are listed, and one more line counts
        // the remaining 10.
        ASSERT_EQ(result.issues.size(), 1001u);
        EXPECT_EQ(result.issues[999].ToString(), "noisy.json: node /A: field x: unknown field");
        EXPECT_EQ(result.issues[1000].ToString(), "noisy.json: 10 more problem(s) not listed");
        // The cap shortens the list of issues, not the scene; all 1010 nodes are built.
        EXPECT_EQ(result.roots.size(), 1010u);
    }
}

namespace {

// Gives each test a fresh directory for its files, removed afterwards, on top of the component
// registration of the base fixture.
class SceneFileTest : public SceneLoaderHostileTest {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called here or Crate would
        // not be registered.
        SceneLoaderHostileTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "playset-hostile-XXXXXX").string();
        // mkdtemp writes the final name over the six X characters, so it needs a writable buffer,
        // and the string is used as the path only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (dir_ / name).string();
        // Binary mode keeps the byte count exact for the size limits. The temporary stream is
        // closed at the end of the statement, so the file is complete before the caller loads or
        // resizes it.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Runs fn, which reads the FIFO at path; a reader that blocks is freed by a writer after a generous wait
    // and the test fails instead of hanging.
    void WithoutHanging(const std::string& fifo, const std::function<void()>& fn) {
        std::promise<void> done;
        auto finished = done.get_future();
        std::thread reader([&] {
            fn();
            done.set_value();
        });
        // 20 seconds is only the bound for a failure; a reader that returns ends the wait at once.
        if (finished.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            ADD_FAILURE() << "reading a FIFO blocked";
            // Opening for both reading and writing does not block on a FIFO and counts as a
            // writer, which releases a reader stuck in open; closing it then gives that reader the
            // end of the file.
            const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        }
        // The thread holds references to fn and the promise, so it must be finished before this
        // function returns.
        reader.join();
    }

    fs::path dir_;
};

}  // namespace

TEST_F(SceneFileTest, FilesOverTheSizeCapAreNotRead) {
    // At the cap: a small scene padded with spaces loads.
    const std::string scene = R"({"nodes": [{"name": "A"}]})";
    // The padding fills the file to exactly the cap, and JSON allows spaces after the closing
    // brace.
    const std::string atCap =
        Write("at_cap.json", scene + std::string(SceneLimits::kMaxFileBytes - scene.size(), ' '));
    auto result = SceneLoader().LoadFile(atCap, false);
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.roots.size(), 1u);
    // One byte over (a sparse file: nothing is written, so nothing can be read by mistake either).
    const std::string over = Write("over.json", "");
    // Extends the empty file to one byte past the cap without storing any data, so the size alone
    // must lead to the refusal.
    ASSERT_EQ(::truncate(over.c_str(), static_cast<off_t>(SceneLimits::kMaxFileBytes + 1)), 0);
    result = SceneLoader().LoadFile(over, false);
    ASSERT_EQ(result.issues.size(), 1u);
    EXPECT_EQ(result.issues[0].ToString(), over + ": larger than 8 MiB, the limit for this file");
    EXPECT_TRUE(result.roots.empty());
    // The build list has a cap of its own.
    const std::string list = (dir_ / "build.json").string();
    Write("build.json", "");
    ASSERT_EQ(::truncate(list.c_str(), static_cast<off_t>(SceneLimits::kMaxBuildListBytes + 1)), 0);
    LogCapture log;
    // An unreadable list comes back empty, with the reason only in the log, so the log is checked
    // as well.
    EXPECT_TRUE(ReadBuildList(list).empty());
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        list + ": cannot read the build list (larger than 1 MiB, the limit for this file)"));
}

TEST_F(SceneFileTest, OnlyRegularFilesAreRead) {
    const std::string fifo = (dir_ / "fifo.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder.json");
    // Opening a FIFO without a writer blocks, and /dev/zero has no end, so neither may be read to
    // find out what it is.
    for (const std::string& path : {fifo, (dir_ / "folder.json").string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        SceneLoadResult result;
        WithoutHanging(fifo, [&] { result = SceneLoader().LoadFile(path, false); });
        ASSERT_EQ(result.issues.size(), 1u);
        EXPECT_EQ(result.issues[0].ToString(), path + ": not a regular file");
    }
    LogCapture log;
    // Filled beforehand, so that an empty list afterwards shows that the call returned one.
    std::vector<std::string> list{"x"};
    WithoutHanging(fifo, [&] { list = ReadBuildList(fifo); });
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(log.Has(LogLevel::Error, fifo + ": cannot read the build list (not a regular file)"));
    // A symbolic link to a scene file is followed.
    const std::string real = Write("real.json", R"({"nodes": [{"name": "A"}]})");
    // The check for a regular file therefore has to look at the link's target and not at the link
    // itself.
    fs::create_symlink(real, dir_ / "link.json");
    EXPECT_TRUE(SceneLoader().LoadFile((dir_ / "link.json").string(), false).ok());
}
