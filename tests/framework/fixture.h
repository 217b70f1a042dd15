// Shared set-up for the framework tests: a test module loaded into the
// stand-in host, a small route and a few readers of the host's call record.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace fw {

using standin::Call;
using standin::Host;
using standin::i64;
using standin::PlacementDesc;

// The test module of one framework form under <modules>/tests/.
inline std::string TestModule(const std::string& form) { return testlib::ModulePath("tests/" + form); }

// A module loaded and bound; nothing started yet.
struct Level {
    Host host;
    explicit Level(const std::string& form = "TESTLEVEL") {
        REQUIRE(testlib::LoadLevel(host, "tests/" + form));
    }
    // Starts with the given placements and clears the call record.
    i32 Start(const std::vector<PlacementDesc>& placements = {}, bool clear = true) {
        host.SetPlacements(placements);
        i32 r = host.Start();
        if (clear) host.ClearCalls();
        return r;
    }
    LevelObject* Obj(i32 index) { return host.Object(index); }
};

// A straight line of three route points along +x, 100 units apart, edges
// 0 (point 0 to 1) and 1 (point 1 to 2).
inline standin::RouteDesc LineRoute() { return testlib::StraightRoute(3, 100); }

// A ring of n route points (a polygon of radius 400 units), edge k from point
// k to point k + 1.
standin::RouteDesc RingRoute(i32 n);

// True when the call's printed arguments name record index (token "r<index>").
bool Mentions(const Call& c, i32 index);
// The calls of a service that name the record.
std::vector<Call> CallsAbout(const Host& host, const std::string& name, i32 index);
// Argument lists of a service's calls, in order.
std::vector<std::vector<i64>> ArgsOf(const Host& host, const std::string& name);
// "(a,b)(c,d)" for argument lists, so that sequences compare as text.
std::string Joined(const std::vector<std::vector<i64>>& lists);
// Draw items of a frame with the given model.
std::vector<DrawItem> ItemsOfModel(const Host& host, u32 frame, i32 model);

// All four players away from the level (no contact with anything).
inline void NoPlayers(Host& host) {
    for (i32 p = 0; p < kPlayerCount; ++p) host.SetPlayerPresent(p, false);
}

}  // namespace fw
