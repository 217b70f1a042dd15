// The helter-skelter levels' scenery and dispatcher.
#include "worlds/funfair/helter_skelter_level.h"

#include "worlds/funfair/helter_skelter.h"

namespace {
// Animates the tower by stepping one shared texture on the level model, and sends each object of
// the level to its behaviour by type.
AnimatedTexture HeltTexture;
}  // namespace

void BindHeltTextures(const char* const frame_names[4]) {
    BindAnimatedTexture(&HeltTexture, frame_names[0], LevelModelHandle, frame_names, 4);
}

i32 HelterSkelterScenery(LevelObject* o) {
    (void)o;
    const u32 n = ++SceneryFrameCounter;
    // Dropping the low bit holds each frame for two calls, and the mask loops the four: n = 7
    // shows frame 3, n = 8 frame 0.
    ShowTextureFrame(&HeltTexture, LevelModelHandle, (n >> 1) & 3);
    SubmitLevelModel();
    return 0;
}

i32 DispatchHelterSkelterLevel(LevelObject* o) {
    switch (o->type) {
    case 1: return HelterSkelterScenery(o);
    case 2: return HelterSkelterBehaviour(o);
    case 3:
    case 4:
    case 5: return 0;
    default: return DispatchFunFairDefault(o);
    }
}
