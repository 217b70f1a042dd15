#include "call_tokens.h"
#include "fixture.h"

namespace gunman {

const char* const kObjects = "tests/TEST_GUNMAN_OBJECTS";
const char* const kPoles = "tests/TEST_GUNMAN_OBJECTS_POLES";

std::string Dec(i64 v) { return std::to_string((long long)v); }

Level::Level(const std::string& module) {
    REQUIRE(testlib::LoadLevel(host, module));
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

LevelObject* Level::Put(i32 index, i32 type, i32 x, i32 z) {
    LevelObject* o = host.PutObject(index, type, x, 0, z);
    o->point_from = 0;
    o->point_to = 0;
    return o;
}

LevelObject* Level::PutOnEdge(i32 index, i32 type, i32 pos) {
    return testlib::PutOnFirstEdge(host, index, type, pos, 1000);
}

LevelObject* Level::Shoot(i32 p, i32 damage) { return testlib::ScriptShot(host, p, damage); }

void Level::ShowPlayer(i32 p, i32 x, i32 y, i32 z) {
    host.SetPlayerPresent(p, true);
    host.MovePlayer(p, x * kUnit, y * kUnit, z * kUnit);
}

i32 Level::NthHandle(const std::string& asset, i32 n) const {
    // n goes down only on a name match, because && evaluates n-- after the comparison. With n = 1
    // the first load is passed over and the second one's handle is returned.
    for (const standin::Asset& a : host.Assets())
        if (a.name == asset && n-- == 0) return a.handle;
    return 0;
}

void Level::Run(i32 n) {
    for (i32 i = 0; i < n; ++i) host.Frame();
}

std::string Token(const Call& c) { return testlib::Token(c); }

std::string Tokens(const Host& host, u32 frame, const std::vector<std::string>& among) {
    std::string out;
    for (const Call& c : host.CallsInFrame(frame)) {
        bool wanted = among.empty();
        for (const std::string& n : among) wanted = wanted || c.name == n;
        if (!wanted) continue;
        if (!out.empty()) out += " ";
        out += Token(c);
    }
    return out;
}

i32 CountIn(const Host& host, u32 frame, const std::string& name) {
    i32 n = 0;
    for (const Call& c : host.CallsInFrame(frame))
        if (c.name == name) ++n;
    return n;
}

}  // namespace gunman
