// A FunFair test level: the common FunFair template with a fixed scenery
// table that uses every optional field and a row rewritten every frame, and
// the five rides that no deliverable runs, loaded and dispatched as types 2
// to 6. One build takes all scenery items before filling them and keeps type
// -1 away from the host.
#include "worlds/funfair/funfair_level.h"

#include "worlds/funfair/rides.h"

#ifndef TEST_TAKE_ALL_FIRST
#define TEST_TAKE_ALL_FIRST 0
#endif

namespace {

i32 PlainModel = 0;
i32 FullModel = 0;
i32 TurningModel = 0;
u32 TurningAngle = 0;

void Loaders() {
    PlainModel = LoadModel("plain.3d0", 0, 0, 0);
    FullModel = LoadModel("full.3d0", 0, 0, 0);
    TurningModel = LoadModel("turning.3d0", 0, 0, 0);
    LoadFerrisWheelAssets();
    LoadCageRideAssets();
    LoadTiltRideAssets();
    LoadSwingRideAssets();
    LoadCarouselAssets();
}

FunFairSceneryItem Rows[] = {
    SceneryItem(&PlainModel, 10, -20, 30, 0x1000),
    WithRenderMode(
        WithDrawFlags(
            WithSortKey(WithScale(SceneryItem(&FullModel, -1, 2, -3), 0x10000, 0x1500, 0xA000), 0x1FFD),
            DRAW_FIXED),
        2),
    WithoutAngles(SceneryItem(&TurningModel, 0, 0, 0)),
};

// The third row turns: its position follows the angle stepped after every
// frame in which all items were drawn.
void PrepareRows() { Rows[2].x = (i32)TurningAngle; }
void AfterRows() { TurningAngle += 0x10000; }

const FunFairScenery kScenery = {Rows, 3, &PrepareRows, &AfterRows, TEST_TAKE_ALL_FIRST != 0};

bool FixedScenery() { return SubmitFunFairScenery(kScenery); }

}  // namespace

const LevelDescription ThisLevel =
    FunFairLevel("test.lev", &Loaders, !TEST_TAKE_ALL_FIRST, TEST_TAKE_ALL_FIRST ? LIGHTS_S : LIGHTS_A,
                 PLACE_P8, nullptr, &FixedScenery);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return FerrisWheelBehaviour(o);
    case 3: return CageRideBehaviour(o);
    case 4: return TiltRideBehaviour(o);
    case 5: return SwingRideBehaviour(o);
    case 6: return CarouselBehaviour(o);
    default: return TEST_TAKE_ALL_FIRST ? DispatchFunFairDefault(o) : DispatchFunFairHostDefault(o);
    }
}
