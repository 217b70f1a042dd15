// The runner's built-in level: a small route network with one placement of
// every object type 2 to 40 along it, triggers that fire one after another,
// four players walking the route and shooting now and then, and the host's
// occasional kill and capture marks. Tests can use it as a ready-made level.
#pragma once

#include <vector>

#include "host.h"

namespace standin {

// Twelve route points: a loop of ten (0 to 9, edges 0 to 9), a hub (10) joined
// to the loop by edges 10 to 12, and a dead-end spur (point 11, edge 13); then
// a field of 52 points (12 to 63) in a 13 x 4 grid, not joined to the loop
// (edges 14 on). Nodes 0 to 3 lie on points 0, 10, 3 and 6, nodes 4 to 47 on
// points 12 to 55, each with the edges at its point.
RouteDesc DemoRoute();
// Placement types 0 to 38 (object types 2 to 40), spread over the edges.
std::vector<PlacementDesc> DemoPlacements();

class DemoLevel {
public:
    explicit DemoLevel(u32 seed);

    // Route, placements, triggers and the players at their starting points.
    void SetUp(Host& host) const;
    // Between frames: the players walk, shots fly, new shots are fired, and
    // now and then a targetable object gets a kill or a capture mark.
    void BeforeFrame(Host& host);

    i32 ShotsFired() const { return shots_fired_; }
    i32 ShotsThatHit() const { return shots_hit_; }  // removed by the host after a hit
    i32 KillMarks() const { return kill_marks_; }
    i32 CaptureMarks() const { return capture_marks_; }

    enum {
        kShotEvery = 12,  // frames between two shots
        kShotLife = 45,   // frames a shot flies
        kShotDamage = 10,
        kKillMarkEvery = 150,
        kCaptureMarkEvery = 200,
    };

private:
    struct Walker {
        i32 leg = 0;  // loop edge being walked, 0 to 9
        bool forward = true;
        i32 progress = 0;  // 16.16 along the edge
        i32 speed = 0;     // 16.16 a frame
    };
    struct Shot {
        i32 record;
        i32 life;
    };

    u32 NextRandom();
    void PlacePlayer(Host& host, i32 p) const;
    void MarkObject(Host& host, bool capture);

    RouteDesc route_;
    u32 rng_;
    u32 frame_ = 0;
    Walker walkers_[kPlayerCount];
    std::vector<Shot> shots_;
    i32 shots_fired_ = 0, shots_hit_ = 0, kill_marks_ = 0, capture_marks_ = 0;
};

}  // namespace standin
