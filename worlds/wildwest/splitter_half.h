// A flying half of a split walker: it flies 60 units a frame across the
// walker's heading, rolling 20 degrees a frame, and bursts when it leaves the
// level's box or after 60 frames. Its extents are the bounds of its flight,
// not a collision box: it registers no hit volume and is never a target.
//
// Build constants (compile definitions of the level):
//   SPLITTER_HALF_TYPE  the type SpawnSplitterHalf gives the half (42 in the
//                       WildWest levels, 14 in level 17). Required.
#pragma once

#include "framework/framework.h"

// One half of `parent` drawn with `model`; the left half (SplitterSkin's
// left_half) flies the other way and rolls the other way.
void SpawnSplitterHalf(LevelObject* parent, i32 model);
i32 SplitterHalfBehaviour(LevelObject* o);
