/*
 * Wires the creature tests to the shared test library: a level is loaded on a branching route,
 * given objects, shots and players, and run frame by frame. Start comes after construction and
 * before the run, since it clears the call record the tests read. The token helpers then turn
 * recorded calls into text that is compared exactly.
 */
#include "fixture.h"

namespace creatures {

const char* const kModule = "tests/TEST_OCEANIC_CREATURES";
const char* const kSailorModule = "tests/TEST_OCEANIC_CREATURES_SAILOR";

Level::Level(const std::string& module) {
    // A line of three points with a branch from the middle one.
    REQUIRE(testlib::LoadOnRoute(host, module, testlib::BranchRoute()));
    // Tests script record numbers as answers, so "nothing found" is -1.
    host.SetDefault("FindObjectInBox", -1);
}

void Level::Start() { testlib::StartClean(host, {}); }

LevelObject* Level::PutAtPoint(i32 index, i32 type) { return testlib::PutAtPoint(host, index, type); }

LevelObject* Level::PutOnEdge(i32 index, i32 type, i32 pos) {
    return testlib::PutOnFirstEdge(host, index, type, pos, 1000);
}

LevelObject* Level::Shoot(i32 p, i32 damage) { return testlib::ScriptShot(host, p, damage); }

void Level::ShowPlayer(i32 p, i32 x, i32 y, i32 z) { testlib::ShowPlayer(host, p, x, y, z); }

u32 Level::Run(i32 n) { return testlib::RunFrames(host, n); }

static bool Among(const Call& c, const std::vector<std::string>& among) {
    // An empty list selects all calls.
    if (among.empty()) return true;
    for (const std::string& n : among)
        if (c.name == n) return true;
    return false;
}

std::vector<std::string> AllTokens(const Host& host, const std::vector<std::string>& among) {
    std::vector<std::string> out;
    for (const Call& c : host.Calls())
        if (Among(c, among)) out.push_back(Token(c));
    return out;
}

std::string Join(const std::vector<std::string>& v) {
    std::string out;
    // The last token gets a space too, so expected strings have to end with one.
    for (const std::string& s : v) out += s + " ";
    return out;
}

}  // namespace creatures
