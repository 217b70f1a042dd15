// The destructible tree: the flicker between its two models, the spray when
// its trigger fires, shots (10 points each, 2490 more and a kill for the one
// that fells it), the stump that still takes shots, and capture, of a stump
// too.
#include "fixture.h"

using namespace forest;

namespace {

const i32 kX = 50, kY = 7, kZ = 60;  // whole units
const i32 kTrigger = 4;              // the tree's point_to
const u32 kYaw = 0x12345678u;

LevelObject* PlantTree(Level& level) {
    level.Start();
    LevelObject* o = level.host.PutObject(100, TREE, kX, kY, kZ);
    o->point_to = kTrigger;
    o->yaw = kYaw;
    return o;
}

std::string Scoring(const Level& level, u32 f) {
    return Tokens(level.host, f, {"AddScore", "CountKill", "StartCapture", "StepCaptured"});
}

}  // namespace

TEST(tree_flickers_to_the_model_after_its_own) {
    Level level("LEVEL22");
    LevelObject* o = PlantTree(level);
    level.host.SetSentinelFill(true);
    // Timer 1 runs out at once: phase 1 for (5 & 31) + 15 frames, then phase 0
    // for (10 & 7) + 1, then phase 1 again.
    level.host.QueueRandom({5, 10, 0});
    const i32 tree = level.Handle("aertre02.3d0");
    REQUIRE(level.Handle("aertre01.3d0") == tree + 1);
    for (u32 f = 1; f <= 24; ++f) {
        level.Run(1);
        const std::vector<DrawItem>& items = level.host.DrawItems(f);
        REQUIRE(items.size() == 1);
        CHECK_EQ(items[0].model, f <= 20 || f == 24 ? tree + 1 : tree);
        if (testlib::CurrentFailed()) {
            printf("      at frame %u\n", f);
            return;
        }
    }
    CHECK_EQ(CountIn(level.host, 24, "Random"), 1);
    CHECK_EQ(o->timer, 15);
    // Drawn as it stands: no pitch, roll, scale or flags written; render mode 0.
    const DrawItem& d = level.host.DrawItems(24)[0];
    CHECK_EQ(d.pos_x, kX * kUnit);
    CHECK_EQ(d.pos_y, kY * kUnit);
    CHECK_EQ(d.pos_z, kZ * kUnit);
    CHECK_EQ((u32)d.yaw, kYaw);
    CHECK_EQ(d.render_mode, 0);
    CHECK_EQ(d.pitch, kUnwritten);
    CHECK_EQ(d.roll, kUnwritten);
    CHECK_EQ(d.scale_x, kUnwritten);
    CHECK_EQ((i32)d.draw_flags, kUnwritten);
    CHECK_EQ(level.host.HitVolumes(24).size(), 0u);  // it registers none
    CHECK_EQ(o->extent_x, 50);
    CHECK_EQ(o->extent_y, 50);
    CHECK_EQ(o->targetable, 1);
    CHECK(level.Clean());
}

TEST(tree_sprays_once_when_its_trigger_fires_unless_felled_before) {
    for (const bool felled : {false, true}) {
        Level level("LEVEL22");
        LevelObject* o = PlantTree(level);
        level.host.SetTriggerFiresAt(kTrigger, 3);
        level.Run(2);
        CHECK_EQ(CountIn(level.host, 2, "PollTrigger"), 1);
        if (felled) o->flags |= FLAG_DESTROY;
        const u32 f = level.Run(1);
        if (!felled) {
            const std::string spray = "EmitSpray(" + Dec(kX * kUnit) + "," + Dec(kY * kUnit + 300 * kUnit) +
                                      "," + Dec(kZ * kUnit) + ",4,0,24,70,20)";
            CHECK_EQ(Tokens(level.host, f, {"PlaySound", "EmitSpray"}),
                     Sound(level, "AUDIO\\STARSPT3.WAV", kX * kUnit, kY * kUnit, kZ * kUnit) + " " + spray +
                         " " + spray + " " + spray + " " + spray);
            CHECK_EQ(o->state, 1);
        } else {
            CHECK_EQ(CountIn(level.host, f, "PollTrigger"), 0);
            CHECK_EQ(CountIn(level.host, f, "EmitSpray"), 0);
            CHECK_EQ(o->state, 2);
        }
        const u32 g = level.Run(1);
        CHECK_EQ(CountIn(level.host, g, "PollTrigger"), 0);
        CHECK_EQ(CountIn(level.host, g, "EmitSpray"), 0);
        CHECK(level.Clean());
    }
}

TEST(tree_shots_score_10_and_the_felling_one_2490_more) {
    struct Case {
        const char* what;
        i32 state, hit_points, damage;
        bool fells;
    };
    const Case cases[] = {
        {"a shot", 0, 30, 10, false},
        {"a shot leaving exactly 0", 1, 30, 30, false},
        {"a felling shot", 1, 30, 31, true},
        {"a shot at a stump", 2, -1, 5, false},
    };
    for (const Case& c : cases) {
        Level level("LEVEL22");
        LevelObject* o = PlantTree(level);
        level.Run(1);
        o->state = c.state;
        o->hit_points = (i16)c.hit_points;
        LevelObject* shot = level.Shoot(3, c.damage);
        const u32 f = level.Run(1);
        const std::string sparks = "SpawnParticles(" + Dec(kX * kUnit) + "," + Dec(kY * kUnit) + "," +
                                   Dec(kZ * kUnit) + ",2," +
                                   Dec((i32)((u32)level.Handle("aerfra02.3d0") | 0x80000000u)) + ",32768)";
        CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill", "SpawnParticles"}),
                 sparks + " AddScore(3,10)" + (c.fells ? " AddScore(3,2490) CountKill(3,1)" : ""));
        CHECK_EQ(o->hit_points, c.hit_points - c.damage);
        CHECK_EQ((o->flags & FLAG_DESTROY) != 0, c.fells);
        CHECK_EQ(shot->type, 0);  // flagged, and taken away by the host
        // The flash shows in this frame and the next.
        CHECK(level.host.DrawItems(f)[0].draw_flags & DRAW_FLASH);
        const u32 g = level.Run(1);
        CHECK(level.host.DrawItems(g)[0].draw_flags & DRAW_FLASH);
        const u32 h = level.Run(1);
        CHECK_EQ(level.host.DrawItems(h)[0].draw_flags, 0u);
        CHECK_EQ(o->state, c.fells ? 2 : c.state);
        CHECK(level.Clean());
        if (testlib::CurrentFailed()) printf("      for %s\n", c.what);
    }
}

TEST(felled_tree_bursts_into_a_stump_that_can_still_be_captured) {
    Level level("LEVEL25");
    LevelObject* o = PlantTree(level);
    level.Run(1);
    o->vel_z = 1;  // in its flicker phase
    o->flags |= FLAG_DESTROY;
    u32 f = level.Run(1);
    const i32 x = kX * kUnit, y = kY * kUnit, z = kZ * kUnit;
    // The debris starts 250 and 150 raw 16.16 steps above the base.
    CHECK_EQ(Tokens(level.host, f, {"SpawnParticles", "PlaySound"}),
             Debris(level, 4, x, y + 250, z, 4, "aersep.3d0", 0x10000) + " " +
                 Debris(level, 16, x, y + 150, z, 2, "aerfra02.3d0", 0x10000) + " " +
                 Sound(level, "AUDIO\\EXPLO3.WAV", x, y, z));
    CHECK_EQ(o->state, 2);
    CHECK_EQ(o->targetable, 0);
    CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle("aerstu.3d0"));  // no flicker on a stump
    // A second request changes nothing; a kill mark is not the tree's business.
    o->flags |= FLAG_DESTROY;
    MarkKilled(o, 0x01);
    f = level.Run(1);
    CHECK_EQ(CountIn(level.host, f, "SpawnParticles"), 0);
    CHECK_EQ(CountIn(level.host, f, "PlaySound"), 0);
    CHECK_EQ(o->flags & FLAG_DESTROY, 0);
    CHECK_EQ(o->status_bytes[1] & 0x30, 0x10);
    CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle("aerstu.3d0"));

    MarkCaptured(o, 2);
    o->pitch = 0x100, o->roll = 0x200;
    f = level.Run(1);
    CHECK_EQ(Scoring(level, f), "AddScore(2,2500) CountKill(2,1) StartCapture(-1) StepCaptured(-1)");
    CHECK_EQ(o->state, 3);
    const DrawItem& d = level.host.DrawItems(f)[0];
    CHECK_EQ(d.model, level.Handle("aerstu.3d0"));
    CHECK_EQ(d.pos_y, y);
    CHECK_EQ(d.pitch, 0x100);
    CHECK_EQ((u32)d.yaw, kYaw);
    CHECK_EQ(d.roll, 0x200);
    CHECK_EQ(d.render_mode, 0);
    // Captured: the host's each frame, shots and destroy requests pass it by.
    level.Shoot(1, 50);
    o->flags |= FLAG_DESTROY;
    f = level.Run(1);
    CHECK_EQ(testlib::Joined(testlib::Tokens(level.host, f, {}, 100)), "StepCaptured(-1) NewDrawItem(0)");
    CHECK_EQ(o->state, 3);
    CHECK_EQ(o->flags & FLAG_DESTROY, 0);
    CHECK(level.Clean());
}
