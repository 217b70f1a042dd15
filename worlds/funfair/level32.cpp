// Level 32: the roundabout with hobby horses.
#include "worlds/funfair/hobby_horse.h"
#include "worlds/funfair/roundabout_level.h"

namespace {

// Sets up a roundabout level whose scenery rows are turned by code instead of standing still.
// Loaders fills the handles that Rows points to, PrepareRows hands Rows and kTurns to the shared
// turning code, and kScenery ties both to StepCarouselAngle. DispatchLevelObject separately sends
// the hobby horses to their own behaviour.
i32 MerroofModel = 0;
i32 MerpolModel = 0;
i32 Merflo3Model = 0;
i32 Merflo4Model = 0;
i32 DaygrModel = 0;
i32 DayhorModel = 0;
i32 AltshaModel = 0;

void Loaders() {
    MerroofModel = LoadModel("merroof.3d0", 0, 0, 0);
    MerpolModel = LoadModel("merpol.3d0", 0, 0, 0);
    Merflo3Model = LoadModel("merflo3.3d0", 0, 0, 0);
    Merflo4Model = LoadModel("merflo4.3d0", 0, 0, 0);
    DaygrModel = LoadModel("daygr.3d0", 0, 0, 0);
    DayhorModel = LoadModel("dayhor.3d0", 0, 0, 0);
    AltshaModel = LoadModel("altsha.3d0", 0, 0, 0);
    LoadHobbyHorseAssets();
}

enum { kItems = 7 };
FunFairSceneryItem Rows[kItems] = {
    SceneryItem(&MerroofModel, 0, 880, 0),
    SceneryItem(&MerpolModel, 0, 143, 0),
    WithSortKey(SceneryItem(&Merflo3Model, 0, 100, 0), 0x1FFB),
    WithSortKey(SceneryItem(&Merflo4Model, 0, 0, 0), 0x1FFD),
    SceneryItem(&DaygrModel, 0, 0, 0),
    WithSortKey(SceneryItem(&DayhorModel, 0, 0, 0), 0x1FFF),
    WithSortKey(SceneryItem(&AltshaModel, 0, 0, 0), 0x1FFE),
};
// Matched to Rows by index: Merpol gets TURN_WITH, Merflo3 gets TURN_NONE and the other five get
// TURN_AGAINST. Reordering one table without the other would give a model the wrong turn.
constexpr CarouselTurn kTurns[kItems] = {TURN_AGAINST, TURN_WITH,    TURN_NONE,   TURN_AGAINST,
                                         TURN_AGAINST, TURN_AGAINST, TURN_AGAINST};

void PrepareRows() { TurnCarouselRows(Rows, kTurns, kItems); }

const FunFairScenery kScenery = {Rows, kItems, &PrepareRows, &StepCarouselAngle, false};

bool FixedScenery() { return SubmitFunFairScenery(kScenery); }

}  // namespace

const LevelDescription ThisLevel =
    FunFairLevel("level32.lev", &Loaders, false, LIGHTS_A, PLACE_P8, nullptr, &FixedScenery);

// Types compared as unsigned: -1 is far above 2.
i32 DispatchLevelObject(LevelObject* o) {
    switch ((u32)o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return HobbyHorseBehaviour(o);
    default: return DispatchFunFairDefault(o);
    }
}
