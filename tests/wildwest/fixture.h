// Shared set-up for the WildWest tests: a level module on a straight route
// with every player absent and the object query quiet unless a test scripts
// it, plus the call helpers of the Oceanic tests.
#pragma once

#include <string.h>

#include <string>
#include <vector>

#include "tests/oceanic/oceanic_fixture.h"

namespace wildwest {

using namespace oceanic;

const i32 kUnit = 0x10000;
const char* const kSkins = "tests/TEST_WILDWEST_SKINS";

enum {
    T_BARREL = 3,
    T_LID = 4,
    T_COWBOY = 5,
    T_SHERIFF = 6,
    T_INDIAN = 16,
    T_SOLDIER = 22,
    T_TRAIN = 23,
    T_MINER = 24,
    T_BOULDER = 25,
    T_POPUP = 36,
    T_HALF = 42,
};

struct Level {
    Host host;
    // Route: points k at (k * 1000, 0, 0) for k = 0..3, edge k from k to k + 1.
    explicit Level(const char* module);
    Level(const char* module, const standin::RouteDesc& route);
    // Starts with no placements, takes the scenery away and clears the calls.
    void Start();
    LevelObject* Obj(i32 index) { return host.Object(index); }
    // A fresh object of the type on edge 0 at `pos` units, facing along it (+x).
    LevelObject* PutOnEdge(i32 index, i32 type, i32 pos);
    // A shot of player p with the damage, answered by the next FindHitterInBox.
    LevelObject* Shoot(i32 p, i32 damage);
    void ShowPlayer(i32 p, i32 x, i32 y, i32 z);  // whole units
    u32 Run(i32 n);
    i32 Handle(const std::string& asset) const { return host.HandleOf(asset); }
    std::vector<Call> Calls(u32 frame) const { return ObjectCalls(host, frame); }
    bool Clean() const { return host.Errors().empty(); }
};

// "Name(a,b,c)" with the first string argument in place of its pointer word.
std::string Token(const Call& c);
// The tokens of the calls, keeping only the named services (all when empty).
std::string Tokens(const std::vector<Call>& calls, const std::vector<std::string>& among = {});

inline i32 Word(const LevelObject* o, i32 byte) {
    i32 v;
    memcpy(&v, reinterpret_cast<const u8*>(o) + byte, 4);
    return v;
}
inline i16 Half(const LevelObject* o, i32 byte) {
    i16 v;
    memcpy(&v, reinterpret_cast<const u8*>(o) + byte, 2);
    return v;
}

}  // namespace wildwest
