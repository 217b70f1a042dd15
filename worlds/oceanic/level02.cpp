// Level 02: the first volcano island.
#include "worlds/oceanic/natives.h"
#include "worlds/oceanic/oceanic_level.h"
#include "worlds/oceanic/parrot.h"
#include "worlds/oceanic/splitter.h"
#include "worlds/oceanic/volcano_island.h"

namespace {

// Registers the splitter, native and parrot types and passes this callback with the shared island
// loader to OceanicLevel. The native assets must already be loaded, or NativeWalkModel returns 0.
void Registrations() {
    RegisterObjectType(8, 2, SplitterBodyModel(), 2, 0, 300);
    RegisterObjectType(3, 2, NativeWalkModel(), 2, 1, 300);
    RegisterObjectType(6, 5, ParrotFlyModel(), 2, 2, 150);
}

}  // namespace

const LevelDescription ThisLevel =
    OceanicLevel("LEVEL02.LEV", &LoadVolcanoIslandModules, &Registrations, PLACE_P1, END_PLAIN);
