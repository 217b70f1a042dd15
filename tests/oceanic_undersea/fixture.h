// Shared set-up for the underwater tests: a module loaded into the stand-in
// host on a small route with the players away, and readers of the call record.
#pragma once

#include <string.h>

#include <string>
#include <vector>

#include "call_tokens.h"
#include "calls.h"
#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace undersea {

using standin::Call;
using standin::Host;
using standin::PlacementDesc;
typedef int64_t i64;

// The level the module tests run in: level 06 builds every underwater module
// of ours, with puffers that inflate.
extern const char* const kModulesLevel;

// A module loaded and bound, the route set and every player away.
struct Level {
    Host host;
    explicit Level(const std::string& module = kModulesLevel);
    // Starts with the placements and clears the call record.
    i32 Start(const std::vector<PlacementDesc>& placements = {});
    LevelObject* Obj(i32 index) { return host.Object(index); }
    // An object of the type at the record, standing on route point 0 at the
    // start of edge 0 (along +x, 1000 units), facing along it.
    LevelObject* PutOnEdge(i32 index, i32 type);
    // A shot of player p with the damage, handed out by the next FindHitterInBox.
    LevelObject* Shoot(i32 p, i32 damage);
    // Draw items of a frame with the model of the named asset.
    std::vector<DrawItem> ItemsOf(u32 frame, const std::string& asset) const;
    // Models drawn in a frame other than the level model, in order.
    std::vector<i32> ObjectModels(u32 frame) const;
};

// "Name(a,b,c)": the first string argument in place of its pointer word.
using testlib::Token;
// Tokens of the calls of a frame (all services, or only the given ones).
std::vector<std::string> Tokens(const Host& host, u32 frame, const std::vector<std::string>& among = {});
// Tokens of one service's calls in a frame.
std::string Joined(const Host& host, u32 frame, const std::string& name);
using testlib::Dec;
// Matches a token list against a pattern in which "*LOADS*" stands for any run
// of asset loads (another module's loader); on a mismatch, says where.
bool MatchWithLoads(const std::vector<std::string>& got, const std::vector<std::string>& pattern,
                    std::string* where);

}  // namespace undersea

namespace undersea {
// A private field of the record by its byte offset (116..179).
inline i32 Field32(const LevelObject* o, int byte) {
    i32 v;
    memcpy(&v, reinterpret_cast<const u8*>(o) + byte, 4);
    return v;
}
// The handle of an asset as a number, for comparing with call arguments.
inline i64 H(const Host& host, const std::string& name) { return host.HandleOf(name); }
inline i32 Debris(const Host& host, const std::string& name) {
    return (i32)((u32)host.HandleOf(name) | 0x80000000u);
}
}  // namespace undersea
