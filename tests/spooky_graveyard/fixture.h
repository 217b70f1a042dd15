// Helpers shared by the graveyard level tests: a level module started bare in
// the stand-in host (the scenery object and the lightning controller taken
// away), the calls a lone object made in a frame, and draw items by asset name.
#pragma once

#include <string>
#include <vector>

#include "calls.h"
#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace graveyard {

using standin::Call;
using standin::Host;
using standin::i64;
using standin::PlacementDesc;
using standin::RouteDesc;
using testlib::Args;
using testlib::MarkCaptured;
using testlib::MarkKilled;
using testlib::ObjectCalls;
using testlib::Only;
using testlib::PlayersAway;
using testlib::Words;

enum { kScenery = 68, kController = 69, kObject = 100 };
const i32 U = 0x10000;

// Loads the level on the route, with the players far away, starts it without
// placements and takes the scenery object and the controller away.
inline void StartBare(Host& h, const char* level, const RouteDesc& route = testlib::StraightRoute(4, 1000)) {
    REQUIRE(testlib::LoadLevel(h, level));
    h.SetRoute(route);
    PlayersAway(h);
    REQUIRE(h.Start() == 0);
    h.Object(kScenery)->type = 0;
    h.Object(kController)->type = 0;
    h.ClearCalls();
}

// The calls made while one record was dispatched in a frame.
inline std::vector<Call> RecordCalls(const Host& h, u32 frame, i32 record) {
    std::vector<Call> out;
    for (const Call& c : h.CallsInFrame(frame))
        if (c.record == record) out.push_back(c);
    return out;
}

inline std::string Joined(const std::vector<Call>& calls) {
    std::string s;
    for (const Call& c : calls) s += (s.empty() ? "" : " ") + c.name;
    return s;
}

// The sound handles played in a frame, in order.
inline std::vector<i32> SoundsPlayed(const Host& h, u32 frame) {
    std::vector<i32> out;
    for (const Call& c : Only(ObjectCalls(h, frame), "PlaySound")) out.push_back((i32)c.args[0]);
    return out;
}

// A live level record on edge `edge` of a straight route (points edge and
// edge + 1), edge_pos along it, heading +x.
inline LevelObject* PutOnEdge(Host& h, i32 index, i32 type, i32 edge, i32 length, i32 edge_pos) {
    LevelObject* o = h.PutObject(index, type, 0, 0, 0);
    o->point_from = (i16)edge;
    o->point_to = (i16)(edge + 1);
    o->edge_id = (i16)edge;
    o->edge_len = length * U;
    o->edge_pos = edge_pos;
    o->yaw = ANGLE_QUARTER;
    o->target_yaw = ANGLE_QUARTER;
    return o;
}

// A private field of the record by its byte offset.
template <class T>
T& Field(LevelObject* o, i32 byte) {
    return *reinterpret_cast<T*>(reinterpret_cast<u8*>(o) + byte);
}

// A shot of the player's with the given damage right at the object.
inline LevelObject* ShootAt(Host& h, const LevelObject* o, i32 player, i32 damage) {
    return h.AddShot(player, damage, o->pos_x, o->pos_y, o->pos_z);
}

}  // namespace graveyard
