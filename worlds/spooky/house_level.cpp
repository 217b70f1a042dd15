// The shared part of the haunted-house levels 12 and 13.
#include "worlds/spooky/house_level.h"

#include "worlds/spooky/chandelier.h"
#include "worlds/spooky/fireplace.h"
#include "worlds/spooky/ghost.h"
#include "worlds/spooky/grandfather_clock.h"
#include "worlds/spooky/knight.h"
#include "worlds/spooky/portrait.h"

// Loads the modules shared by the haunted-house levels, registers two of their object types and
// routes each object to its behaviour by type number, reporting false for a type the level has to
// handle itself.
void LoadHouseModules() {
    LoadGhostAssets();
    LoadGrandfatherClockAssets();
    LoadFireplaceAssets();
    LoadKnightAssets();
    LoadChandelierAssets();
    LoadPortraitAssets();
}

// Has to follow LoadHouseModules, because the model handles are read here and the clock's is still
// 0 before its loader runs.
void RegisterHouseTypes() {
    RegisterObjectType(HOUSE_GHOST_TYPE, 6, GhostModelHandle(), 2, -1, 15);
    RegisterObjectType(HOUSE_CLOCK_TYPE, 4, GrandfatherClockModel(), 2, -1, 15);
}

void ResetHostBeforeLights() { ResetHostState(); }

bool DispatchHouseObject(LevelObject* o, i32* result) {
    switch (o->type) {
    case 2: *result = PortraitBehaviour(o); return true;
    case HOUSE_GHOST_TYPE: *result = GhostBehaviour(o); return true;
    case HOUSE_CLOCK_TYPE: *result = GrandfatherClockBehaviour(o); return true;
    case 5: *result = KnightBehaviour(o); return true;
    case 6: *result = FireplaceBehaviour(o); return true;
    default: return false;
    }
}
