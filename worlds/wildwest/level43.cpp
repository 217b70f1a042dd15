// Level 43: the first mine: miners, boulders and the pit-head frame.
#include "worlds/wildwest/boulder.h"
#include "worlds/wildwest/indian.h"
#include "worlds/wildwest/mine_frames.h"
#include "worlds/wildwest/splitter_half.h"
#include "worlds/wildwest/wildwest_barrel.h"
#include "worlds/wildwest/wildwest_level.h"
#include "worlds/wildwest/wildwest_popup500.h"

namespace {

// Sets up a mine level from a list of loaders, one registration and a dispatch by object type.
// Miners run through the Indian code: LoadMinerAssets fills the skin that IndianBodyModel and
// IndianBehaviour read, so it has to run before the registration.
void Loaders() {
    LoadWildWestPopup500Assets();
    LoadWildWestBarrelAssets();
    LoadMineFrameAssets();
    LoadMinerAssets();
    LoadBoulderAssets();
}

void Registrations() { RegisterObjectType(24, 4, IndianBodyModel(), 2, -1, 90); }

// The level model, then the pit-head frame; nothing without a draw item.
i32 SceneryBehaviour(LevelObject* o) {
    (void)o;
    if (!SubmitLevelModel()) return 0;
    DrawMineFrame();
    return 0;
}

}  // namespace

const LevelDescription ThisLevel = WildWestLevel("LEVEL43.LEV", &Loaders, NO_PEAR_ITEMS, &Registrations);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return SceneryBehaviour(o);
    case 3: return WildWestBarrelBehaviour(o);
    case 4: return WildWestBarrelLidBehaviour(o);
    // Type 24 is the miner here; the camp levels give the same behaviour type 16.
    case 24: return IndianBehaviour(o);
    case 25: return BoulderBehaviour(o);
    case WILDWEST_POPUP500_TYPE: return WildWestPopup500Behaviour(o);
    case SPLITTER_HALF_TYPE: return SplitterHalfBehaviour(o);
    default: return DispatchWildWestDefault(o);
    }
}
