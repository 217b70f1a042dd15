// Reading the stand-in host's record of calls, and the host's marks on an
// object, as the level tests of every world use them.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace testlib {

// A number in decimal, as the tests spell counters in asset names.
inline std::string Dec(standin::i64 v) { return std::to_string((long long)v); }

// Number of calls of the service in a frame.
inline i32 CountIn(const standin::Host& h, u32 frame, const std::string& name) {
    i32 n = 0;
    for (const standin::Call& c : h.CallsInFrame(frame))
        if (c.name == name) ++n;
    return n;
}

// The calls of a frame without the frame loop's own closing calls.
inline std::vector<standin::Call> ObjectCalls(const standin::Host& h, u32 frame) {
    std::vector<standin::Call> out;
    for (const standin::Call& c : h.CallsInFrame(frame))
        if (c.name != "EndObjectUpdate" && c.name != "PollLevelExit") out.push_back(c);
    return out;
}

inline std::vector<standin::Call> Only(const std::vector<standin::Call>& calls, const std::string& name) {
    std::vector<standin::Call> out;
    for (const standin::Call& c : calls)
        if (c.name == name) out.push_back(c);
    return out;
}

inline std::vector<standin::i64> Args(std::initializer_list<standin::i64> a) {
    return std::vector<standin::i64>(a);
}

// The numeric arguments of a call as 32-bit words.
inline std::vector<standin::i64> Words(const standin::Call& c) {
    std::vector<standin::i64> out;
    for (standin::i64 v : c.args) out.push_back((standin::i64)(i32)v);
    return out;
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

inline void PlayersAway(standin::Host& h) {
    for (i32 p = 0; p < kPlayerCount; ++p) h.MovePlayer(p, 30000 << 16, 0, 30000 << 16);
}

}  // namespace testlib
