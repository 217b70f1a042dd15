// A test-only level with the helter-skelter, roundabout and attraction types
// under fixed numbers: 2 helter-skelter mat, 3 hobby horse, 4 pop gun, 5 cork,
// 6 spin ride, 7 rock ride, 8 high striker, 9 balloon, 10 blimp, 11 stunt plane.
#include "framework/framework.h"
#include "worlds/funfair/balloon.h"
#include "worlds/funfair/blimp.h"
#include "worlds/funfair/helter_skelter.h"
#include "worlds/funfair/high_striker.h"
#include "worlds/funfair/hobby_horse.h"
#include "worlds/funfair/pop_gun.h"
#include "worlds/funfair/rock_ride.h"
#include "worlds/funfair/spin_ride.h"
#include "worlds/funfair/stunt_plane.h"

namespace {

void LoadFairObjects() {
    LoadHelterSkelterAssets();
    LoadHobbyHorseAssets();
    LoadPopGunAssets();
    LoadSpinRideAssets();
    LoadRockRideAssets();
    LoadHighStrikerAssets();
    LoadBalloonAssets();
    LoadBlimpAssets();
    LoadStuntPlaneAssets();
}

}  // namespace

const LevelDescription ThisLevel = {
    "FunFair", "FAIROBJ.LEV", false, &LoadFairObjects, false, 0,         false, 0,
    0,         LIGHTS_S,      0,     PLACE_P8,         0,     END_PLAIN, 0,     0,
};

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return HelterSkelterBehaviour(o);
    case 3: return HobbyHorseBehaviour(o);
    case 4: return PopGunBehaviour(o);
    case 5: return CorkBehaviour(o);
    case 6: return SpinRideBehaviour(o);
    case 7: return RockRideBehaviour(o);
    case 8: return HighStrikerBehaviour(o);
    case 9: return BalloonBehaviour(o);
    case 10: return BlimpBehaviour(o);
    case 11: return StuntPlaneBehaviour(o);
    default: return DispatchDefault(o, DEFAULT_UNTOUCHED);
    }
}
