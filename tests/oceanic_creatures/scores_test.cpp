// Kill marks, capture marks and shots of the scoring creatures, with their
// values; and marks on a creature already dying or captured.
#include "fixture.h"

using namespace creatures;

namespace {

struct ScoreCase {
    const char* name;
    i32 type;
    // The hit itself pays 1 point before this, so a crab shot dead brings 1 + 990 = 991 in all.
    i32 shot_kill;  // after the point for the hit
    i32 kill_mark;
    i32 capture;
    // The number differs by type, so no single state value means "captured" for all the creatures.
    i32 captured_state;
};

const ScoreCase kCases[] = {
    {"splitter", T_SPLITTER, 500, 500, 1000, 2},
    {"crab", T_CRAB, 990, 1000, 1000, 3},
    {"parrot", T_PARROT, 1999, 2000, 2000, 4},
    {"native", T_NATIVE, 999, 1000, 1000, 2},
    {"volcano native", T_VOLCANO_NATIVE, 999, 1000, 1000, 2},
};

const std::vector<std::string> kScoring = {"AddScore", "CountKill", "StartCapture"};

// Uses up frame 1 for the set-up, so a mark or shot that a test adds next takes effect in frame 2,
// the frame whose calls are checked first.
LevelObject* Ready(Level& level, const ScoreCase& c) {
    level.Start();
    LevelObject* o = level.PutOnEdge(100, c.type, 500);
    level.Run(1);
    return o;
}

}  // namespace

TEST(shot_kills_score_the_hit_and_the_kill) {
    for (const ScoreCase& c : kCases) {
        Level level;
        LevelObject* o = Ready(level, c);
        // 100 damage kills every creature in the table with one shot, so the hit and the kill are
        // both credited in frame 2.
        level.Shoot(1, 100);
        level.Run(1);
        CHECK_EQ(Join(Tokens(level.host, 2, kScoring)),
                 "AddScore(1,1) AddScore(1," + Dec(c.shot_kill) + ") CountKill(1,1) ");
        // A kill mark on the creature whose death is pending scores nothing more.
        if (o->type == c.type) {
            o->status_bytes[1] |= 0x30;
            // Bit 0 names player 0, not the shooter, so a mark that still counted would show up in
            // Score(0) below.
            o->player_bits = 0x1;
        }
        level.Run(2);
        CHECK_EQ(level.host.Score(1), 1 + c.shot_kill);
        CHECK_EQ(level.host.Score(0), 0);
        CHECK_EQ(level.host.Kills(1), 1);
        if (!level.Clean()) testlib::Fail(__FILE__, __LINE__, c.name);
    }
}

TEST(kill_marks_credit_every_marked_player) {
    for (const ScoreCase& c : kCases) {
        Level level;
        LevelObject* o = Ready(level, c);
        o->status_bytes[1] |= 0x30;
        // A kill mark reads this field as a bit mask: 0x5 is bits 0 and 2, so players 0 and 2 each
        // get the full value, lowest number first.
        o->player_bits = 0x5;
        level.Run(1);
        CHECK_EQ(Join(Tokens(level.host, 2, kScoring)), "AddScore(0," + Dec(c.kill_mark) +
                                                            ") CountKill(0,1) AddScore(2," +
                                                            Dec(c.kill_mark) + ") CountKill(2,1) ");
        CHECK_EQ(o->player_bits, 0);
        // Killed in the same frame (the splitter splits instead).
        if (c.type == T_SPLITTER)
            CHECK_EQ(o->state, 1);
        else
            CHECK_EQ(o->type, 0);
    }
}

TEST(capture_marks_credit_the_capturer_once) {
    for (const ScoreCase& c : kCases) {
        Level level;
        LevelObject* o = Ready(level, c);
        o->flags |= FLAG_CAPTURED;
        // A capture mark reads the same field as a plain player number, so 3 credits player 3 and
        // not players 0 and 1.
        o->player_bits = 3;
        level.Run(1);
        CHECK_EQ(Join(Tokens(level.host, 2, kScoring)),
                 "AddScore(3," + Dec(c.capture) + ") CountKill(3,1) StartCapture(-1) ");
        CHECK_EQ(o->state, c.captured_state);
        CHECK_EQ(CountIn(level.host, 2, "StepCapturedModel"), 1);
        // Further capture, kill and destroy marks do nothing.
        o->flags |= FLAG_CAPTURED | FLAG_DESTROY;
        o->status_bytes[1] |= 0x30;
        o->player_bits = 1;
        level.Run(1);
        CHECK_EQ(Join(Tokens(level.host, 3, kScoring)), "");
        CHECK_EQ(o->type, c.type);
        CHECK_EQ(o->state, c.captured_state);
        // The capture goes on undisturbed: the model is still stepped once in the frame, and the
        // destroy flag does not free the record.
        CHECK_EQ(CountIn(level.host, 3, "StepCapturedModel"), 1);
        CHECK_EQ(CountIn(level.host, 3, "FreeObject"), 0);
    }
}
