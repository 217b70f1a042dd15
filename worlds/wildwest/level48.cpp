// Level 48: the fort: soldiers, Indians, a cavalry gunman, barrels and the
// tower.
#include "worlds/wildwest/bullet.h"
#include "worlds/wildwest/gunman.h"
#include "worlds/wildwest/gunman_bonus.h"
#include "worlds/wildwest/indian.h"
#include "worlds/wildwest/soldier.h"
#include "worlds/wildwest/splitter_half.h"
#include "worlds/wildwest/tower.h"
#include "worlds/wildwest/wildwest_barrel.h"
#include "worlds/wildwest/wildwest_level.h"
#include "worlds/wildwest/wildwest_popup500.h"

namespace {

// Wires up level 48: a loader list and a registration list go into the level description, and a
// switch sends each object to its behaviour by type. The soldier body registered here is a handle
// that LoadSoldierAssets stores, so the loaders have to run before the registrations.
void Loaders() {
    LoadWildWestPopup500Assets();
    LoadWildWestBarrelAssets();
    LoadIndianAssets();
    LoadTowerAssets();
    LoadSoldierAssets();
    LoadCavalryGunmanAssets();
    LoadBulletAssets();
}

// The type numbers 22, 34 and 16 have to match the case labels in DispatchLevelObject.
void Registrations() {
    RegisterObjectType(22, 3, SoldierBodyModel(), 2, 0, 90);
    RegisterObjectType(34, 1, GunmanBodyModel(), 2, 0, 300);
    RegisterObjectType(16, 4, IndianBodyModel(), 2, 1, 90);
}

}  // namespace

const LevelDescription ThisLevel = WildWestLevel("LEVEL48.LEV", &Loaders, WITH_PEAR_ITEMS, &Registrations);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 3: return WildWestBarrelBehaviour(o);
    case 4: return WildWestBarrelLidBehaviour(o);
    case 16: return IndianBehaviour(o);
    case 21: return TowerBehaviour(o);
    case 22: return SoldierBehaviour(o);
    case 34: return GunmanBehaviour(o);
    case 35: return BulletBehaviour(o);
    case WILDWEST_POPUP500_TYPE: return WildWestPopup500Behaviour(o);
    case 41: return GunmanBonusBehaviour(o);
    // Needed here because a dying soldier spawns two halves, which then run as objects of their
    // own.
    case SPLITTER_HALF_TYPE: return SplitterHalfBehaviour(o);
    default: return DispatchWildWestDefault(o);
    }
}
