/*
 * Drives GamePersisters over a small scene tree of fake persisters and checks the order in which
 * it finds, initialises, starts, saves and resets them. The fakes append to one call log shared by
 * the whole process, so a test clears that log just before the calls it measures and then compares
 * it whole. Records pass through the codec to and from strings in a map, which lets a test plant
 * or inspect saved text without a disk. The last test makes the component through the component
 * registry instead and looks at the serializer it comes with.
 */
#include "mirovan/serialization/game_persisters.h"

#include <gtest/gtest.h>

#include "mirovan/serialization/json_data_serializer.h"
#include "mirovan/serialization/register.h"
#include "platform/scene/scene_node.h"

using namespace Mirovan::Serialization;

namespace {

struct Note {
    std::string m_text;
    template <class V>
    void Fields(V& f) {
        f("m_text", m_text);
    }
};

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class NotePersister : public platform::Component, public IPersister<Note> {
public:
    explicit NotePersister(std::string label = "") : m_label(std::move(label)) {}
    std::string m_label;
    Note m_note;
    GamePersisters* startedBy = nullptr;

    std::string Path() const { return m_label + ".txt"; }
    void Save(IDataSerializer& s) override {
        Calls().push_back("save " + m_label);
        s.Save(m_note, Path());
    }
    void Reset(IDataSerializer&) override {
        Calls().push_back("reset " + m_label);
        m_note = {};
    }
    void Init(IDataSerializer& s) override {
        Calls().push_back("init " + m_label);
        // The fallback text shows which way a note was made: a planted file gives its own text, a
        // missing one gives "new " and the label, such as "new d".
        m_note = s.Load<Note>(Path()).value_or(Note{"new " + m_label});
    }
    void StartPersister(GamePersisters& p) override {
        Calls().push_back("start " + m_label);
        startedBy = &p;
    }
};

// A distinct type to look up. It is still a NotePersister, so a search for that type matches it
// too and only the order decides which is returned.
class OtherPersister : public NotePersister {
public:
    using NotePersister::NotePersister;
};

// A serializer that keeps its files in memory.
class MemorySerializer : public IDataSerializer {
public:
    std::map<std::string, std::string> files;
    bool Exists(const std::string& path) const override { return files.count(path) > 0; }
    void Delete(const std::string& path) override { files.erase(path); }

protected:
    bool SaveRecord(const RecordCodec& r, const std::string& path) override {
        files[path] = r.Encode();
        return true;
    }
    bool LoadRecord(RecordCodec& r, const std::string& path) override {
        auto it = files.find(path);
        std::string error;
        // The end check must come first, since the iterator of a missing file may not be
        // dereferenced.
        return it != files.end() && r.Decode(it->second, error);
    }
};

// Registry
//   a
//   Hidden (inactive): b, c
//     Grand: d
//   Last: e (an OtherPersister)
struct Tree {
    platform::SceneNode root{"Registry"};
    GamePersisters* registry;
    MemorySerializer* memory;
    Tree() {
        registry = root.AddComponent<GamePersisters>();
        auto mem = std::make_unique<MemorySerializer>();
        // Taken before the move, which leaves mem empty. The pointer is good only while the
        // registry keeps this serializer.
        memory = mem.get();
        registry->SetSerializer(std::move(mem));
        root.AddComponent<NotePersister>("a");
        platform::SceneNode* hidden = root.CreateChild("Hidden");
        // An inactive node must not hide its persisters: b, c and d, a level further down, are
        // expected in the results all the same.
        hidden->SetActive(false);
        hidden->AddComponent<NotePersister>("b");
        hidden->AddComponent<NotePersister>("c");
        hidden->CreateChild("Grand")->AddComponent<NotePersister>("d");
        root.CreateChild("Last")->AddComponent<OtherPersister>("e");
    }
};

}  // namespace

TEST(GamePersisters, FindsEveryPersisterDepthFirstAndInitialisesAllBeforeStartingAny) {
    Calls().clear();
    Tree t;
    t.memory->files["c.txt"] = R"({"m_text":"saved c"})";
    t.registry->InitSystem();
    const std::vector<std::string> expected = {"init a",  "init b",  "init c",  "init d",  "init e",
                                               "start a", "start b", "start c", "start d", "start e"};
    EXPECT_EQ(Calls(), expected);
    ASSERT_EQ(t.registry->m_persisters.size(), 5u);
    auto* c = dynamic_cast<NotePersister*>(t.registry->m_persisters[2]);
    EXPECT_EQ(c->m_note.m_text, "saved c");
    EXPECT_EQ(c->startedBy, t.registry);
    // A persister type finds the first one that is of it.
    EXPECT_EQ(t.registry->GetPersister<NotePersister>()->m_label, "a");
    EXPECT_EQ(t.registry->GetPersister<OtherPersister>()->m_label, "e");
    EXPECT_EQ(t.registry->GetPersister<IPersister<Note>>(), t.registry->m_persisters[0]);
    EXPECT_EQ(t.registry->GetPersister<IPersister<int>>(), nullptr);
}

TEST(GamePersisters, SaveAllAndResetGoInArrayOrder) {
    Tree t;
    t.registry->InitSystem();
    // Drops the init and start lines, so that only saving and resetting are compared.
    Calls().clear();
    t.registry->SaveAll();
    t.registry->ResetPersisters();
    const std::vector<std::string> expected = {"save a",  "save b",  "save c",  "save d",  "save e",
                                               "reset a", "reset b", "reset c", "reset d", "reset e"};
    EXPECT_EQ(Calls(), expected);
    // The reset emptied the note in memory after it was saved; the stored text stays.
    EXPECT_EQ(t.memory->files["d.txt"], R"({"m_text":"new d"})");
}

TEST(GamePersisters, IsRegisteredForSceneFilesWithAJsonSerializer) {
    platform::ComponentRegistry registry;
    RegisterSerializationComponents(registry);
    auto made = registry.Create("GamePersisters");
    auto* gp = dynamic_cast<GamePersisters*>(made.get());
    ASSERT_NE(gp, nullptr);
    EXPECT_NE(dynamic_cast<JsonDataSerializer*>(&gp->Serializer()), nullptr);
    // Without a node it finds nothing and does nothing.
    gp->InitSystem();
    gp->SaveAll();
    EXPECT_TRUE(gp->m_persisters.empty());
}
