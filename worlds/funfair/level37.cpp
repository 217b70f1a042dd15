// Level 37: the helter-skelter by night. The spin ride, rock ride and high
// striker are built in and never run.
#include "worlds/funfair/helter_skelter.h"
#include "worlds/funfair/helter_skelter_level.h"

namespace {

// Supplies the scenery, textures and description of a helter-skelter level. Model loading is split
// between Loaders and AfterLights, and both fill handles that the constant table kItems refers to
// by address. Object dispatch passes straight to the shared helter-skelter handler.
i32 Tower2Model = 0;
i32 HelnigModel = 0;
i32 MattingModel = 0;
i32 Horiz2Model = 0;

void Loaders() {
    Tower2Model = LoadModel("tower2.3d0", 0, 0, 0);
    LoadHelterSkelterAssets();
    HelnigModel = LoadModel("helnig.3d0", 0, 0, 0);
    MattingModel = LoadModel("matting.3d0", 0, 0, 0);
}

void AfterLights() {
    // Horiz2Model stays 0 until this callback runs, so the scenery table is complete only after
    // both loading steps.
    Horiz2Model = LoadModel("horiz2.3d0", 0, 0, 0);
    static const char* const kHeltn[4] = {"HELTN1.BMP", "HELTN2.BMP", "HELTN3.BMP", "HELTN4.BMP"};
    BindHeltTextures(kHeltn);
}

constexpr FunFairSceneryItem kItems[] = {
    TowerItem(&Tower2Model),
    WithSortKey(TowerItem(&MattingModel), 0x1FFA),
    WithSortKey(TowerItem(&Horiz2Model), 0x1FFF),
    TowerItem(&HelnigModel),
};
constexpr FunFairScenery kScenery = FixedSceneryTable(kItems, 4);

bool FixedScenery() { return SubmitFunFairScenery(kScenery); }

}  // namespace

const LevelDescription ThisLevel = WithAfterLights(
    FunFairLevel("level37.lev", &Loaders, false, LIGHTS_S, PLACE_P8, nullptr, &FixedScenery), &AfterLights);

i32 DispatchLevelObject(LevelObject* o) { return DispatchHelterSkelterLevel(o); }
