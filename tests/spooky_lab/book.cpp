// The flying book and its shelf (level 15).
#include "fixture.h"

using namespace lab;

namespace {

enum { RESTING = 0, WADDLING = 1, TURNING = 2, TAKING_OFF = 3, FLYING = 4, CAPTURED = 7 };
const std::string kDir = "AUDIO\\Spooky\\L14L15\\";

// A book placed at route point 0 with no edge yet, resting for 30 frames
// after its first frame.
LevelObject* RestingBook(Level& l) {
    LevelObject* o = l.host.PutObject(kObj, L15_BOOK, 0, 0, 0);
    o->point_from = 0;
    o->point_to = 0;
    l.host.QueueRandom({0});
    l.Step();
    return o;
}

std::string Play(const Level& l, const std::string& name, int nth, const LevelObject* o) {
    return PlayAt(AssetHandle(l, "LoadSound", kDir + name, nth), o);
}

}  // namespace

TEST(shelf_releases_a_book_that_flies_to_a_route_point_and_lands) {
    Level level("LEVEL15");
    level.Start();
    LevelObject* shelf = level.host.PutObject(kObj, L15_SHELF, 500, 0, 0);
    shelf->edge_id = 1;
    u32 f = level.Step();
    CHECK(level.CallsOf(f, kObj, {"NewDrawItem", "AddHitVolume"}).empty());
    LevelObject* o = level.Obj(69);
    CHECK_EQ(o->type, L15_BOOK);
    CHECK_EQ(o->pos_x, 500 * kUnit);
    CHECK_EQ(o->pos_y, 480 * kUnit);
    CHECK_EQ(o->state, TAKING_OFF);
    CHECK_EQ(o->edge_id, 1);
    CHECK_EQ(o->status, STATUS_FRESH);
    CHECK_EQ(shelf->state, 0);
    shelf->type = 0;  // one book is enough

    // Take-off: point (2 << 2) mod 3 = 2 at 2000 units, speed 15: a flight of
    // 1500 / 15 + 1 frames.
    level.ShowPlayer(0, 1200, 0, 0);
    level.ShowPlayer(1, 1300, 0, 0);
    level.host.QueueRandom({0, 2, 5, 4});
    f = level.Step();
    CHECK_EQ(level.Joined(f, 69,
                          {"CountRoutePoints", "GetEdgePoint", "HeadingTo", "SquareRoot", "FindHitterInBox"}),
             "CountRoutePoints() GetEdgePoint(2,2,0,0,0,-1) HeadingTo(32768000,0,131072000,0,-1) "
             "SquareRoot(2250000)");
    CHECK_EQ(o->state, FLYING);
    CHECK_EQ(o->timer, 101);
    CHECK_EQ(o->vel_x, 1500 * kUnit / 101);
    CHECK_EQ(o->vel_y, 500 * kUnit / 10);
    CHECK_EQ(o->target_yaw, ANGLE_HALF);
    CHECK_EQ(o->point_to, 2);
    CHECK_EQ(Field32(o, 128), (i32)ANGLE_HALF);  // roll target: 4 << 29, upside down

    // In the air: no shots or bumps; the flapping sound for both players near
    // it, one handle each; the landing sound 10 frames before it lands.
    Seq sounds;
    bool upside_down = false;  // drawn with minus a half turn of roll: a half turn
    for (i32 k = 0; k < 100; ++k) {
        f = level.Step();
        CHECK(level.CallsOf(f, 69, {"FindHitterInBox", "FindObjectInBox"}).empty());
        for (const std::string& s : level.CallsOf(f, 69, {"PlaySound"})) sounds.push_back(Dec(f) + " " + s);
        if (k == 1) CHECK_EQ(o->pos_y, 500 * kUnit);  // climbed 20 a frame to 500
        if (o->roll == (i32)ANGLE_HALF) upside_down = level.Items(f).at(0).roll == (i32)ANGLE_HALF;
    }
    CHECK(upside_down);
    REQUIRE(sounds.size() == 3u);
    CHECK_EQ(sounds[0].substr(0, 3), "52 ");
    CHECK(sounds[0].find("PlaySound(" + Dec(AssetHandle(level, "LoadSound", kDir + "BkFly.wav", 0)) + ",") !=
          std::string::npos);
    CHECK(sounds[1].find("PlaySound(" + Dec(AssetHandle(level, "LoadSound", kDir + "BkFly.wav", 1)) + ",") !=
          std::string::npos);
    CHECK_EQ(sounds[2].substr(0, 3), "93 ");
    CHECK(sounds[2].find("PlaySound(" + Dec(level.Handle(kDir + "BkLand.wav")) + ",") != std::string::npos);
    CHECK_EQ(o->state, FLYING);
    CHECK_EQ(o->pos_y, 0);
    f = level.Step();  // lands
    CHECK_EQ(o->state, RESTING);
    CHECK_EQ(o->point_from, 2);
    CHECK_EQ(o->edge_id, 0);
    CHECK_EQ(o->pos_x, 500 * kUnit + 100 * (1500 * kUnit / 101));
    CHECK_EQ(level.Joined(f, 69, {"FindHitterInBox"}), "FindHitterInBox(130098600,0,0,10,10,10)");
    level.Step();  // resting on its point
    CHECK_EQ(o->pos_x, 2000 * kUnit);
    CHECK(level.Clean());
}

TEST(book_rests_turns_and_waddles_along_an_edge) {
    Level level("LEVEL15");
    level.Start();
    LevelObject* o = RestingBook(level);
    CHECK_EQ(o->timer, 29);
    u32 f = 0;
    for (i32 k = 0; k < 30; ++k) f = level.Step();
    CHECK_EQ(o->state, TURNING);
    CHECK_EQ(level.Joined(f, kObj, {"PickRouteStep"}), "PickRouteStep(0,0,2147483647,0,0,0)");
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER);
    CHECK_EQ(o->edge_len, 1000 * kUnit);
    i32 frames = 0;
    while (o->state == TURNING && frames++ < 100) level.Step();
    REQUIRE(o->state == WADDLING);
    CHECK_EQ(o->roll, 0);
    // 3.5 to 5 units a frame, swaying about its heading, until the edge ends.
    i32 last = o->edge_pos;
    frames = 0;
    while (o->state == WADDLING && frames++ < 400) {
        level.host.QueueRandom({6});
        level.Step();
        if (o->state != WADDLING) break;
        const i32 step = o->edge_pos - last;
        CHECK(step >= 0x38000 && step <= 0x50000);
        CHECK(o->pos_y >= 0);
        last = o->edge_pos;
    }
    CHECK_EQ(o->state, RESTING);
    CHECK_EQ(o->edge_pos, 0);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->timer, 6 + 15);
    CHECK(level.Clean());
}

TEST(book_takes_off_when_bumped) {
    Level level("LEVEL15");
    level.Start();
    LevelObject* o = RestingBook(level);
    level.host.PutObject(kObj + 1, 9, 3000, 0, 0);
    level.host.Script("FindObjectInBox", {kObj + 1});
    u32 f = level.Step();
    CHECK_EQ(o->state, TAKING_OFF);
    CHECK_EQ(level.Joined(f, kObj, {"PlaySound", "HitPlayer"}), Play(level, "BkTakOff.wav", 0, o));
    level.Step();
    CHECK_EQ(o->state, FLYING);
    // A player in the box: bumped, and the other take-off sound.
    LevelObject* other = RestingBook(level);
    CHECK_EQ(other->state, RESTING);
    level.ShowPlayer(2, 0, 0, 0);
    f = level.Step();
    CHECK_EQ(level.Joined(f, kObj, {"PlaySound", "HitPlayer", "KnockPlayer"}),
             Play(level, "BkTakOff.wav", 1, other) + " HitPlayer(2,-131072) KnockPlayer(2,2,-8192)");
}

TEST(book_dies_by_mark_or_shot_before_any_bump) {
    {
        // A kill mark for players 1 and 3: kills counted before scores, and
        // the burst in the same frame: 2 large and 8 small cover pieces.
        Level level("LEVEL15");
        level.Start();
        LevelObject* o = RestingBook(level);
        testlib::MarkKilled(o, 0xA);
        const LevelObject at = *o;
        const u32 f = level.Step();
        const Seq calls = level.CallsOf(f, kObj);
        REQUIRE(calls.size() == 16u);
        CHECK_EQ(Joined(Seq(calls.begin(), calls.begin() + 5)),
                 "CountKill(1,1) AddScore(1,1000) CountKill(3,1) AddScore(3,1000) " +
                     Play(level, "BkExpl1.wav", 0, &at));
        const std::string pos = Dec(at.pos_x) + "," + Dec(at.pos_y) + "," + Dec(at.pos_z);
        CHECK_EQ(calls[5], "SpawnParticles(" + pos + ",2," +
                               Dec((i64)(i32)(level.Handle("bookf01.3d0") | 0x80000000u)) + ",65536)");
        CHECK_EQ(calls[14], "SpawnParticles(" + pos + ",2," +
                                Dec((i64)(i32)(level.Handle("bookf02.3d0") | 0x80000000u)) + ",65536)");
        CHECK_EQ(calls[15], "FreeObject(-1)");
    }
    {
        // Shot to 0 in the frame it is bumped: it does not take off.
        Level level("LEVEL15");
        level.Start();
        LevelObject* o = RestingBook(level);
        level.ShowPlayer(0, 0, 0, 0);
        level.Shoot(0, 20);
        const u32 f = level.Step();
        CHECK_EQ(level.Joined(f, kObj, {"AddScore", "CountKill", "PlaySound", "HitPlayer", "NewDrawItem"}),
                 "AddScore(0,1) AddScore(0,999) CountKill(0,1)");
        CHECK_EQ(o->state, RESTING);
    }
    {
        // Captured: scored once, then held by the host with its flap frame.
        Level level("LEVEL15");
        level.Start();
        LevelObject* o = RestingBook(level);
        testlib::MarkCaptured(o, 2);
        u32 f = level.Step();
        CHECK_EQ(level.Joined(f, kObj),
                 "AddScore(2,1000) CountKill(2,1) StartCapture(-1) StepCapturedModel(-1," +
                     Dec(level.Handle("book.3d0")) + ")");
        o->flags |= FLAG_DESTROY;
        testlib::MarkKilled(o, 0x1);
        f = level.Step();
        CHECK_EQ(level.Joined(f, kObj), "StepCapturedModel(-1," + Dec(level.Handle("book.3d0")) + ")");
        CHECK_EQ(o->state, CAPTURED);
    }
}
