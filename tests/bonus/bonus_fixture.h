// Shared set-up for the bonus level tests: LEVEL09 loaded into the stand-in
// host on a small route, the players parked away from everything, and a few
// readers of the host's record.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "levels.h"
#include "testlib.h"

namespace bonus {

using standin::Call;
using standin::Host;
using standin::PlacementDesc;

// Records: the scenery object takes the first level record, the placements follow.
enum { SCENERY = 68, FIRST = 69 };

// Placement types (object type - 2).
enum {
    PLACE_STAR = 0,
    PLACE_KEY = 1,
    PLACE_ONE_UP = 2,
    PLACE_CLOCK = 3,
    PLACE_SPEED = 4,
    PLACE_BARRIER = 5,
    PLACE_MISSILE = 6,
};

enum : i32 { UNIT = 0x10000 };

// The route: points 0 (0,0,0), 1 (200,0,0), 2 (400,0,0), 3 (200,0,200),
// 4 (0,0,-200), 5 (400,0,200); edges 0 (0-1), 1 (1-2), 2 (1-3), 3 (0-4), 4 (2-5),
// each 200 units long. Point 1 has neighbours 0, 2, 3; point 2 has 1, 5.
standin::RouteDesc BonusRoute();

// A placement linked to a route point (link kind 01), to a route point with
// kind 11, or to an edge (kind 10).
PlacementDesc AtPoint(u16 type, i32 point, i16 param_a = 0, i16 param_b = 0, i16 param = 0);
PlacementDesc AtPoint11(u16 type, i32 point, i16 param_a = 0, i16 param_b = 0);
PlacementDesc OnEdge(u16 type, i32 edge, i16 param_a = 0, i16 param_b = 0);

struct BonusLevel {
    Host host;
    BonusLevel();
    // Sets the route and placements, starts the level and clears the record.
    i32 Start(const std::vector<PlacementDesc>& placements, bool clear = true);
    // Runs n frames; the frame number of the last.
    u32 Frames(i32 n);
    LevelObject* Obj(i32 index) { return host.Object(index); }
    // Player p far away from everything (each at his own place).
    void Park(i32 p);
    void ParkAll();
    // Player p standing at the object's position.
    void StandOn(i32 p, const LevelObject* o);
    // Frames until the object's state becomes `state` (at most `limit`); the
    // frame number, or 0 if it never did.
    u32 RunUntilState(i32 index, i32 state, i32 limit);
    i32 Handle(const std::string& name) const { return host.HandleOf(name); }
};

// Calls of a service in a frame.
std::vector<Call> CallsIn(const Host& host, u32 frame, const std::string& name);
// Calls of a service after (not including) frame `after`.
std::vector<Call> CallsAfter(const Host& host, u32 after, const std::string& name);
// "(a,b)(c,d)" for argument lists.
std::string Joined(const std::vector<Call>& calls);
// Draw items of a frame with the given model.
std::vector<DrawItem> ItemsOfModel(const Host& host, u32 frame, i32 model);
// Type data word at a record byte offset (116..176).
i32 Word(const LevelObject* o, i32 byte);

}  // namespace bonus
