// Level 45: cowboys, sheriffs, Indians, two sheriff gunmen, barrels, fires
// and pine trees. The big fires' smoke puffs and embers have no case here:
// the default frees each on its first dispatch.
#include "worlds/wildwest/bullet.h"
#include "worlds/wildwest/cowboy.h"
#include "worlds/wildwest/fire.h"
#include "worlds/wildwest/gunman.h"
#include "worlds/wildwest/gunman_bonus.h"
#include "worlds/wildwest/indian.h"
#include "worlds/wildwest/scenery.h"
#include "worlds/wildwest/sheriff.h"
#include "worlds/wildwest/splitter_half.h"
#include "worlds/wildwest/wildwest_barrel.h"
#include "worlds/wildwest/wildwest_level.h"
#include "worlds/wildwest/wildwest_popup500.h"

namespace {

// Sets up a level that mixes town and camp objects. ThisLevel hands over the loaders and
// registrations, and DispatchLevelObject then picks a behaviour by type for each object, with the
// common Wild West default for the rest. Loaders must come first, because the registrations read
// model ids they store.
void Loaders() {
    LoadWildWestPopup500Assets();
    LoadWildWestBarrelAssets();
    LoadCowboyAssets();
    LoadSheriffAssets();
    LoadFireAssets();
    LoadIndianAssets();
    LoadPineTreeAssets();
    // Chooses the sheriff dress for every type 34 object and loads the bonus assets as well.
    LoadSheriffGunmanAssets();
    LoadBulletAssets();
}

void Registrations() {
    RegisterObjectType(5, 3, CowboyBodyModel(), 2, 0, 90);
    RegisterObjectType(16, 3, IndianBodyModel(), 2, 0, 90);
    RegisterObjectType(34, 2, GunmanBodyModel(), 2, 0, 300);
}

}  // namespace

const LevelDescription ThisLevel = WildWestLevel("LEVEL45.LEV", &Loaders, WITH_PEAR_ITEMS, &Registrations);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 3: return WildWestBarrelBehaviour(o);
    case 4: return WildWestBarrelLidBehaviour(o);
    case 5: return CowboyBehaviour(o);
    case 6: return SheriffBehaviour(o);
    case 11: return FireBehaviour(o);
    // Runs the Indian look, since LoadIndianAssets was the loader called above.
    case 16: return IndianBehaviour(o);
    case 17: return SceneryFromTableBehaviour(o);
    case 34: return GunmanBehaviour(o);
    // The bullet a gunman fires arrives as a new object of type 35.
    case 35: return BulletBehaviour(o);
    case WILDWEST_POPUP500_TYPE: return WildWestPopup500Behaviour(o);
    case 41: return GunmanBonusBehaviour(o);
    case SPLITTER_HALF_TYPE: return SplitterHalfBehaviour(o);
    default: return DispatchWildWestDefault(o);
    }
}
