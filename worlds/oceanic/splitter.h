// The ocean splitter: walks the route network at a random gait, bounces off
// players and objects, and when killed splits into two halves that fly apart,
// shrink and vanish, leaving a 500-point marker (SpawnPopup500 of the level,
// which carries the level's marker type). Two looks: the default one (levels
// 00 to 03) and the sailor (levels 04 and 08), who also shouts when he bumps
// a player.
//
// Build constants: none of its own; the marker type is POPUP500_TYPE of the
// level's 500-point marker module (popup500.h).
#pragma once

#include "framework/framework.h"

void LoadDefaultSplitterAssets();
void LoadSailorSplitterAssets();
i32 OceanSplitterBehaviour(LevelObject* o);
// The body of the loaded look ("rcsid01.3d0" or "saisid.3d0"), for
// RegisterObjectType.
i32 SplitterBodyModel();
