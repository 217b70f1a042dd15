// What levels 02 and 03, the volcano islands, share: their loaders and their
// dispatcher (volcano_island.cpp). Each level file adds its registrations,
// which follow the pick-ups.
#pragma once

#include "framework/framework.h"

void LoadVolcanoIslandModules();
