// A test-only WildWest level with the four walker looks that the mine levels
// do not build in: 5 cowboy, 6 sheriff, 16 Indian, 22 soldier, with the
// 500-point marker (36) and the halves (42).
#include "worlds/wildwest/cowboy.h"
#include "worlds/wildwest/indian.h"
#include "worlds/wildwest/sheriff.h"
#include "worlds/wildwest/soldier.h"
#include "worlds/wildwest/splitter_half.h"
#include "worlds/wildwest/wildwest_level.h"
#include "worlds/wildwest/wildwest_popup500.h"

namespace {

void Loaders() {
    LoadWildWestPopup500Assets();
    LoadCowboyAssets();
    LoadSheriffAssets();
    LoadIndianAssets();
    LoadSoldierAssets();
}

}  // namespace

const LevelDescription ThisLevel = WildWestLevel("SKINS.LEV", &Loaders, WITH_PEAR_ITEMS, 0);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 5: return CowboyBehaviour(o);
    case 6: return SheriffBehaviour(o);
    case 16: return IndianBehaviour(o);
    case 22: return SoldierBehaviour(o);
    case WILDWEST_POPUP500_TYPE: return WildWestPopup500Behaviour(o);
    case SPLITTER_HALF_TYPE: return SplitterHalfBehaviour(o);
    default: return DispatchWildWestDefault(o);
    }
}
