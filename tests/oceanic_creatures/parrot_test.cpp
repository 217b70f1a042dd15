// The parrot: take-off, climb, flight with eggs, landing; the egg's fall.
#include "fixture.h"

using namespace creatures;

namespace {

// View of the parrot's type_data. height is in whole units above ground, which is fixed point, so
// pos_y is ground + height * kUnit: ground 5 and height 3 give 8 units. height sits at byte 132 of
// the record, and pad_140 keeps climb at byte 144.
struct ParrotData {
    u32 head_yaw, head_target;
    u16 fly_frame, watched, head_frame, takeoff_count;
    i32 height, ground, pad_140, climb, flash;
};
ParrotData* Data(LevelObject* o) { return reinterpret_cast<ParrotData*>(o->type_data); }

// A parrot already set up (no first-frame initialisation) in the given state
// on edge 0 at `pos` units, `height` above the route.
LevelObject* PutParrot(Level& level, i32 index, i32 state, i32 pos, i32 height) {
    LevelObject* o = level.PutOnEdge(index, T_PARROT, pos);
    // Without the initial status the behaviour skips its set-up, so sizes, hit points and
    // targetable have to be filled in here.
    o->status = 0;
    o->state = state;
    o->extent_x = 100;
    o->extent_y = 70;
    o->extent_z = 100;
    o->hit_points = 15;
    o->targetable = 1;
    Data(o)->height = height;
    o->pos_y = height * kUnit;
    return o;
}

LevelObject* FindType(Level& level, i32 type) {
    // Takes the lowest matching record; with two eggs alive the second is not found.
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i)
        if (level.Obj(i)->type == type) return level.Obj(i);
    return nullptr;
}

}  // namespace

TEST(parrot_touched_while_perched_is_startled_into_a_fast_climb) {
    Level level;
    level.Start();
    LevelObject* o = level.PutAtPoint(100, T_PARROT);
    // The same point as the perched parrot, which is what counts as the touch.
    level.ShowPlayer(0, 0, 0, 0);
    level.host.QueueRandom({200, 1, 2, 3});  // wait 201; head still; feathers 2 and 3
    level.Run(1);
    const std::string f2 = Dec((i32)(level.Handle("feath03.3d0") + 0x80000000));
    const std::string f3 = Dec((i32)(level.Handle("feath04.3d0") + 0x80000000));
    CHECK_EQ(Join(Tokens(level.host, 1, {"HitPlayer", "SpawnParticles", "PlaySound", "PickRouteStep"})),
             "HitPlayer(0,-65536) SpawnParticles(0,0,0,2," + f2 + ",65536) SpawnParticles(0,0,0,2," + f3 +
                 ",65536) PlaySound(" + Dec(level.Handle("AUDIO\\OCEANIC\\PARDIST.WAV")) +
                 ",0,0,0,0) PickRouteStep(0,0,2147483647,127,1,0) ");
    CHECK_EQ(o->hit_points, 15);
    CHECK_EQ(o->extent_x, 100);
    CHECK_EQ(o->extent_y, 70);
    CHECK_EQ(o->state, 1);
    CHECK_EQ(o->timer, 200);
    CHECK_EQ(Data(o)->climb, 12);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER);
    // Already climbing when it draws: one flight model.
    CHECK_EQ(level.host.DrawItems(1).size(), 2u);  // scenery, parrot
    CHECK_EQ(level.host.DrawItems(1)[1].model, level.Handle("polfly00.3d0"));
    // 12 units a frame at once; above 120 it flies.
    for (i32 f = 1; f <= 10; ++f) {
        level.Run(1);
        CHECK_EQ(Data(o)->height, 12 * f);
        CHECK_EQ(o->pos_y, 12 * f * kUnit);
        CHECK_EQ(o->state, 1);
    }
    // After ten frames the height is exactly 120, not yet above the limit; the eleventh gives 132
    // and starts the flight.
    level.Run(1);
    CHECK_EQ(Data(o)->height, 132);
    CHECK_EQ(o->state, 3);
    // In flight the timer counts route points still to pass, not frames; its draw is not queued
    // here, so only the range is checked.
    CHECK(o->timer >= 1 && o->timer <= 4);
    CHECK(level.Clean());
}

TEST(parrot_drops_an_egg_that_falls_to_the_ground) {
    Level level;
    level.Start();
    LevelObject* o = PutParrot(level, 100, 3, 100, 130);
    o->param_a = 1;
    o->timer = 2;
    level.host.QueueRandom({32});  // & 31 = 0: an egg
    level.Run(1);
    CHECK_EQ(Join(Tokens(level.host, 1, {"Random", "NewObject"})), "Random() NewObject() ");
    LevelObject* e = FindType(level, T_EGG);
    REQUIRE(e);
    // The egg got a record below the parrot's 100, whose turn had already passed, so it is still
    // waiting for its first frame.
    CHECK_EQ(e->status, 0x80000000u);
    // The egg keeps its parrot's address in vel_x, as a 32-bit word, so that it can pass the bird
    // that dropped it.
    CHECK_EQ((u32)e->vel_x, (u32)(uintptr_t)o);
    // The egg's timer is its height above the ground in units, not a frame count. It loses 8 a
    // frame: 16 frames leave 130 - 128 = 2, and the next step would go below 0, which is the
    // burst.
    CHECK_EQ(e->timer, 130);
    CHECK_EQ(e->pos_x, o->pos_x);
    CHECK_EQ(e->pos_y, 130 * kUnit);
    CHECK_EQ(e->edge_pos, o->edge_pos);
    CHECK_EQ(e->edge_len, o->edge_len);
    CHECK_EQ(e->point_to, 1);
    o->param_a = 0;  // no more eggs
    // Dropped at 130 it reaches the ground on its 17th frame.
    for (i32 f = 1; f <= 16; ++f) {
        level.Run(1);
        REQUIRE(e->type == T_EGG);
        CHECK_EQ(e->timer, 130 - 8 * f);
        CHECK_EQ(e->pos_y, (130 - 8 * f) * kUnit);
    }
    // Read before the last frame, because the burst frees the record; the fragments are placed at
    // this x and at ground height 0.
    const i32 x = e->pos_x;
    level.Run(1);
    CHECK_EQ(e->type, 0);
    const u32 f = level.host.FrameNumber();
    const std::string frag = "SpawnParticles(" + Dec(x) + ",0,0,1," +
                             Dec((i32)(level.Handle("eggfrag.3d0") + 0x80000000)) + ",65536) ";
    std::string burst;
    for (int i = 0; i < 8; ++i) burst += frag;
    burst += "PlaySound(" + Dec(level.Handle("AUDIO\\OCEANIC\\PAREGGS1.WAV")) + ",0," + Dec(x) + ",0,0) ";
    CHECK_EQ(Join(Tokens(level.host, f, {"SpawnParticles", "PlaySound"})), burst);
    CHECK(level.Clean());
}

TEST(egg_passes_its_parrot_but_bursts_on_anything_else) {
    struct Case {
        bool parrot_still_there;  // false: the parrot's record now holds another object
        bool bursts;
    };
    const Case cases[] = {{true, false}, {false, true}};
    for (const Case& c : cases) {
        Level level;
        level.Start();
        LevelObject* o = PutParrot(level, 100, 3, 100, 130);
        o->param_a = 1;
        o->timer = 2;
        level.host.QueueRandom({0});
        level.Run(1);
        LevelObject* e = FindType(level, T_EGG);
        REQUIRE(e);
        o->param_a = 0;
        // The new object sits at the very address the egg remembers, so the address alone is not
        // enough for the egg to let it pass.
        if (!c.parrot_still_there) level.host.PutObject(100, 99, 0, 0, 0);
        level.host.Script("FindObjectInBox", {100});  // the egg runs first
        level.Run(1);
        CHECK_EQ(e->type == 0, c.bursts);
    }
    // Then any other object bursts it, and the sounds go round.
    Level level;
    level.Start();
    LevelObject* o = PutParrot(level, 100, 3, 100, 130);
    o->param_a = 1;
    o->timer = 2;
    level.host.QueueRandom({0});
    level.Run(1);
    level.host.QueueRandom({0});
    level.Run(1);  // a second egg
    o->param_a = 0;
    level.host.PutObject(150, 99, 0, 0, 0);
    // One answer for each egg, both used in frame 3.
    level.host.Script("FindObjectInBox", {150, 150});
    level.Run(1);
    CHECK_EQ(level.host.LiveCount(T_EGG), 0);
    std::vector<std::string> sounds;
    for (const Call& c : level.host.CallsInFrame(3))
        if (c.name == "PlaySound") sounds.push_back(Dec(c.args[0]));
    CHECK_EQ(Join(sounds), Dec(level.Handle("AUDIO\\OCEANIC\\PAREGGS1.WAV")) + " " +
                               Dec(level.Handle("AUDIO\\OCEANIC\\PAREGGS2.WAV")) + " ");
}

// The draws are left to the host: the eggs are held back by param_a being 0, not by luck with the
// draw.
TEST(parrot_without_param_a_never_drops_eggs) {
    Level level;
    level.Start();
    PutParrot(level, 100, 3, 100, 130)->timer = 3;
    level.Run(100);
    CHECK_EQ(level.host.CallsNamed("NewObject").size(), 0u);
}

// The parrot starts 3 units above a ground at 5. A descent of 4 would give -1, so the height is
// held at 0 and pos_y at the ground's 5; with a player below, the step is taken back and the
// height stays 3.
TEST(parrot_lands_on_the_ground_or_climbs_back_from_a_player) {
    struct Case {
        bool player_below;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        Level level;
        level.Start();
        LevelObject* o = PutParrot(level, 100, 2, 100, 3);
        Data(o)->ground = 5 * kUnit;
        o->pos_y = 8 * kUnit;
        if (c.player_below) level.host.Script("FindPlayerInBox", {1});
        level.host.QueueRandom({40});
        level.Run(1);
        if (c.player_below) {
            CHECK_EQ(o->state, 1);
            CHECK_EQ(Data(o)->height, 3);
            CHECK_EQ(o->pos_y, 8 * kUnit);
            // At a count of 5 a climbing parrot rises at once; the test of climbing under an
            // object shows that 0 leaves the height unchanged for the frame.
            CHECK_EQ(Data(o)->takeoff_count, 5);
            continue;
        }
        // Down by 4 goes below the ground: it stands on the ground.
        CHECK_EQ(o->state, 0);
        CHECK_EQ(Data(o)->height, 0);
        CHECK_EQ(o->pos_y, 5 * kUnit);
        CHECK_EQ(o->target_pitch, 0);
        CHECK_EQ(o->timer, 41);
        CHECK_EQ(level.host.CallsNamed("GetPlayerBearing").size(), 4u);  // the watched player again
    }
}

// A full turn is 2^32, so 45 degrees is 0x20000000. A player exactly 90 degrees to the left still
// draws the head to the edge of the view, 89 degrees; one further round, at 135 degrees left or
// straight behind, sends it back to 0.
TEST(parrot_head_follows_the_watched_player_within_its_view) {
    struct Case {
        i32 x, z;  // player position; the parrot faces +z
        u32 head_target;
    };
    const Case cases[] = {
        {1000, 1000, 0x20000000u},               // 45 degrees right
        {1000, 0, ANGLE_QUARTER},                // 90 degrees right: still in view
        {-1000, 0, 0xC0000000u + ANGLE_DEGREE},  // 90 degrees left: the edge, one degree on
        {0, -1000, 0},                           // behind: back to the facing
        {-1000, -1000, 0},
    };
    for (const Case& c : cases) {
        Level level;
        level.Start();
        LevelObject* o = level.PutAtPoint(100, T_PARROT);
        level.ShowPlayer(0, c.x, 0, c.z);
        level.host.QueueRandom({200, 1});
        level.Run(1);
        CHECK_EQ(Data(o)->head_target, c.head_target);
        // The head turns toward it at rate 2.
        bool turned = false;
        for (const std::string& t : Tokens(level.host, 1, {"TurnAngle"}))
            turned = turned || t == "TurnAngle(0," + Dec((i32)c.head_target) + ",2)";
        CHECK(turned);
    }
}

TEST(parrot_passes_over_a_landing_point_that_is_taken) {
    for (const bool taken : {false, true}) {
        Level level;
        level.Start();
        // At 996 of 1000 units the parrot passes the end of the edge within this one frame.
        LevelObject* o = PutParrot(level, 100, 3, 996, 130);
        o->timer = 1;  // this is the flight's last route point
        if (taken) level.host.Script("FindPlayerInBox", {2});
        level.Run(1);
        const std::vector<std::string> picks = Tokens(level.host, 1, {"PickRouteStep"});
        CHECK_EQ(o->edge_pos, 0);
        if (taken) {
            // A taken point is not counted: the timer stays 1, so the next point is tried as the
            // landing place, and a new step is picked from point 1.
            REQUIRE(picks.size() == 1u);
            CHECK_EQ(picks[0], "PickRouteStep(1,0,2147483647,127,1," + Dec(ANGLE_QUARTER) + ")");
            CHECK_EQ(o->timer, 1);
            CHECK_EQ(o->state, 3);
            CHECK_EQ(o->point_from, 1);
        } else {
            CHECK_EQ(picks.size(), 0u);
            CHECK_EQ(o->timer, 0);
            CHECK_EQ(o->state, 2);
        }
    }
}

TEST(parrot_flying_into_an_object_turns_back_from_where_it_was) {
    Level level;
    level.Start();
    LevelObject* o = PutParrot(level, 100, 3, 300, 130);
    o->timer = 2;
    o->target_yaw = 0;  // still turning: the turn back is from the edge's target, not the facing
    level.host.PutObject(150, 99, 0, 0, 0);
    level.host.Script("FindObjectInBox", {150});
    level.Run(1);
    CHECK_EQ(o->target_yaw, ANGLE_HALF);
    // Counted from the other end after the turn: 1000 - 300 = 700, with this frame's movement left
    // out.
    CHECK_EQ(o->edge_pos, 700 * kUnit);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->point_to, 0);
    CHECK_EQ(o->pos_x, 300 * kUnit);  // the frame-start position
    CHECK_EQ(o->pos_y, 130 * kUnit);
    CHECK_EQ(o->state, 3);
    CHECK(level.Clean());
}

TEST(parrot_climbing_under_an_object_takes_the_climb_back_and_comes_down) {
    for (const bool climbs_now : {false, true}) {
        Level level;
        level.Start();
        LevelObject* o = PutParrot(level, 100, 1, 300, 40);
        Data(o)->climb = 12;
        // At a count of 5 the climb of 12 happens in this frame and at 0 it does not, so the query
        // is seen from 52 and from 40 units.
        Data(o)->takeoff_count = climbs_now ? 5 : 0;
        level.host.PutObject(150, 99, 0, 0, 0);
        level.host.Script("FindObjectInBox", {150});
        level.Run(1);
        const std::vector<std::string> finds = Tokens(level.host, 1, {"FindObjectInBox"});
        REQUIRE(finds.size() >= 1u);
        // Looked for room 122 units above the raised parrot.
        const i32 looked_at = (climbs_now ? 52 : 40) * kUnit + 0x7A0000;
        CHECK(finds[0].find("," + Dec(looked_at) + ",") != std::string::npos);
        CHECK_EQ(Data(o)->height, 40);
        CHECK_EQ(o->pos_y, 40 * kUnit);
        CHECK_EQ(o->state, 2);
        CHECK(level.Clean());
    }
}
