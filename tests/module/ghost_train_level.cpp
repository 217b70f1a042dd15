// A test-only level with the ghost-train modules that no level runs: 2 door,
// 3 skeleton, 4 bat spawner, and the bats it releases as type 11.
#include "framework/framework.h"
#include "worlds/funfair/bat.h"
#include "worlds/funfair/bat_spawner.h"
#include "worlds/funfair/ghost_train_door.h"
#include "worlds/funfair/skeleton.h"

namespace {

void LoadGhostTrainObjects() {
    LoadDoorAssets();
    LoadSkeletonAssets();
    LoadBatAssets();
}

}  // namespace

const LevelDescription ThisLevel = {
    "FunFair", "GHOSTRN.LEV",
    false,     &LoadGhostTrainObjects,
    false,     0,
    false,     0,
    0,         LIGHTS_S,
    0,         PLACE_P8,
    0,         END_PLAIN,
    0,         0,
};

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return DoorBehaviour(o);
    case 3: return SkeletonBehaviour(o);
    case 4: return BatSpawnerBehaviour(o);
    case 11: return BatBehaviour(o);
    default: return DispatchDefault(o, DEFAULT_UNTOUCHED);
    }
}
