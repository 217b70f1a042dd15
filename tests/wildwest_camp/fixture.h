// Shared set-up for the Indian camp tests: level 41 or 44 loaded into the
// stand-in host on a small route with every player away and the object
// query quiet unless a test scripts it.
#pragma once

#include <string>
#include <vector>

#include "call_tokens.h"
#include "calls.h"
#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace camp {

using standin::Call;
using standin::Host;

const i32 kUnit = 0x10000;

enum {
    T_CACTUS = 2,
    T_BARREL = 3,
    T_TOTEM = 9,
    T_WIGWAM = 10,
    T_FIRE = 11,
    T_SMOKE = 12,
    T_CHIEF = 15,
    T_INDIAN = 16,
    T_POPUP = 36,
    T_STAR = 37,
    T_MARKER = 38,
    T_EMBER = 39,
    T_HALF = 42,
};

// Route: points 0 (0,0,0), 1 (1000,0,0), 2 (2000,0,0) and 3 (2000,1000,1000);
// edges 0: 0-1 and 1: 1-2, 1000 units each, and 2: 2-3, climbing.
struct Level {
    Host host;
    explicit Level(const std::string& module = "LEVEL44");
    // Starts with no placements (the scenery object stays in record 68) and
    // clears the call record.
    void Start();
    LevelObject* Obj(i32 index) { return host.Object(index); }
    // A fresh object of the type on route point `point`, linked to it.
    LevelObject* AtPoint(i32 index, i32 type, i32 point);
    // A fresh object on edge 0 at `pos` units, facing along it (+x).
    LevelObject* PutOnEdge(i32 index, i32 type, i32 pos);
    // A shot of player p with the damage, answered by the next FindHitterInBox.
    LevelObject* Shoot(i32 p, i32 damage);
    void ShowPlayer(i32 p, i32 x, i32 y, i32 z);  // whole units
    void Run(i32 n);
    i32 Handle(const std::string& asset) const { return host.HandleOf(asset); }
    // The handle of the n-th load of the name (0: the first), or 0.
    i32 NthHandle(const std::string& asset, i32 n) const;
    // The tokens of the frame's calls made for the record, of the named
    // services (all when empty), joined by spaces.
    std::string Calls(u32 frame, i32 record, const std::vector<std::string>& among = {}) const;
    // The draw items of the frame with the model.
    std::vector<DrawItem> Drawn(u32 frame, i32 model) const;
    bool Clean() const { return host.Errors().empty(); }
};

using testlib::Dec;
// The host's kill mark, crediting the players in `bits`.
inline void MarkKill(LevelObject* o, u8 bits) {
    o->status_bytes[1] |= KILL_EVENT_MASK;
    o->player_bits = bits;
}
// The host's capture mark by player p (byte 62 holds the index).
inline void MarkCapture(LevelObject* o, i32 p) {
    o->flags |= FLAG_CAPTURED;
    o->player_bits = (u8)p;
}
inline bool HasFlag(const LevelObject* o, u8 flag) { return (o->flags & flag) != 0; }
inline void SetFlag(LevelObject* o, u8 flag) { o->flags |= flag; }
inline i32 Field(const LevelObject* o, i32 byte) {
    return *reinterpret_cast<const i32*>(reinterpret_cast<const u8*>(o) + byte);
}

}  // namespace camp
