// The grandfather clock: stands, waddles along route edges swivelling and
// ticking, and hops at players; landing it chimes. Shot dead it falls over,
// straightens, topples and bursts; captured it is handed to the host.
//
// Build constants: none (it spawns nothing and compares no type).
#pragma once

#include "framework/framework.h"

// Loads with the house's directory selected: gfcltw, the tick, tock and chime
// sounds and the explosion.
void LoadGrandfatherClockAssets();
i32 GrandfatherClockBehaviour(LevelObject* o);
// "gfcltw.3d0", for RegisterObjectType.
i32 GrandfatherClockModel();
