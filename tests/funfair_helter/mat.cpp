// The helter-skelter mat: slide out, spiral, throw-out, walk back and
// restart; move sounds; shots, kill and capture marks; running players down.
#include "fixture.h"

using namespace fair;

namespace {

// Offsets passed to Word together with an object. The unit of a stored value can depend on the
// state: kSpeed holds the plain speed, 10, after a restart, but the fixed-point Fix(10) once the
// mat has been thrown out.
enum {
    kSpeed = 116,
    kFrame = 120,
    kTopPoint = 124,
    kScale = 140,
    kFlash = 144,
};

// The top of the spiral at (200, 500, 0), then 100 units along +z to point 1.
standin::RouteDesc Spiral() {
    // Both points share x and y, so on this edge the mat moves in z alone and needs ten updates at
    // speed 10.
    standin::RouteDesc r;
    r.points = {{200, 500, 0}, {200, 500, 100}};
    standin::EdgeDesc e;
    e.from = 0;
    e.to = 1;
    e.length = 100;
    r.edges = {e};
    return r;
}

// Continues the route from its last point, so there must already be one. The length is 100
// whatever the coordinates say: from (200, 100) to (250, 200) is about 112 units, yet the mat
// covers that edge in ten updates at speed 10.
void AddPoint(standin::RouteDesc& r, i32 x, i32 y, i32 z) {
    r.points.push_back({x, y, z});
    standin::EdgeDesc e;
    e.from = (i32)r.points.size() - 2;
    e.to = (i32)r.points.size() - 1;
    e.length = 100;
    r.edges.push_back(e);
}

// A mat at the spiral's top, speed 10, everyone far away.
LevelObject* StartMat(Level& level, const standin::RouteDesc& route, i16 param_b = 0) {
    level.host.SetRoute(route);
    level.StartBare();
    level.PlayersAway();
    LevelObject* o = level.Put(T_MAT, 200, 500, 0);
    // param_a is the speed. param_b picks the model set, 0 for sidski and 1 for altski. Both have
    // to be in place before the first update, which already moves the mat.
    o->param_a = 10;
    o->param_b = param_b;
    return o;
}

}  // namespace

TEST(mat_drop_per_frame_of_the_slide_out) {
    struct Case {
        i16 speed;
        i32 top_x;
        i32 vel_y;
    } cases[] = {
        {10, 200, 0x400000 / 20},  // 20 frames to the top
        {-10, 200, -(0x400000 / 20)},
        {0, 200, 0x400000},  // no speed: the whole drop at once
        {10, 5, 0x400000},   // the top less than one step out
    };
    for (const Case& c : cases) {
        Level level;
        level.StartBare();
        LevelObject* o = level.Put(T_MAT, c.top_x, 500, 0);
        o->param_a = c.speed;
        level.Run(1);
        CHECK_EQ(o->vel_y, c.vel_y);
        // With the top at 5, one step of 10 already passes it, so that case is left out. With
        // speed 0, x stays at 0 and y is 500 after one update; with -10, y rises to 567.2.
        if (c.top_x > c.speed) {  // still sliding out
            CHECK_EQ(o->state, 0);
            CHECK_EQ(o->pos_x, Fix(c.speed));
            CHECK_EQ(o->pos_y, Fix(564) - c.vel_y);
            CHECK_EQ(o->pos_z, Fix(128 - 13));
        }
        CHECK_EQ(o->hit_points, 30);
        CHECK_EQ(o->targetable, 1);
    }
}

// Frames 1 to 20 are the slide out. Frame 21 enters the spiral with 10 units done, frame 30
// reaches the end of the edge at 100, and frame 31 has to choose what follows. The dead end and
// the right angle throw the mat out there. The gentle case turns by about 27 degrees, so it rides
// ten more updates and is thrown out in frame 41.
TEST(mat_spiral_ends_at_a_turn_of_45_degrees_or_more_or_a_dead_end) {
    struct Case {
        const char* what;
        bool third_point;
        i32 x, z;       // third point
        u32 end_frame;  // the update that throws the mat out
        i32 end_x, end_z;
    } cases[] = {
        {"dead end", false, 0, 0, 31, 210, 100},
        {"right angle", true, 300, 100, 31, 210, 100},
        {"gentle turn, then a dead end", true, 250, 200, 41, 260, 200},
    };
    for (const Case& c : cases) {
        Level level;
        standin::RouteDesc route = Spiral();
        if (c.third_point) AddPoint(route, c.x, 500, c.z);
        LevelObject* o = StartMat(level, route);
        level.Run(20);
        CHECK_EQ(o->state, 0);
        level.Run(1);  // past the top: on the spiral, 10 units in
        CHECK_EQ(o->state, 1);
        // On the frame of entry edge_pos is already 10 while z still stands at the route point.
        // One update later z has caught up and shows 20.
        CHECK_EQ(o->edge_pos, Fix(10));
        CHECK(o->pos_y == Fix(500) && o->pos_z == 0);
        level.Run(1);
        CHECK(o->pos_x == Fix(200) && o->pos_z == Fix(20));
        CHECK_EQ(o->edge_len, Fix(100));
        CHECK_EQ(o->point_to, 1);
        CHECK_EQ(level.LastDraws()[0].model, level.Handle("sidski01.3d0"));
        while (level.Frame() < c.end_frame - 1) level.Run(1);
        CHECK_EQ(o->state, 1);
        level.Run(1);
        CHECK_EQ(o->state, 2);
        // The throw-out goes along +x even though the last edge ran mainly along +z. Its first
        // step of 10 falls in the same update, so x is 210 or 260, and the height goes straight to
        // 0.
        CHECK_EQ(Word(o, kSpeed), Fix(10));
        CHECK(o->pos_x == Fix(c.end_x) && o->pos_y == 0 && o->pos_z == Fix(c.end_z));
        const std::vector<Call> stops = level.LastCalls("PlaySound");
        REQUIRE(stops.size() == 1);
        CHECK(Words(stops[0]) ==
              Args({level.Handle("AUDIO\\FunFair\\HSStops.wav"), 0, Fix(c.end_x), 0, Fix(c.end_z)}));
        // A full turn is 2^32, so 0x20000000 is 45 degrees. The mat has taken up the heading of
        // the second edge, which lies between 0 and that limit.
        if (c.third_point && c.x == 250) CHECK((u32)o->yaw != 0 && (u32)o->yaw < 0x20000000u);
    }
}

// Follows one whole cycle: state 2 brakes on the ground, state 3 carries the mat back, and state 0
// begins the next slide out with the same values as the first.
TEST(mat_is_thrown_out_carried_back_in_twenty_steps_and_starts_again) {
    Level level;
    LevelObject* o = StartMat(level, Spiral());
    level.Run(31);
    REQUIRE(o->state == 2);
    // Braking by 2.75 a frame: 7.25, 4.5, 1.75, then -1.0 stops it.
    level.Run(3);
    CHECK_EQ(o->state, 2);
    CHECK_EQ(level.LastDraws()[0].draw_flags, (u32)DRAW_FIXED);
    level.Run(1);
    // The last speed, -1.0, is still added before the mat stops, so it ends at 210 + 7.25 + 4.5 +
    // 1.75 - 1 = 222.5.
    const i32 stop_x = Fix(210) + 0x74000 + 0x48000 + 0x1C000 - 0x10000;
    CHECK_EQ(o->pos_x, stop_x);
    CHECK_EQ(o->state, 3);
    CHECK_EQ(o->timer, 20);
    // The way back leads to x 34 and z 268 in twenty equal steps: (34 - 222.5) / 20 = -9.425 in x
    // and (268 - 100) / 20 = 8.4 in z.
    CHECK_EQ(o->vel_x, (0x220000 - stop_x) / 20);
    CHECK_EQ(o->vel_z, (0x10C0000 - Fix(100)) / 20);
    CHECK_EQ(Word(o, kScale), 0x10000);
    const std::vector<Call> heading = level.LastCalls("HeadingTo");
    REQUIRE(heading.size() == 1);
    CHECK(Words(heading[0]) == Args({stop_x, Fix(100), 0x220000, 0x10C0000, -1}));

    level.Run(19);
    CHECK_EQ(o->state, 3);
    CHECK_EQ(o->timer, 1);
    // The step is truncated once by the integer division and then added 19 times, so the expected
    // value multiplies the truncated step. Taking 19/20 of the distance would be off by a few of
    // the lowest bits.
    CHECK_EQ(o->pos_x, stop_x + 19 * ((0x220000 - stop_x) / 20));
    const DrawItem& carried = level.LastDraws()[0];
    CHECK_EQ(carried.model, level.Handle("sidski02.3d0"));
    // 0x666 is about 0.025, so after 19 steps the mat is drawn at about 0.525 of its full size.
    CHECK_EQ(carried.scale_x, 0x10000 - 19 * 0x666);
    CHECK_EQ(carried.draw_flags, (u32)DRAW_FIXED);

    // The twentieth step puts it back on the tower axis above the top.
    level.Run(1);
    CHECK_EQ(o->state, 0);
    CHECK(o->pos_x == 0 && o->pos_y == Fix(564) && o->pos_z == Fix(128));
    CHECK(o->point_from == 0 && o->point_to == 1 && o->edge_pos == 0 && o->edge_len == Fix(100));
    CHECK_EQ(o->yaw, 0u);
    CHECK_EQ(Word(o, kSpeed), 10);
    CHECK_EQ(Word(o, kScale), 0);
    const std::vector<Call> next = level.LastCalls("NextRouteStep");
    REQUIRE(next.size() == 1);
    // The restart asks for the step out of point 0 with a quarter turn as heading. This refills
    // point_to and edge_len before the new slide begins.
    CHECK(Words(next[0])[0] == 0 && (u32)Words(next[0])[1] == ANGLE_QUARTER && Words(next[0])[2] == 0);
    level.Run(1);
    CHECK_EQ(o->pos_x, Fix(10));
    CHECK_EQ(o->pos_y, Fix(564) - 0x400000 / 20);
}

TEST(mat_move_sound_is_tested_every_frame_until_one_plays_then_rests) {
    Level level;
    standin::RouteDesc route = Spiral();
    // At speed 10 an edge of 2000 units keeps the mat in state 1 for about 200 updates, long
    // enough for two sounds and the rest of 60 frames between them.
    route.points[1].z = 2000;
    route.edges[0].length = 2000;
    LevelObject* o = StartMat(level, route);
    level.MovePlayer(0, 200, 1100, 0);   // 600 units above: out of earshot
    level.MovePlayer(1, 200, 500, 300);  // in the mode that does not count
    level.host.Player(1)->player_mode = PLAYER_MODE_SKIP;
    level.MovePlayer(2, 200, 0, 5000);  // low enough, too far
    level.Run(22);
    REQUIRE(o->state == 1);
    for (i32 k = 0; k < 2; ++k) {
        CHECK_EQ(level.LastCalls("GetPlayer").size(), 4u);
        // Height and mode are tested before the bearing is asked for. Player 0 fails on height and
        // player 1 on mode, so neither leads to a GetPlayerBearing call.
        CHECK_EQ(level.LastCalls("GetPlayerBearing").size(), 2u);  // players 2 and 3
        CHECK_EQ(level.LastCalls("PlaySound").size(), 0u);
        level.Run(1);
    }
    level.MovePlayer(2, 200, 0, 40);
    level.Run(1);
    std::vector<Call> sounds = level.LastCalls("PlaySound");
    REQUIRE(sounds.size() == 1);
    CHECK_EQ(Words(sounds[0])[0], level.Handle("AUDIO\\FunFair\\HSMove1.wav"));
    // The timer drops by one per update, and until it runs out no player is looked up. After 59
    // updates 1 is left; the sixtieth uses it up, tests the players again and plays the next
    // sound.
    CHECK_EQ(o->timer, 60);
    level.Run(59);
    CHECK_EQ(level.host.CallsNamed("PlaySound").size(), 1u);
    CHECK_EQ(level.LastCalls("GetPlayer").size(), 0u);
    level.Run(1);
    sounds = level.LastCalls("PlaySound");
    REQUIRE(sounds.size() == 1);
    CHECK_EQ(Words(sounds[0])[0], level.Handle("AUDIO\\FunFair\\HSMoveS1.wav"));
}

// The mat starts with 30 hit points. The first shot takes 30 and leaves 0, the second takes 1 and
// leaves -1, and only a value below 0 kills.
TEST(mat_shots_flash_it_and_the_shot_that_takes_it_below_zero_flies_on) {
    Level level;
    LevelObject* o = StartMat(level, Spiral());
    level.Run(1);
    LevelObject* first = level.host.AddShot(1, 30, 0, 0, 0);
    level.host.Script("FindHitterInBox", {level.host.IndexOf(first)});
    level.Run(1);
    CHECK_EQ(o->hit_points, 0);  // exactly 0 does not kill
    CHECK_EQ(first->type, 0);    // spent: removed at the end of the frame
    CHECK_EQ(Names(level.LastCalls()),
             "FindHitterInBox AddScore SpawnParticles FindPlayerInBox AddHitVolume NewDrawItem");
    CHECK(Words(level.LastCalls("AddScore")[0]) == Args({1, 1}));
    CHECK(Words(level.LastCalls("SpawnParticles")[0]) == Args({o->pos_x, o->pos_y, o->pos_z, 3, 0, 0x8000}));
    // The flash covers the frame of the hit and the one after it; in the third frame the flags are
    // back to 0.
    CHECK_EQ(level.LastDraws()[0].draw_flags, (u32)DRAW_FLASH);
    level.Run(1);
    CHECK_EQ(level.LastDraws()[0].draw_flags, (u32)DRAW_FLASH);
    level.Run(1);
    CHECK_EQ(level.LastDraws()[0].draw_flags, 0u);

    LevelObject* second = level.host.AddShot(1, 1, 0, 0, 0);
    level.host.Script("FindHitterInBox", {level.host.IndexOf(second)});
    level.Run(1);
    // The deadly shot ends the update early, with no player search, hit volume or draw item. The
    // 999 added to the point for the hit makes 1000, the same as a kill mark gives.
    CHECK_EQ(Names(level.LastCalls()), "FindHitterInBox AddScore SpawnParticles AddScore CountKill");
    CHECK(Words(level.LastCalls("AddScore")[1]) == Args({1, 999}));
    CHECK_EQ(second->type, 1000);  // not flagged
    CHECK((o->flags & FLAG_DESTROY) != 0);
    CHECK_EQ(level.LastDraws().size(), 0u);

    // FLAG_DESTROY takes effect in the update after the kill: 30 particles burst and the record is
    // freed, which sets its type to 0.
    level.Run(1);
    CHECK_EQ(level.LastCalls("SpawnParticles").size(), 30u);
    CHECK(Words(level.LastCalls("SpawnParticles")[0])[3] == 3 &&
          Words(level.LastCalls("SpawnParticles")[29])[3] == 4);
    CHECK_EQ(level.LastCalls("FreeObject").size(), 1u);
    CHECK_EQ(o->type, 0);
    CHECK_EQ(level.host.Score(1), 1 + 1 + 999);
}

TEST(mat_kill_mark_scores_each_player_and_bursts_a_capture_holds_for_good) {
    {
        Level level;
        LevelObject* o = StartMat(level, Spiral());
        level.Run(1);
        // Bits 0 and 2 are set, so players 0 and 2 each score the full 1000. Unlike the deadly
        // shot, the mark bursts and frees the mat within the same update.
        MarkKilled(o, 0x5);
        level.Run(1);
        CHECK_EQ(level.host.Score(0), 1000);
        CHECK_EQ(level.host.Score(2), 1000);
        CHECK_EQ(level.host.Kills(2), 1);
        CHECK_EQ(Words(level.LastCalls("PlaySound")[0])[0], level.Handle("AUDIO\\FunFair\\crush.wav"));
        CHECK_EQ(level.LastCalls("SpawnParticles").size(), 30u);
        CHECK_EQ(o->type, 0);
    }
    for (i16 alt = 0; alt <= 1; ++alt) {
        Level level;
        LevelObject* o = StartMat(level, Spiral(), alt);
        level.Run(1);
        MarkCaptured(o, 3);
        level.Run(1);
        CHECK_EQ(o->state, 5);
        CHECK_EQ(Names(level.LastCalls()), "AddScore CountKill StartCapture StepCapturedModel");
        CHECK(Words(level.LastCalls("AddScore")[0]) == Args({3, 1000}));
        const i32 model = level.Handle(alt ? "altski.3d0" : "sidski.3d0");
        CHECK_EQ(Words(level.LastCalls("StepCapturedModel")[0])[1], model);
        // Captured: a kill mark, a second capture mark and a destroy request change nothing.
        MarkKilled(o, 0x1);
        o->flags |= FLAG_CAPTURED | FLAG_DESTROY;
        level.Run(1);
        CHECK_EQ(Names(level.LastCalls()), "StepCapturedModel");
        CHECK_EQ(level.host.Score(0), 0);
        CHECK_EQ(o->state, 5);
    }
}

TEST(mat_runs_down_players_who_can_be_hit_and_knocks_those_who_bump_it) {
    struct Case {
        bool present;
        u8 hit_gate, condition;
        bool hurt;
    } cases[] = {
        {true, 1, 0, true},
        {true, 0, 0, false},  // cannot be hit now
        {true, 1, 4, false},  // knocked down already
        {false, 1, 0, false},
    };
    for (const Case& c : cases) {
        Level level;
        LevelObject* o = StartMat(level, Spiral());
        level.Run(1);
        level.host.Player(2)->hit_gate = c.hit_gate;
        level.host.Player(2)->condition = c.condition;
        if (!c.present) level.host.SetPlayerPresent(2, false);
        // The scripted answer is player 2 in all four cases, even when that player is absent, so
        // the mat has to test presence, hit_gate and condition itself.
        level.host.Script("FindPlayerInBox", {2});
        // Bit 3 stands for player 3, who bumped the mat. Bumps are handled apart from the box
        // search, so the knock comes in all four cases, and the bits are cleared so that it is not
        // repeated in the next update.
        o->player_bits = 0x8;
        level.Run(1);
        const std::vector<Call> hits = level.LastCalls("HitPlayer");
        CHECK_EQ(hits.size(), c.hurt ? 1u : 0u);
        if (c.hurt) {
            // -0xA0000 is -10 in fixed point. Condition 4 is the same value that spares the player
            // in the third case, so someone just run down is not hit again while it lasts.
            CHECK(Words(hits[0]) == Args({2, -0xA0000}));
            CHECK(Words(level.LastCalls("SetPlayerCondition")[0]) == Args({2, 4}));
        }
        const std::vector<Call> knocks = level.LastCalls("KnockPlayer");
        REQUIRE(knocks.size() == 1);
        CHECK(Words(knocks[0]) == Args({3, 2, -0x2000}));
        CHECK_EQ(o->player_bits, 0);
    }
}

TEST(mat_without_a_hit_volume_goes_on) {
    Level level;
    LevelObject* o = StartMat(level, Spiral());
    level.Run(1);
    const std::vector<HitVolume>& volumes = level.host.HitVolumes(1);
    REQUIRE(volumes.size() == 1);
    CHECK(volumes[0].owner != 0);
    CHECK(volumes[0].pos_x == o->pos_x && volumes[0].extent_x == o->extent_x);
    // From here AddHitVolume has none to give. The mat must take that as harmless and not ask to
    // be destroyed: three updates at speed 10 bring it to x 30, and it is still drawn.
    level.host.SetHitVolumeCap(0);
    level.Run(2);
    CHECK_EQ(o->flags & FLAG_DESTROY, 0);
    CHECK_EQ(o->pos_x, Fix(30));
    CHECK_EQ(level.LastDraws().size(), 1u);
}
