#include "space_fixture.h"

namespace space {

const char* const kTestModule = "tests/TEST_SPACE";

std::string Dec(i64 v) { return std::to_string((long long)v); }

Level::Level(const std::string& module, const standin::RouteDesc* route) {
    REQUIRE(testlib::LoadLevel(host, module));
    if (route) {
        host.SetRoute(*route);
    } else {
        standin::RouteDesc r = testlib::StraightRoute(3, 1000);
        r.points.push_back({1000, 0, 1000});
        standin::EdgeDesc e;
        e.length = 1000;
        e.from = 1, e.to = 3;
        r.edges.push_back(e);
        host.SetRoute(r);
    }
    for (i32 p = 0; p < kPlayerCount; ++p) host.SetPlayerPresent(p, false);
    host.SetDefault("FindObjectInBox", -1);
}

void Level::Start(const std::vector<PlacementDesc>& placements, bool keep_scenery) {
    host.SetPlacements(placements);
    REQUIRE(host.Start() == 0);
    if (!keep_scenery) host.Object(kScenery)->type = 0;
    host.ClearCalls();
}

LevelObject* Level::PutAtPoint(i32 index, i32 type, u32 yaw) {
    LevelObject* o = host.PutObject(index, type, 0, 0, 0);
    o->point_from = 0;
    o->point_to = 0;
    o->yaw = yaw;
    o->target_yaw = yaw;
    return o;
}

LevelObject* Level::PutOnEdge(i32 index, i32 type, i32 pos) {
    LevelObject* o = host.PutObject(index, type, pos, 0, 0);
    o->point_from = 0;
    o->point_to = 1;
    o->edge_id = 0;
    o->edge_len = 1000 * kUnit;
    o->edge_pos = pos * kUnit;
    o->yaw = ANGLE_QUARTER;
    o->target_yaw = ANGLE_QUARTER;
    return o;
}

LevelObject* Level::Shoot(i32 p, i32 damage) {
    LevelObject* shot = host.AddShot(p, damage, 0, 0, 0);
    REQUIRE(shot);
    host.Script("FindHitterInBox", {host.IndexOf(shot)});
    return shot;
}

void Level::ShowPlayer(i32 p, i32 x, i32 y, i32 z) {
    host.SetPlayerPresent(p, true);
    host.MovePlayer(p, x * kUnit, y * kUnit, z * kUnit);
}

u32 Level::Run(i32 n) {
    for (i32 i = 0; i < n; ++i) host.Frame();
    return host.FrameNumber();
}

i32 CountIn(const Host& host, u32 frame, const std::string& name) {
    i32 n = 0;
    for (const Call& c : host.CallsInFrame(frame))
        if (c.name == name) ++n;
    return n;
}

void MarkKilled(LevelObject* o, u8 players) {
    o->status_bytes[1] |= 0x10;
    o->player_bits = players;
}

void MarkCaptured(LevelObject* o, u8 p) {
    o->flags |= FLAG_CAPTURED;
    o->player_bits = p;
}

}  // namespace space
