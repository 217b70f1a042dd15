// Helpers shared by the Oceanic level tests: open a level module in the
// stand-in host, pick out the calls a lone object made in a frame, and read
// draw items by asset name.
#pragma once

#include <string.h>

#include <string>
#include <vector>

#include "calls.h"
#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace oceanic {

using standin::Call;
using standin::Host;
using standin::i64;
using standin::PlacementDesc;
using testlib::Args;
using testlib::MarkCaptured;
using testlib::MarkKilled;
using testlib::ObjectCalls;
using testlib::Only;
using testlib::PlayersAway;
using testlib::Words;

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

}  // namespace oceanic
