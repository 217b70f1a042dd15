// The duck row: the ducklings set out behind the lead on its first frame,
// the quack wave, right-angle hits, the flip, the kill, marks from the host,
// player contact and ducklings whose lead is gone.
#include <string.h>

#include "funfair_fixture.h"

using namespace funfair;

namespace {

// The lead takes the first level record, so its ducklings lie above it and
// run from the frame they are made in.
const i32 kLead = 68;

// A lead duck on point 2 of a line along x (points 200 apart) heading +x.
LevelObject* StartRow(Host& h, i16 ducks, i16 speed) {
    StartOn(h, "LEVEL33", testlib::StraightRoute(8, 200));
    PlayersAway(h);
    LevelObject* o = Put(h, kLead, 3, 400, 0, 0);
    o->point_to = 2;
    o->point_from = 2;
    o->yaw = ANGLE_QUARTER;
    o->target_yaw = ANGLE_QUARTER;
    o->param_a = speed;
    o->param_b = ducks;
    return o;
}

u32 LeaderWord(const LevelObject* o) { return *reinterpret_cast<const u32*>(o->type_data); }

std::vector<u32> QuackFramesOf(const Host& h, i32 record, u32 last) {
    std::vector<u32> out;
    const i32 quack = h.HandleOf("AUDIO\\FunFair\\quack1.wav");
    for (u32 f = 1; f <= last; ++f)
        for (const Call& c : RecordCalls(h, f, record))
            if (c.name == "PlaySound" && Words(c)[0] == quack) out.push_back(f);
    return out;
}

}  // namespace

TEST(lead_duck_sets_its_ducklings_100_units_apart_behind_it) {
    Host h;
    LevelObject* lead = StartRow(h, 4, 2);
    h.Frame();
    // The first edge, heading and all, from the placed point.
    CHECK(lead->point_to == 3 && lead->edge_id == 2 && lead->target_yaw == ANGLE_QUARTER);
    CHECK_EQ(lead->edge_len, Fix(200));
    const i32 xs[3] = {300, 200, 100};
    const i32 edge_pos[3] = {100, 200, 100};
    for (i32 k = 1; k <= 3; ++k) {
        const LevelObject* d = h.Object(kLead + k);
        CHECK_EQ(d->type, 4);
        CHECK_EQ(d->pos_x, Fix(xs[k - 1]));
        CHECK(d->yaw == ANGLE_QUARTER && d->target_yaw == ANGLE_QUARTER);
        CHECK_EQ(d->param_a, k);
        CHECK_EQ(d->edge_pos, Fix(edge_pos[k - 1]));
        CHECK_EQ(LeaderWord(d), (u32)(uintptr_t)lead);
        CHECK(d->hit_points == 3 && d->targetable == 1 && d->model == h.HandleOf("nduck01.3d0"));
    }
    CHECK(h.Object(kLead + 1)->point_from == 1 && h.Object(kLead + 1)->point_to == 2);
    CHECK(h.Object(kLead + 3)->point_from == 0 && h.Object(kLead + 3)->point_to == 1);
    // The lead swims on in that frame; the ducklings only initialise.
    CHECK_EQ(lead->pos_x, Fix(402));
    CHECK_EQ(ItemsOf(h, 1, "nduck01.3d0").size(), (size_t)1);
    h.Frame();
    const std::vector<DrawItem> items = ItemsOf(h, 2, "nduck01.3d0");
    REQUIRE(items.size() == 4);
    CHECK(items[0].pos_x == Fix(404) && items[0].scale_x == 0);
    CHECK(items[1].pos_x == Fix(302) && items[1].scale_x == 0x8000 && items[1].scale_z == 0x8000);
    CHECK_EQ(items[3].pos_x, Fix(102));
}

TEST(lead_duck_row_stays_short_when_the_host_runs_out_of_objects) {
    Host h;
    LevelObject* lead = StartRow(h, 5, 2);
    h.SetObjectLimit(2);
    h.Frame();
    CHECK_EQ(h.LiveCount(4), 2);
    CHECK(ItemsOf(h, 1, "nduck01.3d0").empty());  // the lead draws nothing that frame
    CHECK_EQ(lead->pos_x, Fix(400));
    h.Frame();
    CHECK_EQ(h.LiveCount(4), 2);
    CHECK_EQ(lead->pos_x, Fix(402));
}

TEST(quack_wave_runs_through_the_ducklings_in_turn) {
    Host h;
    LevelObject* lead = StartRow(h, 4, 2);
    h.QueueRandom({5});  // the next wave 4 x 20 + 20 + 5 frames after the first
    for (u32 f = 1; f <= 120; ++f) {
        h.Frame();
        if (f == 10) CHECK_EQ(ItemsOf(h, f, "nduck02.3d0").size(), (size_t)1);
        if (f == 71) CHECK_EQ(lead->model, 0);  // past the last duckling: reset
    }
    CHECK(QuackFramesOf(h, kLead + 1, 120) == std::vector<u32>({10, 115}));
    CHECK(QuackFramesOf(h, kLead + 2, 120) == std::vector<u32>({30}));
    CHECK(QuackFramesOf(h, kLead + 3, 120) == std::vector<u32>({50}));
    CHECK(QuackFramesOf(h, kLead, 120).empty());
}

TEST(ducks_count_only_right_angle_hits_flip_and_die_on_the_third) {
    Host h;
    LevelObject* lead = StartRow(h, 1, 0);
    h.Frame();
    struct Shot {
        u32 yaw;
        bool counts;
        u32 roll_target;
    };
    const Shot shots[] = {
        {ANGLE_QUARTER + ANGLE_DEGREE, false, 0}, {ANGLE_HALF, true, ANGLE_QUARTER}, {0, true, 0xC0000000u}};
    for (const Shot& s : shots) {
        LevelObject* shot = h.AddShot(1, 10, lead->pos_x, lead->pos_y, lead->pos_z);
        shot->yaw = s.yaw;
        h.QueueRandom({1});
        const u32 f = h.FrameNumber() + 1;
        h.Frame();
        const std::vector<Call> calls = RecordCalls(h, f, kLead);
        if (!s.counts) {
            CHECK(Only(calls, "AddScore").empty());
            CHECK_EQ(lead->hit_points, 3);
            CHECK_EQ(h.Object(h.IndexOf(shot))->type, 1000);  // the shot flies on
            memset(shot, 0, sizeof *shot);
            continue;
        }
        CHECK(Words(Only(calls, "AddScore").at(0)) == Args({1, 1}));
        CHECK(Words(Only(calls, "PlaySound").at(0))[0] == h.HandleOf("AUDIO\\FunFair\\DuckSht2.wav"));
        CHECK(Words(Only(calls, "SpawnParticles").at(0)) == Args({lead->pos_x, 0, 0, 3, 6, 0x8000}));
        CHECK_EQ(lead->state, 1);
        CHECK_EQ(*reinterpret_cast<const u32*>(lead->type_data + 4), s.roll_target);
        const std::vector<DrawItem> flipped = ItemsOf(h, f, "nduck02.3d0");
        REQUIRE(flipped.size() == 1);
        CHECK_EQ(flipped[0].draw_flags, (u32)DRAW_FLASH);
        // A flipped duck asks for no hitter; after 50 frames it swims again.
        for (i32 k = 0; k < 49; ++k) h.Frame();
        CHECK(Only(h.CallsInFrame(f + 49), "FindHitterInBox").empty());
        CHECK_EQ(lead->state, 1);
        h.Frame();
        CHECK_EQ(lead->state, 0);
        CHECK_EQ(ItemsOf(h, f + 50, "nduck01.3d0").size(), (size_t)1);
    }
    CHECK_EQ(lead->hit_points, 1);
    LevelObject* shot = h.AddShot(2, 10, lead->pos_x, lead->pos_y, lead->pos_z);
    shot->yaw = ANGLE_HALF;
    h.QueueRandom({1});
    const u32 f = h.FrameNumber() + 1;
    h.Frame();
    const std::vector<Call> calls = RecordCalls(h, f, kLead);
    CHECK(Words(Only(calls, "AddScore").at(0)) == Args({2, 999}));
    CHECK(Words(Only(calls, "CountKill").at(0)) == Args({2, 1}));
    CHECK(Words(Only(calls, "PlaySound").at(0))[0] == h.HandleOf("AUDIO\\FunFair\\DuckDie2.wav"));
    CHECK(Only(calls, "NewDrawItem").empty());
    CHECK_EQ(h.Object(h.IndexOf(shot))->type, 1000);
    h.Frame();
    CHECK_EQ(Only(RecordCalls(h, f + 1, kLead), "SpawnParticles").size(), (size_t)20);
    CHECK_EQ(lead->type, 0);
    CHECK_EQ(h.Score(2), 999);
}

TEST(ducks_answer_kill_capture_and_destroy_marks) {
    {
        // A kill mark credits the marked players; the duck swims on.
        Host h;
        StartRow(h, 2, 2);
        h.Frame();
        LevelObject* d = h.Object(kLead + 1);
        MarkKilled(d, 0x5);
        h.Frame();
        CHECK(h.Score(0) == 1000 && h.Score(2) == 1000 && h.Kills(0) == 1 && h.Score(1) == 0);
        CHECK(d->type == 4 && d->player_bits == 0);
    }
    {
        // Captured: the capturer scores once and the host steps the duck.
        Host h;
        StartRow(h, 2, 2);
        h.Frame();
        LevelObject* d = h.Object(kLead + 1);
        MarkCaptured(d, 3);
        h.Frame();
        h.Frame();
        CHECK(h.Score(3) == 1000 && h.Kills(3) == 1);
        CHECK_EQ(h.CallsNamed("StartCapture").size(), (size_t)1);
        const std::vector<Call> steps = h.CallsNamed("StepCapturedModel");
        REQUIRE(steps.size() == 2);
        CHECK_EQ(Words(steps[1])[1], h.HandleOf("nduck02.3d0"));
        CHECK_EQ(d->state, 3);
        MarkKilled(d, 0x1);  // out of play: no credit
        h.Frame();
        CHECK_EQ(h.Score(0), 0);
    }
    {
        // A destroy request and a capture mark together: the duck bursts.
        Host h;
        StartRow(h, 2, 2);
        h.Frame();
        LevelObject* d = h.Object(kLead + 1);
        d->flags |= FLAG_DESTROY | FLAG_CAPTURED;
        h.Frame();
        CHECK(h.CallsNamed("StartCapture").empty());
        CHECK_EQ(h.Score(0), 0);
        CHECK_EQ(h.Object(kLead + 1)->type, 0);
    }
}

TEST(ducks_hurt_players_in_their_box_and_knock_touching_ones) {
    Host h;
    LevelObject* lead = StartRow(h, 1, 0);
    h.Frame();
    h.MovePlayer(1, lead->pos_x, lead->pos_y, lead->pos_z);
    lead->player_bits = 0x4;
    h.Frame();
    const std::vector<Call> calls = RecordCalls(h, 2, kLead);
    CHECK(Words(Only(calls, "SetPlayerCondition").at(0)) == Args({1, 4}));
    CHECK(Words(Only(calls, "HitPlayer").at(0)) == Args({1, (i32)0xFFF60000}));
    CHECK(Words(Only(calls, "KnockPlayer").at(0)) == Args({2, 2, -0x2000}));
    CHECK_EQ(lead->player_bits, 0);
    h.Frame();  // condition 4 now: not hit again
    CHECK(Only(RecordCalls(h, 3, kLead), "HitPlayer").empty());
}

TEST(ducklings_follow_the_lead_speed_or_swim_at_30_without_a_live_lead) {
    enum Lead { MOVING, STILL, FREED, REUSED };
    for (Lead what : {MOVING, STILL, FREED, REUSED}) {
        Host h;
        LevelObject* lead = StartRow(h, 2, what == STILL ? 0 : 7);
        h.Frame();
        LevelObject* d = h.Object(kLead + 1);
        if (what == FREED) lead->type = 0;
        if (what == REUSED) lead->type = 9;
        const i32 before = d->edge_pos;
        h.Frame();
        const i32 step = d->edge_pos - before;
        CHECK_EQ(step, Fix(what == MOVING ? 7 : 30));
        CHECK_EQ(LeaderWord(d) == 0, what == FREED || what == REUSED);
    }
}

TEST(a_hit_duckling_flips_at_half_size_and_a_lone_lead_keeps_no_wave) {
    Host h;
    StartRow(h, 2, 0);
    h.Frame();
    LevelObject* d = h.Object(kLead + 1);
    // Where it swims to (30 units a frame behind a still lead), across its +x heading.
    LevelObject* shot = h.AddShot(0, 10, d->pos_x + Fix(30), d->pos_y, d->pos_z);
    shot->yaw = 0;
    h.Frame();
    CHECK(d->state == 1 && d->hit_points == 2 && d->model == h.HandleOf("nduck02.3d0"));
    const std::vector<DrawItem> flipped = ItemsOf(h, 2, "nduck02.3d0");
    REQUIRE(flipped.size() == 1);
    CHECK(flipped[0].scale_y == 0x8000 && flipped[0].draw_flags == DRAW_FLASH);
    // Without ducklings behind it the lead's wave counter goes back to 0 each frame.
    Host g;
    LevelObject* lone = StartRow(g, 1, 0);
    g.Frame();
    lone->model = 5;
    g.Frame();
    CHECK_EQ(lone->model, 0);
    CHECK_EQ(g.LiveCount(4), 0);
}
