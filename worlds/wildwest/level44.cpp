// Level 44: the second Indian camp: Indians, the chief, wigwams, totems,
// cacti, barrels, fires with their smoke and embers, and the x10 star.
#include "worlds/oceanic/bonus10.h"
#include "worlds/wildwest/camp_level.h"
#include "worlds/wildwest/chief.h"
#include "worlds/wildwest/ember.h"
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

// Loads a camp level's assets and reuses the shared camp dispatch, adding just the ember case in
// front of it. Loaders must run before Registrations, which reads the Indian body model.
void Loaders() {
    LoadWildWestPopup500Assets();
    LoadBonus10PopupAssets();
    LoadWildWestStarBonusAssets();
    LoadCactusAssets();
    LoadWildWestBarrelAssets();
    LoadTotemAssets();
    LoadWigwamAssets();
    LoadFireAssets();
    LoadChiefAssets();
    LoadIndianAssets();
    LoadSmokePuffAssets();
    LoadEmberAssets();
}

void Registrations() { RegisterObjectType(16, 4, IndianBodyModel(), 2, -1, 150); }

}  // namespace

const LevelDescription ThisLevel = WildWestLevel("LEVEL44.LEV", &Loaders, WITH_PEAR_ITEMS, &Registrations);

i32 DispatchLevelObject(LevelObject* o) {
    // Tested before the camp dispatch, which has no ember case and would let the default free each
    // ember on its first frame.
    if (o->type == 39) return EmberBehaviour(o);
    return DispatchCampObject(o);
}
