// Level 31: the helter-skelter by day. The balloon, blimp and stunt plane are
// built in and never run.
#include "worlds/funfair/helter_skelter.h"
#include "worlds/funfair/helter_skelter_level.h"

namespace {

// Supplies the scenery, textures and description of a helter-skelter level. Loaders fills the
// model handles; kItems holds their addresses, not their values, so the table can be constant
// although the handles are still 0 when it is built. FixedScenery submits that table, and object
// dispatch goes wholly to the shared helter-skelter handler.
i32 TowerModel = 0;
i32 MattingModel = 0;
i32 HelfenModel = 0;
i32 HillModel = 0;
i32 SheepModel = 0;

void Loaders() {
    TowerModel = LoadModel("tower.3d0", 0, 0, 0);
    MattingModel = LoadModel("matting.3d0", 0, 0, 0);
    HelfenModel = LoadModel("helfen.3d0", 0, 0, 0);
    HillModel = LoadModel("hill.3d0", 0, 0, 0);
    SheepModel = LoadModel("sheep.3d0", 0, 0, 0);
    LoadHelterSkelterAssets();
}

void Textures() {
    static const char* const kHelt[4] = {"HELT1.BMP", "HELT2.BMP", "HELT3.BMP", "HELT4.BMP"};
    BindHeltTextures(kHelt);
}

constexpr FunFairSceneryItem kItems[] = {
    TowerItem(&TowerModel),  WithSortKey(TowerItem(&MattingModel), 0x1FFC),
    TowerItem(&HelfenModel), WithSortKey(TowerItem(&HillModel), 0x1FFE),
    TowerItem(&SheepModel),
};
// The count has to match kItems, so adding or removing a row means changing the 5 as well.
constexpr FunFairScenery kScenery = FixedSceneryTable(kItems, 5);

bool FixedScenery() { return SubmitFunFairScenery(kScenery); }

}  // namespace

const LevelDescription ThisLevel = WithAfterLights(
    FunFairLevel("level31.lev", &Loaders, false, LIGHTS_A, PLACE_P8, nullptr, &FixedScenery), &Textures);

i32 DispatchLevelObject(LevelObject* o) { return DispatchHelterSkelterLevel(o); }
