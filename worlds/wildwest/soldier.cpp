// The cavalry soldier look; its eyes are loaded before its sounds.
#include "worlds/wildwest/soldier.h"

#include "worlds/wildwest/splitter_core.h"

namespace {

// Holds the soldier's models, sounds and eye textures and passes them to the splitter walker core
// on every call, which does all the walking and fighting.
SplitterSkinAssets SoldierSkin = {{0, 0, 0, 0, 0, 0, {0, 0, 0, 0}}, 0, 0, 0};

const char* const kSoldierVoices[4] = {"AUDIO\\WILDWEST\\CAVSID01.WAV", "AUDIO\\WILDWEST\\CAVSID03.WAV",
                                       "AUDIO\\WILDWEST\\CAVSID05.WAV", "AUDIO\\WILDWEST\\CAVSID06.WAV"};

}  // namespace

void LoadSoldierAssets() {
    LoadSplitterSkinModels(&SoldierSkin, "soldsd.3d0", "soldsdl.3d0", "soldsdr.3d0");
    // Has to follow the model load, because it looks up the eye material in the body model.
    LoadSplitterSkinBlink(&SoldierSkin, "SOLDSD01.BMP", "SOLDSD03.BMP");
    LoadSplitterSkinSounds(&SoldierSkin, kSoldierVoices);
}

i32 SoldierBehaviour(LevelObject* o) { return RunSplitterSkin(&SoldierSkin, SKIN_BLINKS, o); }

i32 SoldierBodyModel() { return SoldierSkin.slots.body; }
