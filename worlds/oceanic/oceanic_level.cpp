// The shared Oceanic level code: dispatcher default and the animated
// textures of the scenery behaviours.
#include "worlds/oceanic/oceanic_level.h"

// Handles the object types a level's own dispatcher has no case for, and animates scenery such as
// the sea and the weed by swapping textures on materials. A bind function looks up material and
// texture handles once, after the model that holds the materials is loaded, and fills the tables
// below; until then the handles are 0. A scenery behaviour then steps the shared
// SceneryFrameCounter, and the show functions shift and mask its value into a frame index, so no
// animation keeps a clock of its own.
i32 DispatchOceanicDefault(LevelObject* o) {
    if (o->type == -1) {
        RunHostObject(o);
        return 0;
    }
    return DispatchDefault(o, DEFAULT_UNTOUCHED);
}

namespace {

enum { kSeaMaterials = 4, kSeaFrames = 8, kWeedMaterials = 4 };

const char* const kSeaMaterialNames[kSeaMaterials] = {"ICOR1.BMP", "SEAA1.BMP", "SEAA2.BMP", "SEAA3.BMP"};
// Rows are frames and columns are materials, in the column order of kSeaMaterialNames;
// ShowSeaFrame relies on that pairing.
const char* const kSeaFrameNames[kSeaFrames][kSeaMaterials] = {
    {"icor1.bmp", "seaa1.bmp", "seaa2.bmp", "seaa3.bmp"},
    {"icor2.bmp", "seab1.bmp", "seab2.bmp", "seab3.bmp"},
    {"icor3.bmp", "seac1.bmp", "seac2.bmp", "seac3.bmp"},
    {"icor4.bmp", "sead1.bmp", "sead2.bmp", "sead3.bmp"},
    {"icor5.bmp", "seae1.bmp", "seae2.bmp", "seae3.bmp"},
    {"icor6.bmp", "seaf1.bmp", "seaf2.bmp", "seaf3.bmp"},
    {"icor7.bmp", "seag1.bmp", "seag2.bmp", "seag3.bmp"},
    {"icor8.bmp", "seah1.bmp", "seah2.bmp", "seah3.bmp"},
};

i32 SeaMaterials[kSeaMaterials] = {0, 0, 0, 0};
i32 SeaFrames[kSeaFrames][kSeaMaterials] = {{0}};

const char* const kBotbobFrameNames[4] = {"botbob1.bmp", "botbob2.bmp", "botbob3.bmp", "botbob4.bmp"};
const char* const kCanniFrameNames[4] = {"canni1.bmp", "canni2.bmp", "canni3.bmp", "canni4.bmp"};
AnimatedTexture BotbobTexture = {0, {0}};
AnimatedTexture CanniTexture = {0, {0}};

// A null fourth name repeats the second frame's handle.
const char* const kPot02FrameNames[4] = {"POT02.bmp", "POT02A.bmp", "POT02B.bmp", 0};
const char* const kPot03FrameNames[4] = {"POT03.bmp", "POT03A.bmp", "POT03B.bmp", 0};
const char* const kPot05FrameNames[4] = {"POT05.bmp", "POT05A.bmp", "POT05B.bmp", 0};
AnimatedTexture PotTextures[3] = {{0, {0}}, {0, {0}}, {0, {0}}};

const char* const kScreenFrameNames[4] = {"ship1.bmp", "ship2.bmp", "ship3.bmp", 0};
AnimatedTexture ScreenTexture = {0, {0}};

const char* const kWeedMaterialNames[kWeedMaterials] = {"WEED1.BMP", "WEED2.BMP", "WEED3.BMP", "WEED4.BMP"};
const char* const kWeedFrameNames[kWeedMaterials][3] = {
    {"weed1.bmp", "weed1b.bmp", "weed1c.bmp"},
    {"weed2.bmp", "weed2b.bmp", "weed2c.bmp"},
    {"weed3.bmp", "weedc2.bmp", "weedc3.bmp"},
    {"weed4.bmp", "weedd2.bmp", "weedd3.bmp"},
};
AnimatedTexture WeedTextures[kWeedMaterials] = {{0, {0}}, {0, {0}}, {0, {0}}, {0, {0}}};

// Each call advances the one shared counter, so two scenery objects running in the same frame
// would double the speed of the cycles.
void StepSceneryCounter() { SceneryFrameCounter += 1; }

}  // namespace

void BindSeaTextures() {
    for (i32 m = 0; m < kSeaMaterials; ++m)
        SeaMaterials[m] = FindMaterial(kSeaMaterialNames[m], LevelModelHandle);
    for (i32 f = 0; f < kSeaFrames; ++f)
        for (i32 m = 0; m < kSeaMaterials; ++m) SeaFrames[f][m] = LoadTexture(kSeaFrameNames[f][m]);
}

void ShowSeaFrame(u32 c) {
    // A frame is held for 8 counts and the cycle takes 64: c = 20 gives 20 >> 3 = 2, the icor3
    // row. The mask 7 fits because kSeaFrames is 8.
    const u32 k = (c >> 3) & 7;
    for (i32 m = 0; m < kSeaMaterials; ++m)
        SetMaterial(LevelModelHandle, SeaMaterials[m], 0xF8F8F8, SeaFrames[k][m]);
}

void BindBotbobCanniTextures() {
    BindAnimatedTexture(&BotbobTexture, "BOTBOB1.BMP", LevelModelHandle, kBotbobFrameNames, 4);
    BindAnimatedTexture(&CanniTexture, "CANNI1.BMP", LevelModelHandle, kCanniFrameNames, 4);
}

// With c = 13 BOTBOB shows frame 1 (13 >> 3) and CANNI frame 3 (13 >> 2), so CANNI runs twice as
// fast.
void ShowBotbobCanniFrames(u32 c) {
    ShowTextureFrame(&BotbobTexture, LevelModelHandle, (c >> 3) & 3);
    ShowTextureFrame(&CanniTexture, LevelModelHandle, (c >> 2) & 3);
}

void BindPotTextures(i32 pot_model) {
    BindAnimatedTexture(&PotTextures[0], "POT02.BMP", pot_model, kPot02FrameNames, 4);
    BindAnimatedTexture(&PotTextures[1], "POT03.BMP", pot_model, kPot03FrameNames, 4);
    BindAnimatedTexture(&PotTextures[2], "POT05.BMP", pot_model, kPot05FrameNames, 4);
}

// pot_model has to be the model given to BindPotTextures, since the materials were looked up on
// it. POT02 and POT03 change every 2 counts, POT05 every 8.
void ShowPotFrames(i32 pot_model, u32 c) {
    ShowTextureFrame(&PotTextures[0], pot_model, (c >> 1) & 3);
    ShowTextureFrame(&PotTextures[1], pot_model, (c >> 1) & 3);
    ShowTextureFrame(&PotTextures[2], pot_model, (c >> 3) & 3);
}

void BindScreenTextures() {
    BindAnimatedTexture(&ScreenTexture, "SCREEN1.BMP", LevelModelHandle, kScreenFrameNames, 4);
}

// c = 50 gives 3, the slot that repeats ship2, so the cycle swings back instead of jumping from
// ship3 to ship1.
void ShowScreenFrame(u32 c) { ShowTextureFrame(&ScreenTexture, LevelModelHandle, (c >> 4) & 3); }

i32 SeaScenery(LevelObject* o, void (*own_cycles)(u32 c)) {
    (void)o;
    StepSceneryCounter();
    const u32 c = SceneryFrameCounter;
    ShowSeaFrame(c);
    if (own_cycles) own_cycles(c);
    SubmitLevelModel();
    return 0;
}

void BindWeedTextures() {
    for (i32 m = 0; m < kWeedMaterials; ++m)
        WeedTextures[m].material = FindMaterial(kWeedMaterialNames[m], LevelModelHandle);
    for (i32 m = 0; m < kWeedMaterials; ++m) {
        for (i32 f = 0; f < 3; ++f) WeedTextures[m].frames[f] = LoadTexture(kWeedFrameNames[m][f]);
        // The fourth slot reuses the second handle, so no file is loaded twice.
        WeedTextures[m].frames[3] = WeedTextures[m].frames[1];
    }
}

void ShowWeedFrames(u32 c) {
    ShowTextureFrame(&WeedTextures[0], LevelModelHandle, (c >> 4) & 3);
    ShowTextureFrame(&WeedTextures[1], LevelModelHandle, (c >> 4) & 3);
    ShowTextureFrame(&WeedTextures[2], LevelModelHandle, (c >> 3) & 3);
    ShowTextureFrame(&WeedTextures[3], LevelModelHandle, (c >> 3) & 3);
}

i32 WeedScenery(LevelObject* o) {
    (void)o;
    StepSceneryCounter();
    ShowWeedFrames(SceneryFrameCounter);
    SubmitLevelModel();
    return 0;
}

i32 WeedSceneryDrawFirst(LevelObject* o) {
    (void)o;
    // A failed submit leaves the counter alone, so the weed pauses instead of skipping frames.
    if (!SubmitLevelModel()) return 0;
    StepSceneryCounter();
    ShowWeedFrames(SceneryFrameCounter);
    return 0;
}
