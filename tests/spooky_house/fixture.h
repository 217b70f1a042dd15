// Shared set-up for the haunted-house tests: a level module loaded into the
// stand-in host on a straight route with every player away, and readers of
// the call record.
#pragma once

#include <string.h>

#include <string>
#include <vector>

#include "call_tokens.h"
#include "calls.h"
#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace house {

using standin::Call;
using standin::Host;
using standin::PlacementDesc;
using testlib::Joined;
using testlib::Token;
using testlib::Tokens;
typedef int64_t i64;

const i32 kUnit = 0x10000;
// Record of the first object a test puts in (the scenery object is 68).
const i32 kObj = 100;

// Types of the levels.
enum {
    L12_PORTRAIT = 2,
    L12_GHOST = 3,
    L12_CLOCK = 4,
    L12_KNIGHT = 5,
    L12_FIREPLACE = 6,
    L12_CHANDELIER = 8,
    L12_TUDOR = 9
};
enum { L14_CHANDELIER = 2, L14_SPIDER = 4 };

// Route: points 0 (0,0,0), 1 (1000,0,0), 2 (2000,0,0); edges 0: 0-1, 1: 1-2.
struct Level {
    Host host;
    explicit Level(const std::string& module = "LEVEL12");
    // Starts with the placements and clears the call record.
    i32 Start(const std::vector<PlacementDesc>& placements = {});
    LevelObject* Obj(i32 index) { return host.Object(index); }
    // A fresh object of the type on edge 0 at `pos` units, facing along it (+x).
    LevelObject* PutOnEdge(i32 index, i32 type, i32 pos = 0);
    // A fresh object on route point 0 with no edge yet (as placed).
    LevelObject* PutAtPoint(i32 index, i32 type);
    // A shot of player p with the damage, answered by the next FindHitterInBox.
    LevelObject* Shoot(i32 p, i32 damage);
    // Player p present at the position (whole units).
    void ShowPlayer(i32 p, i32 x, i32 y, i32 z);
    // Runs a frame and returns its number.
    u32 Step();
    // The calls a frame made for one record, as tokens (of the named services).
    std::vector<std::string> CallsOf(u32 frame, i32 record,
                                     const std::vector<std::string>& among = {}) const {
        return Tokens(host, frame, among, record);
    }
    i32 Handle(const std::string& asset) const { return host.HandleOf(asset); }
    // Draw items of a frame other than the level model.
    std::vector<DrawItem> Items(u32 frame) const;
    bool Clean() const { return host.Errors().empty(); }
};

using testlib::Dec;
// The handle of an asset + 0x80000000 (wrapping) as a number (thrown model pieces).
i64 Piece(const Host& host, const std::string& name);

// A private field of the record by its byte offset (116..179).
inline i32 Field32(const LevelObject* o, int byte) {
    i32 v;
    memcpy(&v, reinterpret_cast<const u8*>(o) + byte, 4);
    return v;
}
inline void SetField32(LevelObject* o, int byte, i32 v) { memcpy(reinterpret_cast<u8*>(o) + byte, &v, 4); }
inline void SetField16(LevelObject* o, int byte, u16 v) { memcpy(reinterpret_cast<u8*>(o) + byte, &v, 2); }
inline u16 Field16(const LevelObject* o, int byte) {
    u16 v;
    memcpy(&v, reinterpret_cast<const u8*>(o) + byte, 2);
    return v;
}

}  // namespace house
