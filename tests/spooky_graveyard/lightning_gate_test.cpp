// The lightning cycle (flash, strike, hold, restore) in both builds, and the
// crypt gate's counter, opening and box.
#include "fixture.h"
#include "host/demo_level.h"

using namespace graveyard;

namespace {

// A controller as LevelStart leaves it (status 0x80000000, timer 0), run
// through its initialisation and waiting until the next frame strikes.
LevelObject* ReadyController(Host& h, i32 type) {
    LevelObject* o = h.PutObject(kObject, type, 0, 0, 0);
    // The first frame only initialises: it sets the wait and the box that the strike later uses
    // for its touch test.
    h.Frame();
    CHECK_EQ(o->timer, 59);
    CHECK_EQ(o->extent_x, 20);
    CHECK_EQ(o->extent_y, 2000);
    // Cuts the wait short. The next frame ends it and sets status 1; the strike itself comes one
    // frame later, when the caller runs it.
    o->timer = 1;
    h.Frame();
    CHECK_EQ(o->status, 1u);
    // Drops the calls made so far, so that index 0 in a caller's CallsNamed result belongs to the
    // strike.
    h.ClearCalls();
    return o;
}

}  // namespace

// Follows one full cycle through the status values: 1 ready, 3 while the bolt holds, 2 when the
// lights are due to be restored, 0 waiting again.
TEST(lightning_cycle_flashes_strikes_holds_and_restores) {
    Host h;
    StartBare(h, "LEVEL10", testlib::StraightRoute(5, 1000));
    LevelObject* o = ReadyController(h, 10);
    // The ghost sits in the slot after the controller, so it runs later in the same frame and can
    // react at once. Its state is preset to 4, which makes the change to 5 visible.
    LevelObject* ghost = h.PutObject(kObject + 1, 3, 3000, 0, 0);
    ghost->status = 0;
    ghost->state = 4;
    // A route point (odd), (2 x 4) mod 5 = point 3, sound LIGHT2, heading 5 << 24.
    h.QueueRandom({1, 2, 1, 5});
    h.Frame();
    const u32 strike = h.FrameNumber();
    std::vector<Call> calls = RecordCalls(h, strike, kObject);
    // The four random values are used in this order: point or node, which point, which sound,
    // heading. The last is drawn only after NewDrawItem, so moving a Random call would hand the
    // values to the wrong choices.
    CHECK_EQ(
        Joined(calls),
        "FadeLight FadeLight FadeSceneLight Random CountRoutePoints Random GetEdgePoint Random PlaySound "
        "NewDrawItem Random");
    CHECK(Words(calls[0]) == Args({-1, 0xFFFFFF, 1, 0}));
    CHECK(Words(calls[2]) == Args({0xFFFFFF, 0x7F7F7F, 0x010101, 0x010101, 1, 0}));
    CHECK(Words(calls[6]) == Args({3, 3, 0, 0, 0, -1}));
    CHECK_EQ(calls[8].args[0], h.HandleOf("AUDIO\\SPOOKY\\L10L11\\LIGHT2.WAV"));
    CHECK_EQ(o->pos_x, 3000 * U);
    const DrawItem& bolt = h.DrawItems(strike)[0];
    CHECK_EQ(bolt.model, h.HandleOf("forkligt.3d0"));
    CHECK_EQ(bolt.yaw, 5 << 24);
    CHECK_EQ(bolt.pos_x, 3000 * U);
    // The strike frame sets the hold to 10 without using any of it up, so ten more frames follow
    // with the bolt.
    CHECK_EQ(o->timer, 10);
    CHECK_EQ(o->status, 3u);

    // Ten hold frames: one touching object destroyed a frame, the bolt, three sparks.
    h.Script("FindObjectTouching", {kObject + 1});
    for (i32 k = 0; k < 10; ++k) {
        h.Frame();
        calls = RecordCalls(h, h.FrameNumber(), kObject);
        const std::vector<Call> touch = Only(calls, "FindObjectTouching");
        REQUIRE(touch.size() == 1u);
        // The touch box is the one from the initialisation, 20 by 2000 by 20, placed at the struck
        // point.
        CHECK(Words(touch[0]) == Args({3000 * U, 0, 0, 20, 2000, 20, -1}));
        CHECK_EQ(touch[0].text.substr(touch[0].text.rfind(' ') + 1), "r100");
        CHECK_EQ(Only(calls, "SpawnParticles").size(), 3u);
        // The tenth hold frame, k == 9, already moves on to status 2; the lights are restored in
        // the frame after it.
        CHECK_EQ(o->status, k < 9 ? 3u : 2u);
        if (k == 0) CHECK_EQ(ghost->state, 5);  // the ghost, after the bolt, saw the request
    }
    // The ghost was destroyed by lightning, and none of the four scores may change for it.
    CHECK_EQ(h.Score(0) + h.Score(1) + h.Score(2) + h.Score(3), 0);
    h.QueueRandom({30});
    h.Frame();
    calls = RecordCalls(h, h.FrameNumber(), kObject);
    const std::vector<Call> fades = Only(calls, "FadeLight");
    REQUIRE(fades.size() == 2u);
    CHECK(Words(fades[1]) == Args({-1, 0, 12, 1}));
    CHECK(Words(Only(calls, "FadeSceneLight")[0]) == Args({0, 0, 0, 0, 12, 1}));
    CHECK_EQ(o->status, 0u);
    // The queued 30 contributes 15 to the fixed 60, so the next wait is 75 frames.
    CHECK_EQ(o->timer, 15 + 60);
}

// Three variants of the strike: on a route node, on a route without nodes, and with no draw item
// for the bolt.
TEST(lightning_on_a_node_and_without_any) {
    // A node (even): its position, whole units to 16.16.
    {
        Host h;
        RouteDesc r = testlib::StraightRoute(3, 1000);
        standin::NodeDesc n;
        n.x = 2000;
        n.y = 30;
        n.edges = {1};
        r.nodes.push_back(n);
        r.nodes.push_back(n);
        StartBare(h, "LEVEL11", r);
        LevelObject* o = ReadyController(h, 9);
        // An even first value selects nodes. Unlike route points, the second value is not
        // multiplied by 4: 3 mod 2 is node 1, where 12 mod 2 would be node 0. Both nodes share one
        // position, so only the GetRouteNode argument tells them apart.
        h.QueueRandom({0, 3});
        h.Frame();
        CHECK(Words(h.CallsNamed("GetRouteNode")[0]) == Args({1}));  // 3 mod 2
        CHECK_EQ(o->pos_x, 2000 * U);
        CHECK_EQ(o->pos_y, 30 * U);
    }
    // No node to strike: no point, sound or bolt, and the restore follows.
    {
        Host h;
        StartBare(h, "LEVEL11");
        LevelObject* o = ReadyController(h, 9);
        h.QueueRandom({0});
        h.Frame();
        CHECK_EQ(Joined(ObjectCalls(h, h.FrameNumber())),
                 "FadeLight FadeLight FadeSceneLight Random CountRouteNodes");
        // The lights have already flashed when the node count turns out to be zero, so the status
        // goes straight to 2. That skips the hold but still restores the lights.
        CHECK_EQ(o->status, 2u);
        h.Frame();
        CHECK_EQ(o->status, 0u);
    }
    // No draw item on the strike frame: the hold runs its ten frames all the same.
    {
        Host h;
        StartBare(h, "LEVEL10");
        LevelObject* o = ReadyController(h, 10);
        h.QueueRandom({1, 0});  // a route point
        h.SetDrawItemFailAt(1);
        h.Frame();
        h.SetDrawItemFailAt(0);
        // The hold timer is set even though the bolt could not be drawn.
        CHECK_EQ(o->timer, 10);
        for (i32 k = 0; k < 10; ++k) h.Frame();
        CHECK_EQ(o->status, 2u);
    }
}

// LEVEL18 picks from fixed ranges, the first 64 points or 48 nodes, without asking the host for a
// count. The route used here therefore has to contain the chosen entries.
TEST(lightning_level18_strikes_the_first_points_and_nodes_with_a_shower) {
    Host h;
    StartBare(h, "LEVEL18", standin::DemoRoute());
    LevelObject* o = ReadyController(h, 7);
    h.QueueRandom({1, 200});  // a point: 200 & 63 = 8
    h.Frame();
    std::vector<Call> calls = ObjectCalls(h, h.FrameNumber());
    CHECK_EQ(Only(calls, "CountRoutePoints").size(), 0u);
    CHECK(Words(Only(calls, "GetEdgePoint")[0]) == Args({8, 8, 0, 0, 0, -1}));
    // Sixteen particle calls in the strike frame and again in the first hold frame, against three
    // per hold frame in LEVEL10.
    CHECK_EQ(Only(calls, "SpawnParticles").size(), 16u);
    h.Frame();
    CHECK_EQ(Only(ObjectCalls(h, h.FrameNumber()), "SpawnParticles").size(), 16u);
    // One hold frame has already run: nine more finish the hold and the tenth restores the lights.
    for (i32 k = 0; k < 10; ++k) h.Frame();
    CHECK_EQ(o->status, 0u);
    // Shortens the new wait as ReadyController does: one frame to become ready, then the strike
    // with the values queued in between.
    o->timer = 1;
    h.Frame();
    h.QueueRandom({0, 100});  // a node: 100 mod 48 = 4
    h.Frame();
    calls = ObjectCalls(h, h.FrameNumber());
    CHECK_EQ(Only(calls, "CountRouteNodes").size(), 0u);
    CHECK(Words(Only(calls, "GetRouteNode")[0]) == Args({4}));
    CHECK_EQ(o->pos_x, 3000 * U);  // node 4 lies on point 12
    CHECK(!h.Failed());
}

TEST(crypt_gate_opens_at_counter_40_in_112_frames) {
    Host h;
    StartBare(h, "LEVEL18");
    LevelObject* g = h.PutObject(kObject, 8, 500, 0, 0);
    // One counter value is read per frame while the gate is closed: 41 leaves it shut in frame 1,
    // 40 starts the opening in frame 2.
    h.Script("ReadHostCounter", {41, 40});
    h.Frame();
    CHECK_EQ(g->state, 0);
    REQUIRE(h.HitVolumes(1).size() == 1u);
    const HitVolume& v = h.HitVolumes(1)[0];
    CHECK_EQ(v.extent_x, 1028);
    CHECK_EQ(v.extent_y, 1164);
    CHECK_EQ(v.extent_z, 200);
    CHECK_EQ(v.pos_x, 500 * U);
    CHECK(v.owner == g);
    CHECK_EQ(h.CallCount("PlaySound"), 0);
    const DrawItem& d = h.DrawItems(1)[0];
    CHECK_EQ(d.model, h.HandleOf("newgat.3d0"));
    CHECK_EQ(d.yaw, (i32)ANGLE_HALF);
    CHECK_EQ(d.scale_x, 0x10000);
    h.Frame();
    CHECK_EQ(g->state, 1);
    CHECK(SoundsPlayed(h, 2) == std::vector<i32>({h.HandleOf("AUDIO\\SPOOKY\\L18\\CRYPTOP.WAV")}));
    std::vector<i32> widths;
    // One frame more than the opening takes. Frames without a hit volume are skipped, so the 112
    // widths also show that the open gate no longer blocks.
    for (i32 k = 0; k < 113; ++k) {
        h.Frame();
        const std::vector<HitVolume>& vs = h.HitVolumes(h.FrameNumber());
        if (!vs.empty()) widths.push_back(vs[0].extent_x);
    }
    REQUIRE(widths.size() == 112u);
    CHECK_EQ(widths.front(), 1028);
    // The numbers fit a scale that falls by 0x200 a frame: 112 steps lead from 0x10000 to 0x2000.
    // The last volume comes one step before the end, 1028 * 0x2200 / 0x10000 = 136.
    CHECK_EQ(widths.back(), 136);
    CHECK_EQ(g->state, 2);
    CHECK_EQ(h.DrawItems(h.FrameNumber())[0].scale_x, 0x2000);
    // Once the gate has started to open, the counter is not read again, so a later value cannot
    // close it.
    CHECK_EQ(h.CallCount("ReadHostCounter"), 2);
}

// The gate asks for its hit volume first and does nothing further in a frame where it gets none,
// not even reading the counter.
TEST(crypt_gate_without_a_hit_volume_stays_closed_and_silent) {
    Host h;
    StartBare(h, "LEVEL18");
    LevelObject* g = h.PutObject(kObject, 8, 500, 0, 0);
    h.SetHitVolumeFailAt(1);
    h.Frame();
    h.Frame();
    CHECK_EQ(g->state, 0);
    CHECK_EQ(h.CallCount("ReadHostCounter"), 0);
    CHECK_EQ(h.CallCount("PlaySound"), 0);
    h.SetHitVolumeFailAt(0);
    h.Frame();
    // No counter value is scripted here and the host's default opens the gate, so the missing hit
    // volume alone kept it closed before.
    CHECK_EQ(g->state, 1);
}
