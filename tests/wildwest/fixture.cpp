/*
 * Prepares a host for one WildWest level test, handing loading, shots, players and frames to
 * testlib. Construct a Level first, which loads the module on its route, then call Start, and only
 * then put objects in. Tokens joins recorded calls into one line of text for tests to compare.
 */
#include "call_tokens.h"
#include "fixture.h"

namespace wildwest {

Level::Level(const char* module) : Level(module, testlib::StraightRoute(4, 1000)) {}

Level::Level(const char* module, const standin::RouteDesc& route) {
    REQUIRE(testlib::LoadOnRoute(host, module, route));
    host.SetDefault("FindObjectInBox", -1);
}

void Level::Start() {
    host.SetPlacements({});
    StartBare(host);
}

LevelObject* Level::PutOnEdge(i32 index, i32 type, i32 pos) {
    return testlib::PutOnFirstEdge(host, index, type, pos, 1000);
}

LevelObject* Level::Shoot(i32 p, i32 damage) { return testlib::ScriptShot(host, p, damage); }

void Level::ShowPlayer(i32 p, i32 x, i32 y, i32 z) { testlib::ShowPlayer(host, p, x, y, z); }

u32 Level::Run(i32 n) { return testlib::RunFrames(host, n); }

std::string Token(const Call& c) { return testlib::Token(c); }

std::string Tokens(const std::vector<Call>& calls, const std::vector<std::string>& among) {
    std::string s;
    for (const Call& c : calls) {
        // With no names given this starts true, and the loop below can only turn it on.
        bool keep = among.empty();
        for (const std::string& n : among) keep = keep || c.name == n;
        if (keep) s += (s.empty() ? "" : " ") + Token(c);
    }
    return s;
}

}  // namespace wildwest
