// The cowboy look; every cowboy sways as it walks.
#include "worlds/wildwest/cowboy.h"

#include "worlds/wildwest/splitter_core.h"

namespace {

// Runs the cowboy as a skin of the shared splitter core; LoadCowboyAssets has to fill CowboySkin
// before CowboyBehaviour or CowboyBodyModel reads it.
SplitterSkinAssets CowboySkin = {{0, 0, 0, 0, 0, 0, {0, 0, 0, 0}}, 0, 0, 0};

const char* const kCowboyVoices[4] = {"AUDIO\\WILDWEST\\COWBOY01.WAV", "AUDIO\\WILDWEST\\COWBOY02.WAV",
                                      "AUDIO\\WILDWEST\\COWBOY05.WAV", "AUDIO\\WILDWEST\\COWBOY06.WAV"};

}  // namespace

void LoadCowboyAssets() {
    LoadSplitterSkinModels(&CowboySkin, "cowsid.3d0", "cowsidl.3d0", "cowsidr.3d0");
    LoadSplitterSkinSounds(&CowboySkin, kCowboyVoices);
    LoadSplitterSkinBlink(&CowboySkin, "COWSID01.BMP", "COWSID03.BMP");
}

i32 CowboyBehaviour(LevelObject* o) {
    // Set again on every call before the core runs, leaving the other bits of param_a as they
    // were.
    o->param_a |= 1;
    return RunSplitterSkin(&CowboySkin, SKIN_BLINKS, o);
}

i32 CowboyBodyModel() { return CowboySkin.slots.body; }
