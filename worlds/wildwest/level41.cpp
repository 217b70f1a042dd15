// Level 41: the first Indian camp: Indians, two chiefs' registrations,
// wigwams, totems, cacti, barrels, fires and the x10 star. The big fires'
// embers have no case here: the default frees each on its first dispatch.
#include "worlds/oceanic/bonus10.h"
#include "worlds/wildwest/camp_level.h"
#include "worlds/wildwest/chief.h"
#include "worlds/wildwest/fire.h"
#include "worlds/wildwest/indian.h"
#include "worlds/wildwest/scenery.h"
#include "worlds/wildwest/smoke_puff.h"
#include "worlds/wildwest/wigwam.h"
#include "worlds/wildwest/wildwest_barrel.h"
#include "worlds/wildwest/wildwest_level.h"
#include "worlds/wildwest/wildwest_popup500.h"
#include "worlds/wildwest/wildwest_star_bonus.h"

namespace {

void Loaders() {
    LoadWildWestPopup500Assets();
    LoadBonus10PopupAssets();
    LoadWildWestStarBonusAssets();
    LoadCactusAssets();
    LoadWildWestBarrelAssets();
    LoadTotemAssets();
    LoadFireAssets();
    LoadChiefAssets();
    LoadIndianAssets();
    LoadWigwamAssets();
    LoadSmokePuffAssets();
}

void Registrations() {
    RegisterObjectType(16, 4, IndianBodyModel(), 2, 0, 150);
    RegisterObjectType(16, 4, IndianBodyModel(), 2, 1, 150);
    RegisterObjectType(15, 1, ChiefModel(), 2, 2, 300);
    RegisterObjectType(15, 2, ChiefModel(), 2, 3, 300);
}

}  // namespace

const LevelDescription ThisLevel = WildWestLevel("LEVEL41.LEV", &Loaders, WITH_PEAR_ITEMS, &Registrations);

i32 DispatchLevelObject(LevelObject* o) { return DispatchCampObject(o); }
