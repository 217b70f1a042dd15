// What the two haunted-house levels, 12 and 13, share: the modules they load
// (in this order), the ghost and clock registrations, the host reset before
// the lights, and the dispatch of types 2 to 6.
#pragma once

#include "framework/framework.h"

enum { HOUSE_GHOST_TYPE = 3, HOUSE_CLOCK_TYPE = 4 };

// Ghost, grandfather clock, fireplace, knight, chandelier, portrait.
void LoadHouseModules();
// RegisterObjectType for the ghost (3, 6, ..., 2, -1, 15) and the clock (4, 4, ..., 2, -1, 15).
void RegisterHouseTypes();
// ResetHostState, as the step right before the lights.
void ResetHostBeforeLights();
// Types 2 portrait, 3 ghost, 4 clock, 5 knight, 6 fireplace; false (and *result
// untouched) for any other type.
bool DispatchHouseObject(LevelObject* o, i32* result);
