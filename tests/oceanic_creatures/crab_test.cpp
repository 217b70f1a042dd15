// The crab: its snap, its sight, its capture, shots and death.
#include "fixture.h"

using namespace creatures;

namespace {

// Laid straight over the object's type_data bytes by Data(), so field order and widths decide
// which bytes each check reads; inserting or resizing a field shifts all those after it.
struct CrabData {
    u16 tick;
    i16 speed;
    u16 player, snap, snap_limit, snap_set;
    u32 heading;
    i32 swell, flash;
};
CrabData* Data(LevelObject* o) { return reinterpret_cast<CrabData*>(o->type_data); }

// Walks the frames from through to, both included, and adds a name for each matching draw item in
// draw order. A frame without a match adds nothing, so a joined result shows order and count but
// not frame numbers.
std::vector<std::string> ModelNames(Level& level, u32 from, u32 to, const std::vector<std::string>& names) {
    std::vector<std::string> out;
    for (u32 f = from; f <= to; ++f)
        for (const DrawItem& d : level.host.DrawItems(f))
            for (const std::string& n : names)
                if (d.model == level.Handle(n)) out.push_back(n);
    return out;
}

}  // namespace

// The state is forced to 1 so that the first frame already snaps. The counter then equals the
// frame number, which is why the sound and hits are looked for in frame 2 and snap reads 9 after
// nine frames.
TEST(crab_snap_hurts_everyone_near_once_and_steps_its_models) {
    Level level;
    level.Start();
    LevelObject* o = level.PutAtPoint(100, T_CRAB);
    o->state = 1;                         // attacking player 0, facing +z
    // The draws are used in this order: 100 / 2 + 1 = 51 for the timer, 0 + 10 for the limit, then
    // the model pair.
    level.host.QueueRandom({100, 0, 2});  // timer 51, snap limit 10, second snap pair
    level.ShowPlayer(0, 50, 0, 0);        // on its claw side, within 100 units
    level.ShowPlayer(1, -128, 0, 0);      // behind, within 129 units
    level.ShowPlayer(2, 0, 0, -130);      // just too far
    level.Run(9);
    // Still the drawn value after nine frames, so the timer does not run down during a snap
    // series.
    CHECK_EQ(o->timer, 51);
    CHECK_EQ(Data(o)->snap, 9);
    const std::string at = "0,0,0";
    CHECK_EQ(
        Join(Tokens(level.host, 2, {"PlaySound", "SetPlayerCondition", "HitPlayer"})),
        "PlaySound(" + Dec(level.Handle("AUDIO\\OCEANIC\\CRABSNAP.WAV")) + ",0," + at +
            ") SetPlayerCondition(0,4) HitPlayer(0,-262144) SetPlayerCondition(1,4) HitPlayer(1,-262144) ");
    // Counted over all nine frames: one hit each for players 0 and 1, none repeated on a later
    // step and none for player 2.
    CHECK_EQ(level.host.CallsNamed("HitPlayer").size(), 2u);
    CHECK_EQ(level.host.CallsNamed("FindPlayerInBox").size(), 0u);  // it stands while snapping
    // Both pairs are searched for, so a model from the wrong pair would appear in the joined
    // string and fail the check.
    const std::vector<std::string> snaps = {"crabsf1.3d0", "crabsf2.3d0", "crabs1r.3d0", "crabs2r.3d0"};
    CHECK_EQ(
        Join(ModelNames(level, 1, 9, snaps)),
        "crabs1r.3d0 crabs2r.3d0 crabs2r.3d0 crabs2r.3d0 crabs2r.3d0 crabs2r.3d0 crabs2r.3d0 crabs1r.3d0 "
        "crabs1r.3d0 ");
    // Draw: yaw a quarter turn on, pulsing scale.
    const DrawItem& d = level.host.DrawItems(1).back();
    CHECK_EQ((u32)d.yaw, ANGLE_QUARTER);
    CHECK_EQ(d.scale_x, 0x10000 - 0x200);
    // Past the limit (10) the series ends and a new one is drawn.
    level.host.QueueRandom({5, 0});
    // Frame 10 brings the counter to the limit and frame 11 goes past it, so the counter restarts
    // at 0 and the new limit is 5 + 10 = 15.
    level.Run(2);
    CHECK_EQ(Data(o)->snap, 0);
    CHECK_EQ(Data(o)->snap_limit, 15);
    CHECK_EQ(Data(o)->snap_set, 0);
    CHECK(level.Clean());
}

TEST(crab_sees_players_within_its_range) {
    struct Case {
        i16 param_a;
        i32 distance;
        bool attacks;
    };
    // Each pair brackets a limit of 128 * (param_a + 1) units: 128 for 0 and 512 for 3. The exact
    // limit itself is not tested.
    const Case cases[] = {{0, 127, true}, {0, 129, false}, {3, 511, true}, {3, 513, false}};
    for (const Case& c : cases) {
        Level level;
        level.Start();
        LevelObject* o = level.PutAtPoint(100, T_CRAB);
        o->param_a = c.param_a;
        level.host.QueueRandom({200, 0, 0, 10});  // idle timer 101; attack timer 80
        level.ShowPlayer(0, c.distance, 0, 0);
        level.Run(1);
        const std::vector<std::string> picks = Tokens(level.host, 1, {"PickRouteStep"});
        if (!c.attacks) {
            CHECK_EQ(o->state, 0);
            CHECK_EQ(picks.size(), 0u);
            // The idle timer starts at 200 / 2 + 1 = 101 and loses one in this frame.
            CHECK_EQ(o->timer, 100);
            continue;
        }
        CHECK_EQ(o->state, 1);
        // Checked first because the next line indexes picks[0].
        REQUIRE(picks.size() == 1u);
        CHECK_EQ(picks[0], "PickRouteStep(0,0,2147483647,255,0,0)");
        CHECK_EQ(o->timer, 79);  // 10 * 2 + 60, then the idle count
        CHECK_EQ(Data(o)->speed, 8);
        // The player stands on +x, a quarter turn from +z; the heading points there while the
        // body's target yaw stays at 0.
        CHECK_EQ(Data(o)->heading, ANGLE_QUARTER);
        CHECK_EQ(o->target_yaw, 0u);  // sideways to the edge
        CHECK_EQ(o->edge_len, 1000 * kUnit);
        CHECK_EQ(o->point_to, 1);
    }
}

TEST(crab_captured_goes_straight_to_its_captured_step) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_CRAB, 500);
    // One ordinary frame runs first, so the capture mark meets a crab that is already set up.
    o->state = 2;
    level.host.QueueRandom({200, 0, 0});
    level.Run(1);
    // Byte 62 = 1: as player bits it would read as player 0 touching it.
    o->flags |= FLAG_CAPTURED;
    o->player_bits = 1;
    level.Run(3);
    // The score goes to player 1, so the 1 in player_bits is read as a player number and not as a
    // bit mask. HitPlayer is in the list only to show that it is absent.
    CHECK_EQ(Join(Tokens(level.host, 2, {"AddScore", "CountKill", "StartCapture", "HitPlayer"})),
             "AddScore(1,1000) CountKill(1,1) StartCapture(-1) ");
    CHECK_EQ(o->state, 3);
    for (u32 f = 2; f <= 4; ++f) {
        CHECK_EQ(CountIn(level.host, f, "StepCapturedModel"), 1);
        CHECK_EQ(CountIn(level.host, f, "HitPlayer"), 0);
    }
    // Later marks change nothing.
    o->flags |= FLAG_CAPTURED | FLAG_DESTROY;
    o->status_bytes[1] |= 0x30;
    level.Run(1);
    CHECK_EQ(o->state, 3);
    CHECK_EQ(o->type, T_CRAB);
    CHECK_EQ(level.host.Score(1), 1000);
    CHECK_EQ(level.host.CallsNamed("StartCapture").size(), 1u);
}

TEST(crab_touched_on_an_edge_attacks_the_player) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_CRAB, 500);
    level.host.QueueRandom({200, 0, 0, 20});
    level.Run(1);
    // Bit n stands for player n, so 1 << 2 gives player 2. The bits are expected to be cleared
    // once handled.
    o->player_bits = 0x4;  // player 2 touches it
    level.host.QueueRandom({20});
    level.Run(1);
    // A touch costs 65536, a quarter of the 262144 that a snap takes.
    CHECK_EQ(Tokens(level.host, 2, {"HitPlayer"})[0], "HitPlayer(2,-65536)");
    CHECK_EQ(o->state, 1);
    CHECK_EQ(Data(o)->player, 2);
    CHECK_EQ(Data(o)->snap, 2);  // started at 1, stepped in the same frame's attack
    CHECK_EQ(o->player_bits, 0);
}

TEST(crab_shots_swell_sting_and_kill) {
    struct Case {
        i32 damage;
        i32 hit_points;
        i32 swell;  // after the frame's draw
        bool sound;
    };
    // Damage 5 leaves 20 and damage 25 leaves 0, a plain one-for-one loss. The 9 shot is off that
    // line: it leaves 21 where 16 would fit, and it swells the crab without a sound.
    const Case cases[] = {{9, 21, 0x1E00, false}, {5, 20, 0, true}, {25, 0, 0, true}};
    for (const Case& c : cases) {
        Level level;
        level.Start();
        LevelObject* o = level.PutOnEdge(100, T_CRAB, 500);
        level.host.QueueRandom({200, 0, 0});
        level.Run(1);
        LevelObject* shot = level.Shoot(1, c.damage);
        level.Run(1);
        CHECK_EQ(o->hit_points, c.hit_points);
        CHECK_EQ(Data(o)->swell, c.swell);
        CHECK_EQ(CountIn(level.host, 2, "PlaySound"), c.sound ? 1 : 0);
        CHECK_EQ(Tokens(level.host, 2, {"SpawnParticles"})[0],
                 "SpawnParticles(" + Dec(500 * kUnit) + ",0,0,3,11,32768)");
        CHECK_EQ(shot->type, 0);
        if (c.damage == 9) {
            const DrawItem& d = level.host.DrawItems(2).back();
            // The draw uses the swell before shrinking it: 0x2000 goes into the scale, then 0x200
            // comes off, leaving the 0x1E00 checked above.
            CHECK_EQ(d.scale_x, 0x10000 + 0x2000 - o->wobble);
        }
    }
    // The killing shot: 1 + 990, then two claws, eight legs and the cry.
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_CRAB, 500);
    level.host.QueueRandom({200, 0, 0});
    level.Run(1);
    // One more than the 25 that leaves exactly 0 hit points. Two frames are needed: the score is
    // logged in frame 2, the death effects in frame 3.
    level.Shoot(3, 26);
    level.Run(2);
    CHECK_EQ(Join(Tokens(level.host, 2, {"AddScore", "CountKill"})),
             "AddScore(3,1) AddScore(3,990) CountKill(3,1) ");
    const std::string at = Dec(500 * kUnit) + ",0,0";
    // The model handle is passed with its top bit set, so as a signed number it is logged as
    // negative; the cast reproduces that text.
    const std::string claw =
        "SpawnParticles(" + at + ",4," + Dec((i32)(level.Handle("crabclaw.3d0") | 0x80000000)) + ",65536) ";
    const std::string leg =
        "SpawnParticles(" + at + ",3," + Dec((i32)(level.Handle("crableg.3d0") | 0x80000000)) + ",65536) ";
    // Order matters, since Tokens keeps the order of the calls: the sound comes first, then the
    // claws, then the legs.
    std::string death =
        "PlaySound(" + Dec(level.Handle("AUDIO\\OCEANIC\\CRABDIE.WAV")) + ",0," + at + ") " + claw + claw;
    for (int i = 0; i < 8; ++i) death += leg;
    CHECK_EQ(Join(Tokens(level.host, 3, {"PlaySound", "SpawnParticles"})), death);
    CHECK_EQ(o->type, 0);
    CHECK_EQ(level.host.Score(3), 991);
}

TEST(idle_crab_sets_off_wandering_sideways) {
    Level level;
    level.Start();
    LevelObject* o = level.PutAtPoint(100, T_CRAB);
    level.host.QueueRandom({0, 0, 0, 10, 20});  // idle for 1 frame; wander (10 < 128) for 50
    level.Run(1);
    CHECK_EQ(Join(Tokens(level.host, 1, {"PickRouteStep"})), "PickRouteStep(0,0,2147483647,0,0,0) ");
    CHECK_EQ(o->state, 2);
    CHECK_EQ(o->timer, 50);
    CHECK_EQ(Data(o)->speed, 4);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER);
    // It turns at rate 4 (the wandering rate), then walks 4 units a frame.
    u32 f = 2;
    // The crab must not move until its yaw has reached the target. The bound of 30 ends the loop
    // if it never does, and the walking check below then fails.
    for (; o->yaw != o->target_yaw && f < 30; ++f) {
        level.Run(1);
        CHECK_EQ(o->pos_x, 0);
    }
    CHECK_EQ(Tokens(level.host, 2, {"TurnAngle"})[0], "TurnAngle(0," + Dec(ANGLE_QUARTER) + ",4)");
    const i32 x = o->pos_x;
    level.Run(3);
    // Three frames at speed 4 make 12 units.
    CHECK_EQ(o->pos_x, x + 12 * kUnit);
    CHECK_EQ(o->state, 2);
    const i32 m = level.host.DrawItems(level.host.FrameNumber()).back().model;
    bool walking = false;
    // Any of the four walking models will do, because the number of frames spent turning is not
    // fixed here.
    for (const char* n : {"crabwf0.3d0", "crabwf1.3d0", "crabwf2.3d0", "crabwf3.3d0"})
        walking = walking || m == level.Handle(n);
    CHECK(walking);
}
