// The ghost: drifts along the route network in spurts with pauses, swells and
// shivers near a player, calls out once as a player comes near, pushes players
// it touches, and dies only to shots of damage 6, shrinking away and ending in
// a three-frame bubble pop. It ignores capture and kill marks.
//
// Build constants: none. The level gives its type number to its dispatcher and
// registration; a releaser passes the type to SpawnAtRouteNode.
#pragma once

#include "framework/framework.h"

void LoadGhostAssets();
i32 GhostBehaviour(LevelObject* o);
// Releases a ghost of the given type at the route node: it grows out of the
// node, glides to the middle of one of the node's edges and turns onto it.
// True when a ghost was released; false without a free object or when the
// node has no edge (the record taken then stays untyped, so it is free again).
bool SpawnAtRouteNode(i32 node, i32 type);
// "ghost.3d0", for RegisterObjectType.
i32 GhostModelHandle();
