// Shared set-up for the ship tests: a module loaded into the stand-in host and
// a few readers of the host's call record.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace ship {

using standin::Call;
using standin::Host;
using standin::PlacementDesc;

// The test-only ship modules (level 04's numbers plus the submarine as 4, the
// cannon shot as 13 and the ship cannon as 14).
const char* const kShipModule = "tests/TEST_OCEANIC_SHIP";
const char* const kFireModule = "tests/TEST_OCEANIC_SHIP_FIRE";

enum {
    T_GALLEON = 2,
    T_PIRATE = 3,
    T_SUBMARINE = 4,
    T_PART = 8,
    T_STAR = 11,
    T_BONUS10 = 12,
    T_SHOT = 13,
    T_CANNON = 14,
};

// A module loaded and bound; nothing started yet.
struct Level {
    Host host;
    explicit Level(const std::string& module = kShipModule) { REQUIRE(testlib::LoadLevel(host, module)); }
    // Starts with the given placements and clears the call record.
    i32 Start(const std::vector<PlacementDesc>& placements = {}, bool clear = true) {
        host.SetPlacements(placements);
        i32 r = host.Start();
        if (clear) host.ClearCalls();
        return r;
    }
    LevelObject* Obj(i32 index) { return host.Object(index); }
    i32 H(const std::string& asset) const { return host.HandleOf(asset); }
    void NoPlayers() {
        for (i32 p = 0; p < kPlayerCount; ++p) host.SetPlayerPresent(p, false);
    }
};

// A straight line of three route points along +x, 100 units apart: edge 0
// (point 0 to 1) and edge 1 (point 1 to 2).
standin::RouteDesc LineRoute();

// Calls of a service in a frame (0: any frame). The host cannot tell which
// record a call came from unless a record is among its arguments, so the
// tests keep one active object of a kind at a time.
std::vector<Call> CallsIn(const Host& host, const std::string& name, u32 frame = 0);
// "(a,b)(c,d)": argument lists of calls, so that sequences compare as text.
std::string Args(const std::vector<Call>& calls);
// The draw items of a frame other than the level model's, in request order,
// final contents; items of the excluded model are left out as well.
std::vector<DrawItem> ItemsIn(const Host& host, u32 frame, i32 excluded_model = 0x7FFFFFFF);
// A shot of player p with the damage, handed out by the next FindHitterInBox.
i32 Shoot(Host& host, i32 p, i32 damage);

}  // namespace ship
