// Helpers shared by the helter-skelter and roundabout tests: a level module in
// the stand-in host with its scenery object taken away, the calls a lone
// object made in a frame, type_data words, and the host's marks.
#pragma once

#include <string.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace fair {

using standin::Call;
using standin::Host;
using standin::i64;
using standin::PlacementDesc;

enum { kScenery = 68 };

// Whole units as 16.16.
inline i32 Fix(i32 whole) { return (i32)((u32)whole << 16); }

// The test module's types.
enum {
    T_MAT = 2,
    T_HORSE = 3,
    T_GUN = 4,
    T_CORK = 5,
    T_SPIN = 6,
    T_ROCK = 7,
    T_STRIKER = 8,
    T_BALLOON = 9,
    T_BLIMP = 10,
    T_PLANE = 11,
};
#define FAIR_OBJECTS "tests/TEST_FUNFAIR_OBJECTS"

struct Level {
    Host host;
    explicit Level(const char* module = FAIR_OBJECTS) { REQUIRE(testlib::LoadLevel(host, module)); }
    // Starts the level and takes the scenery object away, so that a frame
    // holds only the calls of the objects a test puts in.
    void StartBare() {
        REQUIRE(host.Start() == 0);
        host.Object(kScenery)->type = 0;
        host.ClearCalls();
    }
    // A fresh object in the record after the scenery's, position in whole units.
    LevelObject* Put(i32 type, i32 x, i32 y, i32 z, i32 index = 69) {
        return host.PutObject(index, type, x, y, z);
    }
    void Run(i32 frames) {
        for (i32 k = 0; k < frames; ++k) host.Frame();
    }
    i32 Handle(const std::string& name) const { return host.HandleOf(name); }
    u32 Frame() const { return host.FrameNumber(); }
    // The calls of a frame without the frame loop's own closing calls.
    std::vector<Call> Calls(u32 frame) const {
        std::vector<Call> out;
        for (const Call& c : host.CallsInFrame(frame))
            if (c.name != "EndObjectUpdate" && c.name != "PollLevelExit") out.push_back(c);
        return out;
    }
    std::vector<Call> Calls(u32 frame, const std::string& name) const {
        std::vector<Call> out;
        for (const Call& c : Calls(frame))
            if (c.name == name) out.push_back(c);
        return out;
    }
    std::vector<Call> LastCalls() const { return Calls(Frame()); }
    std::vector<Call> LastCalls(const std::string& name) const { return Calls(Frame(), name); }
    const std::vector<DrawItem>& LastDraws() const { return host.DrawItems(Frame()); }
    void PlayersAway() {
        for (i32 p = 0; p < kPlayerCount; ++p) host.MovePlayer(p, 30000 << 16, 0, 30000 << 16);
    }
    void MovePlayer(i32 p, i32 x, i32 y, i32 z) { host.MovePlayer(p, Fix(x), Fix(y), Fix(z)); }
};

inline std::string Names(const std::vector<Call>& calls) {
    std::string s;
    for (const Call& c : calls) s += (s.empty() ? "" : " ") + c.name;
    return s;
}

inline std::vector<i64> Args(std::initializer_list<i64> a) { return std::vector<i64>(a); }

// The numeric arguments of a call as 32-bit words.
inline std::vector<i64> Words(const Call& c) {
    std::vector<i64> out;
    for (i64 v : c.args) out.push_back((i64)(i32)v);
    return out;
}

inline i32 Word(const LevelObject* o, i32 byte) {
    i32 v;
    memcpy(&v, reinterpret_cast<const u8*>(o) + byte, 4);
    return v;
}
inline void SetWord(LevelObject* o, i32 byte, i32 v) { memcpy(reinterpret_cast<u8*>(o) + byte, &v, 4); }

// The host's kill mark with the credited players.
inline void MarkKilled(LevelObject* o, u8 players) {
    o->status_bytes[1] |= 0x10;
    o->player_bits = players;
}
// The host's capture mark; byte 62 names the capturing player.
inline void MarkCaptured(LevelObject* o, u8 player) {
    o->flags |= FLAG_CAPTURED;
    o->player_bits = player;
}


}  // namespace fair
