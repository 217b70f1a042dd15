// Level 34: the bumper cars with a toffee tree and an ice-cream stand.
#include "worlds/funfair/bumper_car.h"
#include "worlds/funfair/funfair_level.h"
#include "worlds/funfair/ice_cream.h"
#include "worlds/funfair/toffee_tree.h"

namespace {

// Sets up a bumper-car level from three scenery models and three car variants. Loaders fills the
// handles, Tail sets a level image and registers the cars, and FixedScenery submits the constant
// table. DispatchLevelObject then picks a behaviour from the object's type.
i32 BoothModel = 0;
i32 Dogsur06Model = 0;
i32 Dogsur05Model = 0;

void Loaders() {
    BoothModel = LoadModel("Booth.3d0", 0, 0, 0);
    Dogsur06Model = LoadModel("dogsur06.3d0", 0, 0, 0);
    Dogsur05Model = LoadModel("dogsur05.3d0", 0, 0, 0);
    LoadBumperCarAssets();
    LoadToffeeTreeAssets();
    LoadIceCreamAssets();
}

void Tail() {
    SetLevelImage(0, "DODGEN.BMP");
    // Variants 0, 1 and 2 become object types 2, 3 and 4, so this numbering has to agree with the
    // three bumper-car cases in DispatchLevelObject.
    for (i32 variant = 0; variant < 3; ++variant)
        RegisterObjectType(2 + variant, 0, BumperCarModel(variant), 2, 0, 80);
}

constexpr FunFairSceneryItem kItems[] = {
    WithSortKey(SceneryItem(&Dogsur05Model, 0, 0, 0), 0x1FFC),
    SceneryItem(&Dogsur06Model, 0, 0, 0),
    WithoutAngles(SceneryItem(&BoothModel, 1344, 0, 1288)),
};
constexpr FunFairScenery kScenery = FixedSceneryTable(kItems, 3);

bool FixedScenery() { return SubmitFunFairScenery(kScenery); }

}  // namespace

const LevelDescription ThisLevel =
    FunFairLevel("level34.lev", &Loaders, false, LIGHTS_A, PLACE_P9, &Tail, &FixedScenery);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return BumperCar1Behaviour(o);
    case 3: return BumperCar2Behaviour(o);
    case 4: return BumperCar3Behaviour(o);
    case 5: return ToffeeTreeBehaviour(o);
    case 6: return IceCreamBehaviour(o);
    default: return DispatchFunFairHostDefault(o);
    }
}
