// The Space splitter: gaits and hops, bumping players and objects, the split.
#include "space_fixture.h"

using namespace space;

namespace {

// An overlay on the object's type_data, so field order and widths must match what the behaviour
// keeps there. Fields that no test reads still hold the later ones at their offsets.
struct SplitterData {
    i32 gait;
    u16 branch;
    i16 branch_count;
    i32 spread;
    u32 spin, half_scale;
    i32 hop_speed, hop_height, flash;
};
SplitterData* Data(LevelObject* o) { return reinterpret_cast<SplitterData*>(o->type_data); }

}  // namespace

TEST(splitter_draws_a_gait_and_hops_along_its_route) {
    Level level("LEVEL28");
    level.Start();
    LevelObject* o = level.PutAtPoint(100, L28_SPLITTER);
    level.host.QueueRandom({2, 0, 1});  // gait 2; branch count 1, branch 1
    u32 f = level.Run(1);
    // The empty edge is passed at once, the overshoot carried onto the first edge.
    CHECK_EQ(Tokens(level.host, f, {"PickRouteStep"}),
             "PickRouteStep(0,1,2147483647,63,1," + Dec(ANGLE_QUARTER) + ")");
    CHECK_EQ(o->timer, 255);
    CHECK_EQ(Data(o)->gait, 2);
    CHECK_EQ(Data(o)->branch_count, 1);
    CHECK_EQ(o->edge_pos, 4 * kUnit);
    CHECK_EQ(o->pos_x, 4 * kUnit);
    CHECK_EQ(Data(o)->hop_height, 0x40000);
    CHECK_EQ(level.host.DrawItems(f)[0].pos_y, 0x40000);
    // The hop: up and down in 54 frames, walking 4 units a frame; no new gait meanwhile.
    i32 frames = 1;
    // The bound of 100 ends the loop if the splitter never lands; the frame count below then fails
    // instead of the test hanging.
    while (Data(o)->hop_speed != 0 && frames < 100) {
        f = level.Run(1);
        ++frames;
        CHECK_EQ(CountIn(level.host, f, "Random"), 0);
    }
    CHECK_EQ(frames, 54);
    CHECK(Data(o)->hop_height <= 0);
    // Landing cuts the timer short: counting down from 255 over the other 53 frames would leave
    // 202. At 1 it runs out in the next frame, which draws the new gait.
    CHECK_EQ(o->timer, 1);
    CHECK_EQ(o->pos_x, 4 * 54 * kUnit);
    CHECK_EQ(Data(o)->branch_count, 1);
    // A standing gait next: 128 frames without moving.
    level.host.QueueRandom({0, 3, 2});
    // Three draws are used up here, in order: gait 0, branch count 3 + 1 and branch 2.
    level.Run(1);
    CHECK_EQ(Data(o)->gait, 0);
    CHECK_EQ(o->timer, 128);
    CHECK_EQ(Data(o)->branch_count, 4);
    CHECK_EQ(Data(o)->branch, 2);
    level.Run(10);
    CHECK_EQ(o->pos_x, 4 * 54 * kUnit);
    CHECK(level.Clean());
}

TEST(splitter_bumps_turn_it_back_or_stop_it) {
    struct Case {
        bool player, object;
        i32 chance;  // Random() & 7 for the object: 0 stops it
        bool reversed, stopped;
    };
    const Case cases[] = {
        {true, false, 1, true, false},
        {false, true, 1, true, false},
        {false, true, 0, false, true},
        // Both: the object's outcome, the player still hurt.
        {true, true, 1, true, false},
        {true, true, 0, false, true},
    };
    for (const Case& c : cases) {
        Level level("LEVEL28");
        level.Start();
        LevelObject* o = level.PutOnEdge(100, L28_SPLITTER, 500);
        // The gait is drawn in a frame of its own, before any bump is scripted, so the later draw
        // can only be the object's.
        level.host.QueueRandom({1, 0, 0});
        level.Run(1);  // walking at gait 1
        const i32 pos = o->edge_pos;
        if (c.player) level.host.Script("FindPlayerInBox", {3});
        if (c.object) level.host.Script("FindObjectInBox", {150});
        if (c.object) level.host.QueueRandom({c.chance});
        const u32 f = level.Run(1);
        // The damage -327680 is -5 * kUnit. A player in the box is hurt whether the splitter then
        // turns or stops.
        CHECK_EQ(Tokens(level.host, f, {"HitPlayer", "KnockPlayer"}),
                 c.player ? "HitPlayer(3,-327680) KnockPlayer(3,2,-8192)" : "");
        CHECK_EQ(CountIn(level.host, f, "PlaySound"), c.player ? 1 : 0);
        // Both outcomes undo the step of the bumped frame. A stop leaves edge_pos at pos; a turn
        // measures the same spot from the other end of the 1000-unit edge, so 510 units would
        // become 490.
        CHECK_EQ(o->edge_pos, c.reversed ? 1000 * kUnit - pos : pos);
        CHECK_EQ(o->point_to, c.reversed ? 0 : 1);
        CHECK_EQ(o->target_yaw, c.reversed ? ANGLE_QUARTER + ANGLE_HALF : ANGLE_QUARTER);
        CHECK_EQ(Data(o)->gait, c.stopped ? 0 : 1);
        CHECK(level.Clean());
    }
}

TEST(splitter_bump_sounds_cycle_across_all_splitters) {
    Level level("LEVEL28");
    level.Start();
    for (i32 k = 0; k < 5; ++k) level.PutOnEdge(100 + k, L28_SPLITTER, 100 + 100 * k);
    level.Run(1);
    // One answer for each of the five splitters, so all of them bump player 0 within a single
    // frame. The fifth has to wrap round to the first sound, which shows that the counter is
    // shared and not kept per object.
    level.host.Script("FindPlayerInBox", {0, 0, 0, 0, 0});
    const u32 f = level.Run(1);
    std::string want;
    for (i32 k : {1, 2, 3, 4, 1})
        want += std::string(want.empty() ? "" : " ") + "PlaySound(" +
                Dec(level.Handle("AUDIO\\SPACE\\SPCSID" + Dec(k) + ".WAV")) + ",0,";
    std::string got;
    // Cuts each token just after "handle,0," because the position that follows differs from
    // splitter to splitter.
    for (const std::string& t : TokenList(level.host, f, {"PlaySound"}))
        got += std::string(got.empty() ? "" : " ") + t.substr(0, t.find(',') + 3);
    CHECK_EQ(got, want);
}

TEST(splitter_splits_into_two_halves_that_fly_apart_and_shrink_away) {
    Level level("LEVEL28");
    level.Start();
    LevelObject* o = level.PutOnEdge(100, L28_SPLITTER, 500);
    level.Run(1);
    const i32 x = o->pos_x;
    MarkKilled(o, 0x01);
    const i32 halves[2] = {level.Handle("spsid201.3d0"), level.Handle("spsid202.3d0")};
    // k counts the frames that draw, not the frames run: the extra frame at k = 50 must leave
    // spread, roll and scale untouched, or each later check would be one step off.
    for (i32 k = 1; k <= 105; ++k) {
        // One frame without draw items: nothing advances.
        if (k == 50) {
            level.host.SetDrawItemFailAt(1);
            level.Run(1);
            level.host.SetDrawItemFailAt(0);
        }
        const u32 f = level.Run(1);
        if (k == 1) {
            CHECK_EQ(o->state, 1);
            CHECK_EQ(o->targetable, 0);
            CHECK_EQ(Tokens(level.host, f, {"SinCos"}),
                     "SinCos(" + Dec((i32)(ANGLE_QUARTER + ANGLE_QUARTER)) + ",-1,-1)");
        }
        // From its first split frame on, the object neither looks for shots nor offers a volume to
        // hit, so it cannot be killed and scored a second time.
        CHECK_EQ(CountIn(level.host, f, "FindHitterInBox") + CountIn(level.host, f, "AddHitVolume"), 0);
        REQUIRE(level.host.DrawItems(f).size() == 2);
        const i32 spread = 20 + 60 * (k - 1);
        // Full size holds up to k = 42, then shrinks by 0x600 a frame. 0x18000 is 64 such steps,
        // so k = 105, with 63 taken, still draws at 0x600; one more would reach 0.
        const i32 scale = 0x18000 - 0x600 * (k > 42 ? k - 42 : 0);
        for (i32 h = 0; h < 2; ++h) {
            const DrawItem& d = level.host.DrawItems(f)[h];
            CHECK_EQ(d.model, halves[h]);
            // Facing +x, the halves part along z (the sine of yaw + 90 degrees is 0, its cosine -1).
            CHECK_EQ(d.pos_x, x);
            CHECK_EQ(d.pos_z, (h == 0 ? spread : -spread) * kUnit);
            CHECK_EQ(d.pos_y, 60 * kUnit);
            // The halves roll in opposite directions. The product passes 32 bits from k = 20 on,
            // so it is computed unsigned, where wrapping is defined and (u32)-1 still gives the
            // exact negative.
            CHECK_EQ((u32)d.roll, (h == 0 ? 1u : (u32)-1) * (u32)(k - 1) * 0x0E38E380u);
            CHECK_EQ(d.scale_x, scale);
            CHECK_EQ(d.scale_y, scale);
        }
        if (testlib::CurrentFailed()) break;
        // The type drops to 0 in the same frame that draws the halves for the last time, so frame
        // 105 still has its two draw items.
        CHECK_EQ(o->type, k < 105 ? L28_SPLITTER : 0);
    }
    CHECK_EQ(level.host.Score(0), 1000);
    CHECK(level.Clean());
}
