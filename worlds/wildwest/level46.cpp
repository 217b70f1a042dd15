// Level 46: cowboys, Indians, a cowboy gunman, barrels, totems, fires and
// pine trees. The big fires' smoke puffs and embers have no case here: the
// default frees each on its first dispatch.
#include "worlds/wildwest/bullet.h"
#include "worlds/wildwest/cowboy.h"
#include "worlds/wildwest/fire.h"
#include "worlds/wildwest/gunman.h"
#include "worlds/wildwest/gunman_bonus.h"
#include "worlds/wildwest/indian.h"
#include "worlds/wildwest/scenery.h"
#include "worlds/wildwest/splitter_half.h"
#include "worlds/wildwest/wildwest_barrel.h"
#include "worlds/wildwest/wildwest_level.h"
#include "worlds/wildwest/wildwest_popup500.h"

namespace {

// Sets up a level with cowboys, Indians and a gunman in cowboy dress. The loaders fill shared
// model variables, the registrations read three of them and so must follow, and
// DispatchLevelObject routes each object by type during play, falling back to the common Wild West
// default.
void Loaders() {
    LoadWildWestPopup500Assets();
    LoadWildWestBarrelAssets();
    LoadCowboyAssets();
    LoadTotemAssets();
    LoadFireAssets();
    LoadIndianAssets();
    LoadPineTreeAssets();
    // Picks the dress for all type 34 objects; the bonus sprite and sound come with it.
    LoadCowboyGunmanAssets();
    LoadBulletAssets();
}

void Registrations() {
    RegisterObjectType(5, 3, CowboyBodyModel(), 2, 0, 30);
    // GunmanBodyModel returns the cowboy body here, because that loader ran last on the gunman's
    // variables.
    RegisterObjectType(34, 1, GunmanBodyModel(), 2, 0, 30);
    RegisterObjectType(16, 4, IndianBodyModel(), 2, 1, 30);
}

}  // namespace

const LevelDescription ThisLevel = WildWestLevel("LEVEL46.LEV", &Loaders, WITH_PEAR_ITEMS, &Registrations);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 3: return WildWestBarrelBehaviour(o);
    case 4: return WildWestBarrelLidBehaviour(o);
    case 5: return CowboyBehaviour(o);
    case 9: return TotemBehaviour(o);
    case 11: return FireBehaviour(o);
    case 16: return IndianBehaviour(o);
    case 17: return SceneryFromTableBehaviour(o);
    case 34: return GunmanBehaviour(o);
    case 35: return BulletBehaviour(o);
    case WILDWEST_POPUP500_TYPE: return WildWestPopup500Behaviour(o);
    // Spawned when a gunman is defeated; this case keeps the sprite running until it frees itself.
    case 41: return GunmanBonusBehaviour(o);
    case SPLITTER_HALF_TYPE: return SplitterHalfBehaviour(o);
    default: return DispatchWildWestDefault(o);
    }
}
