// Level 38: the ghost train with its scare props and Spooky ghosts.
#include "worlds/funfair/car_train.h"
#include "worlds/funfair/clown_box.h"
#include "worlds/funfair/falling_coffin.h"
#include "worlds/funfair/funfair_level.h"
#include "worlds/funfair/hanging_spider.h"
#include "worlds/funfair/laughing_face.h"
#include "worlds/spooky/ghost.h"

namespace {

// Animates a ghost-train level from one shared count, SceneryFrameCounter. SceneryBehaviour steps
// it, swaps textures on the level model and submits that model, while PrepareNeon only reads it to
// choose the sign's model. Loaders and BindTextures fill the handle tables that both draw from.
i32 NeonFrames[4] = {0, 0, 0, 0};  // neon01, 02, 03, then the neon02 handle again
i32 ShownNeon = 0;

AnimatedTexture SkellyTexture = {0, {0}};
AnimatedTexture Eyes1Texture = {0, {0}};
AnimatedTexture Eyes3Texture = {0, {0}};
// The ghosts' nine-step cycle, 01 to 05 and back through 04, 03 and 02, for
// two materials.
enum { kGhostSteps = 9 };
i32 GhostsMaterial = 0;
i32 GhostsMaterialB = 0;
i32 GhostsFrames[kGhostSteps] = {0, 0, 0, 0, 0, 0, 0, 0, 0};

void Loaders() {
    NeonFrames[0] = LoadModel("neon01.3d0", 0, 0, 0);
    NeonFrames[1] = LoadModel("neon02.3d0", 0, 0, 0);
    NeonFrames[2] = LoadModel("neon03.3d0", 0, 0, 0);
    NeonFrames[3] = NeonFrames[1];
    LoadGhostTrainCarAssets();
    LoadHangingSpiderAssets();
    LoadLaughingFaceAssets();
    // The ghost assets are loaded with the Spooky directory selected; the fun fair's must be
    // selected again before the clown box and coffin load.
    SelectAssetDirectory("Spooky");
    LoadGhostAssets();
    SelectAssetDirectory(FUNFAIR_DIRECTORY);
    LoadClownBoxAssets();
    LoadFallingCoffinAssets();
}

// A null name repeats the second frame without loading it again.
const char* const kSkellyFrames[4] = {"SKELLY1.BMP", "SKELLY2.BMP", "SKELLY3.BMP", nullptr};
// Plays B, A, C, A, because the null slot repeats EYES1A. That is also the name BindTextures
// passes for the texture to replace, although the cycle begins with EYES1B.
const char* const kEyes1Frames[4] = {"EYES1B.bmp", "EYES1A.bmp", "EYES1C.bmp", nullptr};
const char* const kEyes3Frames[4] = {"EYES3A.bmp", "EYES3B.bmp", "EYES3C.bmp", nullptr};
const char* const kGhostsFrames[5] = {"GHOSTS01.bmp", "GHOSTS02.bmp", "GHOSTS03.bmp", "GHOSTS04.bmp",
                                      "GHOSTS05.bmp"};

// Works on LevelModelHandle, so the level model has to be loaded before this runs.
void BindTextures() {
    BindAnimatedTexture(&SkellyTexture, "SKELLY1.BMP", LevelModelHandle, kSkellyFrames, 4);
    BindAnimatedTexture(&Eyes1Texture, "EYES1A.BMP", LevelModelHandle, kEyes1Frames, 4);
    BindAnimatedTexture(&Eyes3Texture, "EYES3A.BMP", LevelModelHandle, kEyes3Frames, 4);
    GhostsMaterial = FindMaterial("GHOSTS01.BMP", LevelModelHandle);
    for (i32 k = 0; k < 5; ++k) GhostsFrames[k] = LoadTexture(kGhostsFrames[k]);
    // Slots 5 to 8 copy slots 3, 2, 1 and 0. GHOSTS01 therefore sits in both slot 8 and slot 0 and
    // shows for two steps running when the cycle wraps.
    for (i32 k = 5; k < kGhostSteps; ++k) GhostsFrames[k] = GhostsFrames[8 - k];
    GhostsMaterialB = FindMaterial("GHOSTS04.BMP", LevelModelHandle);
}

void Tail() { RegisterObjectType(6, 6, GhostModelHandle(), 1, 0, 0); }

// The sign's neon steps 01, 02, 03, 02, two frames each.
enum { kItems = 1 };
constexpr FunFairSceneryItem kRows[kItems] = {SceneryItem(&ShownNeon, -1712, 0, -3544)};
void PrepareNeon() { ShownNeon = NeonFrames[(SceneryFrameCounter >> 1) & 3]; }
const FunFairScenery kScenery = {kRows, kItems, &PrepareNeon, nullptr, false};

bool FixedScenery() { return SubmitFunFairScenery(kScenery); }

i32 SceneryBehaviour(LevelObject* o) {
    (void)o;
    // A type 1 object steps the counter each time it is updated, so a second one in the level
    // would double the speed of the textures and the neon.
    const u32 c = ++SceneryFrameCounter;
    // A shift of 2 holds a slot for four counts, 16 for the whole cycle; the eyes' shift of 3
    // makes that eight and 32.
    ShowTextureFrame(&SkellyTexture, LevelModelHandle, (c >> 2) & 3);
    ShowTextureFrame(&Eyes1Texture, LevelModelHandle, (c >> 3) & 3);
    ShowTextureFrame(&Eyes3Texture, LevelModelHandle, (c >> 3) & 3);
    SetMaterial(LevelModelHandle, GhostsMaterial, 0xF8F8F8, GhostsFrames[(c >> 2) % kGhostSteps]);
    // Runs twice as fast as the first ghost material and four slots ahead. At c = 2 the index is
    // (1 + 4) % 9 = 5, which is GHOSTS04, while the first material still shows slot 0.
    SetMaterial(LevelModelHandle, GhostsMaterialB, 0xF8F8F8, GhostsFrames[((c >> 1) + 4) % kGhostSteps]);
    SubmitLevelModel();
    return 0;
}

}  // namespace

const LevelDescription ThisLevel =
    FunFairLevel("level38.lev", &Loaders, true, LIGHTS_S, PLACE_P8, &Tail, &FixedScenery, &BindTextures);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return SceneryBehaviour(o);
    case 2: return CarTrainBehaviour(o);
    case 3: return ClownBoxBehaviour(o);
    case 4: return HangingSpiderBehaviour(o);
    case 5: return LaughingFaceBehaviour(o);
    case 6: return GhostBehaviour(o);
    case 7: return FallingCoffinBehaviour(o);
    case 8:
    case 9:
    case 10:
    case 11: return 0;
    default: return DispatchFunFairHostDefault(o);
    }
}
