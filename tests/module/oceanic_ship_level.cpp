// A test-only ship level: the galleon, pogo pirate, star bonus and plus-ten
// marker under level 04's type numbers, the submarine (4), the cannon shot
// (13) and the ship cannon (14), without the modules of other helpers. Its
// cannon fires cannon balls, or fireballs when TEST_FIRE_CANNON is 1.
#include "worlds/oceanic/bonus10.h"
#include "worlds/oceanic/galleon.h"
#include "worlds/oceanic/oceanic_level.h"
#include "worlds/oceanic/pogo_pirate.h"
#include "worlds/oceanic/ship_cannon.h"
#include "worlds/oceanic/star_bonus.h"
#include "worlds/oceanic/submarine.h"

#ifndef TEST_FIRE_CANNON
#define TEST_FIRE_CANNON 0
#endif

namespace {

void Loaders() {
    LoadBonus10PopupAssets();
    LoadStarBonusAssets();
    LoadPogoPirateAssets();
    LoadGalleonAssets();
    LoadSubmarineAssets();
#if TEST_FIRE_CANNON
    LoadFireCannonAssets();
#else
    LoadShipCannonAssets();
#endif
}

}  // namespace

const LevelDescription ThisLevel = OceanicLevel("LEVELT4.LEV", &Loaders, nullptr, PLACE_P1, END_PLAIN);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return GalleonBehaviour(o);
    case 3: return PogoPirateBehaviour(o);
    case 4: return SubmarineBehaviour(o);
    case 8: return GalleonPartBehaviour(o);
    case 11: return StarBonusBehaviour(o);
    case 12: return Bonus10PopupBehaviour(o);
    case 13: return CannonShotBehaviour(o);
    case 14: return ShipCannonBehaviour(o);
    default: return DispatchOceanicDefault(o);
    }
}
