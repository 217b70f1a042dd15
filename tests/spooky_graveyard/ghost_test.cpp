// The ghost: which shots count and how many it takes, the call-out round
// robin and the push, its dying frames, and a release by the tombstone.
#include "fixture.h"

using namespace graveyard;

namespace {

enum { kGhostType = 3 };
// Private fields.
enum { kSpeed = 116, kBranchCountdown = 122, kScale = 132, kTargetScale = 136 };

// A placed ghost after its first frame, standing still (speed step 0) for
// about 100 frames.
LevelObject* StillGhost(Host& h, i32 index) {
    LevelObject* o = PutOnEdge(h, index, kGhostType, 0, 1000, 300 * U);
    h.QueueRandom({200, 0, 0, 0});  // pause 201 halved, speed 0, branch countdown, branch
    return o;
}

}  // namespace

TEST(ghost_counts_only_shots_of_damage_6) {
    struct Case {
        i32 damage;
        bool counts;
    };
    for (const Case& c : {Case{5, false}, Case{7, false}, Case{10, false}, Case{6, true}}) {
        Host h;
        StartBare(h, "LEVEL10");
        LevelObject* o = StillGhost(h, kObject);
        h.Frame();
        LevelObject* shot = ShootAt(h, o, 2, c.damage);
        h.QueueRandomBits({1});
        h.Frame();
        CHECK_EQ(h.Score(2), c.counts ? 10 : 0);
        CHECK_EQ(o->hit_points, c.counts ? 45 : 50);
        CHECK_EQ(shot->type == 0, c.counts);  // a counting shot is used up, the others fly on
        CHECK_EQ(h.CallCount("RandomBits"), c.counts ? 1 : 0);
        if (c.counts) {
            // RandomBits odd: drawn without render mode 1 for two frames, this one included.
            CHECK_EQ(h.DrawItems(1)[0].render_mode, 1);
            CHECK_EQ(h.DrawItems(2)[0].render_mode, 0);
            h.Frame();
            CHECK_EQ(h.DrawItems(3)[0].render_mode, 0);
            h.Frame();
            CHECK_EQ(h.DrawItems(4)[0].render_mode, 1);
        }
    }
}

TEST(ghost_dies_on_the_eleventh_counting_hit) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* o = StillGhost(h, kObject);
    h.Frame();
    for (i32 k = 1; k <= 11; ++k) {
        ShootAt(h, o, 1, 6);
        h.Frame();
        if (k == 10) {
            CHECK_EQ(o->hit_points, 0);  // not yet dead
            CHECK(!(o->flags & FLAG_DESTROY));
            CHECK_EQ(h.Kills(1), 0);
        }
    }
    CHECK_EQ(h.Score(1), 11 * 10 + 990);
    CHECK_EQ(h.Kills(1), 1);
    CHECK(o->flags & FLAG_DESTROY);
    h.Frame();
    CHECK_EQ(o->state, 5);
    CHECK(SoundsPlayed(h, h.FrameNumber()) ==
          std::vector<i32>({h.HandleOf("AUDIO\\SPOOKY\\L10L11\\GHOSTDIE.WAV")}));
}

TEST(ghost_calls_out_round_robin_and_pushes_close_players) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* a = StillGhost(h, kObject);
    LevelObject* b = StillGhost(h, kObject + 1);
    h.Frame();
    i32 ghost_sounds[8];
    for (i32 k = 0; k < 8; ++k)
        ghost_sounds[k] = h.HandleOf("AUDIO\\SPOOKY\\L10L11\\GHOST" + std::to_string(k + 1) + ".WAV");
    std::vector<i32> heard;
    // Five times in and out of reach (100 units): each ghost calls once per approach.
    for (i32 round = 0; round < 5; ++round) {
        h.MovePlayer(1, a->pos_x, 0, a->pos_z + 100 * U);
        h.Frame();
        for (i32 s : SoundsPlayed(h, h.FrameNumber())) heard.push_back(s);
        h.Frame();  // still near: silent
        CHECK(SoundsPlayed(h, h.FrameNumber()).empty());
        CHECK_EQ(h.CallCount("HitPlayer"), 0);  // 100 units is not touching
        PlayersAway(h);
        h.Frame();
    }
    const std::vector<i32> expected = {ghost_sounds[0], ghost_sounds[1], ghost_sounds[2], ghost_sounds[3],
                                       ghost_sounds[4], ghost_sounds[5], ghost_sounds[6], ghost_sounds[7],
                                       ghost_sounds[0], ghost_sounds[1]};
    CHECK(heard == expected);

    // Within 50 units: pushed by 1.0 on every frame, no knock.
    h.MovePlayer(2, a->pos_x, 0, a->pos_z + 30 * U);
    h.Frame();
    h.Frame();
    const std::vector<Call> pushes = h.CallsNamed("HitPlayer");
    REQUIRE(pushes.size() == 4u);  // both ghosts stand together
    CHECK(Words(pushes[0]) == Args({2, -0x10000}));
    CHECK_EQ(h.CallCount("KnockPlayer"), 0);
    CHECK(Field<i32>(b, kTargetScale) > 0x10000);  // swollen near the player

    // Nobody near: no growth, whatever the last player's distance.
    PlayersAway(h);
    h.SetPlayerPresent(3, false);
    h.Frame();
    CHECK_EQ(Field<i32>(a, kTargetScale), 0xFFFF - a->wobble);
}

TEST(ghost_dying_frames) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* o = StillGhost(h, kObject);
    h.Frame();
    // The full 32-bit target scale counts: 1.5 starts the shrink at 4.5.
    Field<i32>(o, kTargetScale) = 0x18000;
    o->flags |= FLAG_DESTROY;
    h.Frame();
    const i32 start = 3 * 0x18000, step = start / 30;
    CHECK_EQ(o->state, 5);
    CHECK_EQ(o->model, start - step);
    std::vector<i32> scales;
    scales.push_back(h.DrawItems(h.FrameNumber())[0].scale_x);
    // A destroy request while dying changes nothing; a frame without a draw item waits.
    o->flags |= FLAG_DESTROY;
    h.SetDrawItemFailAt(1);
    h.Frame();
    h.SetDrawItemFailAt(0);
    CHECK_EQ(o->timer, 29);
    CHECK(SoundsPlayed(h, h.FrameNumber()).empty());
    for (i32 k = 0; k < 31; ++k) {
        h.Frame();
        REQUIRE(h.DrawItems(h.FrameNumber()).size() == 1u);
        const DrawItem& d = h.DrawItems(h.FrameNumber())[0];
        if (k < 28) {
            CHECK_EQ(d.model, h.HandleOf("ghost.3d0"));
            scales.push_back(d.scale_x);
        } else {
            const char* pops[3] = {"bubpop1.bmp", "bubpop2.bmp", "bubpop3.bmp"};
            CHECK_EQ(d.model, h.HandleOf(pops[k - 28]));
            CHECK_EQ(d.scale_y, 20000);
            CHECK_EQ(d.pos_x, o->pos_x);
        }
    }
    REQUIRE(scales.size() == 29u);
    for (i32 k = 0; k < 29; ++k) CHECK_EQ(scales[(size_t)k], start - k * step);
    // The 33rd dying frame frees it without taking a draw item.
    h.Frame();
    CHECK_EQ(o->type, 0);
    CHECK(Only(ObjectCalls(h, h.FrameNumber()), "NewDrawItem").empty());
}

TEST(ghost_drops_the_overshoot_at_an_edge_end) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* o = StillGhost(h, kObject);
    h.Frame();
    Field<i32>(o, kSpeed) = 3;  // 15 units a frame
    o->timer = 100;
    o->edge_pos = o->edge_len - 1 * U;
    h.ClearCalls();
    h.Frame();
    CHECK_EQ(o->edge_pos, 0);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->pos_x, 1000 * U);
    // The branch choice goes to PickRouteStep with mask 63 and flag 1.
    const std::vector<Call> picks = h.CallsNamed("PickRouteStep");
    REQUIRE(picks.size() == 1u);
    CHECK(Words(picks[0]) == Args({1, 0, 0x7FFFFFFF, 63, 1, (i32)ANGLE_QUARTER}));
}

// Turning toward a new heading it stays where it is on its edge, yet is put
// back on the edge every frame; once facing it moves on.
TEST(ghost_turning_on_its_edge_does_not_advance_but_is_placed) {
    Host h;
    StartBare(h, "LEVEL10");
    LevelObject* o = StillGhost(h, kObject);
    h.Frame();
    Field<i32>(o, kSpeed) = 3;
    o->timer = 100;
    o->yaw = 0;
    o->pos_x = 0;  // off the edge: the frame's edge point corrects it
    i32 turning = 0;
    for (; o->yaw != ANGLE_QUARTER && turning < 40; ++turning) {
        h.ClearCalls();
        h.Frame();
        const std::vector<Call> calls = ObjectCalls(h, h.FrameNumber());
        CHECK_EQ(Only(calls, "GetEdgePoint").size(), 1u);
        CHECK_EQ(o->edge_pos, 300 * U);
        CHECK_EQ(o->pos_x, 300 * U);
    }
    CHECK(turning > 1);
    h.Frame();
    CHECK_EQ(o->edge_pos, 315 * U);
    CHECK_EQ(o->pos_x, 315 * U);
}

namespace {

// A node on route point 1 with the edges there (0 back to point 0, 1 on to 2),
// and a tombstone whose trigger and node are 0.
RouteDesc NodeRoute(bool with_edges) {
    RouteDesc r = testlib::StraightRoute(4, 1000);
    standin::NodeDesc n;
    n.x = 1000;
    if (with_edges) n.edges = {0, 1};
    r.nodes.push_back(n);
    return r;
}

LevelObject* Tombstone(Host& h) {
    LevelObject* t = h.PutObject(kObject, 3, 1000, 0, 0);
    t->point_to = 0;
    h.SetTriggerFiresAt(0, 2);
    return t;
}

}  // namespace

TEST(tombstone_releases_one_ghost_that_emerges_and_glides) {
    Host h;
    StartBare(h, "LEVEL11", NodeRoute(true));
    LevelObject* t = Tombstone(h);
    h.Frame();
    CHECK_EQ(h.LiveCount(7), 0);
    h.QueueRandom({1});  // edge number 1 of the node: point 1 to 2
    h.Frame();
    REQUIRE(h.LiveCount(7) == 1);
    LevelObject* g = h.Object(68);
    CHECK_EQ(g->type, 7);
    CHECK_EQ(t->status, 1u);
    CHECK(Words(h.CallsNamed("GetRouteNode")[0]) == Args({0}));
    // As released: at the node, aiming at the middle of edge 1.
    CHECK_EQ(g->pos_x, 1000 * U);
    CHECK_EQ(g->vel_x, 1500 * U);
    CHECK_EQ(g->timer, 14);
    CHECK_EQ(g->state, 0);
    CHECK_EQ(g->status, 0u);
    CHECK_EQ(g->edge_id, 1);
    CHECK_EQ(g->edge_pos, 500 * U);
    CHECK_EQ(g->edge_len, 1000 * U);
    CHECK_EQ(g->point_from, 1);
    CHECK_EQ(g->point_to, 2);
    CHECK_EQ(g->extent_y, 50);
    CHECK_EQ(g->param_a, 0x7FFF);
    CHECK_EQ(Field<i32>(g, kTargetScale), 1);
    CHECK_EQ(Field<i32>(g, kScale), 1);

    // It grows for 14 frames, turns to the edge middle, glides there in 15
    // frames, turns onto the edge and is placed half way along it.
    std::vector<i32> states;
    for (i32 f = 0; f < 80 && g->state != 4; ++f) {
        h.Frame();
        if (states.empty() || states.back() != g->state) states.push_back(g->state);
        if (g->state == 1 && states.size() == 2) CHECK_EQ(Field<i32>(g, kTargetScale), 1 + 14 * 0x1111);
    }
    CHECK(states == std::vector<i32>({0, 1, 2, 3, 4}));
    h.Frame();
    CHECK_EQ(g->state, 4);
    CHECK_EQ(g->pos_x, 1500 * U);
    CHECK_EQ(g->edge_pos, 500 * U);
    CHECK_EQ(Field<i16>(g, kBranchCountdown), 0);
    // Only one ghost, however long the trigger stays fired.
    for (i32 f = 0; f < 5; ++f) h.Frame();
    CHECK_EQ(h.LiveCount(7), 1);
    // No hit points: the first counting shot kills it.
    ShootAt(h, g, 3, 6);
    h.Frame();
    CHECK_EQ(h.Score(3), 1000);
    CHECK_EQ(h.Kills(3), 1);
}

TEST(tombstone_tries_again_until_a_ghost_is_out) {
    // No free object when the trigger fires: the next frame releases it.
    {
        Host h;
        StartBare(h, "LEVEL11", NodeRoute(true));
        LevelObject* t = Tombstone(h);
        h.Frame();
        h.SetObjectLimit(0);
        h.Frame();
        CHECK_EQ(h.LiveCount(7), 0);
        CHECK_EQ(t->status, 0u);
        h.SetObjectLimit(-1);
        h.Frame();
        CHECK_EQ(h.LiveCount(7), 1);
        CHECK_EQ(t->status, 1u);
    }
    // A node without edges releases nothing and the record taken stays untyped.
    {
        Host h;
        StartBare(h, "LEVEL11", NodeRoute(false));
        LevelObject* t = Tombstone(h);
        for (i32 f = 0; f < 4; ++f) h.Frame();
        CHECK_EQ(h.LiveCount(7), 0);
        CHECK_EQ(t->status, 0u);
        CHECK_EQ(h.Object(68)->type, 0);
        CHECK_EQ(h.CallCount("GetRouteEdge"), 0);
        CHECK_EQ(h.CallCount("Random"), 0);
        CHECK(!h.Failed());
    }
}
