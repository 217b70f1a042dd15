// Shared set-up for the Space tests: a Space module loaded into the stand-in
// host on a small route, every player away and the object box queries quiet
// unless a test scripts them, and helpers to read the call record.
#pragma once

#include <string>
#include <vector>

#include "call_tokens.h"
#include "calls.h"
#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace space {

using standin::Call;
using standin::Host;
using standin::PlacementDesc;
typedef int64_t i64;

extern const char* const kTestModule;  // satellite sky, hopper set, splitter

const i32 kUnit = 0x10000;
enum { kScenery = 68 };

// Types in the test module.
enum {
    T_SKY = 2,
    T_CELLS = 3,
    T_HOPPER = 4,
    T_SPLITTER = 5,
    T_L20_SKY = 6,
    T_ASTER_SKY = 7,
    T_DSTAR_SKY = 8
};
// Types in level 28 and level 23.
enum {
    L28_BACKDROP = 2,
    L28_BARRIER = 3,
    L28_SPLITTER = 6,
    L28_POGO = 7,
    L23_INVADER = 2,
    L23_MOTHERSHIP = 3
};

// Route: points 0 (0,0,0), 1 (1000,0,0), 2 (2000,0,0), 3 (1000,0,1000);
// edges 0: 0-1, 1: 1-2, 2: 1-3, each 1000 units.
struct Level {
    Host host;
    explicit Level(const std::string& module, const standin::RouteDesc* route = nullptr);
    // Starts with the placements (none by default), takes the scenery object
    // away unless `keep_scenery`, and clears the call record.
    void Start(const std::vector<PlacementDesc>& placements = {}, bool keep_scenery = false);
    LevelObject* Obj(i32 index) { return host.Object(index); }
    // A fresh object of the type standing on route point 0 with no edge yet.
    LevelObject* PutAtPoint(i32 index, i32 type, u32 yaw = ANGLE_QUARTER);
    // A fresh object on edge 0 at `pos` units, facing along it (+x).
    LevelObject* PutOnEdge(i32 index, i32 type, i32 pos);
    // A shot of player p with the damage, answered by the next FindHitterInBox.
    LevelObject* Shoot(i32 p, i32 damage);
    void ShowPlayer(i32 p, i32 x, i32 y, i32 z);  // whole units
    u32 Run(i32 n);                               // returns the last frame number
    i32 Handle(const std::string& asset) const { return host.HandleOf(asset); }
    bool Clean() const { return host.Errors().empty(); }
};

// Tokens of one frame's calls (all, or of the named services), as a list or joined by spaces.
inline std::vector<std::string> TokenList(const Host& host, u32 frame,
                                          const std::vector<std::string>& among = {}) {
    return testlib::Tokens(host, frame, among);
}
inline std::string Tokens(const Host& host, u32 frame, const std::vector<std::string>& among = {}) {
    return testlib::Joined(testlib::Tokens(host, frame, among));
}
using testlib::CountIn;
using testlib::Dec;
// A material of the scenery and the texture it shows.
struct MaterialShown {
    std::string material, texture;
};
// The four STAR<material_letter>n.BMP materials with the frames of texture set
// texture_letter at counter c, in the fast or the slow form.
void StarRows(std::vector<MaterialShown>* out, const char* material_letter, const char* texture_letter, u32 c,
              bool slow);
// Sets a kill mark crediting the players in `players` (bits 0 to 3).
using testlib::MarkKilled;
// Sets the capture mark by player p.
using testlib::MarkCaptured;

}  // namespace space
