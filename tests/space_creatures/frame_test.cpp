// What the bug-eye, green slug, UFO and robot take from the Space creature
// frame, each with its own values: the first frame, kill marks, capture, a
// killing shot, no hit volume, and the marks a dying or captured one no
// longer takes.
#include "fixture.h"

using namespace creatures;

namespace {

// captured_state does double duty: the first-frame test also uses it to tell the robot, whose 2
// goes with state 0 after one frame, from the three whose 3 goes with state 1.
struct Creature {
    const char* name;
    const char* module;
    i32 type;
    const char* first_model;
    i32 captured_state;
    // Fifth argument of the SpawnParticles call made when a shot hits.
    i32 hit_look;
    i32 particles;  // SpawnParticles calls of its death
};

const Creature kCreatures[] = {
    {"bug-eye", "LEVEL21", L21_BUG_EYE, "eyeb101.3d0", 3, 2, 15},
    {"green slug", "LEVEL20", L20_SLUG, "green201.3d0", 3, 4, 14},
    {"UFO", "LEVEL20", L20_UFO, "ufo1.3d0", 3, 4, 18},
    {"robot", "LEVEL24", L24_ROBOT, "robot101.3d0", 2, 1, 11},
};

// Used as a filter on a frame's calls. The joined text keeps call order, so one comparison covers
// order, arguments and a call that must be absent.
const std::vector<std::string> kScoring = {"AddScore", "CountKill", "StartCapture"};

// Uses up frame 1, so the caller's next Run(1) is the first frame after setup. Model extents have
// to be set before this call, because frame 1 fits the box.
LevelObject* Placed(Level& level, const Creature& c) {
    level.Start();
    LevelObject* o = level.PutAtPoint(100, c.type);
    level.Run(1);
    return o;
}

void Where(const Creature& c) {
    if (testlib::CurrentFailed()) printf("      for the %s\n", c.name);
}

}  // namespace

TEST(space_creatures_first_frame) {
    for (const Creature& c : kCreatures) {
        Level level(c.module);
        // Three different values show which one lands where: both horizontal extents take the
        // third, 20, and the height takes 12. The 30 is not used.
        level.host.SetModelExtents(c.first_model, 30, 12, 20);
        LevelObject* o = Placed(level, c);
        CHECK_EQ(Tokens(level.host, 1, {"FitBoxToModel"}),
                 "FitBoxToModel(-1," + Dec(level.Handle(c.first_model)) + ")");
        CHECK_EQ(o->extent_x, 20);
        CHECK_EQ(o->extent_z, 20);
        CHECK_EQ(o->extent_y, 12);
        CHECK_EQ(o->targetable, 1);
        CHECK_EQ(o->hit_points, 25);
        CHECK_EQ(o->flags & FLAG_INIT, 0);
        // Off along its first edge at once.
        CHECK_EQ(o->state, c.captured_state == 2 ? 0 : 1);
        CHECK_EQ(o->point_to, 1);
        CHECK_EQ(CountIn(level.host, 1, "AddHitVolume"), 1);
        CHECK_EQ(level.host.DrawItems(1).size(), 1u);
        CHECK(level.Clean());
        Where(c);
    }
}

TEST(space_creatures_die_from_a_kill_mark_in_the_same_frame) {
    for (const Creature& c : kCreatures) {
        Level level(c.module);
        LevelObject* o = Placed(level, c);
        // 0x09 has bits 0 and 3 set, so players 0 and 3 each get the full 1000 points and a kill;
        // the sum is not shared out.
        MarkKilled(o, 0x09);
        // A capture mark in the frame of the death is cleared without effect.
        o->flags |= FLAG_CAPTURED;
        const u32 f = level.Run(1);
        CHECK_EQ(Tokens(level.host, f, kScoring),
                 "AddScore(0,1000) CountKill(0,1) AddScore(3,1000) CountKill(3,1)");
        CHECK_EQ(CountIn(level.host, f, "SpawnParticles"), c.particles);
        CHECK_EQ(CountIn(level.host, f, "FreeObject"), 1);
        CHECK_EQ(CountIn(level.host, f, "NewDrawItem"), 0);
        CHECK_EQ(o->type, 0);
        CHECK(level.Clean());
        Where(c);
    }
}

TEST(space_creatures_capture_once_and_then_ignore_marks) {
    for (const Creature& c : kCreatures) {
        Level level(c.module);
        LevelObject* o = Placed(level, c);
        // Here 3 is a player number, not a bit mask as in MarkKilled, so player 3 alone scores.
        MarkCaptured(o, 3);
        u32 f = level.Run(1);
        CHECK_EQ(Tokens(level.host, f, kScoring), "AddScore(3,1000) CountKill(3,1) StartCapture(-1)");
        CHECK_EQ(o->state, c.captured_state);
        MarkKilled(o, 0x01);
        o->flags |= FLAG_DESTROY | FLAG_CAPTURED;
        f = level.Run(1);
        // With no name filter, this takes whatever slot 100 called in the frame. A single
        // StepCapturedModel therefore also proves no drawing, scoring or second capture.
        CHECK_EQ(testlib::Joined(testlib::Tokens(level.host, f, {}, 100)),
                 "StepCapturedModel(-1," + Dec(level.Handle(c.first_model)) + ")");
        CHECK_EQ(o->state, c.captured_state);
        CHECK_EQ(o->flags & FLAG_DESTROY, 0);
        CHECK_EQ(o->status_bytes[1] & KILL_EVENT_MASK, 0);
        CHECK(level.Clean());
        Where(c);
    }
}

TEST(space_creatures_killing_shot_scores_and_the_death_follows) {
    for (const Creature& c : kCreatures) {
        Level level(c.module);
        LevelObject* o = Placed(level, c);
        // The damage equals the 25 starting hit points and leaves 0. The one-point shot further
        // down takes the creature below 0, which is what kills.
        level.Shoot(2, 25);
        u32 f = level.Run(1);
        CHECK_EQ(o->hit_points, 0);  // exactly 0 does not kill
        CHECK(level.host.DrawItems(f)[0].draw_flags & DRAW_FLASH);
        level.Shoot(2, 1);
        f = level.Run(1);
        const std::string sparks = "SpawnParticles(" + Dec(o->pos_x) + "," + Dec(o->pos_y) + "," +
                                   Dec(o->pos_z) + ",3," + Dec(c.hit_look) + ",32768)";
        CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill", "SpawnParticles"}),
                 "AddScore(2,1) " + sparks + " AddScore(2,999) CountKill(2,1)");
        CHECK_EQ(CountIn(level.host, f, "AddHitVolume"), 0);
        CHECK_EQ(CountIn(level.host, f, "NewDrawItem"), 0);
        f = level.Run(1);
        CHECK_EQ(o->type, 0);
        CHECK_EQ(Tokens(level.host, f, kScoring), "");
        // The hit for 25 pays 1 point, the last hit pays 1 and the kill 999: 1 + 1 + 999 = 1001. A
        // hit's pay does not depend on its damage.
        CHECK_EQ(level.host.Score(2), 1001);
        CHECK(level.Clean());
        Where(c);
    }
}

TEST(space_creatures_without_a_hit_volume_die_next_frame) {
    for (const Creature& c : kCreatures) {
        Level level(c.module);
        LevelObject* o = Placed(level, c);
        // A refused hit volume makes the creature flag itself, and the next frame frees it with no
        // player credited. Setting 0 afterwards switches the refusal off.
        level.host.SetHitVolumeFailAt(1);
        level.Run(1);
        CHECK(o->flags & FLAG_DESTROY);
        level.host.SetHitVolumeFailAt(0);
        const u32 f = level.Run(1);
        CHECK_EQ(o->type, 0);
        CHECK_EQ(Tokens(level.host, f, kScoring), "");
        CHECK(level.Clean());
        Where(c);
    }
}

TEST(space_creatures_bumped_by_the_host_hurt_each_player_by_1) {
    for (const Creature& c : kCreatures) {
        Level level(c.module);
        LevelObject* o = Placed(level, c);
        // Bits 1 and 3 select the players. Each loses 65536, which is 1 with 16 fraction bits, and
        // the bits are cleared so that the bump counts once.
        o->player_bits = 0x0A;
        const u32 f = level.Run(1);
        CHECK_EQ(Tokens(level.host, f, {"HitPlayer", "KnockPlayer"}),
                 "HitPlayer(1,-65536) KnockPlayer(1,2,-8192) HitPlayer(3,-65536) KnockPlayer(3,2,-8192)");
        CHECK_EQ(o->player_bits, 0);
        CHECK(level.Clean());
        Where(c);
    }
}
