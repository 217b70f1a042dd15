// Level 30: the roller coaster with crossing gates and an ice-cream stand.
#include "worlds/funfair/car_train.h"
#include "worlds/funfair/crossing_gate.h"
#include "worlds/funfair/funfair_level.h"
#include "worlds/funfair/ice_cream.h"

namespace {

// Sets up one level: its loader fills the model handles, a constant table places the fixed
// scenery, and the dispatcher picks a behaviour by object type. Loaders must run before
// FixedScenery submits the table, which reads the handles through pointers.
i32 SupportModel = 0;
i32 RolsigModel = 0;
i32 Rolhor03Model = 0;
i32 FillerModel = 0;

void Loaders() {
    SupportModel = LoadModel("support.3d0", 0, 0, 0);
    RolsigModel = LoadModel("rolsig.3d0", 0, 0, 0);
    Rolhor03Model = LoadModel("rolhor03.3d0", 0, 0, 0);
    FillerModel = LoadModel("filler.3d0", 0, 0, 0);
    LoadCoasterCarAssets();
    LoadCrossingGateAssets();
    LoadIceCreamAssets();
}

// Holds addresses of the model variables, since the handles are not known at compile time. The
// angles are binary: the first three supports stand at about 16, 45 and 74 degrees.
constexpr FunFairSceneryItem kItems[] = {
    SceneryItem(&RolsigModel, 2952, 0, -128),
    SceneryItem(&SupportModel, 4468, 0, -168, 0x0B60B600u),
    SceneryItem(&SupportModel, 5100, 0, -532, 0x20000000u),
    SceneryItem(&SupportModel, 5464, 0, -1164, 0x349F4A00u),
    WithSortKey(WithScale(SceneryItem(&SupportModel, 1536, 0, -3200), 0x10000, 0x1500, 0xA000), 0x1FFD),
    WithSortKey(SceneryItem(&Rolhor03Model, 0, 0, 0), 0x1FFF),
    SceneryItem(&FillerModel, 0, 0, 0, ANGLE_HALF),
};
// The count must match the entries in kItems.
constexpr FunFairScenery kScenery = FixedSceneryTable(kItems, 7);

bool FixedScenery() { return SubmitFunFairScenery(kScenery); }

}  // namespace

const LevelDescription ThisLevel =
    FunFairLevel("level30.lev", &Loaders, true, LIGHTS_A, PLACE_P8, nullptr, &FixedScenery);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return CarTrainBehaviour(o);
    case 3: return AutoCrossingGateBehaviour(o);
    case 4: return IceCreamBehaviour(o);
    // Types 5 to 7 end here with 0 and do not reach the shared default.
    case 5:
    case 6:
    case 7: return 0;
    default: return DispatchFunFairDefault(o);
    }
}
