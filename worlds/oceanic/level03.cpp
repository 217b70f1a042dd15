// Level 03: the second volcano island.
#include "worlds/oceanic/crab.h"
#include "worlds/oceanic/natives.h"
#include "worlds/oceanic/oceanic_level.h"
#include "worlds/oceanic/parrot.h"
#include "worlds/oceanic/splitter.h"
#include "worlds/oceanic/volcano_island.h"

namespace {

// Registers four types, adding the crab to the splitter, native and parrot, beside the shared
// island loader. The fifth argument is -1 for all four, whereas level 02 numbers its three
// registrations 0 to 2.
void Registrations() {
    RegisterObjectType(8, 2, SplitterBodyModel(), 2, -1, 300);
    RegisterObjectType(7, 2, CrabStandModel(), 2, -1, 300);
    RegisterObjectType(3, 2, NativeWalkModel(), 2, -1, 300);
    RegisterObjectType(6, 1, ParrotFlyModel(), 2, -1, 300);
}

}  // namespace

const LevelDescription ThisLevel =
    OceanicLevel("LEVEL03.LEV", &LoadVolcanoIslandModules, &Registrations, PLACE_P1, END_PLAIN);
