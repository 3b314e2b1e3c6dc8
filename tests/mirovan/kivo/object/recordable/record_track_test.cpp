// Counters and goals within one run of the game: a drum tapped by a scripted finger, a recorder that counts
// its hits into the play-state persister's records, and a tracker that turns the counts into events, over
// reloads of the scene. Counters and one-off goals across launches: tests/app/relaunch_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "mirovan/core/engine.h"
#include "mirovan/kivo/core/kvo_persister.h"
#include "mirovan/kivo/core/kvo_persister_data.h"
#include "mirovan/kivo/gesture_fixture.h"
#include "mirovan/kivo/object/recordable/kvo_recorder.h"
#include "mirovan/serialization/game_persisters.h"
#include "support/run_program.h"

namespace gesture_test {
namespace {

using Mirovan::Kivo::KvoPersister;
using Mirovan::Kivo::KvoRecorder;
using Mirovan::Kivo::SaveObjectData;

// Hears the drum's hits.
const std::string kOnHit = R"("m_type": "Global", "m_eventId": "hit", "m_senderId": "drum")";

// Builds the JSON of one recorder entry, which counts a drum hit under its ids. The ids are pasted
// in as they are, so they must be a whole JSON array such as ["a", "b"], while the recorded name
// goes between quotes that are already there.
std::string Receiver(const std::string& ids, bool temporary = false,
                     const std::string& recorded = "recorded") {
    return "{" + kOnHit + R"(, "m_recordIds": )" + ids + R"(, "m_isTemporary": )" +
           (temporary ? "true" : "false") + R"(, "m_onRecordedEv": {"m_eventId": ")" + recorded + R"("}})";
}

// A goal whose done event is empty is sent nowhere: only its processed mark tells that it was reached.
std::string Goal(const std::string& id, int threshold, bool repeatable, bool temporary = false,
                 const std::string& done = "goal") {
    return R"({"m_recordId": ")" + id + R"(", "m_threshold": )" + std::to_string(threshold) +
           R"(, "m_isRepeatable": )" + (repeatable ? "true" : "false") + R"(, "m_isTemporary": )" +
           (temporary ? "true" : "false") + R"(, "m_onDoneEv": {"m_senderId": ")" +
           (done.empty() ? "" : "tally") + R"(", "m_eventId": ")" + done + R"("}})";
}

// Frames past the quiet time after a change, well short of the half-second check.
constexpr int kQuietFrames = static_cast<int>(Mirovan::Kivo::KvoAutosaver::kQuiet * 60.f) + 2;

// Fills in the scene's parameters. Both lists must be complete JSON arrays, brackets included.
// With checkOnHit the tracker hears the same hit that the recorder counts; without it the tracker
// gets an empty list of events to check on.
testing_support::FixtureParams Tally(const std::string& recordEvs, const std::string& trackEvs = "[]",
                                     bool checkOnHit = true) {
    return {{"recordEvs", recordEvs},
            {"trackEvs", trackEvs},
            {"shouldTrackEvs", checkOnHit ? "[{" + kOnHit + "}]" : "[]"}};
}

class RecordTrackTest : public GestureTest {
protected:
    KvoPersister& Persister() { return *Get<KvoRecorder>("/Canvas/Main/Tally")->Persister(); }
    std::string Value(const SaveObjectData& record, const std::string& id) {
        std::string value;
        return record.TryGetString(id, value) ? value : "(none)";
    }
    void Hit(int times) {
        auto finger = Finger();
        for (int i = 0; i < times; ++i) finger.Tap(1, Screen({0.f, 0.f}));
        finger.Frames(1);
    }
    // The scene left and entered again in the same run of the app.
    void Reload() {
        Journal().clear();
        Controller()->ToScene("room");
        m_scene->Step(2);
    }
    // The play state as the file on disk holds it.
    Mirovan::Kivo::KvoPersisterData OnDisk() {
        auto& serializer = Mirovan::Core::MrvEngine::Instance()
                               ->GetSystem<Mirovan::Serialization::GamePersisters>()
                               ->Serializer();
        serializer.Flush();
        auto data = serializer.Load<Mirovan::Kivo::KvoPersisterData>(KvoPersister::GetPath());
        EXPECT_TRUE(data.has_value());
        return data.value_or(Mirovan::Kivo::KvoPersisterData{});
    }
    // The drum's hit handed to the tally alone, as a collider hands its event to the other side before
    // anything is broadcast: no one else notes a change.
    void HitTallyOnly() {
        Object("/Canvas/Main/Tally")
            ->OnReceiveEvent(Mirovan::Kivo::BaseSenderEv("drum", "hit"), Mirovan::Kivo::EventScope::Global);
    }
    // Starts the half-second check again from here, with nothing waiting to be saved.
    void SaveNow() { ASSERT_TRUE(Controller()->Save()); }
    int Count(const std::string& event) {
        const auto heard = Heard();
        return static_cast<int>(std::count(heard.begin(), heard.end(), event));
    }
};

TEST_F(RecordTrackTest, EveryMatchingReceiverCountsEachOfItsIdsAndSendsItsEvent) {
    struct Case {
        const char* name;
        std::string recordEvs;
        int hits;
        std::string a, b, tempA;
        int recorded;
    };
    // The event goes out once per receiver and hit, not per id: three hits on two ids give 3, one
    // hit on two receivers gives 2. A receiver without ids sends nothing, and a temporary count
    // shows up in GetTemp alone.
    const Case cases[] = {
        {"ids a and b, three hits", "[" + Receiver(R"(["a", "b"])") + "]", 3, "3", "3", "(none)", 3},
        {"two receivers naming a", "[" + Receiver(R"(["a"])") + ", " + Receiver(R"(["a"])") + "]", 1, "2",
         "(none)", "(none)", 2},
        {"no ids", "[" + Receiver("[]") + "]", 2, "(none)", "(none)", "(none)", 0},
        {"temporary", "[" + Receiver(R"(["a"])", true) + "]", 2, "(none)", "(none)", "2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with fresh counters: the second expects a to be 2 although the first
        // left it at 3.
        Play("recordable/tally.json", Tally(c.recordEvs));
        Hit(c.hits);
        EXPECT_EQ(Value(Persister().GetRecord(), "a"), c.a);
        EXPECT_EQ(Value(Persister().GetRecord(), "b"), c.b);
        EXPECT_EQ(Value(Persister().GetTemp(), "a"), c.tempA);
        EXPECT_EQ(Count("recorded"), c.recorded);
    }
}

TEST_F(RecordTrackTest, AKeptCounterReachesTheFileWhilePlayGoesOnATemporaryOneNever) {
    Play("recordable/tally.json",
         Tally("[" + Receiver(R"(["kept"])") + ", " + Receiver(R"(["passing"])", true) + "]"));
    Hit(1);
    // Saved as play goes on: within the autosave's longest wait.
    m_scene->Step(40);
    Mirovan::Kivo::KvoPersisterData onDisk = OnDisk();
    EXPECT_EQ(Value(onDisk.m_records, "kept"), "1");
    EXPECT_EQ(Value(onDisk.m_records, "passing"), "(none)");
}

TEST_F(RecordTrackTest, AKeptTallyAloneIsWrittenByTheQuietTimeSaveWhoeverHandsItTheEvent) {
    // Only a kept receiver, and no recorded event that would be a change of its own.
    Play("recordable/tally.json", Tally("[" + Receiver(R"(["kept"])", false, "") + "]", "[]", false));
    SaveNow();
    HitTallyOnly();
    m_scene->Step(kQuietFrames);
    EXPECT_EQ(Value(OnDisk().m_records, "kept"), "1");
}

TEST_F(RecordTrackTest, AOneOffGoalsMarkIsWrittenByItselfAndAfterAKillTheGoalDoesNotFireAgain) {
    // Reached at a check without any count or event of its own: the mark alone is the change.
    Play("recordable/tally.json", Tally("[]", "[" + Goal("a", 3, false, false, "") + "]"));
    Persister().GetRecord().InsertPair(Mirovan::Kivo::KVData("a", 3));
    SaveNow();
    HitTallyOnly();
    m_scene->Step(kQuietFrames);
    EXPECT_EQ(Value(OnDisk().m_processedRecords, "a"), "3");

    // Reached by a tap, then the game is killed (no save at exit) once the autosave has run.
    const std::string data = testing_support::MakeTempFolder("playset-goal").string();
    ASSERT_FALSE(data.empty());
    const std::string text = SceneText(
        "recordable/tally.json", Tally("[" + Receiver(R"(["a"])") + "]", "[" + Goal("a", 1, false) + "]"));
    Start(text, 1.f, data);
    Hit(1);
    ASSERT_EQ(Count("goal"), 1);
    m_scene->Step(kQuietFrames);
    EXPECT_EQ(Value(OnDisk().m_processedRecords, "a"), "1");
    Start(text, 1.f, data);
    Hit(1);
    EXPECT_EQ(Count("goal"), 0);
    EXPECT_EQ(Value(Persister().GetRecord(), "a"), "2");
    m_scene.reset();
    std::filesystem::remove_all(data);
}

TEST_F(RecordTrackTest, ACounterThatIsNoWholeNumberRestartsAtOneAndNoneWrapsPastTheLargest) {
    // Stored value and value after one hit: "x1" is dropped and the hit counts as the first, the
    // largest int stays where it is, and 41 simply becomes 42.
    const std::pair<std::string, std::string> cases[] = {
        {"x1", "1"}, {"2147483647", "2147483647"}, {"41", "42"}};
    for (const auto& [saved, after] : cases) {
        SCOPED_TRACE(saved);
        Play("recordable/tally.json", Tally("[" + Receiver(R"(["a"])") + "]"));
        // Put in after Play, because starting the scene begins with fresh counters.
        Persister().GetRecord().InsertPair(Mirovan::Kivo::KVData("a", saved));
        Hit(1);
        EXPECT_EQ(Value(Persister().GetRecord(), "a"), after);
    }
}

TEST_F(RecordTrackTest, AOneOffGoalFiresOnceWhenReachedAndNeverAgain) {
    Play("recordable/tally.json", Tally("[" + Receiver(R"(["a"])") + "]", "[" + Goal("a", 3, false) + "]"));
    Hit(2);
    Reload();
    // a = 2 at the scene's start: nothing.
    EXPECT_EQ(Count("goal"), 0);
    // This hit takes a from 2 to 3, and the check on the same hit already sees the 3.
    Hit(1);
    EXPECT_EQ(Count("goal"), 1);
    EXPECT_EQ(Value(Persister().GetProcessedRecord(), "a"), "3");
    Hit(2);
    Reload();
    Hit(1);
    EXPECT_EQ(Count("goal"), 0);
    // By now a has reached 2 + 1 + 2 + 1 = 6, yet the mark keeps the 3 it was given when the goal
    // fired.
    EXPECT_EQ(Value(Persister().GetProcessedRecord(), "a"), "3");
    EXPECT_EQ(Persister().GetProcessedRecord().Count(), 1);
}

TEST_F(RecordTrackTest, ARepeatableGoalFiresAtEveryCheckWhileReached) {
    Play("recordable/tally.json", Tally("[" + Receiver(R"(["a"])") + "]", "[" + Goal("a", 1, true) + "]"));
    EXPECT_EQ(Count("goal"), 0);
    Hit(2);
    // One goal for each hit, as the counts 1 and 2 both reach the threshold of 1.
    EXPECT_EQ(Count("goal"), 2);
    for (int load = 0; load < 2; ++load) {
        Reload();
        // No hit follows the reload, so this one comes from the check at the scene's start, which
        // finds a still at 2.
        EXPECT_EQ(Count("goal"), 1) << "load " << load;
    }
    // A repeatable goal leaves no mark, which is why it can fire again.
    EXPECT_EQ(Persister().GetProcessedRecord().Count(), 0);
}

TEST_F(RecordTrackTest, ATrackerWithoutCheckReceiversChecksOnlyAtTheScenesStart) {
    Play("recordable/tally.json",
         Tally("[" + Receiver(R"(["a"])") + "]", "[" + Goal("a", 1, true) + "]", false));
    Hit(3);
    EXPECT_EQ(Count("goal"), 0);
    // The counter kept its 3 across the reload, so the start check finds the goal reached.
    Reload();
    EXPECT_EQ(Count("goal"), 1);
}

TEST_F(RecordTrackTest, AOneOffGoalWhoseStoredMarkIsNoWholeNumberIsMarkedAgainOnlyOnce) {
    Play("recordable/tally.json", Tally("[" + Receiver(R"(["a"])") + "]", "[" + Goal("a", 1, false) + "]"));
    // A mark that can't be read as a number does not hold the goal back. The first hit fires it
    // and replaces "done" with "1", and the second and third hits then find a valid mark.
    Persister().GetProcessedRecord().InsertPair(Mirovan::Kivo::KVData("a", "done"));
    Hit(3);
    EXPECT_EQ(Count("goal"), 1);
    EXPECT_EQ(Value(Persister().GetProcessedRecord(), "a"), "1");
    EXPECT_EQ(Persister().GetProcessedRecord().Count(), 1);
}

}  // namespace
}  // namespace gesture_test
