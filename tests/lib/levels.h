// Fixture pieces every test folder uses: a module loaded into a stand-in host
// and a straight route.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"

namespace testlib {

// Loads the module by name (see ModulePath) and binds it; a failure is
// reported with the host's message. False when the module could not be used.
bool LoadLevel(standin::Host& host, const std::string& name);

// The module files in dir (.so, or .dll on Windows), sorted paths; with
// levels_only only the deliverables, LEVELnn.
std::vector<std::string> ModuleFiles(const std::string& dir, bool levels_only);

// count route points on a line along +x from the origin, spacing whole units
// apart; edge k runs from point k to point k + 1 and is spacing long.
standin::RouteDesc StraightRoute(i32 count, i32 spacing);

// Loads and binds the module (as LoadLevel), sets the route and makes every
// player absent. False when the module could not be used.
bool LoadOnRoute(standin::Host& host, const std::string& name, const standin::RouteDesc& route);

// Starts the level on the placements and clears the call record; returns
// LevelStart's result.
i32 StartClean(standin::Host& host, const std::vector<standin::PlacementDesc>& placements);

// The frame's draw items other than the level's own model.
std::vector<DrawItem> ObjectDrawItems(const standin::Host& host, u32 frame);

// A fresh object of the type on edge 0 of a StraightRoute of spacing units,
// `pos` units along it, facing along it (+x).
LevelObject* PutOnFirstEdge(standin::Host& host, i32 index, i32 type, i32 pos, i32 spacing);

// The StraightRoute(3, 1000) with a fourth point at (1000, 0, 1000) and an
// edge 1000 long from point 1 to it: a line with a branch from the middle.
standin::RouteDesc BranchRoute();

// A fresh object of the type at route point 0 (from and to point 0).
LevelObject* PutAtPoint(standin::Host& host, i32 index, i32 type);

// Makes player p present at (x, y, z), in whole units.
void ShowPlayer(standin::Host& host, i32 p, i32 x, i32 y, i32 z);

// Runs n frames; returns the number of the last one.
u32 RunFrames(standin::Host& host, i32 n);

// A shot of player p with the damage at (x, y, z) (16.16), answered by the
// next FindHitterInBox.
LevelObject* ScriptShot(standin::Host& host, i32 p, i32 damage, i32 x = 0, i32 y = 0, i32 z = 0);

}  // namespace testlib
