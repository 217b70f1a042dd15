// Shared set-up for the Oceanic creature tests: the creature test level loaded
// into the stand-in host on a straight route with every player away and the
// box queries quiet unless a test scripts them.
#pragma once

#include <string>
#include <vector>

#include "call_tokens.h"
#include "calls.h"
#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace creatures {

using standin::Call;
using standin::Host;
typedef int64_t i64;

// The types of the creature test level.
enum {
    T_SPLITTER = 2,
    T_CRAB = 3,
    T_PARROT = 4,
    T_EGG = 5,
    T_NATIVE = 6,
    T_VOLCANO_NATIVE = 7,
    T_VOLCANO = 8,
    T_LAVA_BOMB = 9,
    T_SKULL = 10,
    T_POPUP = 11,
};

extern const char* const kModule;        // default splitter look
extern const char* const kSailorModule;  // sailor splitter look

const i32 kUnit = 0x10000;

// Route: points 0 (0,0,0), 1 (1000,0,0), 2 (2000,0,0), 3 (1000,0,1000);
// edges 0: 0-1, 1: 1-2, 2: 1-3, each 1000 units.
struct Level {
    Host host;
    explicit Level(const std::string& module = kModule);
    // Starts with no placements and clears the call record.
    void Start();
    LevelObject* Obj(i32 index) { return host.Object(index); }
    // A fresh object of the type standing on route point 0 with no edge yet.
    LevelObject* PutAtPoint(i32 index, i32 type);
    // A fresh object on edge 0 at `pos` units, facing along it (+x).
    LevelObject* PutOnEdge(i32 index, i32 type, i32 pos);
    // A shot of player p with the damage, answered by the next FindHitterInBox.
    LevelObject* Shoot(i32 p, i32 damage);
    void ShowPlayer(i32 p, i32 x, i32 y, i32 z);  // whole units
    // Runs n frames; returns the last frame number.
    u32 Run(i32 n);
    i32 Handle(const std::string& asset) const { return host.HandleOf(asset); }
    bool Clean() const { return host.Errors().empty(); }
};

// "Name(a,b,c)": the first string argument in place of its pointer word.
using testlib::Token;
// Tokens of one frame's calls, of all services or of the named ones.
using testlib::Tokens;
// The tokens of the named services over the whole record.
std::vector<std::string> AllTokens(const Host& host, const std::vector<std::string>& among);
using testlib::Dec;
// Number of calls of the service in a frame.
using testlib::CountIn;
std::string Join(const std::vector<std::string>& v);

}  // namespace creatures
