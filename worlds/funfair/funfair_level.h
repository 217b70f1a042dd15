// What the FunFair levels share: the template values of their LevelStart,
// the fixed scenery their LevelFrame submits before the object walk, and the
// dispatcher's two defaults.
//
// A level file then reads:
//   i32 RollerModel = 0;
//   constexpr FunFairSceneryItem kItems[] = {SceneryItem(&RollerModel, 0, 0, 0)};
//   constexpr FunFairScenery kScenery = FixedSceneryTable(kItems, 1);
//   bool FixedScenery() { return SubmitFunFairScenery(kScenery); }
//   const LevelDescription ThisLevel =
//       FunFairLevel("level33.lev", &Loaders, false, LIGHTS_A, PLACE_P8, nullptr, &FixedScenery);
//   i32 DispatchLevelObject(LevelObject* o) {
//       switch (o->type) { case 1: return DrawLevelScenery(o); ...
//       default: return DispatchFunFairDefault(o); }
//   }
#pragma once

#include "framework/framework.h"

// The asset directory of every FunFair level.
#define FUNFAIR_DIRECTORY "FunFair"

// The FunFair template: directory "FunFair" set twice, the level file (no
// stop when it is missing), the loaders (scenery models and module loaders in
// the level's order), the four pick-ups 105 to 108 when `pickups`, no world
// item (the toffee-tree and ice-cream loaders load ids 147 to 150 themselves),
// `after_pickups` (animated textures, or null), form A lights with
// kLightsA6000 or the single light of form S, the scenery object, the
// placement variant, the tail (or null), the plain LevelEnd, and the fixed
// scenery as the frame prologue.
constexpr LevelDescription FunFairLevel(const char* level_file, void (*loaders)(), bool pickups,
                                        LightForm light_form, PlacementVariant placement, void (*tail)(),
                                        bool (*fixed_scenery)(), void (*after_pickups)() = nullptr) {
    LevelDescription d{};
    d.directory = FUNFAIR_DIRECTORY;
    d.level_file = level_file;
    d.stop_on_missing_level_file = false;
    d.loaders = loaders;
    d.pickups = pickups;
    d.world_item = nullptr;
    d.pear_items = false;
    d.after_pickups = after_pickups;
    d.before_lights = nullptr;
    d.light_form = light_form;
    d.light_table = light_form == LIGHTS_A ? kLightsA6000 : nullptr;
    d.placement = placement;
    d.tail = tail;
    d.end_form = END_PLAIN;
    d.frame_prologue = fixed_scenery;
    d.update = nullptr;
    return d;
}

// The two FunFair dispatcher defaults for a type without a case: the object
// is left untouched and the result is 1; the second form first hands type -1
// to the host and passes on what RunHostObject returns.
i32 DispatchFunFairDefault(LevelObject* o);
i32 DispatchFunFairHostDefault(LevelObject* o);

// ---------------------------------------------------------------------------
// Fixed scenery: models the level's LevelFrame submits itself, every frame,
// before the object walk.

// Whole units as 16.16, for constant tables (small values only).
constexpr i32 Units(i32 whole) { return whole * FIX_ONE; }

// n degrees as a binary angle (3 degrees: 0x2222220).
constexpr u32 Degrees(u32 n) { return n * ANGLE_DEGREE; }

// 32-bit words that wrap, as the host's arithmetic does.
inline i32 AddWrap(i32 a, i32 b) { return (i32)((u32)a + (u32)b); }
inline i32 SubWrap(i32 a, i32 b) { return (i32)((u32)a - (u32)b); }
inline i32 MulWrap(i32 a, i32 b) { return (i32)((u32)a * (u32)b); }

// The optional fields of a fixed item; the model, the position and
// render_mode are always written, anything else only when its bit is set.
enum : u32 {
    SCENERY_ANGLES = 1,      // pitch, yaw, roll
    SCENERY_SCALE = 2,       // scale_x, scale_y, scale_z
    SCENERY_SORT_KEY = 4,    // sort_key
    SCENERY_DRAW_FLAGS = 8,  // draw_flags
};

struct FunFairSceneryItem {
    const i32* model;  // the module variable that holds the model handle
    i32 x, y, z;       // 16.16
    u32 fields;        // SCENERY_* bits
    i32 pitch;
    u32 yaw;
    i32 roll;
    i32 scale_x, scale_y, scale_z;
    u32 sort_key;
    u32 draw_flags;
    i16 render_mode;
};

// A row at a whole-unit position with pitch 0, the given yaw, roll 0 and
// render_mode 0; the builders below add or drop fields.
constexpr FunFairSceneryItem SceneryItem(const i32* model, i32 x, i32 y, i32 z, u32 yaw = 0) {
    return FunFairSceneryItem{model, Units(x), Units(y), Units(z), SCENERY_ANGLES, 0, yaw, 0, 0, 0,
                              0,     0,        0,        0};
}
constexpr FunFairSceneryItem WithoutAngles(FunFairSceneryItem row) {
    row.fields &= ~(u32)SCENERY_ANGLES;
    return row;
}
constexpr FunFairSceneryItem WithScale(FunFairSceneryItem row, i32 sx, i32 sy, i32 sz) {
    row.fields |= SCENERY_SCALE;
    row.scale_x = sx;
    row.scale_y = sy;
    row.scale_z = sz;
    return row;
}
constexpr FunFairSceneryItem WithSortKey(FunFairSceneryItem row, u32 key) {
    row.fields |= SCENERY_SORT_KEY;
    row.sort_key = key;
    return row;
}
constexpr FunFairSceneryItem WithDrawFlags(FunFairSceneryItem row, u32 flags) {
    row.fields |= SCENERY_DRAW_FLAGS;
    row.draw_flags = flags;
    return row;
}
constexpr FunFairSceneryItem WithRenderMode(FunFairSceneryItem row, i16 mode) {
    row.render_mode = mode;
    return row;
}

struct FunFairScenery {
    // The rows in submission order. A level whose rows change from frame to
    // frame (turning carousels, a rocking ship) keeps them in a writable
    // table of its own and rewrites them in `prepare`.
    const FunFairSceneryItem* rows;
    i32 count;  // at most kMaxFunFairSceneryItems
    // Runs once a frame before the first row is used: before the first item
    // is taken, or with `take_all_first` once all are taken. Null: none.
    void (*prepare)();
    // Runs once every item was drawn (a turning angle steps on). Null: none.
    void (*after)();
    // All items are taken before any is filled: one missing leaves those
    // already taken as the host handed them out.
    bool take_all_first;
};

enum { kMaxFunFairSceneryItems = 8 };

// A constant table without hooks.
constexpr FunFairScenery FixedSceneryTable(const FunFairSceneryItem* rows, i32 count) {
    return FunFairScenery{rows, count, nullptr, nullptr, false};
}

// Submits the rows in order, each into its own NewDrawItem(0), writing
// exactly the row's fields. False as soon as the host has no draw item left:
// the items already filled stay, and LevelFrame then ends the frame with 0
// (no object walk, no exit poll, no `after`).
bool SubmitFunFairScenery(const FunFairScenery& scenery);

// Writes one row into a draw item.
void FillSceneryItem(DrawItem* d, const FunFairSceneryItem& row);

// A draw item with model, position, pitch, yaw, roll and render_mode, or
// null when the host has none left.
DrawItem* DrawPosed(i32 model, i32 x, i32 y, i32 z, i32 pitch, u32 yaw, i32 roll, i16 render_mode);

// ---------------------------------------------------------------------------
// The bonus props' trigger spray: once the trigger in point_to has fired,
// state 1 and four sprays of bonus items from the top of the object's box.
void StepTriggerSpray(LevelObject* o);
