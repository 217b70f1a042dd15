// The sheriff look; the sheriff does not blink.
#include "worlds/wildwest/sheriff.h"

#include "worlds/wildwest/splitter_core.h"

namespace {

// Holds the sheriff's models and sounds and passes them to the splitter walker core on every call;
// movement, hits and death are all handled there.
SplitterSkinAssets SheriffSkin = {{0, 0, 0, 0, 0, 0, {0, 0, 0, 0}}, 0, 0, 0};

const char* const kSheriffVoices[4] = {"AUDIO\\WILDWEST\\SHERIF01.WAV", "AUDIO\\WILDWEST\\SHERIF02.WAV",
                                       "AUDIO\\WILDWEST\\SHERIF03.WAV", "AUDIO\\WILDWEST\\SHERIF04.WAV"};

}  // namespace

void LoadSheriffAssets() {
    LoadSplitterSkinModels(&SheriffSkin, "shersd.3d0", "shersdl.3d0", "shersdr.3d0");
    LoadSplitterSkinSounds(&SheriffSkin, kSheriffVoices);
}

// With SKIN_STILL the eye fields are not read, so they can stay 0.
i32 SheriffBehaviour(LevelObject* o) { return RunSplitterSkin(&SheriffSkin, SKIN_STILL, o); }

i32 SheriffBodyModel() { return SheriffSkin.slots.body; }
