// The green slug: creeps along the route network in the stop-and-go manner of
// the bug-eye (whose frame it runs, with its own models and sounds), flinches
// into its hurt pose with a slither sound when shot, and bursts into antennae,
// eyes and fragments when it dies.
#pragma once

#include "framework/framework.h"

void LoadGreenSlugAssets();
i32 GreenSlugBehaviour(LevelObject* o);
// "green201.3d0", for RegisterObjectType.
i32 GreenSlugFirstModel();
