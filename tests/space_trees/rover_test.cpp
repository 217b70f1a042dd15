// The rover: its livery, gaits and drive cycle, turning on the spot, a ram
// with SetPlayerCondition, the stop in front of an object one time in eight,
// destruction and capture with the marks it no longer takes, and its two draw
// items (the top placed on the body).
#include "fixture.h"

using namespace forest;

namespace {

struct RoverData {
    i32 gait;
    u16 branch;
    i16 branch_count;
    i32 livery;
    u32 top_spin;
    u32 anim_count;
    i32 flash;
};
RoverData* Data(LevelObject* o) { return reinterpret_cast<RoverData*>(o->type_data); }

const char* const kBodies[2][3] = {{"rover104.3d0", "rover103.3d0", "rover102.3d0"},
                                   {"rover203.3d0", "rover202.3d0", "rover201.3d0"}};

// A rover through its first frame on edge 0 at `pos` units: the livery, a
// gait timer of 10, the gait, a branch count of 1 and branch 0. Its next gait
// change is then put far off.
LevelObject* Rover(Level& level, i32 livery, i32 gait, i32 pos = 100) {
    level.Start();
    LevelObject* o = level.PutOnEdge(100, ROVER, pos);
    level.host.QueueRandom({livery, 9, gait, 0, 0});
    level.Run(1);
    o->timer = 1000;
    return o;
}

}  // namespace

TEST(rover_gaits_drive_at_twice_their_number_and_the_standstill_lasts_half) {
    for (i32 gait = 0; gait < 4; ++gait) {
        Level level("LEVEL22");
        level.Start();
        LevelObject* o = level.PutOnEdge(100, ROVER, 100);
        level.host.QueueRandom({1, 9, gait, 4, 2});
        level.Run(1);
        // The livery is drawn after the box is fitted; then the gait change.
        CHECK_EQ(Tokens(level.host, 1, {"FitBoxToModel", "Random"}),
                 "FitBoxToModel(-1," + Dec(level.Handle("rover104.3d0")) +
                     ") Random() Random() Random() Random() Random()");
        CHECK_EQ(Data(o)->livery, 1);
        CHECK_EQ(Data(o)->gait, gait);
        CHECK_EQ(o->timer, gait == 0 ? 6 : 10);
        CHECK_EQ(Data(o)->branch_count, 5);
        CHECK_EQ(Data(o)->branch, 2);
        CHECK_EQ(o->edge_pos, (100 + 2 * gait) * kUnit);
        CHECK_EQ(o->pos_x, o->edge_pos);
        CHECK_EQ(Data(o)->anim_count, gait == 0 ? 0u : 1u);
        // The next change comes when the timer runs out, and only then.
        level.Run(o->timer - 1);
        CHECK_EQ(CountIn(level.host, level.host.FrameNumber(), "Random"), 0);
        level.host.QueueRandom({0, 3});
        const u32 f = level.Run(1);
        CHECK_EQ(CountIn(level.host, f, "Random"), 2);  // timer and gait; the branch count goes on
        CHECK_EQ(Data(o)->gait, 3);
        CHECK_EQ(Data(o)->branch_count, 4);
        CHECK(level.Clean());
        if (testlib::CurrentFailed()) printf("      for gait %d\n", gait);
    }
}

TEST(rover_body_steps_through_its_livery_frames_as_it_drives) {
    for (i32 livery = 0; livery < 2; ++livery) {
        Level level("LEVEL25");
        LevelObject* o = Rover(level, livery, 1);
        // The first frame drew anim_count 1's frame; 11 frames on it has stepped through all three.
        for (u32 n = 1; n <= 12; ++n) {
            const u32 f = level.Run(1);
            CHECK_EQ(level.host.DrawItems(f)[0].model, level.Handle(kBodies[livery][((n + 1) >> 2) % 3]));
        }
        CHECK_EQ(Data(o)->anim_count, 13u);
        CHECK(level.Clean());
    }
}

TEST(rover_turns_on_the_spot_without_driving_or_meeting_anything) {
    Level level("LEVEL22");
    LevelObject* o = Rover(level, 0, 0, 300);
    Data(o)->gait = 0;
    o->target_yaw = ANGLE_QUARTER + ANGLE_HALF;
    level.host.Script("FindPlayerInBox", {1});
    const u32 f = level.Run(1);
    // The turn first (rate 4), then the pitch.
    const std::vector<std::string> turns = TokenList(level.host, f, {"TurnAngle"});
    REQUIRE(turns.size() == 2);
    CHECK_EQ(turns[0],
             "TurnAngle(" + Dec((i32)ANGLE_QUARTER) + "," + Dec((i32)(ANGLE_QUARTER + ANGLE_HALF)) + ",4)");
    CHECK_EQ(CountIn(level.host, f, "GetEdgePoint"), 1);
    CHECK_EQ(CountIn(level.host, f, "FindPlayerInBox"), 0);
    CHECK_EQ(CountIn(level.host, f, "FindObjectInBox"), 0);
    CHECK_EQ(o->edge_pos, 300 * kUnit);
    CHECK_EQ(Data(o)->anim_count, 1u);  // the wheels turn all the same
    CHECK(level.Clean());
}

TEST(rover_rams_a_player_and_turns_back) {
    Level level("LEVEL22");
    LevelObject* o = Rover(level, 0, 3, 300);
    const i32 at = o->edge_pos;
    level.host.Script("FindPlayerInBox", {2});
    const u32 f = level.Run(1);
    CHECK_EQ(Tokens(level.host, f, {"HitPlayer", "KnockPlayer", "SetPlayerCondition", "PlaySound"}),
             "HitPlayer(2,-524288) KnockPlayer(2,2,-8192) SetPlayerCondition(2,4) " +
                 Sound(level, "AUDIO\\SPACE\\ROVERBMP.WAV", at, 0, 0));
    // Back where the frame began, turned about on its edge.
    CHECK_EQ(o->edge_pos, 1000 * kUnit - at);
    CHECK_EQ(o->point_to, 0);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    CHECK(level.Clean());
}

TEST(rover_meeting_an_object_turns_back_or_one_time_in_eight_stops_until_its_next_gait) {
    for (const i32 draw : {3, 0}) {
        Level level("LEVEL22");
        LevelObject* o = Rover(level, 0, 2, 300);
        level.host.PutObject(150, CRATER, 0, 0, 0);
        const i32 at = o->edge_pos;
        level.host.Script("FindObjectInBox", {150});
        level.host.QueueRandom({draw});
        u32 f = level.Run(1);
        if (draw != 0) {
            CHECK_EQ(Tokens(level.host, f, {"PlaySound"}),
                     Sound(level, "AUDIO\\SPACE\\ROVERHIT.WAV", at, 0, 0));
            CHECK_EQ(o->edge_pos, 1000 * kUnit - at);
            CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
            CHECK_EQ(Data(o)->gait, 2);
        } else {
            CHECK_EQ(CountIn(level.host, f, "PlaySound"), 0);
            CHECK_EQ(o->edge_pos, at);
            CHECK_EQ(o->target_yaw, ANGLE_QUARTER);
            CHECK_EQ(Data(o)->gait, 0);
            // It stands there, the object gone, until its gait timer runs out.
            o->timer = 5;
            level.Run(4);
            CHECK_EQ(o->edge_pos, at);
            level.host.QueueRandom({20, 1});
            level.Run(1);
            CHECK_EQ(o->edge_pos, at + 2 * kUnit);
        }
        CHECK(level.Clean());
    }
}

TEST(rover_destruction_scatters_wheels_and_its_livery_fragments) {
    for (i32 livery = 0; livery < 2; ++livery) {
        Level level("LEVEL22");
        LevelObject* o = Rover(level, livery, 1, 300);
        o->flags |= FLAG_DESTROY | FLAG_CAPTURED;  // the capture mark comes too late
        const i32 x = o->pos_x;
        const u32 f = level.Run(1);
        CHECK_EQ(
            Tokens(level.host, f, {"SpawnParticles", "PlaySound", "StartCapture", "AddScore", "FreeObject"}),
            Debris(level, 6, x, 0, 0, 4, "rovwhe.3d0", 0x10000) + " " +
                Debris(level, 8, x, 0, 0, 2, livery ? "ro2fra.3d0" : "ro1fra.3d0", 0x10000) + " " +
                Sound(level, "AUDIO\\SPACE\\ROVEREXP.WAV", x, 0, 0) + " FreeObject(-1)");
        CHECK_EQ(o->type, 0);
        CHECK_EQ(level.host.DrawItems(f).size(), 0u);
        CHECK(level.Clean());
    }
}

TEST(captured_rover_scores_1000_and_takes_no_more_marks) {
    Level level("LEVEL22");
    LevelObject* o = Rover(level, 1, 1, 300);
    MarkCaptured(o, 3);
    u32 f = level.Run(1);
    const std::string captured = "StepCapturedModel(-1," + Dec(level.Handle("rover203.3d0")) + ")";
    CHECK_EQ(Tokens(level.host, f, {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"}),
             "AddScore(3,1000) CountKill(3,1) StartCapture(-1) " + captured);
    CHECK_EQ(o->state, 2);
    MarkKilled(o, 0x03);
    o->flags |= FLAG_DESTROY;
    f = level.Run(1);
    CHECK_EQ(testlib::Joined(testlib::Tokens(level.host, f, {}, 100)), captured);
    CHECK_EQ(o->state, 2);
    CHECK_EQ(o->status_bytes[1] & 0x30, 0);
    CHECK_EQ(o->flags & FLAG_DESTROY, 0);
    CHECK(level.Clean());
}

TEST(rover_draws_its_body_and_the_spinning_top_placed_on_it) {
    // Edge 0 climbs, so the rover pitches up.
    standin::RouteDesc route = testlib::StraightRoute(3, 1000);
    route.points[1].y = 200;
    Level level("LEVEL25", &route);
    LevelObject* o = Rover(level, 0, 0, 300);
    level.host.SetSentinelFill(true);
    o->roll = 0x300;
    level.Shoot(1, 5);
    std::vector<u32> frames;
    for (i32 k = 0; k < 3; ++k) frames.push_back(level.Run(1));
    CHECK_EQ(Tokens(level.host, frames[0], {"SpawnParticles"}),
             "SpawnParticles(" + Dec(o->pos_x) + "," + Dec(o->pos_y) + ",0,3,6,32768)");
    i16 wobble = 0, speed = 0x200;
    speed = (i16)(speed - (wobble >> 4)), wobble = (i16)(wobble + speed);
    for (i32 k = 0; k < 3; ++k) {
        speed = (i16)(speed - (wobble >> 4)), wobble = (i16)(wobble + speed);
        const std::vector<DrawItem>& items = level.host.DrawItems(frames[k]);
        REQUIRE(items.size() == 2);
        const DrawItem &body = items[0], &top = items[1];
        // The flash shows on both while the top counts it down: two frames.
        const u32 flash = k < 2 ? DRAW_FLASH : (u32)kUnwritten;
        CHECK_EQ(body.model, level.Handle("rover104.3d0"));
        CHECK_EQ(body.pos_x, o->pos_x);
        CHECK(o->pitch > 0);
        CHECK_EQ(body.pitch, -o->pitch);
        CHECK_EQ((u32)body.yaw, ANGLE_QUARTER);
        CHECK_EQ(body.roll, 0x300);
        CHECK_EQ(body.render_mode, 2);
        CHECK_EQ(body.draw_flags, flash);
        CHECK_EQ(body.scale_x, kUnwritten);
        CHECK_EQ(body.scale_y, 0x10000 - wobble);
        CHECK_EQ(body.scale_z, 0x10000 - wobble);
        CHECK_EQ(top.model, level.Handle("rover101.3d0"));
        CHECK_EQ((u32)top.yaw, ANGLE_QUARTER + (u32)(k + 2) * 0x038E38E0u);
        CHECK_EQ(top.render_mode, 2);
        CHECK_EQ(top.aux_mode, 1);
        CHECK_EQ(top.draw_flags, flash);
        CHECK_EQ(top.scale_y, 0x10000 - wobble);
        CHECK_EQ(top.scale_z, 0x10000 - wobble);
        for (i32 field : {top.pos_x, top.pos_y, top.pos_z, top.pitch, top.roll, top.scale_x})
            CHECK_EQ(field, kUnwritten);
        if (testlib::CurrentFailed()) {
            printf("      frame %d after the shot\n", k);
            return;
        }
    }
    // Without a top item the spin has moved on; without a body neither is drawn nor spun.
    const u32 spin = Data(o)->top_spin;
    level.host.SetDrawItemFailAt(2);
    level.Run(1);
    CHECK_EQ(Data(o)->top_spin, spin + 0x038E38E0u);
    level.host.SetDrawItemFailAt(1);
    level.Run(1);
    CHECK_EQ(Data(o)->top_spin, spin + 0x038E38E0u);
    CHECK(level.Clean());
}
