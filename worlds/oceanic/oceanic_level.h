// What the nine Oceanic levels share: the template values of their
// LevelStart, the dispatcher's default, and the animated textures of their
// scenery behaviours (the sea of levels 00, 01 and 08 with each level's own
// extra cycle, the weed of levels 05 to 07).
//
// A level file then reads:
//   const LevelDescription ThisLevel =
//       OceanicLevel("LEVEL05.LEV", &Loaders, &Textures, PLACE_P0, END_PLAIN, OCEANIC_WEED_ITEM);
//   i32 DispatchLevelObject(LevelObject* o) {
//       switch (o->type) { case 1: return WeedSceneryDrawFirst(o); ...
//       default: return DispatchOceanicDefault(o); }
//   }
#pragma once

#include "framework/framework.h"

// The asset directory of every Oceanic level.
#define OCEANIC_DIRECTORY "OCEANIC"
// The world item under id 147: the coconut (levels 00 to 04 and 08) and the
// underwater item (levels 05 to 07).
#define OCEANIC_ISLAND_ITEM "Cocon.3d0"
#define OCEANIC_WEED_ITEM "swebon.3d0"

// The Oceanic template: directory "OCEANIC" set twice, the level file (no stop
// when it is missing), the loaders (and the registrations that precede the
// pick-ups), the four pick-ups and the world item, then `after_pickups` (the
// animated textures, and in levels 02 and 03 the registrations first), form A
// lights with kLightsA5500, the scenery object, the placement variant.
constexpr LevelDescription OceanicLevel(const char* level_file, void (*loaders)(), void (*after_pickups)(),
                                        PlacementVariant placement, EndForm end_form,
                                        const char* world_item = OCEANIC_ISLAND_ITEM) {
    LevelDescription d{};
    d.directory = OCEANIC_DIRECTORY;
    d.level_file = level_file;
    d.stop_on_missing_level_file = false;
    d.loaders = loaders;
    d.pickups = true;
    d.world_item = world_item;
    d.pear_items = false;
    d.after_pickups = after_pickups;
    d.before_lights = nullptr;
    d.light_form = LIGHTS_A;
    d.light_table = kLightsA5500;
    d.placement = placement;
    d.tail = nullptr;
    d.end_form = end_form;
    d.frame_prologue = nullptr;
    d.update = nullptr;
    return d;
}

// The default case of every Oceanic dispatcher: type -1 is the host's own
// object (RunHostObject, result 0); any other type without a case is left
// untouched (result 1).
i32 DispatchOceanicDefault(LevelObject* o);

// ---------------------------------------------------------------------------
// Sea (levels 00, 01, 08): four materials of the level model, eight frames.

// FindMaterial of "ICOR1.BMP", "SEAA1.BMP", "SEAA2.BMP", "SEAA3.BMP" on the
// level model, then the 32 textures frame by frame.
void BindSeaTextures();
// Sea frame (c >> 3) & 7 on the four materials.
void ShowSeaFrame(u32 c);

// Level 00: "BOTBOB1.BMP" and "CANNI1.BMP" on the level model, four frames each.
void BindBotbobCanniTextures();
// BOTBOB frame (c >> 3) & 3, then CANNI frame (c >> 2) & 3.
void ShowBotbobCanniFrames(u32 c);

// Level 01: "POT02.BMP", "POT03.BMP", "POT05.BMP" on the pot model (a, b, c, b).
void BindPotTextures(i32 pot_model);
// POT02 and POT03 frame (c >> 1) & 3, POT05 frame (c >> 3) & 3, on the pot model.
void ShowPotFrames(i32 pot_model, u32 c);

// Level 08: "SCREEN1.BMP" on the level model: ship1, ship2, ship3, ship2.
void BindScreenTextures();
// Screen frame (c >> 4) & 3.
void ShowScreenFrame(u32 c);

// The sea form of the scenery behaviour: SceneryFrameCounter += 1, the sea
// frame, then `own_cycles` (the level's extra cycle, or null) with the new
// counter, then the level model's draw. Result 0.
i32 SeaScenery(LevelObject* o, void (*own_cycles)(u32 c));

// ---------------------------------------------------------------------------
// Weed (levels 05, 06, 07): "WEED1.BMP" to "WEED4.BMP" on the level model.

// The four FindMaterial calls, then per material its three files (a, b, c, b).
void BindWeedTextures();
// WEED1 and WEED2 frame (c >> 4) & 3, WEED3 and WEED4 frame (c >> 3) & 3.
void ShowWeedFrames(u32 c);

// Level 07: counter step, weed frames, then the draw. Result 0.
i32 WeedScenery(LevelObject* o);
// Levels 05 and 06: the draw first; without a draw item nothing else happens
// that frame; otherwise the counter step and the weed frames. Result 0.
i32 WeedSceneryDrawFirst(LevelObject* o);
