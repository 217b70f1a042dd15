// The monster, bride and volt walker looks.
#include "worlds/spooky/lab_walkers.h"

#include "worlds/wildwest/splitter_core.h"

namespace {

// Gives one shared walker core three different looks. Each loader fills its own skin set with
// models, sounds and, for two of them, eye textures. Each behaviour then copies its set into the
// global SplitterSkin and calls SplitterCoreBehaviour, so the copy has to be repeated for every
// walker on every run. The monster and the bride also set an eye texture before the core runs.
SplitterSkinAssets MonsterWalkerSkin = {{0, 0, 0, 0, 0, 0, {0, 0, 0, 0}}, 0, 0, 0};
SplitterSkinAssets BrideWalkerSkin = {{0, 0, 0, 0, 0, 0, {0, 0, 0, 0}}, 0, 0, 0};
SplitterSkinAssets VoltWalkerSkin = {{0, 0, 0, 0, 0, 0, {0, 0, 0, 0}}, 0, 0, 0};

// Joins adjacent string literals, so the name must be a literal: "DIT2" becomes
// "AUDIO\\SPOOKY\\L1617\\DIT2.WAV".
#define LAB_SOUND(name) "AUDIO\\SPOOKY\\L1617\\" name ".WAV"

const char* const kMonsterVoices[4] = {LAB_SOUND("MMONST01"), LAB_SOUND("MMONST02"), LAB_SOUND("MMONST03"),
                                       LAB_SOUND("MMONST04")};
const char* const kBrideVoices[4] = {LAB_SOUND("FMONST01"), LAB_SOUND("FMONST02"), LAB_SOUND("FMONST03"),
                                     LAB_SOUND("FMONST04")};
const char* const kVoltVoices[4] = {LAB_SOUND("VOLT01"), LAB_SOUND("VOLT02"), LAB_SOUND("VOLT03"),
                                    LAB_SOUND("VOLT04")};

// The hit and die sounds, the step sound when the look has one, then the voices.
void LoadLabWalkerSounds(SplitterSkinAssets* skin, bool with_step, const char* const voices[4]) {
    skin->slots.hit_sound = LoadSound(LAB_SOUND("SIDHIT"), 0);
    skin->slots.die_sound = LoadSound(LAB_SOUND("SIDDIE"), 0);
    // When skipped, the skin's own step_sound stays 0, and CopySkin must be told to skip it as
    // well.
    if (with_step) skin->slots.step_sound = LoadSound(LAB_SOUND("DIT2"), 0);
    for (i32 k = 0; k < 4; ++k) skin->slots.voices[k] = LoadSound(voices[k], 0);
}

// The eyes-open and eyes-shut textures, then the material they go on.
void LoadLabWalkerEyes(SplitterSkinAssets* skin, const char* open, const char* shut, const char* material) {
    skin->eyes_open = LoadTexture(open);
    skin->eyes_shut = LoadTexture(shut);
    // The material is looked up in the body model, so the skin's models must be loaded before this
    // is called.
    skin->eyes_material = FindMaterial(material, skin->slots.body);
}

// SplitterSkin may still hold another look's assets from the walker run before, so this comes
// ahead of each core call.
void CopySkin(const SplitterSkinAssets* skin, bool with_step) {
    SplitterSkin.body = skin->slots.body;
    SplitterSkin.left_half = skin->slots.left_half;
    SplitterSkin.right_half = skin->slots.right_half;
    SplitterSkin.hit_sound = skin->slots.hit_sound;
    SplitterSkin.die_sound = skin->slots.die_sound;
    // Without a step sound of its own, a look runs with whatever the last copy or other writer
    // left there.
    if (with_step) SplitterSkin.step_sound = skin->slots.step_sound;
    for (i32 k = 0; k < 4; ++k) SplitterSkin.voices[k] = skin->slots.voices[k];
}

// The eyes are shut on the frames where Random() & shut_mask is 0. The
// material is the body model's, so the last walker of a kind run in a frame
// decides for all of them.
i32 RunBlinkingLook(const SplitterSkinAssets* skin, i32 shut_mask, LevelObject* o) {
    CopySkin(skin, true);
    // The mask must be one less than a power of two for even odds: 0x1F is 0 for one value in 32.
    // Each frame is drawn afresh, so a blink has no set length.
    const i32 texture = (Random() & shut_mask) != 0 ? skin->eyes_open : skin->eyes_shut;
    SetMaterial(skin->slots.body, skin->eyes_material, 0xF8F8F8, texture);
    SplitterCoreBehaviour(o);
    return 0;
}

}  // namespace

void LoadMonsterWalkerAssets() {
    // Models come first because the eye material is searched for in the body.
    LoadSplitterSkinModels(&MonsterWalkerSkin, "nfwedg.3d0", "nfwedl.3d0", "nfwedr.3d0");
    LoadLabWalkerEyes(&MonsterWalkerSkin, "nfrank01.bmp", "nfrank03.bmp", "NFRANK01.BMP");
    LoadLabWalkerSounds(&MonsterWalkerSkin, true, kMonsterVoices);
}

void LoadBrideWalkerAssets() {
    LoadSplitterSkinModels(&BrideWalkerSkin, "bfwedg.3d0", "bfwedl.3d0", "bfwedr.3d0");
    LoadLabWalkerEyes(&BrideWalkerSkin, "bfrank01.bmp", "bfrank03.bmp", "BFRANK01.BMP");
    LoadLabWalkerSounds(&BrideWalkerSkin, true, kBrideVoices);
}

void LoadVoltWalkerAssets() {
    LoadSplitterSkinModels(&VoltWalkerSkin, "drvolt.3d0", "drvolL.3d0", "drvolR.3d0");
    // No eyes are loaded here, and the volt behaviour skips RunBlinkingLook, so the skin's eye
    // fields stay 0 and unused.
    LoadLabWalkerSounds(&VoltWalkerSkin, false, kVoltVoices);
}

i32 MonsterWalkerBehaviour(LevelObject* o) { return RunBlinkingLook(&MonsterWalkerSkin, 0x1F, o); }

i32 BrideWalkerBehaviour(LevelObject* o) { return RunBlinkingLook(&BrideWalkerSkin, 0x0F, o); }

i32 VoltWalkerBehaviour(LevelObject* o) {
    // The false must match the one given to the sound loader; true would overwrite the shared step
    // sound with 0.
    CopySkin(&VoltWalkerSkin, false);
    SplitterCoreBehaviour(o);
    return 0;
}

// Gives 0 until the monster loader has run, so register the type after loading.
i32 MonsterWalkerBodyModel() { return MonsterWalkerSkin.slots.body; }
i32 BrideWalkerBodyModel() { return BrideWalkerSkin.slots.body; }
