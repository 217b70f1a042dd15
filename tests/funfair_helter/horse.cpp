// The hobby horse: its bob, kick, neigh, shots and burst.
#include "fixture.h"

using namespace fair;

namespace {

// Byte offsets into the object, read through Word.
enum { kPhase = 116, kBumping = 120, kBaseY = 124, kFlash = 132 };

// `param_a` has to be set before the first Run, because the first update turns it into the
// starting phase of the bob.
LevelObject* StartHorse(Level& level, i16 param_a = 0) {
    level.StartBare();
    level.PlayersAway();
    LevelObject* o = level.Put(T_HORSE, 40, 100, -60);
    o->param_a = param_a;
    return o;
}

}  // namespace

// The placed phase counts eighths of a turn, and the height is the base plus 250 plus 230 times
// the sine of the phase. For 2 that is a quarter turn: 100 + 250 + 230 = 580; for 6 the sine is
// -1, which gives 120.
TEST(horse_bobs_from_its_placed_phase_on_its_pole) {
    struct Case {
        i16 param_a;
        const char* model;
        i32 height;  // whole units after the first frame
    } cases[] = {
        {0, "horses02.3d0", 100 + 250},
        {2, "horses03.3d0", 100 + 250 + 230},  // a quarter turn on: at the top
        {4, "horses03.3d0", 100 + 250},
        {6, "horses03.3d0", 100 + 250 - 230},
    };
    for (const Case& c : cases) {
        Level level;
        LevelObject* o = StartHorse(level, c.param_a);
        level.Run(1);
        CHECK_EQ(o->pos_y, Fix(c.height));
        // The phase advances by 8 degrees after the height is taken, so the first frame shows the
        // placed phase itself. The shift is done unsigned since 4 << 29 already reaches the top
        // bit.
        CHECK_EQ((u32)Word(o, kPhase), ((u32)c.param_a << 29) + 0x5B05B00u);
        CHECK_EQ(Word(o, kBaseY), Fix(100));
        CHECK_EQ(o->model, level.Handle(c.model));
        const std::vector<DrawItem>& d = level.LastDraws();
        REQUIRE(d.size() == 2);
        CHECK_EQ(d[0].model, level.Handle("horses01.3d0"));
        // The pole stands 5 units above the placed height and does not follow the bob.
        CHECK(d[0].pos_x == Fix(40) && d[0].pos_y == Fix(105) && d[0].pos_z == Fix(-60));
        CHECK_EQ(d[1].model, level.Handle(c.model));
        CHECK(d[1].pos_y == Fix(c.height) && d[1].render_mode == 0 && d[0].render_mode == 0);
    }
}

TEST(horse_hurts_a_player_once_per_contact_and_knocks_every_frame) {
    Level level;
    StartHorse(level);
    level.host.QueueRandom({100});  // no neigh in these frames
    // The -1 is a frame without contact. It ends the bump, so player 1 can be hurt again on the
    // fourth frame, while the second frame, still the same contact, only knocks.
    level.host.Script("FindPlayerInBox", {1, 1, -1, 1});
    const std::string kicked = "HitPlayer PlaySound KnockPlayer";
    std::vector<std::string> seen;
    for (i32 f = 0; f < 4; ++f) {
        level.Run(1);
        std::string s;
        for (const Call& c : level.LastCalls())
            if (c.name == "HitPlayer" || c.name == "KnockPlayer" || c.name == "PlaySound") s += c.name + " ";
        seen.push_back(s);
    }
    CHECK_EQ(seen[0], kicked + " ");
    CHECK_EQ(seen[1], "KnockPlayer ");
    CHECK_EQ(seen[2], "");
    CHECK_EQ(seen[3], kicked + " ");
    // The damage is 16.16: -0x140000 takes 20 off.
    CHECK(Words(level.Calls(1, "HitPlayer")[0]) == Args({1, -0x140000}));
    CHECK(Words(level.Calls(2, "KnockPlayer")[0]) == Args({1, 1, -0x20000000}));
    CHECK_EQ(Words(level.Calls(1, "PlaySound")[0])[0], level.Handle("AUDIO\\FunFair\\HrsePogo.WAV"));
}

TEST(horse_neighs_when_its_countdown_passes_zero_taking_turns) {
    Level level;
    LevelObject* o = StartHorse(level);
    level.host.QueueRandom({3, 20});  // countdown 6; then 30
    // Six frames bring the countdown from 6 to exactly 0, which is still silent. The seventh goes
    // below zero, neighs and loads the next countdown.
    level.Run(6);
    CHECK_EQ(o->timer, 0);
    CHECK_EQ(level.host.CallsNamed("PlaySound").size(), 0u);
    level.Run(1);
    std::vector<Call> neigh = level.LastCalls("PlaySound");
    REQUIRE(neigh.size() == 1);
    CHECK_EQ(Words(neigh[0])[0], level.Handle("AUDIO\\FunFair\\HrseWny2.WAV"));
    CHECK_EQ(o->timer, 30);
    // Again 30 frames only reach 0, so the second neigh falls on the 31st, with the other sound.
    level.Run(30);
    CHECK_EQ(level.host.CallsNamed("PlaySound").size(), 1u);
    level.Run(1);
    neigh = level.LastCalls("PlaySound");
    REQUIRE(neigh.size() == 1);
    CHECK_EQ(Words(neigh[0])[0], level.Handle("AUDIO\\FunFair\\HrseWny3.WAV"));
}

TEST(horse_shot_down_bursts_and_leaves_its_pole_without_flashing) {
    Level level;
    LevelObject* o = StartHorse(level, 1);
    level.Run(1);
    LevelObject* shot = level.host.AddShot(2, 30, 0, 0, 0);
    level.host.Script("FindHitterInBox", {level.host.IndexOf(shot)});
    level.Run(1);
    CHECK_EQ(o->hit_points, 0);  // exactly 0 still rides
    CHECK_EQ(shot->type, 0);
    const std::vector<Call> sparks = level.LastCalls("SpawnParticles");
    REQUIRE(sparks.size() == 1);
    CHECK(Words(sparks[0])[3] == 2 && Words(sparks[0])[4] == 4 && Words(sparks[0])[5] == 0x8000);
    // Each hit scores 10. The kill adds 2490 to the 10 of the last hit, 2500 in all for that shot.
    CHECK(Words(level.LastCalls("AddScore")[0]) == Args({2, 10}));
    CHECK_EQ(level.LastDraws()[0].draw_flags, (u32)DRAW_FLASH);
    CHECK_EQ(level.LastDraws()[1].draw_flags, (u32)DRAW_FLASH);

    shot = level.host.AddShot(2, 5, 0, 0, 0);
    level.host.Script("FindHitterInBox", {level.host.IndexOf(shot)});
    level.Run(1);
    CHECK_EQ(shot->type, 0);  // the killing shot is spent too
    const std::vector<Call> scores = level.LastCalls("AddScore");
    REQUIRE(scores.size() == 2);
    CHECK(Words(scores[0]) == Args({2, 10}) && Words(scores[1]) == Args({2, 2490}));
    CHECK_EQ(level.host.Kills(2), 1);
    CHECK_EQ(level.LastDraws().size(), 2u);  // it rides out this frame

    // The shot only takes the horse below zero; the burst waits for the next update, which is why
    // the frame before still drew both parts.
    level.Run(1);
    CHECK_EQ(o->state, 2);
    CHECK_EQ(o->targetable, 0);
    CHECK_EQ(Words(level.LastCalls("PlaySound")[0])[0], level.Handle("AUDIO\\FunFair\\HrseExpl.WAV"));
    const std::vector<Call> bits = level.LastCalls("SpawnParticles");
    // The burst comes in two halves of 20 that differ in their fifth argument, 4 and then 2, so
    // the first call of each half is looked at.
    REQUIRE(bits.size() == 40);
    CHECK(Words(bits[0])[3] == 3 && Words(bits[0])[4] == 4 && Words(bits[20])[4] == 2 &&
          Words(bits[0])[5] == 0x10000);
    REQUIRE(level.LastDraws().size() == 1);
    CHECK_EQ(level.LastDraws()[0].model, level.Handle("horses01.3d0"));
    // The pole drops the flash that both parts showed after the first hit.
    CHECK_EQ(level.LastDraws()[0].draw_flags, 0u);

    // Gone: no more shots tested, and a destroy request has nothing to burst.
    o->flags |= FLAG_DESTROY;
    level.Run(1);
    CHECK_EQ(Names(level.LastCalls()), "NewDrawItem");
    // The request is cleared even though nothing acts on it, so it does not stay set from frame to
    // frame.
    CHECK_EQ(o->flags & FLAG_DESTROY, 0);
}

TEST(horse_ignores_kill_marks_and_capture_marks) {
    Level level;
    LevelObject* o = StartHorse(level);
    level.Run(1);
    MarkKilled(o, 0x3);
    o->flags |= FLAG_CAPTURED;
    level.Run(1);
    // The two marks are treated differently: the kill mark is wiped without any score, while the
    // capture flag is left standing and starts no capture.
    CHECK_EQ(o->status_bytes[1] & KILL_EVENT_MASK, 0);
    CHECK_EQ(o->flags & FLAG_CAPTURED, FLAG_CAPTURED);
    CHECK_EQ(level.host.Score(0), 0);
    CHECK_EQ(level.LastCalls("StartCapture").size(), 0u);
    CHECK_EQ(o->state, 0);
}
