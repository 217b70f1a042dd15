// The Space splitter: walks the route network in a string of little hops,
// stands now and then, walks back from players (hurting them, with one of
// four bump sounds) and mostly from other objects, and when it dies becomes
// two halves that fly apart, spin and shrink away before the object is freed.
#pragma once

#include "framework/framework.h"

void LoadSpaceSplitterAssets();
i32 SpaceSplitterBehaviour(LevelObject* o);
// "spsid2.3d0", for RegisterObjectType.
i32 SpaceSplitterBodyModel();
