// The autosaver alone, on two saveable objects of its own and a serializer that counts what it is asked
// to write: when a noted change, a burst of them and a move nobody noted reach the file, and that quiet
// play writes nothing.
#include "mirovan/kivo/controllers/autosaver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/object/core/kvo_object.h"
#include "mirovan/serialization/data_serializer.h"
#include "platform/scene/scene_node.h"

namespace {

using Mirovan::Kivo::KvoAutosaver;
using Mirovan::Kivo::KvoObject;

class CountingSerializer : public Mirovan::Serialization::IDataSerializer {
public:
    int written = 0;
    int polls = 0;
    std::string lastText;

    void Poll() override { ++polls; }
    bool Exists(const std::string&) const override { return false; }
    void Delete(const std::string&) override {}

protected:
    bool SaveRecord(const Mirovan::Serialization::RecordCodec&, const std::string&) override {
        ADD_FAILURE() << "the autosaver writes in the background only";
        return true;
    }
    void SaveRecordLater(const Mirovan::Serialization::RecordCodec& record, const std::string&) override {
        ++written;
        lastText = record.Encode();
    }
    bool LoadRecord(Mirovan::Serialization::RecordCodec&, const std::string&) override { return false; }
};

// A frame of exactly 1/16 s: the quiet time is passed at the 4th frame after a change, the longest wait
// and the check are reached at the 8th.
constexpr float kFrame = 1.f / 16.f;

struct Room {
    Room() {
        for (const char* name : {"Teddy", "Ball"}) {
            auto* obj = root->CreateChild(name)->AddComponent<KvoObject>();
            obj->m_isSaveable = true;
            obj->Setup();
            saveables.Add(obj);
        }
        persister.SetSceneData("room");
        saver.Start(&persister, &serializer);
        // As a scene's start does: the file holds the room as it was entered.
        saver.WriteLater();
        serializer.written = 0;
    }
    KvoObject* Teddy() { return saveables[0]; }

    std::unique_ptr<platform::SceneNode> root = std::make_unique<platform::SceneNode>("Main");
    Mirovan::Generic::OrderedSet<KvoObject*> saveables;
    Mirovan::Kivo::KvoPersister persister;
    CountingSerializer serializer;
    KvoAutosaver saver{saveables};
};

TEST(KvoAutosaverTest, ChangesReachTheFileOnceQuietAtTheLatestOrAtTheCheck) {
    struct Case {
        const char* name;
        // Done before the update of each frame (counted from 1).
        std::function<void(Room&, int frame)> act;
        // The frames after which a write had been asked for, one entry per write.
        std::vector<int> writes;
    };
    const std::vector<Case> cases = {
        {"nothing happens", [](Room&, int) {}, {}},
        {"one noted change",
         [](Room& r, int f) {
             if (f == 1) r.saver.NoteChange();
         },
         {4}},
        {"a change noted every frame", [](Room& r, int) { r.saver.NoteChange(); }, {8, 16}},
        {"two changes closer than the quiet time",
         [](Room& r, int f) {
             if (f == 1 || f == 3) r.saver.NoteChange();
         },
         {6}},
        {"a change noted but nothing different",
         [](Room& r, int f) {
             if (f == 9) r.saver.NoteChange();
         },
         {12}},
        {"a move nobody notes",
         [](Room& r, int f) {
             if (f == 2) r.Teddy()->RootTransform()->SetAnchoredPosition({40, 8});
         },
         {8}},
        {"a move nobody notes just after a write",
         [](Room& r, int f) {
             if (f == 1) r.saver.NoteChange();
             if (f == 5) r.Teddy()->RootTransform()->SetAnchoredPosition({40, 8});
         },
         {4, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room room;
        std::vector<int> writes;
        for (int frame = 1; frame <= 16; ++frame) {
            c.act(room, frame);
            const int before = room.serializer.written;
            room.saver.Update(kFrame);
            if (room.serializer.written != before) writes.push_back(frame);
            EXPECT_EQ(room.serializer.polls, frame) << "finished writes are looked at every frame";
        }
        EXPECT_EQ(writes, c.writes);
        EXPECT_FALSE(room.saver.Pending());
    }
}

TEST(KvoAutosaverTest, WhatIsWrittenIsTheStateOfTheFrameAndTheTextOfASaveNow) {
    Room room;
    room.Teddy()->RootTransform()->SetAnchoredPosition({-120, 30});
    room.saver.NoteChange();
    const std::string expected = room.saver.PlayStateText();
    EXPECT_TRUE(room.saver.Pending()) << "reading the text changes nothing";
    EXPECT_NE(expected.find(R"({"k":"x","v":"-120"})"), std::string::npos) << expected;
    for (int frame = 0; frame < 4; ++frame) room.saver.Update(kFrame);
    ASSERT_EQ(room.serializer.written, 1);
    EXPECT_EQ(room.serializer.lastText, expected);
    ASSERT_NE(room.persister.CurSceneData(), nullptr);
    EXPECT_EQ(room.persister.CurSceneData()->m_saveables.size(), 2u);
}

TEST(KvoAutosaverTest, WithoutAPersisterNothingIsEverWritten) {
    Room room;
    room.saver.Start(nullptr, &room.serializer);
    room.serializer.written = 0;
    room.saver.NoteChange();
    room.Teddy()->RootTransform()->SetAnchoredPosition({40, 8});
    for (int frame = 0; frame < 20; ++frame) room.saver.Update(kFrame);
    room.saver.StoreRecords();
    room.saver.WriteLater();
    EXPECT_EQ(room.serializer.written, 0);
    EXPECT_EQ(room.saver.PlayStateText(), "");
}

}  // namespace
