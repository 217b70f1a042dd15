// What the Spooky levels share: their directories, the template values of
// their LevelStart (form B lights with the Spooky table, the skull item), the
// lightning controller that levels 10, 11 and 18 create after the placed
// objects, the dispatcher's default, and the animated textures of their
// scenery behaviours (HEADOFF and DUSTY cycles with pauses, the LAMPTO
// flicker, MONK and LANTERN).
//
// A level file then reads:
//   constexpr LevelDescription Describe() {
//       LevelDescription d = SpookyLevel("LEVEL11.LEV", PLACE_P0);
//       d.loaders = &Loaders; ...
//       return d;
//   }
//   const LevelDescription ThisLevel = Describe();
//   i32 DispatchLevelObject(LevelObject* o) {
//       switch (o->type) { case 1: return SceneryBehaviour(o); ...
//       default: return DispatchSpookyDefault(o, true); }
//   }
#pragma once

#include "framework/framework.h"

// Asset directories, exactly as the levels name them.
#define SPOOKY_DIRECTORY "SPOOKY"
#define SPOOKY_DIRECTORY_MIXED "Spooky"
#define SPOOKY_L14L15_DIRECTORY "Spooky\\L14L15"
#define SPOOKY_L18_DIRECTORY "SPOOKY\\L18"
#define INTERFACE_DIRECTORY "Intaface"
// The world item under id 147.
#define SPOOKY_SKULL_ITEM "sklfrt.3d0"

// The Spooky template: directory "SPOOKY" set twice, the level file right
// after it (no stop when it is missing), no loaders yet, the four pick-ups
// and the skull item after them, form B lights with the Spooky table, the
// scenery object, the placement variant, the plain LevelEnd. Levels fill in
// their loaders, textures and tail.
constexpr LevelDescription SpookyLevel(const char* level_file, PlacementVariant placement) {
    LevelDescription d{};
    d.directory = SPOOKY_DIRECTORY;
    d.level_file = level_file;
    d.stop_on_missing_level_file = false;
    d.loaders = nullptr;
    d.pickups = true;
    d.world_item = SPOOKY_SKULL_ITEM;
    d.pear_items = false;
    d.after_pickups = nullptr;
    d.before_lights = nullptr;
    d.light_form = LIGHTS_B;
    d.light_table = kLightsB;
    d.placement = placement;
    d.tail = nullptr;
    d.end_form = END_PLAIN;
    d.frame_prologue = nullptr;
    d.update = nullptr;
    d.world_item_first = false;
    d.late_level_file_directory = nullptr;
    return d;
}

// The lightning controller: NewObject(0) with the given type, status
// 0x80000000 (its first update initialises it) and timer 0, then
// SetLevelOption(8). False when the host had no object left: LevelStart then
// returns 0 and nothing after it happens.
bool CreateLightningController(i32 type);

// The dispatcher's default: type -1 is the host's own object (RunHostObject;
// its result is passed on when host_result, else 0); any other type without a
// case gives 1, left untouched or (DEFAULT_FREE) freed first.
i32 DispatchSpookyDefault(LevelObject* o, bool host_result, DefaultCase form = DEFAULT_UNTOUCHED);

// ---------------------------------------------------------------------------
// Animated textures of the level model. Each binding is FindMaterial of its
// first texture on the level model, then its textures in order (the fourth
// frame of an "a, b, c, b" cycle is the second handle again). The counters
// keep their values while the module is loaded: no level start resets them.

// HEADOFF1 to 3 (90 frames' wait at load) and DUSTY1 to 3 (45).
void BindHeadoffTextures();
void BindDustyTextures();
// LAMPTO1A to C, then LAMPTO2A to C (waits 1 and 2 at load).
void BindLampTextures();
// MONK1 to 3, then LANTERN1 and 2.
void BindMonkLanternTextures();

// One frame of each cycle, each followed by its SetMaterial:
// HEADOFF: a wait, then steps 1 to 16 (a new pause at 17 of (Random >> 2) + 32);
// DUSTY: the same over 20 steps, pause (Random >> 3) + 2.
void StepHeadoffCycle();
void StepDustyCycle();
// LAMPTO1 then LAMPTO2: a wait, then the next of four frames; after the
// fourth a new wait of (Random & 3) + 1.
void StepLampFlicker();
// MONK frame counter & 3, LANTERN frame (counter >> 1) & 1, a step a frame each.
void StepMonkLanternCycles();
