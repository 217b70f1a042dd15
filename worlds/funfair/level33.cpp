// Level 33: the roller coaster with a duck shooting gallery, toffee trees and
// crossing gates.
#include "worlds/funfair/car_train.h"
#include "worlds/funfair/crossing_gate.h"
#include "worlds/funfair/ducks.h"
#include "worlds/funfair/funfair_level.h"
#include "worlds/funfair/toffee_tree.h"

namespace {

// Sets up a roller-coaster level and routes its objects to their behaviours by type number.
// Loaders prepares the assets of the cars, ducks, trees and gates plus one scenery model, which
// FixedScenery submits as a one-row table.
i32 RollerModel = 0;

void Loaders() {
    LoadCoasterCarAssets();
    LoadDuckAssets();
    LoadToffeeTreeAssets();
    LoadCrossingGateAssets();
    RollerModel = LoadModel("roller.3d0", 0, 0, 0);
}

constexpr FunFairSceneryItem kItems[] = {SceneryItem(&RollerModel, 0, 0, 0)};
constexpr FunFairScenery kScenery = FixedSceneryTable(kItems, 1);

bool FixedScenery() { return SubmitFunFairScenery(kScenery); }

}  // namespace

const LevelDescription ThisLevel =
    FunFairLevel("level33.lev", &Loaders, false, LIGHTS_A, PLACE_P8, nullptr, &FixedScenery);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return CarTrainBehaviour(o);
    case 3: return DuckLeaderBehaviour(o);
    case 4: return DuckFollowerBehaviour(o);
    case 5: return ToffeeTreeBehaviour(o);
    case 6: return CrossingGateBehaviour(o);
    // Types 7 and 8 draw nothing and do nothing; returning 0 here keeps them away from the default
    // handler.
    case 7:
    case 8: return 0;
    default: return DispatchFunFairDefault(o);
    }
}
