#include "fixture.h"

namespace creatures {

const char* const kModule = "tests/TEST_OCEANIC_CREATURES";
const char* const kSailorModule = "tests/TEST_OCEANIC_CREATURES_SAILOR";

std::string Dec(i64 v) { return std::to_string((long long)v); }

Level::Level(const std::string& module) {
    REQUIRE(testlib::LoadLevel(host, module));
    // A line of three points with a branch from the middle one.
    standin::RouteDesc r = testlib::StraightRoute(3, 1000);
    r.points.push_back({1000, 0, 1000});
    standin::EdgeDesc e;
    e.length = 1000;
    e.from = 1, e.to = 3;
    r.edges.push_back(e);
    host.SetRoute(r);
    for (i32 p = 0; p < kPlayerCount; ++p) host.SetPlayerPresent(p, false);
    host.SetDefault("FindObjectInBox", -1);
}

void Level::Start() {
    host.SetPlacements({});
    host.Start();
    host.ClearCalls();
}

LevelObject* Level::PutAtPoint(i32 index, i32 type) {
    LevelObject* o = host.PutObject(index, type, 0, 0, 0);
    o->point_from = 0;
    o->point_to = 0;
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

std::string Token(const Call& c) { return testlib::CallToken(c); }

static bool Among(const Call& c, const std::vector<std::string>& among) {
    if (among.empty()) return true;
    for (const std::string& n : among)
        if (c.name == n) return true;
    return false;
}

std::vector<std::string> Tokens(const Host& host, u32 frame, const std::vector<std::string>& among) {
    std::vector<std::string> out;
    for (const Call& c : host.CallsInFrame(frame))
        if (Among(c, among)) out.push_back(Token(c));
    return out;
}

std::vector<std::string> AllTokens(const Host& host, const std::vector<std::string>& among) {
    std::vector<std::string> out;
    for (const Call& c : host.Calls())
        if (Among(c, among)) out.push_back(Token(c));
    return out;
}

i32 CountIn(const Host& host, u32 frame, const std::string& name) {
    i32 n = 0;
    for (const Call& c : host.CallsInFrame(frame))
        if (c.name == name) ++n;
    return n;
}

std::string Join(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += s + " ";
    return out;
}

}  // namespace creatures
