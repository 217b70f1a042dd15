// Level 14: the curtained hall with chandeliers, ghosts and baby spiders.
#include "worlds/spooky/baby_spider.h"
#include "worlds/spooky/chandelier.h"
#include "worlds/spooky/ghost.h"
#include "worlds/spooky/spooky_level.h"

namespace {

enum { GHOST_TYPE = 3, BABY_SPIDER_TYPE = 4 };

// The curtain material and its textures; CurtainCounter keeps its value while
// the module is loaded (a cycle of 201 frames).
i32 CurtainMaterial = 0;
i32 CurtsCloFrame = 0;
i32 CurtsGrFrames[4] = {0};
i32 CurtsLoFrames[8] = {0};  // CURTSLO1, 2, 3, 4, 4, 3, 2, 1
u32 CurtainCounter = 0;
const u32 kCurtainCycle = 201;

// The chandelier and the ghost load from "Spooky", the spider from the
// level's own directory.
void Loaders() {
    SelectAssetDirectory(SPOOKY_DIRECTORY_MIXED);
    LoadChandelierAssets();
    LoadGhostAssets();
    SelectAssetDirectory(SPOOKY_L14L15_DIRECTORY);
    LoadBabySpiderAssets();
}

void BindCurtainTextures() {
    CurtainMaterial = FindMaterial("CURTSCLO.BMP", LevelModelHandle);
    CurtsCloFrame = LoadTexture("CURTSCLO.BMP");
    static const char* const kGr[4] = {"CURTSGR1.BMP", "CURTSGR2.BMP", "CURTSGR3.BMP", "CURTSGR4.BMP"};
    static const char* const kLo[4] = {"CURTSLO1.BMP", "CURTSLO2.BMP", "CURTSLO3.BMP", "CURTSLO4.BMP"};
    for (i32 k = 0; k < 4; ++k) CurtsGrFrames[k] = LoadTexture(kGr[k]);
    for (i32 k = 0; k < 4; ++k) {
        CurtsLoFrames[k] = LoadTexture(kLo[k]);
        CurtsLoFrames[7 - k] = CurtsLoFrames[k];
    }
}

void Registrations() {
    RegisterObjectType(GHOST_TYPE, 6, GhostModelHandle(), 1, 0, 10);
    RegisterObjectType(BABY_SPIDER_TYPE, 6, BabySpiderFirstModel(), 1, 1, 100);
}

constexpr LevelDescription Describe() {
    LevelDescription d = SpookyLevel("level14.lev", PLACE_P0);
    d.directory = SPOOKY_L14L15_DIRECTORY;
    d.loaders = &Loaders;
    d.world_item = nullptr;  // the chandelier's loader loads the skull item
    d.after_pickups = &BindCurtainTextures;
    d.light_form = LIGHTS_A;
    d.light_table = kLightsA6000;
    d.tail = &Registrations;
    return d;
}

// The curtains open and close: CURTSLO for counts 0 to 15, CURTSGR for 88 to
// 95, CURTSCLO otherwise; each frame shows for two counts.
i32 SceneryBehaviour(LevelObject* o) {
    (void)o;
    const u32 c = CurtainCounter;
    i32 texture = CurtsCloFrame;
    if (c < 16)
        texture = CurtsLoFrames[(c >> 1) & 7];
    else if (c >= 88 && c <= 95)
        texture = CurtsGrFrames[(c >> 1) & 3];
    SetMaterial(LevelModelHandle, CurtainMaterial, 0xF8F8F8, texture);
    if (!SubmitLevelModel()) return 0;  // the cycle waits
    CurtainCounter += 1;
    if (CurtainCounter == kCurtainCycle) CurtainCounter = 0;
    return 0;
}

}  // namespace

const LevelDescription ThisLevel = Describe();

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return SceneryBehaviour(o);
    case 2: return ChandelierBehaviour(o);
    case GHOST_TYPE: return GhostBehaviour(o);
    case BABY_SPIDER_TYPE: return BabySpiderBehaviour(o);  // its 99 is passed on unread
    default: return DispatchSpookyDefault(o, false, DEFAULT_FREE);
    }
}
