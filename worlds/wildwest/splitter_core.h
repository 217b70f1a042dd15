// The splitter walker core: a figure that wanders the route network at a
// random gait, sways as it walks, pushes players, turns back at obstacles,
// takes 25 hit points of shots and on dying splits into two flying halves.
// The core knows nothing of the figure's look: it reads its models and
// sounds from SplitterSkin, which a thin per-kind wrapper fills before every
// call (see the skin modules: cowboy, indian, sheriff, soldier).
//
// Build constants: none of its own; it spawns the level's 500-point marker
// (WILDWEST_POPUP500_TYPE, wildwest_popup500.h) and halves
// (SPLITTER_HALF_TYPE, splitter_half.h).
#pragma once

#include "framework/framework.h"

// The working look of the walker being updated: ten host handles in this order.
struct SplitterSkinSlots {
    i32 body;        // walking figure; box, capture and registration model
    i32 left_half;   // model of the left half
    i32 right_half;  // model of the right half
    i32 step_sound;  // loaded by every skin, never played by the core
    i32 hit_sound;   // one-shot when a shot hits
    i32 die_sound;   // one-shot when the walker is destroyed
    i32 voices[4];   // played in turn when the walker bumps players; -1 none
};
static_assert(sizeof(SplitterSkinSlots) == 40, "ten 32-bit slots");
extern SplitterSkinSlots SplitterSkin;

// A skin's own asset set, as its loader leaves it: the ten slot values and,
// for a blinking skin, the eyes-open and eyes-shut textures and the material
// they go on.
struct SplitterSkinAssets {
    SplitterSkinSlots slots;
    i32 eyes_open;
    i32 eyes_shut;
    i32 eyes_material;
};

// Skin loaders' steps, each in the skins' own load order.
// The body, left and right models.
void LoadSplitterSkinModels(SplitterSkinAssets* skin, const char* body, const char* left, const char* right);
// hit "AUDIO\WILDWEST\SIDHIT.WAV", die "AUDIO\WILDWEST\SIDDIE.WAV", step
// "AUDIO\WILDWEST\DIT2.WAV", then the four voices.
void LoadSplitterSkinSounds(SplitterSkinAssets* skin, const char* const voices[4]);
// The eyes-open and eyes-shut textures, then the material of the eyes-open
// texture on the body.
void LoadSplitterSkinBlink(SplitterSkinAssets* skin, const char* eyes_open, const char* eyes_shut);

enum SkinBlink { SKIN_STILL, SKIN_BLINKS };
// The wrapper: copies the skin's models into SplitterSkin, shuts the eyes in
// about one frame in 32 (blinking skins), copies the sounds, then runs the
// core. Result 0.
i32 RunSplitterSkin(const SplitterSkinAssets* skin, SkinBlink blink, LevelObject* o);

// The fallback look ("rcsid01.3d0" and its halves, voiceless), written
// straight into SplitterSkin. Built into every level that has walkers.
void LoadDefaultSplitterSkin();

// One frame of a walker; SplitterSkin must hold its look. Result 0.
i32 SplitterCoreBehaviour(LevelObject* o);
// The next of the four voices, shared by all walkers of the level, unless this
// walker spoke within the last 30 frames.
void PlaySplitterVoice(LevelObject* o);
// The walker's route state at the start of its frame, kept once per module.
void SaveSplitterState(LevelObject* o);
void RestoreSplitterState(LevelObject* o);
