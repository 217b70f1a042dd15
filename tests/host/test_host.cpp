// The stand-in host on its own: services called straight through its table,
// and, where frames matter, the framework's test level driving it.
#include <stdio.h>
#include <string.h>

#include <set>

#include "host/demo_level.h"
#include "host/host.h"
#include "levels.h"
#include "testlib.h"

using standin::Call;
using standin::Host;

namespace {

template <class F>
F Service(Host& h, int slot) {
    return reinterpret_cast<F>(h.TableForTests()->slots[slot]);
}
#define SVC(h, Name) Service<Name##Fn>(h, SLOT_##Name)

const i32 U = 0x10000;  // one unit in 16.16

// A square of side 100 with a spur: points 0 (0,0,0), 1 (100,0,0), 2 (100,0,100),
// 3 (0,50,100) and 4 (200,0,0); edges 0: 0-1, 1: 1-2, 2: 2-3, 3: 3-0, 4: 1-4 (attribute 9).
standin::RouteDesc Square() {
    standin::RouteDesc r;
    r.points = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 50, 100}, {200, 0, 0}};
    const i32 ends[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 4}};
    for (const auto& e : ends) {
        standin::EdgeDesc d;
        d.from = e[0];
        d.to = e[1];
        r.edges.push_back(d);
    }
    r.edges[4].attribute = 9;
    standin::NodeDesc n;
    n.x = 100;
    n.flags = 0x40;
    n.edges = {0, 1, 4};
    r.nodes.push_back(n);
    return r;
}

// The framework's test level, started, with its start-up calls cleared.
struct Running {
    Host host;
    explicit Running(bool start = true) {
        REQUIRE(testlib::LoadLevel(host, "tests/TESTLEVEL"));
        host.SetRoute(Square());
        if (start) {
            CHECK_EQ(host.Start(), 0);
            host.ClearCalls();
        }
    }
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------
// Loading and the table.

TEST(host_load_errors_name_the_problem) {
    Host h;
    std::string error;
    CHECK(!h.Bind());
    CHECK(!h.Load(testlib::ModuleDir() + "/no-such-module.so", &error));
    CHECK(Contains(error, "no such file"));

    const std::string text = testlib::ModuleDir() + "/host-test-not-a-module.txt";
    FILE* f = fopen(text.c_str(), "wb");
    REQUIRE(f);
    fputs("just text\n", f);
    fclose(f);
    CHECK(!h.Load(text, &error));
    CHECK(Contains(error, "not a loadable 32-bit module"));
    remove(text.c_str());
    CHECK(!h.Load(testlib::ModulePath("tests/bad/NOHOOK"), &error));
    CHECK(Contains(error, "has no LevelHook export"));
    CHECK(!h.Bind());
}

TEST(host_table_is_full_and_unused_slots_trap) {
    Host h;
    HostServices* t = h.TableForTests();
    for (int k = 0; k < kHostServiceSlots; ++k) CHECK(t->slots[k] != nullptr);
    CHECK(!h.Failed());
    reinterpret_cast<void (*)()>(t->slots[44])();
    CHECK(h.Failed());
    REQUIRE(h.Errors().size() == 1u);
    CHECK(Contains(h.Errors()[0], "unused slot 44"));
    CHECK_EQ(h.CallCount("Unused44"), 1);
    CHECK_EQ(h.CallsNamed("Unused44").size(), 1u);

    // The second table's services record under "B:" names.
    HostServices* b = h.SecondTable();
    CHECK(b != t);
    reinterpret_cast<RandomFn>(b->slots[SLOT_Random])();
    CHECK_EQ(h.CallCount("B:Random"), 1);
    CHECK_EQ(h.CallCount("Random"), 0);
}

// ---------------------------------------------------------------------------
// Objects.

TEST(host_new_object_hands_out_the_lowest_free_record_zeroed) {
    Host h;
    auto new_object = reinterpret_cast<LevelObject* (*)()>(h.TableForTests()->slots[SLOT_NewObject]);
    h.PutObject(68, 5, 1, 2, 3);
    memset(h.Object(69), 0x5A, sizeof(LevelObject));  // type 0x5A5A5A5A: in use, dirty
    h.Object(70)->hit_points = 77;                    // dirty but free
    LevelObject* o = new_object();
    REQUIRE(o == h.Object(70));
    CHECK_EQ(o->hit_points, 0);
    // Never typed: still free, handed out again.
    CHECK(SVC(h, NewObject)(0) == o);
    o->type = 2;
    CHECK(SVC(h, NewObject)(0) == h.Object(71));

    h.SetObjectLimit(1);
    CHECK(SVC(h, NewObject)(0) == h.Object(71));
    h.Object(71)->type = 2;
    CHECK(SVC(h, NewObject)(0) == nullptr);
    CHECK(h.CallsNamed("NewObject").back().result == -1);
    CHECK(!h.Failed());
}

TEST(host_free_object_and_counting) {
    Host h;
    LevelObject* o = h.PutObject(100, 7, 0, 0, 0);
    h.PutObject(101, 7, 0, 0, 0);
    h.PutObject(10, 7, 0, 0, 0);  // a host record does not count
    CHECK_EQ(SVC(h, CountObjectsOfType)(7), 2);
    SVC(h, FreeObject)(o);
    CHECK_EQ(o->type, 0);
    CHECK_EQ(SVC(h, CountObjectsOfType)(7), 1);
    CHECK(!h.Failed());
    SVC(h, FreeObject)(o);             // twice
    SVC(h, FreeObject)(h.Object(10));  // a host record
    CHECK_EQ(h.Errors().size(), 2u);
    CHECK_EQ(h.Object(10)->type, 7);
    h.Script("CountObjectsOfType", {42});
    CHECK_EQ(SVC(h, CountObjectsOfType)(7), 42);
    CHECK_EQ(SVC(h, CountObjectsOfType)(7), 1);
}

TEST(host_launch_object_flies_from_the_point) {
    Host h;
    LevelObject* o = h.PutObject(100, 9, 0, 0, 0);
    // Straight up at 32.0 (1.0 a frame after the speed scale): back after 1 frame under 2.0 gravity.
    SVC(h, LaunchObject)(5 * U, 6 * U, 7 * U, 0, ANGLE_QUARTER, 32 * U, o);
    CHECK_EQ(o->pos_x, 5 * U);
    CHECK_EQ(o->pos_y, 6 * U);
    CHECK_EQ(o->pos_z, 7 * U);
    CHECK_EQ(o->vel_x, 0);
    CHECK_EQ(o->vel_y, U);
    CHECK_EQ(o->vel_z, 0);
    CHECK_EQ(o->timer, 1);
    // Level along +x: no flight time.
    SVC(h, LaunchObject)(0, 0, 0, ANGLE_QUARTER, 0, 32 * 8 * U, o);
    CHECK_EQ(o->vel_x, 8 * U);
    CHECK_EQ(o->vel_y, 0);
    CHECK_EQ(o->vel_z, 0);
    CHECK_EQ(o->timer, 0);
    // 75 degrees at 1024.0: the flight lasts 2 vel_y / gravity, rounded up.
    SVC(h, LaunchObject)(0, 0, 0, 0, 0x35555520, 1024 * U, o);
    CHECK(o->vel_y > 30 * U && o->vel_y < 31 * U);
    CHECK_EQ(o->timer, (2 * o->vel_y + 0x20000 - 1) / 0x20000);
}

// ---------------------------------------------------------------------------
// Pools, over frames of the test level (scenery at 68, a walker at 70).

TEST(host_draw_items_per_frame_caps_failures_and_contents) {
    Running r;
    r.host.PutObject(70, 2, 0, 0, 0);
    r.host.Frame();
    const i32 level_model = r.host.HandleOf("LEVELT0.LEV");
    const i32 walker = r.host.HandleOf("walker.3d0");
    REQUIRE(r.host.DrawItems(1).size() == 2u);
    const DrawItem& scenery = r.host.DrawItems(1)[0];
    CHECK_EQ(scenery.model, level_model);
    CHECK_EQ(scenery.draw_flags, (u32)DRAW_LEVEL_MODEL);
    CHECK_EQ(scenery.scale_x, 0);  // untouched fields stay 0: natural size
    CHECK_EQ(scenery.sort_key, 0u);
    CHECK_EQ(r.host.DrawItems(1)[1].model, walker);

    // The n-th request of every frame fails, the others succeed.
    r.host.SetDrawItemFailAt(1);
    for (int k = 0; k < 2; ++k) {
        r.host.Frame();
        const std::vector<DrawItem>& items = r.host.DrawItems(r.host.FrameNumber());
        REQUIRE(items.size() == 1u);
        CHECK_EQ(items[0].model, walker);
    }
    r.host.SetDrawItemFailAt(0);
    r.host.SetDrawItemCap(1);
    r.host.Frame();
    REQUIRE(r.host.DrawItems(4).size() == 1u);
    CHECK_EQ(r.host.DrawItems(4)[0].model, level_model);

    r.host.SetDrawItemCap(-1);
    r.host.SetSentinelFill(true);
    r.host.Frame();
    REQUIRE(r.host.DrawItems(5).size() == 2u);
    CHECK_EQ(r.host.DrawItems(5)[0].sort_key, 0xA5A5A5A5u);  // not written by the scenery
    CHECK_EQ(r.host.DrawItems(5)[0].model, level_model);
    CHECK_EQ(r.host.DrawItems(2).size(), 1u);  // earlier frames keep what they had
    CHECK(!r.host.Failed());
}

TEST(host_hit_volumes_and_lights) {
    Running r;
    CHECK_EQ(r.host.Lights().size(), 2u);  // the test level's form-A table
    r.host.PutObject(70, 2, 0, 0, 0);
    r.host.Frame();
    REQUIRE(r.host.HitVolumes(1).size() == 1u);
    CHECK(r.host.HitVolumes(1)[0].owner == r.host.Object(70));
    r.host.SetHitVolumeFailAt(1);
    r.host.Frame();
    CHECK_EQ(r.host.HitVolumes(2).size(), 0u);
    CHECK(r.host.Object(70)->flags & FLAG_DESTROY);  // the walker's answer to no volume

    Host h;
    h.SetLightCap(1);
    LightRecord* l = SVC(h, NewLight)();
    REQUIRE(l);
    CHECK(SVC(h, NewLight)() == nullptr);
    SVC(h, SetLight)(l, 4, 1, 2, 3, 0xFF8000, 7);
    REQUIRE(h.Lights().size() == 1u);
    CHECK_EQ(h.Lights()[0].kind, 4);
    CHECK_EQ(h.Lights()[0].red, 0x10000);
    CHECK_EQ(h.Lights()[0].green, 0x8080);
    CHECK_EQ(h.Lights()[0].blue, 0);
    CHECK_EQ(h.Lights()[0].extra, 7);
    CHECK_EQ(h.CallsNamed("SetLight")[0].text, "l0, 4, 1, 2, 3, 0xFF8000, 7");
}

// ---------------------------------------------------------------------------
// Assets and sound.

TEST(host_asset_handles_directories_and_failures) {
    Host h;
    SVC(h, SetAssetDirectory)("OCEANIC");
    const i32 a = SVC(h, LoadModel)("a.3d0", 0, 0, 0);
    const i32 b = SVC(h, LoadModel)("a.3d0", 0, 0, 0);  // repeated: a new handle
    const i32 s = SVC(h, LoadSprite)("s.bmp", 0, 1);
    const i32 t = SVC(h, LoadTexture)("t.bmp");
    const i32 m = SVC(h, FindMaterial)("T.BMP", a);
    SVC(h, SetAssetDirectory)("SPACE");
    const i32 snd = SVC(h, LoadSound)("AUDIO\\X.WAV", 0);
    CHECK_EQ(a, 1);
    CHECK_EQ(b, 2);
    CHECK_EQ(s, 3);
    CHECK_EQ(t, 4);
    CHECK_EQ(m, 5);
    CHECK_EQ(snd, 6);
    CHECK_EQ(h.HandleOf("a.3d0"), 2);
    CHECK_EQ(h.AssetDirectoryOf(a), "OCEANIC");
    CHECK_EQ(h.AssetDirectoryOf(snd), "SPACE");

    h.SetLoadFails("gone.3d0");
    CHECK_EQ(SVC(h, LoadModel)("gone.3d0", 0, 0, 0), -1);
    CHECK_EQ(SVC(h, LoadModel)("next.3d0", 0, 0, 0), 7);  // a failure uses no handle
    SVC(h, LoadModel)("Bonus1.3d0", 0, 105, 0);
    CHECK_EQ(h.FixedModels().at(105), "Bonus1.3d0");
    CHECK_EQ(h.Assets().size(), 8u);

    // Extents: per model name, a large level model, 10 otherwise.
    const i32 level = SVC(h, LoadModel)("LEVEL00.LEV", 1, 0, 0);
    h.SetModelExtents("next.3d0", 3, 4, 5);
    LevelObject* o = h.PutObject(100, 2, 0, 0, 0);
    const i32 cases[][4] = {{7, 3, 4, 5}, {a, 10, 10, 10}, {level, 1000, 1000, 1000}, {0, 10, 10, 10}};
    for (const auto& c : cases) {
        SVC(h, FitBoxToModel)(o, c[0]);
        CHECK_EQ(o->extent_x, c[1]);
        CHECK_EQ(o->extent_y, c[2]);
        CHECK_EQ(o->extent_z, c[3]);
    }
    CHECK_EQ(h.Trace().substr(0, 55), "f0 r- SetAssetDirectory(\"OCEANIC\")\nf0 r- LoadModel(\"a.3");
    CHECK(!h.Failed());
}

TEST(host_voices_and_stopping) {
    Host h;
    const i32 once = SVC(h, PlaySound)(1, 0, -1, -1, -1);
    const i32 loop = SVC(h, PlaySound)(1, 1, 0, 0, 0);
    CHECK_EQ(once, 1);
    CHECK_EQ(loop, 2);
    CHECK(h.LiveVoices() == std::vector<i32>{2});
    SVC(h, StopSound)(loop);
    SVC(h, StopSound)(once);  // a one-shot sound has ended: harmless
    CHECK(h.LiveVoices().empty());
    CHECK(!h.Failed());
    SVC(h, StopSound)(loop);  // already stopped
    SVC(h, StopSound)(99);    // never played
    CHECK_EQ(h.Errors().size(), 2u);
}

// ---------------------------------------------------------------------------
// Players.

TEST(host_players_records_conditions_and_distances) {
    Host h;
    PlayerRecord* p0 = SVC(h, GetPlayer)(0);
    PlayerRecord* p3 = SVC(h, GetPlayer)(3);
    REQUIRE(p0 && p3);
    CHECK_EQ((const char*)p3 - (const char*)p0, 1170);
    h.SetPlayerPresent(2, false);
    CHECK(SVC(h, GetPlayer)(2) == nullptr);

    CHECK_EQ(SVC(h, SetPlayerCondition)(1, 4), 0);
    CHECK_EQ(h.Player(1)->condition, 4);
    h.Script("SetPlayerCondition", {3});
    CHECK_EQ(SVC(h, SetPlayerCondition)(1, 5), 3);
    h.SetHudPlayer(2);
    CHECK_EQ(SVC(h, GetHudPlayer)(), 2 << 16);
    SVC(h, AddScore)(3, 500);
    SVC(h, AddScore)(3, 10);
    SVC(h, CountKill)(3, 1);
    CHECK_EQ(h.Score(3), 510);
    CHECK_EQ(h.Kills(3), 1);

    // Players 0, 1, 3 at (30, 40), (0, -10), (-6, 8) units; player 2 absent but nearest.
    h.MovePlayer(0, 30 * U, 0, 40 * U);
    h.MovePlayer(1, 0, 0, -10 * U);
    h.MovePlayer(2, U, 0, 0);
    h.MovePlayer(3, -6 * U, 0, 8 * U);
    CHECK_EQ(SVC(h, DistanceToPlayer)(0, 0, 0), 50 * U);
    CHECK_EQ(SVC(h, DistanceToPlayer)(0, 0, 2), 0x7FFFFFFF);
    CHECK_EQ(SVC(h, BearingToPlayer)(0, 0, 0), ANGLE_HALF);  // players 1 and 3 are both 10 away: 1
    u32 bearing = 1;
    i32 distance = 1;
    SVC(h, GetPlayerBearing)(0, 0, 2, &bearing, &distance);
    CHECK_EQ(distance, 0x7FFFFFFF);
    SVC(h, GetPlayerBearing)(0, 0, 1, &bearing, &distance);
    CHECK_EQ(bearing, ANGLE_HALF);
    CHECK_EQ(distance, 10 * U);
    CHECK(!h.Failed());
}

// ---------------------------------------------------------------------------
// Arithmetic and random numbers.

TEST(host_angles_and_arithmetic) {
    Host h;
    struct {
        u32 angle;
        i32 sin, cos;
    } quarter_turns[] = {{0, 0, U}, {ANGLE_QUARTER, U, 0}, {ANGLE_HALF, 0, -U}, {3 * ANGLE_QUARTER, -U, 0}};
    for (const auto& q : quarter_turns) {
        i32 s = 7, c = 7, both = 7;
        SVC(h, SinCos)(q.angle, &s, &c);
        CHECK_EQ(s, q.sin);
        CHECK_EQ(c, q.cos);
        SVC(h, SinCos)(q.angle, &both, &both);
        CHECK_EQ(both, q.cos);  // the cosine is written last
    }
    i32 s, c;
    SVC(h, SinCos)(30 * ANGLE_DEGREE, &s, &c);
    CHECK(s >= 0x7FFF && s <= 0x8001);  // sin 30 = 0.5

    struct {
        i32 x, z;
        u32 heading;
    } headings[] = {{0, 5, 0},
                    {5, 0, ANGLE_QUARTER},
                    {0, -5, ANGLE_HALF},
                    {-5, 0, 3 * ANGLE_QUARTER},
                    {5, 5, ANGLE_QUARTER / 2},
                    {0, 0, 0}};
    for (const auto& t : headings) {
        u32 heading = 1;
        SVC(h, HeadingTo)(U, U, U + t.x * U, U + t.z * U, &heading);
        CHECK_EQ(heading, t.heading);
    }
    i32 x = 0, z = 0;
    SVC(h, RotateXZ)(0, 10 * U, ANGLE_QUARTER, &x, &z);  // a point on +z turns to +x
    CHECK_EQ(x, 10 * U);
    CHECK_EQ(z, 0);

    const i32 step = 8 * (i32)ANGLE_DEGREE;  // rate 2
    struct {
        u32 angle, target;
        i32 rate;
        u32 result;
    } turns[] = {
        {0, ANGLE_QUARTER, 2, (u32)step},       // the shorter way up
        {0, 3 * ANGLE_QUARTER, 2, (u32)-step},  // and down through 0
        {0, (u32)step, 2, (u32)step},           // within a step: the target exactly
        {100, 90, 2, 90},
        {0, ANGLE_HALF, 1, 4 * ANGLE_DEGREE},     // half a turn goes up
        {0, ANGLE_QUARTER, 0, 4 * ANGLE_DEGREE},  // rate below 1 counts as 1
        {10 * U, 20 * U, 2, 20 * U},              // a 16.16 height within a step
    };
    for (const auto& t : turns) CHECK_EQ(SVC(h, TurnAngle)(t.angle, t.target, t.rate), t.result);

    CHECK_EQ(SVC(h, SquareRoot)(99), 9);
    CHECK_EQ(SVC(h, SquareRoot)(0x7FFFFFFF), 46340);
    CHECK_EQ(SVC(h, SquareRoot)(-4), 0);
    CHECK_EQ(SVC(h, Absolute)(-5), 5);
    CHECK_EQ(SVC(h, Absolute)((i32)0x80000000), (i32)0x80000000);
}

TEST(host_random_queue_then_seeded_bytes) {
    Host a, b;
    a.SetSeed(5);
    b.SetSeed(5);
    a.QueueRandom({300, -1});
    CHECK_EQ(SVC(a, Random)(), 300);
    CHECK_EQ(SVC(a, Random)(), -1);
    std::set<i32> seen;
    for (int k = 0; k < 1000; ++k) {
        i32 v = SVC(a, Random)();
        CHECK(v >= 0 && v <= 255);
        CHECK_EQ(v, SVC(b, Random)());
        seen.insert(v);
    }
    CHECK(seen.size() > 200);
    a.QueueRandomBits({3});
    CHECK_EQ(SVC(a, RandomBits)(), 3);
    CHECK(SVC(a, RandomBits)() <= 255);
}

// ---------------------------------------------------------------------------
// The route network.

TEST(host_route_records_and_steps) {
    Host h;
    h.SetRoute(Square());
    CHECK_EQ(SVC(h, CountRoutePoints)(), 5);
    CHECK_EQ(SVC(h, CountRouteNodes)(), 1);
    RouteEdge* e1 = SVC(h, GetRouteEdge)(1);
    CHECK_EQ(e1->heading, 0u);  // 1 (100,0,0) to 2 (100,0,100): along +z
    CHECK_EQ(e1->length, 100);
    CHECK_EQ(e1->point_from, 1);
    CHECK_EQ(e1->point_to, 2);
    CHECK_EQ(SVC(h, GetRouteEdge)(2)->length, 112);  // sqrt(100^2 + 50^2), rounded
    RoutePoint* p1 = SVC(h, GetRoutePoint)(1);
    CHECK(p1 == SVC(h, GetRoutePoint)(1));  // the same record each time
    CHECK_EQ(p1->pos_x, 100);
    REQUIRE(p1->neighbour_count == 3);
    CHECK_EQ(p1->neighbours[0].point, 0);
    CHECK_EQ(p1->neighbours[1].point, 2);
    CHECK_EQ(p1->neighbours[2].point, 4);
    RouteNode* n = SVC(h, GetRouteNode)(0);
    CHECK_EQ(n->node_flags, 0x40);
    CHECK_EQ(n->edge_count, 3);
    CHECK_EQ(n->edges[2], 4);
    CHECK(!h.Failed());

    // From point 1 the steps come in edge order: back to 0, on to 2, out to 4.
    struct {
        i32 choice;
        i16 to;
    } picks[] = {{0, 0}, {1, 2}, {2, 4}, {3, 0}, {-1, 4}};
    for (const auto& p : picks)
        CHECK_EQ(SVC(h, PickRouteStep)(1, p.choice, 0x7FFFFFFF, 63, 1, 0)->point_to, p.to);
    RouteStep* back = SVC(h, PickRouteStep)(1, 0, 0x7FFFFFFF, 0, 0, 0);
    CHECK_EQ(back->heading, 3 * ANGLE_QUARTER);  // edge 0 walked backwards: toward -x
    CHECK_EQ(back->edge_id, 0);
    CHECK_EQ(back->length, 100);
    CHECK_EQ(SVC(h, PickRouteStepToward)(1, 190 * U, 10 * U, 1, 0)->point_to, 4);
    CHECK_EQ(SVC(h, PickRouteStepToward)(1, 100 * U, 90 * U, 1, 0)->point_to, 2);

    // Unknown ids: an error and a valid answer.
    RouteStep* s = SVC(h, PickRouteStep)(77, 0, 0, 0, 0, 0);
    CHECK(s && s->length > 0);
    RoutePoint* none = SVC(h, GetRoutePoint)(77);
    CHECK(none && none->pos_x == 0 && none->neighbour_count == 0);
    CHECK_EQ(h.Errors().size(), 2u);

    // A point on top of another still gets a length of 1; an empty network a dummy step.
    standin::RouteDesc same;
    same.points = {{5, 5, 5}, {5, 5, 5}};
    same.edges.resize(1);
    same.edges[0].to = 1;
    h.SetRoute(same);
    CHECK_EQ(SVC(h, GetRouteEdge)(0)->length, 1);
    h.SetRoute(standin::RouteDesc());
    i32 out = 1;
    RouteStep* dummy = SVC(h, NextRouteStep)(3, 0, 0, &out);
    CHECK(dummy && dummy->length == 1);
}

TEST(host_next_route_step_modes_and_turn_word) {
    Host h;
    h.SetRoute(Square());
    // At point 1 the ways lead -x (to 0), +z (to 2) and +x (to 4).
    struct {
        u32 yaw;
        i32 mode;
        i16 to;
        i32 out;
    } cases[] = {
        {ANGLE_QUARTER, 0, 4, 0},                      // straight on
        {ANGLE_QUARTER + 30 * ANGLE_DEGREE, 0, 4, 0},  // a small bend
        {ANGLE_QUARTER, 1, 2, -(i32)ANGLE_QUARTER},    // yaw - 90 degrees
        {0, 2, 4, (i32)ANGLE_QUARTER},                 // yaw + 90 degrees
        {0, 3, 2, 0},                                  // 3 as 0
        {ANGLE_HALF, 0, 0, (i32)ANGLE_QUARTER},        // -x and +x tie: the first in edge order
    };
    for (const auto& c : cases) {
        i32 out = 12345;
        RouteStep* s = SVC(h, NextRouteStep)(1, c.yaw, c.mode, &out);
        CHECK_EQ(s->point_to, c.to);
        CHECK_EQ(out, c.out);
    }
    // Toward player 0 at point 2; the dead end at point 4 turns back with 0x80000000.
    h.MovePlayer(0, 100 * U, 0, 100 * U);
    i32 out = 0;
    CHECK_EQ(SVC(h, NextRouteStep)(1, ANGLE_QUARTER, 5, &out)->point_to, 2);
    RouteStep* end = SVC(h, NextRouteStep)(4, ANGLE_QUARTER, 0, &out);
    CHECK_EQ(end->point_to, 1);
    CHECK_EQ(out, (i32)0x80000000);
    // Mode 4: one of the three, from the host's generator.
    std::set<i16> seen;
    for (int k = 0; k < 60; ++k) seen.insert(SVC(h, NextRouteStep)(1, 0, 4, &out)->point_to);
    CHECK_EQ(seen.size(), 3u);
    CHECK(!h.Failed());
}

TEST(host_edge_points_interpolate_and_extrapolate) {
    Host h;
    h.SetRoute(Square());
    struct {
        i32 from, to, edge, len, pos;
        i32 x, y, z, slope, attribute;
    } cases[] = {
        {0, 1, 0, 256 * U, 128 * U, 50 * U, 0, 0, 0, 0},   // the middle
        {0, 1, 0, 100 * U, 150 * U, 150 * U, 0, 0, 0, 0},  // beyond the end
        {0, 1, 0, 100 * U, -10 * U, -10 * U, 0, 0, 0, 0},  // before the start
        {0, 1, 0, 3 * U, U, 33 * U + 0x5555, 0, 0, 0, 0},  // a third, truncated in 64 bits
        {2, 2, 0, 0, 0, 100 * U, 0, 100 * U, 0, 0},        // a point by itself
        {0, 1, 0, 0, 5 * U, 0, 0, 0, 0, 0},                // no length: the start
        {0, 0, 1, 0, 0, 100 * U, 0, 0, 0, 0},              // (0, 0, e, 0, 0): the start of edge e
        {1, 4, 4, 100 * U, 0, 100 * U, 0, 0, 0, 9},        // the edge's attribute
    };
    for (const auto& c : cases) {
        EdgePointBlock b = {1, 1, 1, 1, 1};
        SVC(h, GetEdgePoint)(c.from, c.to, c.edge, c.len, c.pos, &b);
        CHECK_EQ(b.x, c.x);
        CHECK_EQ(b.y, c.y);
        CHECK_EQ(b.z, c.z);
        CHECK_EQ(b.slope, c.slope);
        CHECK_EQ(b.attribute, c.attribute);
    }
    // Climbing from 2 (y 0) to 3 (y 50) is a positive pitch, coming down negative.
    EdgePointBlock up = {}, down = {};
    SVC(h, GetEdgePoint)(2, 3, 2, 112 * U, 56 * U, &up);
    SVC(h, GetEdgePoint)(3, 2, 2, 112 * U, 56 * U, &down);
    CHECK_EQ(up.y, 25 * U);
    CHECK(up.slope > (i32)(26 * ANGLE_DEGREE) && up.slope < (i32)(27 * ANGLE_DEGREE));  // atan(1/2)
    CHECK_EQ(down.slope, -up.slope);
    // Point ids are 16-bit words: the upper half is ignored.
    EdgePointBlock wide = {};
    SVC(h, GetEdgePoint)(0x10001, 0x10001, 0, 0, 0, &wide);
    CHECK_EQ(wide.x, 100 * U);
    CHECK(!h.Failed());
}

TEST(host_triggers_fire_from_their_frame_on) {
    Running r;
    r.host.SetTriggerFiresAt(3, 2);
    r.host.SetTriggerPosition(3, U, 2 * U, 3 * U);
    TriggerBlock b = {7, {0, 0, 0}};
    r.host.Frame();
    SVC(r.host, PollTrigger)(3, &b);
    CHECK_EQ(b.fired, 0);
    r.host.Frame();
    SVC(r.host, PollTrigger)(3, &b);
    CHECK_EQ(b.fired, 1);
    SVC(r.host, PollTrigger)(4, &b);
    CHECK_EQ(b.fired, 0);
    TriggerPositionBlock p = {0, 0, 0};
    SVC(r.host, GetTriggerPosition)(3, &p);
    CHECK_EQ(p.y, 2 * U);
    SVC(r.host, GetTriggerPosition)(2, &p);  // no position of its own: its route point's
    CHECK_EQ(p.x, 100 * U);
    CHECK_EQ(p.z, 100 * U);
}

// ---------------------------------------------------------------------------
// Collision.

TEST(host_player_and_shot_boxes) {
    Host h;
    h.MovePlayer(0, 50 * U, 0, 0);
    h.MovePlayer(1, 10 * U, 0, 0);
    h.MovePlayer(2, 10 * U, 0, 0);
    h.MovePlayer(3, 10 * U + 1, 0, 0);
    h.SetPlayerPresent(1, false);
    // Box centre 0, half extents 10 units: x = 10.0 is inside, just beyond is not.
    CHECK_EQ(SVC(h, FindPlayerInBox)(0, 0, 0, 10, 10, 10, 0x12345678), 2);
    h.SetPlayerPresent(2, false);
    CHECK_EQ(SVC(h, FindPlayerInBox)(0, 0, 0, 10, 10, 10, 0), -1);
    CHECK_EQ(SVC(h, FindPlayerInBox)(0, 0, 0, 50, 1, 1, 0), 0);
    h.Script("FindPlayerInBox", {3});
    CHECK_EQ(SVC(h, FindPlayerInBox)(0, 0, 0, 0, 0, 0, 0), 3);

    LevelObject* far = h.AddShot(1, 10, 500 * U, 0, 0);
    LevelObject* near = h.AddShot(2, 25, 5 * U, 0, 0);
    REQUIRE(far && near);
    CHECK(SVC(h, FindHitterInBox)(0, 0, 0, 10, 10, 10) == near);
    CHECK_EQ(near->hit_points, 25);
    CHECK_EQ(near->status, 2u);
    near->flags |= FLAG_DESTROY;  // spent: hits nothing more
    CHECK(SVC(h, FindHitterInBox)(0, 0, 0, 10, 10, 10) == nullptr);
    h.Script("FindHitterInBox", {h.IndexOf(far), -1});
    CHECK(SVC(h, FindHitterInBox)(0, 0, 0, 1, 1, 1) == far);
    CHECK(SVC(h, FindHitterInBox)(0, 0, 0, 500, 1, 1) == nullptr);
}

TEST(host_object_boxes_use_hit_volumes_then_targetable_objects) {
    Running r;
    Host& h = r.host;
    // A walker at 70 registers a 10-unit volume at (0, 0, 0) in the frame.
    h.PutObject(70, 2, 0, 0, 0);
    LevelObject* target = h.PutObject(120, 9, 40, 0, 0);  // no volume, targetable
    target->targetable = 1;
    target->extent_x = target->extent_y = target->extent_z = 5;
    LevelObject* plain = h.PutObject(121, 9, 80, 0, 0);  // no volume, not targetable
    plain->extent_x = plain->extent_y = plain->extent_z = 5;
    h.Frame();
    REQUIRE(h.HitVolumes(1).size() == 1u);
    const i32 vx = h.HitVolumes(1)[0].pos_x;  // the walker has set off along +x
    CHECK_EQ(h.HitVolumes(1)[0].extent_x, 10);
    LevelObject* self = h.Object(100);
    CHECK(SVC(h, FindObjectInBox)(vx + 13 * U, 0, 0, 3, 3, 3, self) == h.Object(70));  // 10 + 3 reach 13
    CHECK(SVC(h, FindObjectInBox)(vx + 13 * U + 1, 0, 0, 3, 3, 3, self) == nullptr);
    CHECK(SVC(h, FindObjectInBox)(vx, 0, 0, 3, 3, 3, h.Object(70)) == nullptr);  // never self
    CHECK(SVC(h, FindObjectTouching)(44 * U, 0, 0, 1, 1, 1, self) == target);
    CHECK(SVC(h, FindObjectInBox)(80 * U, 0, 0, 1, 1, 1, self) == nullptr);
    // Still found from the last frame's volume once the next frame has begun;
    // gone once the owner is freed.
    h.SetHitVolumeCap(0);
    h.Frame();
    CHECK(SVC(h, FindObjectInBox)(vx, 0, 0, 1, 1, 1, self) == h.Object(70));
    SVC(h, FreeObject)(h.Object(70));
    CHECK(SVC(h, FindObjectInBox)(vx, 0, 0, 1, 1, 1, self) == nullptr);
    h.Script("FindObjectInBox", {121});
    CHECK(SVC(h, FindObjectInBox)(0, 0, 0, 1, 1, 1, self) == plain);
}

TEST(host_removes_flagged_shots_after_the_walk) {
    Running r;
    LevelObject* kept = r.host.AddShot(0, 5, 900 * U, 0, 0);
    LevelObject* spent = r.host.AddShot(1, 5, 900 * U, 0, 0);
    spent->flags |= FLAG_DESTROY;
    r.host.Frame();
    CHECK_EQ(kept->type != 0, true);
    CHECK_EQ(spent->type, 0);
}

// ---------------------------------------------------------------------------
// The record of calls.

TEST(host_calls_name_the_dispatched_record) {
    Running r(false);
    Host& h = r.host;
    h.Start();
    for (const Call& c : h.Calls()) CHECK_EQ(c.record, -1);  // LevelStart
    h.ClearCalls();
    h.PutObject(70, 2, 0, 0, 0);
    h.PutObject(90, 2, 100, 0, 0);
    h.PutObject(95, 3, 0, 0, 100);
    h.Frame();
    const std::vector<Call>& calls = h.Calls();
    REQUIRE(calls.size() > 5);
    std::set<i32> records;
    i32 last = -1;
    for (const Call& c : calls) {
        if (c.name == "EndObjectUpdate" || c.name == "PollLevelExit") {
            CHECK_EQ(c.record, -1);
            continue;
        }
        CHECK(c.record >= last);  // the walk goes up the records
        last = c.record;
        records.insert(c.record);
        if (c.name == "FitBoxToModel") CHECK_EQ(c.text.substr(0, 4), "r" + std::to_string(c.record) + ",");
    }
    CHECK(records == (std::set<i32>{68, 70, 90, 95}));
    CHECK_EQ(calls.back().name, "PollLevelExit");
    // The trace line of the scenery's draw item.
    CHECK(Contains(h.Trace(), "f1 r68 NewDrawItem(0) = d0\n"));
    CHECK(Contains(h.Trace(), "f1 r- EndObjectUpdate() = 0\n"));

    h.SetRecording(false);
    h.ClearCalls();
    h.Frame();
    CHECK(h.Calls().empty());
    CHECK_EQ(h.CallCount("EndObjectUpdate"), 1);
}

TEST(host_scripted_frame_status) {
    Running r;
    r.host.Script("EndObjectUpdate", {3, 0});
    r.host.Script("PollLevelExit", {2});
    CHECK_EQ(r.host.Frame(), 12);
    CHECK_EQ(r.host.Frame(), 11);
    CHECK_EQ(r.host.Frame(), 0);
    r.host.SetDefault("PollLevelExit", 1);
    CHECK_EQ(r.host.Frame(), 10);
    r.host.Script("NoSuchService", {1});
    CHECK(r.host.Failed());
}

// ---------------------------------------------------------------------------
// The demo level.

TEST(host_demo_level_sets_up_every_type_and_moves_the_players) {
    const std::vector<standin::PlacementDesc> placements = standin::DemoPlacements();
    const standin::RouteDesc route = standin::DemoRoute();
    REQUIRE(placements.size() == 39u);
    for (size_t i = 0; i < placements.size(); ++i) {
        CHECK_EQ(placements[i].type, (u16)i);
        const u16 kind = placements[i].link & LINK_KIND_MASK, id = placements[i].link & LINK_ID_MASK;
        CHECK(kind == LINK_KIND_EDGE ? id < route.edges.size() : id < route.points.size());
    }
    // Route points 0 to 63 and nodes 0 to 47 exist, every node and field point
    // has edges (levels strike or walk fixed ids there: point 30 among them).
    REQUIRE(route.points.size() == 64u);
    REQUIRE(route.nodes.size() == 48u);
    std::vector<int> edges_at(route.points.size(), 0);
    for (const standin::EdgeDesc& e : route.edges) {
        REQUIRE(e.from >= 0 && (size_t)e.from < route.points.size());
        REQUIRE(e.to >= 0 && (size_t)e.to < route.points.size());
        ++edges_at[(size_t)e.from];
        ++edges_at[(size_t)e.to];
    }
    for (size_t p = 12; p < route.points.size(); ++p) CHECK(edges_at[p] >= 2);
    for (const standin::NodeDesc& n : route.nodes) CHECK(!n.edges.empty());
    Running r(false);
    standin::DemoLevel demo(3);
    demo.SetUp(r.host);
    CHECK_EQ(r.host.Start(), 0);
    CHECK_EQ(SVC(r.host, CountRoutePoints)(), 64);
    CHECK_EQ(SVC(r.host, CountRouteNodes)(), 48);
    r.host.ClearCalls();
    EdgePointBlock b = {};
    SVC(r.host, GetEdgePoint)(30, 30, 0, 0, 0, &b);
    CHECK_EQ(b.x, (3000 + 5 * 400) << 16);
    CHECK_EQ(b.z, 400 << 16);
    CHECK(!r.host.Failed());
    CHECK_EQ(r.host.LiveCount(2) + r.host.LiveCount(40), 2);
    const i32 x0 = r.host.Player(0)->pos_x, z0 = r.host.Player(0)->pos_z;
    for (int f = 0; f < 2 * standin::DemoLevel::kShotEvery; ++f) {
        demo.BeforeFrame(r.host);
        r.host.Frame();
    }
    CHECK(r.host.Player(0)->pos_x != x0 || r.host.Player(0)->pos_z != z0);
    CHECK_EQ(demo.ShotsFired(), 2);
    CHECK(!r.host.Failed());
}
