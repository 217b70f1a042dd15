// A test-only WildWest level that runs every type of the gunman levels'
// own modules under its level number, the ones levels 45 and 46 only build
// in included: 1 scenery, 7 tumbleweed, 9 totem, 11 fire, 12 smoke puff,
// 17 cactus, 21 tower, 34 gunman, 35 bullet, 39 ember, 41 gunman bonus.
// GUNMAN_OBJECTS_POLES selects the telegraph poles and the pine tree in place
// of the totems and the cactus.
#include "framework/framework.h"
#include "worlds/wildwest/bullet.h"
#include "worlds/wildwest/ember.h"
#include "worlds/wildwest/fire.h"
#include "worlds/wildwest/gunman.h"
#include "worlds/wildwest/gunman_bonus.h"
#include "worlds/wildwest/scenery.h"
#include "worlds/wildwest/smoke_puff.h"
#include "worlds/wildwest/tower.h"
#include "worlds/wildwest/tumbleweed.h"
#include "worlds/wildwest/wildwest_level.h"

namespace {

void Loaders() {
#if GUNMAN_OBJECTS_POLES
    LoadTelegraphPoleAssets();
    LoadPineTreeAssets();
#else
    LoadTotemAssets();
    LoadCactusAssets();
#endif
    LoadFireAssets();
    LoadSmokePuffAssets();
    LoadEmberAssets();
    LoadTumbleweedAssets();
    LoadTowerAssets();
    LoadCavalryGunmanAssets();
    LoadBulletAssets();
}

}  // namespace

const LevelDescription ThisLevel = WildWestLevel("GUNMAN.LEV", &Loaders, WITH_PEAR_ITEMS, nullptr);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 7: return TumbleweedBehaviour(o);
    case 9: return TotemBehaviour(o);
    case 11: return FireBehaviour(o);
    case 12: return SmokePuffBehaviour(o);
    case 17: return SceneryFromTableBehaviour(o);
    case 21: return TowerBehaviour(o);
    case 34: return GunmanBehaviour(o);
    case 35: return BulletBehaviour(o);
    case 39: return EmberBehaviour(o);
    case 41: return GunmanBonusBehaviour(o);
    default: return DispatchWildWestDefault(o);
    }
}
