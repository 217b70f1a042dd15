// What the eight WildWest levels share: the template values of their
// LevelStart, and the dispatcher's default.
//
// A level file then reads:
//   const LevelDescription ThisLevel = WildWestLevel("LEVEL43.LEV", &Loaders, NO_PEAR_ITEMS, &Registrations);
//   i32 DispatchLevelObject(LevelObject* o) {
//       switch (o->type) { case 1: return SceneryBehaviour(o); ...
//       default: return DispatchWildWestDefault(o); }
//   }
// LevelFrame and the plain LevelEnd are the framework's shared forms.
#pragma once

#include "framework/framework.h"

// The asset directory of every WildWest level.
#define WILDWEST_DIRECTORY "WILDWEST\\"

// Whether a level loads the four coloured items "PPearR.3d0" to "PPearY.3d0"
// under ids 147 to 150 (all but the mine levels do).
enum PearItems { NO_PEAR_ITEMS = 0, WITH_PEAR_ITEMS = 1 };

// The WildWest template: directory "WILDWEST\" set twice, the level file (no
// stop when it is missing), the loaders, the pick-ups 105 to 108, the coloured
// items when asked for, form A lights with kLightsA6000, the scenery object,
// placement P0, then `registrations` (the RegisterObjectType calls), skipped
// when the host runs out of objects during placement. LevelEnd calls nothing.
constexpr LevelDescription WildWestLevel(const char* level_file, void (*loaders)(), PearItems pear_items,
                                         void (*registrations)()) {
    LevelDescription d{};
    d.directory = WILDWEST_DIRECTORY;
    d.level_file = level_file;
    d.stop_on_missing_level_file = false;
    d.loaders = loaders;
    d.pickups = true;
    d.world_item = nullptr;
    d.pear_items = pear_items == WITH_PEAR_ITEMS;
    d.after_pickups = nullptr;
    d.before_lights = nullptr;
    d.light_form = LIGHTS_A;
    d.light_table = kLightsA6000;
    d.placement = PLACE_P0;
    d.tail = registrations;
    d.end_form = END_PLAIN;
    d.frame_prologue = nullptr;
    d.update = nullptr;
    return d;
}

// The default case of every WildWest dispatcher: type -1 is the host's own
// object (RunHostObject, result 0); any other type without a case is given
// back with FreeObject (result 1).
i32 DispatchWildWestDefault(LevelObject* o);
