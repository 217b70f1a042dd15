// The Indian look, and the miner look loaded into the same variables.
#include "worlds/wildwest/indian.h"

#include "worlds/wildwest/splitter_core.h"

namespace {

// Fills one skin record and hands it to the shared splitter walker code. Either loader writes the
// same record, so the last one called decides whether IndianBehaviour and IndianBodyModel serve
// the Indian or the miner, and a level can have only one of them at a time.
SplitterSkinAssets IndianSkin = {{0, 0, 0, 0, 0, 0, {0, 0, 0, 0}}, 0, 0, 0};

const char* const kIndianVoices[4] = {"AUDIO\\WILDWEST\\INDIAN1.WAV", "AUDIO\\WILDWEST\\INDIAN2.WAV",
                                      "AUDIO\\WILDWEST\\INDIAN3.WAV", "AUDIO\\WILDWEST\\INDIAN6.WAV"};
const char* const kMinerVoices[4] = {"AUDIO\\WILDWEST\\MINER04.WAV", "AUDIO\\WILDWEST\\MINER03.WAV",
                                     "AUDIO\\WILDWEST\\MINER01.WAV", "AUDIO\\WILDWEST\\MINER05.WAV"};

}  // namespace

void LoadIndianAssets() {
    LoadSplitterSkinModels(&IndianSkin, "indian.3d0", "indianl.3d0", "indianr.3d0");
    LoadSplitterSkinSounds(&IndianSkin, kIndianVoices);
    LoadSplitterSkinBlink(&IndianSkin, "INDIAN01.BMP", "INDIAN03.BMP");
}

void LoadMinerAssets() {
    LoadSplitterSkinModels(&IndianSkin, "minesd.3d0", "minesdl.3d0", "minesdr.3d0");
    LoadSplitterSkinSounds(&IndianSkin, kMinerVoices);
    LoadSplitterSkinBlink(&IndianSkin, "MINESD01.BMP", "MINESD03.BMP");
}

i32 IndianBehaviour(LevelObject* o) { return RunSplitterSkin(&IndianSkin, SKIN_BLINKS, o); }

// Still 0 before a loader has run, so a registration that uses it must come later.
i32 IndianBodyModel() { return IndianSkin.slots.body; }
