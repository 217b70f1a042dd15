// Level 42: cowboys, sheriffs, a sheriff gunman, tumbleweed and telegraph poles.
#include "worlds/wildwest/bullet.h"
#include "worlds/wildwest/cowboy.h"
#include "worlds/wildwest/gunman.h"
#include "worlds/wildwest/gunman_bonus.h"
#include "worlds/wildwest/scenery.h"
#include "worlds/wildwest/sheriff.h"
#include "worlds/wildwest/splitter_half.h"
#include "worlds/wildwest/tumbleweed.h"
#include "worlds/wildwest/wildwest_level.h"
#include "worlds/wildwest/wildwest_popup500.h"

namespace {

// Sets up a street level through ThisLevel, which carries the loaders, the registrations and the
// level file name. While the level runs, DispatchLevelObject sends each object to the behaviour
// for its type and leaves the others to the common Wild West default.
void Loaders() {
    LoadWildWestPopup500Assets();
    LoadCowboyAssets();
    LoadSheriffAssets();
    LoadTumbleweedAssets();
    // Also loads the bonus sprite and sound, which is why no separate call for them stands here.
    LoadSheriffGunmanAssets();
    LoadBulletAssets();
    LoadTelegraphPoleAssets();
}

void Registrations() {
    // The model getters return what the loaders stored, so this must run after Loaders.
    RegisterObjectType(5, 4, CowboyBodyModel(), 2, 0, 60);
    RegisterObjectType(5, 4, CowboyBodyModel(), 2, 1, 150);
    RegisterObjectType(34, 1, GunmanBodyModel(), 2, 1, 300);
    RegisterObjectType(7, 1, TumbleweedModel(), 0, 1, 90);
}

}  // namespace

const LevelDescription ThisLevel = WildWestLevel("LEVEL42.LEV", &Loaders, WITH_PEAR_ITEMS, &Registrations);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 5: return CowboyBehaviour(o);
    case 6: return SheriffBehaviour(o);
    case 7: return TumbleweedBehaviour(o);
    case 34: return GunmanBehaviour(o);
    // Types 35 and 41 are created by the gunman during play and need their own cases here.
    case 35: return BulletBehaviour(o);
    case WILDWEST_POPUP500_TYPE: return WildWestPopup500Behaviour(o);
    case 40: return TotemBehaviour(o);
    case 41: return GunmanBonusBehaviour(o);
    case SPLITTER_HALF_TYPE: return SplitterHalfBehaviour(o);
    default: return DispatchWildWestDefault(o);
    }
}
