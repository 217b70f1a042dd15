// Level 36: the roundabout with hobby horses and pop guns.
#include "worlds/funfair/hobby_horse.h"
#include "worlds/funfair/pop_gun.h"
#include "worlds/funfair/roundabout_level.h"

namespace {

// The top and the poles step through three frames and back: 1, 2, 3, 2.
i32 CarouselTopFrames[4] = {0, 0, 0, 0};
i32 CarouselPoleFrames[4] = {0, 0, 0, 0};
i32 Merrgo01Model = 0;
i32 GrillModel = 0;
i32 HorizModel = 0;
// Rows holds the addresses of ShownTop and ShownPole, so PrepareRows changes the drawn frame by
// storing another handle here, without touching the rows' model pointers.
i32 ShownTop = 0;
i32 ShownPole = 0;

void Loaders() {
    CarouselTopFrames[0] = LoadModel("merrgo03.3d0", 0, 0, 0);
    CarouselTopFrames[1] = LoadModel("merrgo04.3d0", 0, 0, 0);
    CarouselTopFrames[2] = LoadModel("merrgo05.3d0", 0, 0, 0);
    // Slots 1 and 3 share one handle, which gives the way back its middle frame without a second
    // load.
    CarouselTopFrames[3] = CarouselTopFrames[1];
    CarouselPoleFrames[0] = LoadModel("merpo201.3d0", 0, 0, 0);
    CarouselPoleFrames[1] = LoadModel("merpo202.3d0", 0, 0, 0);
    CarouselPoleFrames[2] = LoadModel("merpo203.3d0", 0, 0, 0);
    CarouselPoleFrames[3] = CarouselPoleFrames[1];
    Merrgo01Model = LoadModel("merrgo01.3d0", 0, 0, 0);
    GrillModel = LoadModel("grill.3d0", 0, 0, 0);
    HorizModel = LoadModel("horiz.3d0", 0, 0, 0);
    LoadHobbyHorseAssets();
    LoadPopGunAssets();
}

// Has to run after Loaders, since PopGunModel returns 0 until LoadPopGunAssets has stored the
// handle.
void RegisterPopGuns() { RegisterObjectType(3, 2, PopGunModel(), 1, 0, 100); }

enum { kItems = 5 };
FunFairSceneryItem Rows[kItems] = {
    WithRenderMode(SceneryItem(&ShownTop, 0, 980, 0), 1),
    SceneryItem(&ShownPole, 0, 256, 0),
    WithRenderMode(WithSortKey(SceneryItem(&Merrgo01Model, 0, 0, 0), 0x1FFC), 2),
    WithRenderMode(SceneryItem(&GrillModel, 0, 0, 0), 1),
    WithSortKey(SceneryItem(&HorizModel, 0, 0, 0), 0x1FFF),
};
constexpr CarouselTurn kTurns[kItems] = {TURN_AGAINST, TURN_WITH, TURN_NONE, TURN_AGAINST, TURN_AGAINST};

// The frame counter steps before any item is taken.
void PrepareRows() {
    const u32 n = ++SceneryFrameCounter;
    // The shift holds a slot for two counts: n = 2 and 3 give slot 1, 4 and 5 slot 2, 6 and 7 slot
    // 3, and 8 is back at slot 0. Top and pole use the same n and so stay in step.
    ShownTop = CarouselTopFrames[(n >> 1) & 3];
    ShownPole = CarouselPoleFrames[(n >> 1) & 3];
    TurnCarouselRows(Rows, kTurns, kItems);
}

const FunFairScenery kScenery = {Rows, kItems, &PrepareRows, &StepCarouselAngle, false};

bool FixedScenery() { return SubmitFunFairScenery(kScenery); }

}  // namespace

const LevelDescription ThisLevel =
    FunFairLevel("level36.lev", &Loaders, false, LIGHTS_S, PLACE_P8, &RegisterPopGuns, &FixedScenery);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return HobbyHorseBehaviour(o);
    case 3: return PopGunBehaviour(o);
    // Corks are spawned by PopGunBehaviour with type POP_GUN_CORK_TYPE, which must be 4 for them
    // to arrive here.
    case 4: return CorkBehaviour(o);
    default: return DispatchFunFairHostDefault(o);
    }
}
