// Helpers shared by the Oceanic level tests: open a level module in the
// stand-in host, pick out the calls a lone object made in a frame, and read
// draw items by asset name.
#pragma once

#include <string.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace oceanic {

using standin::Call;
using standin::Host;
using standin::i64;
using standin::PlacementDesc;

enum { kScenery = 68 };

// True when the module exists in the module directory and was loaded and bound.
inline bool Open(Host& h, const char* level) {
    std::string error;
    if (!h.Load(testlib::ModulePath(level), &error)) return false;
    return h.Bind();
}

inline void OpenOrFail(Host& h, const char* level) { REQUIRE(testlib::LoadLevel(h, level)); }

// Starts the level and takes the scenery object away, so that a frame holds
// only the calls of the objects a test puts in.
inline void StartBare(Host& h) {
    REQUIRE(h.Start() == 0);
    h.Object(kScenery)->type = 0;
    h.ClearCalls();
}

// The calls of a frame without the frame loop's own closing calls.
inline std::vector<Call> ObjectCalls(const Host& h, u32 frame) {
    std::vector<Call> out;
    for (const Call& c : h.CallsInFrame(frame))
        if (c.name != "EndObjectUpdate" && c.name != "PollLevelExit") out.push_back(c);
    return out;
}

inline std::vector<std::string> Names(const std::vector<Call>& calls) {
    std::vector<std::string> out;
    for (const Call& c : calls) out.push_back(c.name);
    return out;
}

inline std::string Joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : " ") + n;
    return s;
}

inline std::vector<Call> Only(const std::vector<Call>& calls, const std::string& name) {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.name == name) out.push_back(c);
    return out;
}

inline std::vector<i64> Args(std::initializer_list<i64> a) { return std::vector<i64>(a); }

// The numeric arguments of a call as 32-bit words.
inline std::vector<i64> Words(const Call& c) {
    std::vector<i64> out;
    for (i64 v : c.args) out.push_back((i64)(i32)v);
    return out;
}

inline PlacementDesc Placed(u16 placement_type, i32 x, i32 y, i32 z, u16 link = LINK_NONE, i16 param = 0,
                            i16 param_a = 0, u32 yaw = 0) {
    PlacementDesc p;
    p.type = placement_type;
    p.x = x;
    p.y = y;
    p.z = z;
    p.link = link;
    p.param = param;
    p.param_a = param_a;
    p.yaw = yaw;
    return p;
}

// Sets the host's kill mark with the given credited players.
inline void MarkKilled(LevelObject* o, u8 players) {
    o->status_bytes[1] |= 0x10;
    o->player_bits = players;
}

// Sets the host's capture mark; byte 62 names the capturing player.
inline void MarkCaptured(LevelObject* o, u8 player) {
    o->flags |= FLAG_CAPTURED;
    o->player_bits = player;
}

inline void PlayersAway(Host& h) {
    for (i32 p = 0; p < kPlayerCount; ++p) h.MovePlayer(p, 30000 << 16, 0, 30000 << 16);
}

}  // namespace oceanic
