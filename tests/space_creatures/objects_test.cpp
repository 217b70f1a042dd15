// The planet's flag and flame, the box crate bursting or captured, and the
// rocket's flight, dive and explosion.
#include "fixture.h"

using namespace creatures;

namespace {

// Mirrors the layout the rocket keeps in type_data. The cast below checks nothing, so field order
// and sizes have to follow the rocket's own structure. height counts up from pos_y, and nose is a
// signed offset along x from pos_x.
struct RocketData {
    u32 flame_count;
    i32 height, thrust, nose;
};
RocketData* Rocket(LevelObject* o) { return reinterpret_cast<RocketData*>(o->type_data); }

// Three pictures played forth and back, written out as four steps so that a count masked with 3
// can index them.
const char* const kFlags[4] = {"flag1.bmp", "flag2.bmp", "flag3.bmp", "flag2.bmp"};
const char* const kFlames[4] = {"flame1.3d0", "flame2.3d0", "flame3.3d0", "flame2.3d0"};

// Eight throws from (x, y, z), each from its three queued values.
std::string Throws(i32 x, i32 y, i32 z, const std::vector<i32>& randoms) {
    // A throw draws variant, kind and speed in that order, but ThrowBonus takes them the other way
    // round. The second triple 41, 6, 1 ends the call in 524288,2,9: 1 << 19, 6 & 3 and 41 & 31.
    std::string out;
    for (size_t k = 0; k + 2 < randoms.size(); k += 3)
        out += (out.empty() ? "" : " ") + std::string("ThrowBonus(") + Dec(x) + "," + Dec(y) + "," + Dec(z) +
               ",-1,429496704," + Dec(randoms[k + 2] << 19) + "," + Dec(randoms[k + 1] & 3) + "," +
               Dec(randoms[k] & 31) + ")";
    return out;
}

std::vector<i32> ThrowRandoms() {
    std::vector<i32> r;
    for (i32 k = 0; k < 8; ++k) {
        // 40 to 47 lie above 31, so a variant that was not masked would show in the comparison.
        r.push_back(40 + k);  // variant: & 31
        r.push_back(5 + k);   // kind: & 3
        r.push_back(k);       // speed: << 19
    }
    return r;
}

}  // namespace

TEST(planet_turns_and_steps_its_flag_and_flame) {
    Level level("LEVEL24");
    level.Start();
    LevelObject* o = level.host.PutObject(100, L24_PLANET, 7, 8, 9);
    o->pitch = 0x100;
    const std::string model = Dec(level.Handle("planet.3d0"));
    const std::string material = Dec(level.Handle("FLAG1.BMP"));
    for (u32 f = 1; f <= 40; ++f) {
        level.Run(1);
        // The flag holds a picture for 8 frames, counted from frame 1: flag1 in frames 1 to 8,
        // flag2 from 9, flag3 from 17, flag2 from 25 and flag1 again from 33.
        CHECK_EQ(Tokens(level.host, f, {"SetMaterial"}),
                 "SetMaterial(" + model + "," + material + ",16316664," +
                     Dec(level.Handle(kFlags[((f - 1) >> 3) & 3])) + ")");
        const std::vector<DrawItem>& items = level.host.DrawItems(f);
        REQUIRE(items.size() == 2);
        CHECK_EQ(items[0].model, level.Handle("planet.3d0"));
        // The flame changes every 2 frames and is one count ahead of the flag: frame 1 shows
        // flame1, 2 and 3 show flame2, 4 and 5 show flame3.
        CHECK_EQ(items[1].model, level.Handle(kFlames[(f >> 1) & 3]));
        for (const DrawItem& d : items) {
            // The object stands at (7, 8, 9), yet both models are drawn at 0 in x and y: its own
            // position plays no part. The pitch does, with its sign turned.
            CHECK_EQ(d.pos_x, 0);
            CHECK_EQ(d.pos_y, 0);
            CHECK_EQ((u32)d.yaw, f * ANGLE_DEGREE);
            CHECK_EQ(d.pitch, -0x100);
            CHECK_EQ(d.render_mode, 0);
        }
        if (testlib::CurrentFailed()) break;
    }
    // Without the first draw item the flame is not asked for.
    level.host.SetDrawItemFailAt(1);
    const u32 f = level.Run(1);
    CHECK_EQ(CountIn(level.host, f, "NewDrawItem"), 1);
    CHECK(level.Clean());
}

TEST(crater_and_box_crate_burst_with_eight_throws_when_their_trigger_fires) {
    struct Case {
        const char* module;
        i32 type;
        const char* model;
        i32 raised;  // units above the trigger position
    };
    for (const Case c :
         {Case{"LEVEL20", L20_CRATE, "bcrate.3d0", 10}, Case{"tests/TEST_CRATER", 2, "crater.3d0", 0}}) {
        Level level(c.module);
        level.Start();
        // The object is put at the origin and takes its position from trigger 4, which its
        // point_to names.
        level.host.SetTriggerPosition(4, 50 * kUnit, 5 * kUnit, -20 * kUnit);
        level.host.SetTriggerFiresAt(4, 3);
        LevelObject* o = level.host.PutObject(100, c.type, 0, 0, 0);
        o->point_to = 4;
        o->yaw = 0x1234;
        level.Run(2);
        // The crate is lifted by 10 units, so 5 becomes 15; the crater stays at 5.
        const i32 y = (5 + c.raised) * kUnit;
        CHECK_EQ(o->pos_y, y);
        CHECK_EQ(o->targetable, 0);
        CHECK_EQ(o->state, 0);
        const std::vector<i32> randoms = ThrowRandoms();
        // Queued just before frame 3, in which the trigger fires: 24 values, three for each throw.
        level.host.QueueRandom(randoms);
        u32 f = level.Run(1);
        CHECK_EQ(o->state, 1);
        CHECK_EQ(Tokens(level.host, f, {"PlaySound", "ThrowBonus"}),
                 Sound(level, "AUDIO\\SPACE\\BARREL01.WAV", 50 * kUnit, y, -20 * kUnit) + " " +
                     Throws(50 * kUnit, y, -20 * kUnit, randoms));
        // Burst, it stays drawn and asks the trigger no more.
        f = level.Run(1);
        CHECK_EQ(CountIn(level.host, f, "PollTrigger"), 0);
        CHECK_EQ(CountIn(level.host, f, "ThrowBonus"), 0);
        const DrawItem& d = level.host.DrawItems(f)[0];
        CHECK_EQ(d.model, level.Handle(c.model));
        CHECK_EQ(d.pos_x, 50 * kUnit);
        CHECK_EQ(d.yaw, 0x1234);
        CHECK_EQ(d.render_mode, 2);
        CHECK(level.Clean());
        if (testlib::CurrentFailed()) printf("      in %s\n", c.module);
    }
}

TEST(box_crate_captured_before_its_trigger_never_bursts) {
    Level level("LEVEL20");
    level.Start();
    // The capture comes in frame 2, one frame before the trigger would fire.
    level.host.SetTriggerFiresAt(0, 3);
    LevelObject* o = level.host.PutObject(100, L20_CRATE, 0, 0, 0);
    level.Run(1);
    MarkCaptured(o, 2);
    u32 f = level.Run(1);
    // The player is taken before the host takes the crate over.
    CHECK_EQ(Tokens(level.host, f, {"StartCapture", "AddScore", "CountKill", "StepCapturedModel"}),
             "StartCapture(-1) AddScore(2,500) CountKill(2,1) StepCapturedModel(-1," +
                 Dec(level.Handle("bcrate.3d0")) + ")");
    CHECK_EQ(o->state, 3);
    // Runs past frame 3, so the trigger had its chance; the counts below cover the whole run and
    // show no throw and no second capture.
    level.Run(5);
    CHECK_EQ(level.host.CallsNamed("ThrowBonus").size(), 0u);
    CHECK_EQ(level.host.CallsNamed("StartCapture").size(), 1u);
    CHECK(level.Clean());
}

namespace {

// A rocket on trigger 0, at (100, 20, 0) units, its box 8 x 40 x 6.
LevelObject* PlaceRocket(Level& level, u32 yaw) {
    level.host.SetModelExtents("rockt.3d0", 8, 40, 6);
    level.Start();
    level.host.SetTriggerPosition(0, 100 * kUnit, 20 * kUnit, 0);
    level.host.SetTriggerFiresAt(0, 3);
    LevelObject* o = level.host.PutObject(100, L20_ROCKET, 0, 0, 0);
    o->yaw = yaw;
    return o;
}

// Returns the frame in which the state was first seen, or the current one if it holds already. It
// also stops at the limit or when the object is freed, so callers check the returned frame or the
// state.
u32 RunUntilState(Level& level, LevelObject* o, i32 state, u32 limit) {
    u32 f = level.host.FrameNumber();
    while (o->type != 0 && o->state != state && f < limit) f = level.Run(1);
    return f;
}

}  // namespace

TEST(rocket_flies_its_seven_states) {
    struct Case {
        u32 yaw;
        i32 side;  // +1 toward +x
    };
    for (const Case c : {Case{ANGLE_QUARTER, 1}, Case{0, -1}}) {
        Level level("LEVEL20");
        LevelObject* o = PlaceRocket(level, c.yaw);
        level.Run(1);
        // The box turned for the flight, the nose on its side of travel.
        CHECK_EQ(o->extent_x, 40);
        CHECK_EQ(o->extent_y, 6);
        // Half of the 40-unit length, positive when the rocket flies toward +x.
        CHECK_EQ(Rocket(o)->nose, c.side * 20 * kUnit);
        // The trigger's height of 20 units plus 10 gives the base, which pos_y keeps for the whole
        // flight.
        CHECK_EQ(o->pos_y, 30 * kUnit);
        CHECK_EQ(level.host.DrawItems(1).size(), 1u);  // no flame while waiting
        u32 f = level.Run(2);
        CHECK_EQ(o->state, 1);
        CHECK_EQ(Tokens(level.host, f, {"PlaySound"}),
                 Sound(level, "AUDIO\\SPACE\\ROCKET1.WAV", 100 * kUnit, 30 * kUnit, 0));
        CHECK_EQ(level.host.DrawItems(f).size(), 2u);
        // Ignition two frames, lift-off to 256 units in 64.
        f = RunUntilState(level, o, 2, 100);
        // The trigger fired in frame 3, so two frames of ignition end in frame 5, and the 64
        // frames of lift-off in frame 69.
        CHECK_EQ(f, 5u);
        f = RunUntilState(level, o, 3, 200);
        CHECK_EQ(f, 69u);
        CHECK(Rocket(o)->height > 256 * kUnit);
        // The pitch-over, then a cruise of (Random() & 255) + 64 frames.
        level.host.QueueRandom({256 + 10});
        f = RunUntilState(level, o, 4, 200);
        CHECK_EQ((u32)o->pitch, 0xC0000000u);
        CHECK_EQ(o->timer, 74);
        const u32 cruise = f;
        f = RunUntilState(level, o, 5, 400);
        CHECK_EQ(f - cruise, 74u);
        // The same positive value is expected for both directions: vel_x holds the speed alone,
        // and the side shows only in the position.
        CHECK_EQ(o->vel_x, 0x60000);  // at its top speed along x
        CHECK_EQ(c.side * (o->pos_x - 100 * kUnit) > 0, true);
        // The dive ends 128 units above the base, the explosion follows next frame.
        f = RunUntilState(level, o, 6, 600);
        CHECK_EQ(Rocket(o)->height, 128 * kUnit);
        const DrawItem& d = level.host.DrawItems(f)[0];
        // The drawn height is the base plus the separate height, since pos_y itself does not move.
        CHECK_EQ(d.pos_y, (30 + 128) * kUnit);
        CHECK_EQ(d.pitch, -o->pitch);
        CHECK_EQ(d.render_mode, 1);
        // The flame runs 1, 2, 3, 2 with four counts per picture. One is taken off because the
        // count has already been raised when the test reads it.
        CHECK_EQ(
            level.host.DrawItems(f)[1].model,
            level.Handle(std::string("rckfire") + "1232"[(Rocket(o)->flame_count - 1) >> 2 & 3] + ".3d0"));
        // The burst and the throws start at the nose, while the crash sound comes from the body.
        // Both are noted before the last frame, which frees the rocket.
        const i32 base_x = o->pos_x, x = o->pos_x + Rocket(o)->nose;
        const std::vector<i32> randoms = ThrowRandoms();
        level.host.QueueRandom(randoms);
        f = level.Run(1);
        std::string burst;
        for (i32 k = 0; k < 8; ++k)
            for (const char* look : {"3,1", "4,1", "4,2"})
                burst += "SpawnParticles(" + Dec(x) + "," + Dec(30 * kUnit) + ",0," + look + ",131072) ";
        CHECK_EQ(Tokens(level.host, f, {"SpawnParticles", "ThrowBonus", "PlaySound", "FreeObject"}),
                 burst + Throws(x, 30 * kUnit, 0, randoms) + " " +
                     Sound(level, "AUDIO\\SPACE\\RCKTCRSH.WAV", base_x, 30 * kUnit, 0) + " FreeObject(-1)");
        CHECK_EQ(o->type, 0);
        CHECK(level.Clean());
    }
}

TEST(rocket_hurts_a_player_in_its_dive_and_explodes) {
    Level level("LEVEL20");
    LevelObject* o = PlaceRocket(level, ANGLE_QUARTER);
    level.Run(1);
    // Skips the climb and cruise by setting the dive's state and height directly. The first frame
    // has to run before this, as it sets up the box and the nose.
    o->state = 5;
    Rocket(o)->height = 300 * kUnit;
    level.host.Script("FindPlayerInBox", {1});
    const u32 f = level.Run(1);
    const i32 x = o->pos_x + 20 * kUnit;
    // The searched box is centred on the nose and lies 128 units below the rocket: 30 + 300 - 128
    // is 202 units, less 8192. The player loses 1310720, which is 20 times 65536.
    CHECK_EQ(Tokens(level.host, f, {"FindPlayerInBox", "SetPlayerCondition", "HitPlayer"}),
             "FindPlayerInBox(" + Dec(x) + "," + Dec((30 + 300 - 128) * kUnit - 8192) + ",0,40,6,6," +
                 Dec(ANGLE_QUARTER) + ") SetPlayerCondition(1,4) HitPlayer(1,-1310720)");
    // A hit leads to the same state 6 as the normal end of the dive, so the explosion again takes
    // one more frame.
    CHECK_EQ(o->state, 6);
    level.Run(1);
    CHECK_EQ(o->type, 0);
    CHECK(level.Clean());
}

TEST(rocket_meeting_an_object_in_its_dive_flags_itself_and_dives_on) {
    Level level("LEVEL20");
    LevelObject* o = PlaceRocket(level, ANGLE_QUARTER);
    level.Run(1);
    o->state = 5;
    Rocket(o)->height = 300 * kUnit;
    level.host.Script("FindObjectInBox", {kScenery});
    level.Run(1);
    CHECK(o->flags & FLAG_DESTROY);
    level.Run(1);
    // The flag does not cut the dive short: a frame later the state is still 5 and the height has
    // kept falling.
    CHECK_EQ(o->state, 5);
    CHECK(Rocket(o)->height < 300 * kUnit - 8192);
    CHECK(level.Clean());
}
