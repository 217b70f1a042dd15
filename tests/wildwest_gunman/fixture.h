// Shared set-up for the gunman levels' tests: a module loaded into the
// stand-in host on a small route with every player away and the object
// query quiet unless a test scripts it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace gunman {

using standin::Call;
using standin::Host;

// The test level of the modules (types as in the levels: 7 tumbleweed,
// 9 totem, 11 fire, 12 smoke puff, 17 cactus, 21 tower, 34 gunman,
// 35 bullet, 39 ember, 41 gunman bonus), with the totems and the cactus, or
// with the telegraph poles and the pine tree.
extern const char* const kObjects;
extern const char* const kPoles;

enum {
    T_TUMBLEWEED = 7,
    T_TOTEM = 9,
    T_FIRE = 11,
    T_SMOKE = 12,
    T_CACTUS = 17,
    T_TOWER = 21,
    T_GUNMAN = 34,
    T_BULLET = 35,
    T_EMBER = 39,
    T_BONUS = 41,
};

const i32 kUnit = 0x10000;

// Route: points 0 (0,0,0), 1 (1000,0,0), 2 (2000,0,0), 3 (1000,0,1000);
// edges 0: 0-1, 1: 1-2, 2: 1-3, each 1000 units.
struct Level {
    Host host;
    explicit Level(const std::string& module = kObjects);
    // Starts with no placements and clears the call record.
    void Start();
    LevelObject* Obj(i32 index) { return host.Object(index); }
    // A fresh object of the type at (x, 0, z) whole units, linked to route point 0.
    LevelObject* Put(i32 index, i32 type, i32 x = 0, i32 z = 0);
    // A fresh object on edge 0 at `pos` units, facing along it (+x).
    LevelObject* PutOnEdge(i32 index, i32 type, i32 pos);
    // A shot of player p with the damage, answered by the next FindHitterInBox.
    LevelObject* Shoot(i32 p, i32 damage);
    void ShowPlayer(i32 p, i32 x, i32 y, i32 z);  // whole units
    void Run(i32 n);
    i32 Handle(const std::string& asset) const { return host.HandleOf(asset); }
    // The handle of the n-th load of the name (0: the first), or 0.
    i32 NthHandle(const std::string& asset, i32 n = 0) const;
    bool Clean() const { return host.Errors().empty(); }
};

inline void SetFlag(LevelObject* o, u8 flag) { o->flags |= flag; }
inline bool HasFlag(const LevelObject* o, u8 flag) { return (o->flags & flag) != 0; }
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

std::string Dec(i64 v);
// "Name(a,b,c)" with the first string argument in place of its pointer word.
std::string Token(const Call& c);
// The tokens of one frame's calls of the named services (all when empty), joined by spaces.
std::string Tokens(const Host& host, u32 frame, const std::vector<std::string>& among = {});
// Number of calls of the service in a frame.
i32 CountIn(const Host& host, u32 frame, const std::string& name);

}  // namespace gunman
