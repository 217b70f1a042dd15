#include "fixture.h"

namespace wildwest {

Level::Level(const char* module) : Level(module, testlib::StraightRoute(4, 1000)) {}

Level::Level(const char* module, const standin::RouteDesc& route) {
    REQUIRE(testlib::LoadLevel(host, module));
    host.SetRoute(route);
    for (i32 p = 0; p < kPlayerCount; ++p) host.SetPlayerPresent(p, false);
    host.SetDefault("FindObjectInBox", -1);
}

void Level::Start() {
    host.SetPlacements({});
    StartBare(host);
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

std::string Token(const Call& c) {
    std::string t = c.name + "(";
    size_t next_string = 0;
    for (size_t i = 0; i < c.args.size(); ++i) {
        if (i) t += ",";
        if (i == 0 && !c.strings.empty())
            t += c.strings[next_string++];
        else
            t += std::to_string((long long)(i32)c.args[i]);
    }
    return t + ")";
}

std::string Tokens(const std::vector<Call>& calls, const std::vector<std::string>& among) {
    std::string s;
    for (const Call& c : calls) {
        bool keep = among.empty();
        for (const std::string& n : among) keep = keep || c.name == n;
        if (keep) s += (s.empty() ? "" : " ") + Token(c);
    }
    return s;
}

}  // namespace wildwest
