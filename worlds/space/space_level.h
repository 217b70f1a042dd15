// What the Space levels share: LevelStart in the Space order, the dispatcher
// as a table on type + 1 from -1, and the scenery behaviour that cycles the
// level model's star and sign textures. A level is its LevelDescription and a
// SpaceLevel of rows:
//
//   const LevelDescription ThisLevel = SpaceLevelDescription("LEVEL28.LEV", PLACE_P1, false);
//   const SpaceLevel ThisSpaceLevel = {
//       SPACE_LIST(kLoaders), SPACE_LIST(kRegistrations), 0,
//       SPACE_LIST(kMaterials), SPACE_LIST(kTextures), SPACE_LIST(kScenery), 0,
//       SPACE_LIST(kDispatch)};
//
// DispatchLevelObject is defined here for every Space level.
#pragma once

#include "framework/framework.h"

#define SPACE_DIRECTORY "SPACE"
// The Space item, loaded under id 147 after the pick-ups.
#define SPACE_ITEM "cheese.3d0"

// ---------------------------------------------------------------------------
// The level model's animated materials and their texture frames, filled by
// LevelStart (each level fills the ones it uses).

extern i32 StarMaterials[8];
// [t][0..3] loaded, [t][4..7] copies of [t][3], [2], [1], [0] (ping-pong).
extern i32 StarFrameTables[2][8];
extern i32 Ros1Material;
extern i32 Ros1Frames[4];  // ros1a, ros1b, ros1c, ros1b again
extern i32 RoskckMaterial;
extern i32 RoskckFrames[8];  // roskck1, 2, 3, 2 again, then 1 four times
extern i32 ArrowMaterials[2];
extern i32 ArrowFrames[2][5];

// ---------------------------------------------------------------------------
// Rows.

// RegisterObjectType(type, count, model(), mode, group, frames); the model is
// read once the loaders have run.
struct SpaceRegistration {
    i32 type;
    i32 count;
    i32 (*model)();
    i32 mode;
    i32 group;
    i32 frames;
};

// A name and where its handle goes: FindMaterial(name, LevelModelHandle) for
// material rows, LoadTexture(name) for texture rows.
struct SpaceAssetRow {
    const char* name;
    i32* slot;
};

// One animated material of the scenery: SetMaterial(LevelModelHandle,
// *material, 0xF8F8F8, frames[((c + add) >> shift) % period]), c being the
// scenery's frame counter (unsigned).
struct SceneryRow {
    const i32* material;
    const i32* frames;
    u32 add;
    u32 shift;
    u32 period;
};

// A dispatcher cell: a behaviour, SpaceHostCell, SpaceNothingCell, or null
// (empty: result 1, the object untouched, as for every type beyond the row).
typedef i32 (*SpaceCell)(LevelObject* o);
i32 SpaceHostCell(LevelObject* o);     // RunHostObject(o), result 0
i32 SpaceNothingCell(LevelObject* o);  // result 0, the object untouched
// The type-1 behaviour of every Space level: the counter, the level's
// scenery rows in order, the level model's draw (with the level's sort key).
i32 SpaceSceneryBehaviour(LevelObject* o);

template <class T>
struct SpaceList {
    const T* rows;
    i32 count;
};
#define SPACE_LIST(array) \
    { array, (i32)(sizeof(array) / sizeof((array)[0])) }
#define SPACE_NONE \
    { nullptr, 0 }

typedef void (*SpaceLoader)();

struct SpaceLevel {
    SpaceList<SpaceLoader> loaders;              // in call order
    SpaceList<SpaceRegistration> registrations;  // after the loaders
    void (*before_materials)();                  // after the pick-ups (level 23: the march sounds), or null
    SpaceList<SpaceAssetRow> materials;          // FindMaterial rows in order
    SpaceList<SpaceAssetRow> textures;           // then the LoadTexture rows in order
    SpaceList<SceneryRow> scenery;               // SetMaterial rows of the scenery behaviour
    u32 sort_key;                                // of the level model's draw item; 0: not written
    SpaceList<SpaceCell> dispatch;               // cell k for type k - 1: type -1, type 0 (null), type 1, ...
};

// Provided by each Space level.
extern const SpaceLevel ThisSpaceLevel;

void RunSpaceLoaders();
void BindSpaceTextures();

// The Space template: "SPACE" twice, the level file, the loaders and the
// registrations, the pick-ups and the Space item (unless `pickups` is false),
// the materials and textures, form A lights with kLightsA5500, the scenery
// object, the placement variant, LevelEnd with reset. `update` is the level's
// own object walk, or null.
constexpr LevelDescription SpaceLevelDescription(const char* level_file, PlacementVariant placement,
                                                 bool pickups, i32 (*update)(LevelObject* base) = nullptr) {
    LevelDescription d{};
    d.directory = SPACE_DIRECTORY;
    d.level_file = level_file;
    d.stop_on_missing_level_file = false;
    d.loaders = &RunSpaceLoaders;
    d.pickups = pickups;
    d.world_item = pickups ? SPACE_ITEM : nullptr;
    d.pear_items = false;
    d.after_pickups = &BindSpaceTextures;
    d.before_lights = nullptr;
    d.light_form = LIGHTS_A;
    d.light_table = kLightsA5500;
    d.placement = placement;
    d.tail = nullptr;
    d.end_form = END_RESET;
    d.frame_prologue = nullptr;
    d.update = update;
    return d;
}

// ---------------------------------------------------------------------------
// Row sets the levels compose their tables from.

// FindMaterial rows: one star set's four materials into StarMaterials from `first`.
#define SPACE_STAR_MATERIALS(letter, first)                     \
    {"STAR" letter "1.BMP", &StarMaterials[(first) + 0]},       \
        {"STAR" letter "2.BMP", &StarMaterials[(first) + 1]},   \
        {"STAR" letter "3.BMP", &StarMaterials[(first) + 2]}, { \
        "STAR" letter "4.BMP", &StarMaterials[(first) + 3]      \
    }
#define SPACE_ROS_MATERIALS \
    {"ROS1C.BMP", &Ros1Material}, { "ROSKCK1.BMP", &RoskckMaterial }
#define SPACE_ARROW_MATERIALS \
    {"ARROW1A.BMP", &ArrowMaterials[0]}, { "ARROW1B.BMP", &ArrowMaterials[1] }

// LoadTexture rows: "stara1.bmp" to "stara4.bmp" into StarFrameTables[0],
// "starb1.bmp" to "starb4.bmp" into [1].
#define SPACE_STAR_TEXTURES(letter, table)                     \
    {"star" letter "1.bmp", &StarFrameTables[table][0]},       \
        {"star" letter "2.bmp", &StarFrameTables[table][1]},   \
        {"star" letter "3.bmp", &StarFrameTables[table][2]}, { \
        "star" letter "4.bmp", &StarFrameTables[table][3]      \
    }
#define SPACE_ROSKCK_TEXTURES \
    {"roskck1.bmp", &RoskckFrames[0]}, {"roskck2.bmp", &RoskckFrames[1]}, { "roskck3.bmp", &RoskckFrames[2] }
#define SPACE_ROS1_TEXTURES \
    {"ros1a.bmp", &Ros1Frames[0]}, {"ros1b.bmp", &Ros1Frames[1]}, { "ros1c.bmp", &Ros1Frames[2] }
#define SPACE_ARROW_TEXTURES(letter, table)                                                                 \
    {"arrow1" letter ".bmp", &ArrowFrames[table][0]}, {"arrow2" letter ".bmp", &ArrowFrames[table][1]},     \
        {"arrow3" letter ".bmp", &ArrowFrames[table][2]}, {"arrow4" letter ".bmp", &ArrowFrames[table][3]}, \
    {                                                                                                       \
        "arrow5" letter ".bmp", &ArrowFrames[table][4]                                                      \
    }

// Scenery rows: a star set (StarMaterials 4t to 4t + 3 with StarFrameTables[t])
// in the fast form (levels 20, 21, 22, 25, 27, 28) or the slow form (23, 24).
#define SPACE_STARS_FAST(t)                                            \
    {&StarMaterials[4 * (t) + 0], StarFrameTables[t], 0, 2, 8},        \
        {&StarMaterials[4 * (t) + 1], StarFrameTables[t], 8, 3, 8},    \
        {&StarMaterials[4 * (t) + 2], StarFrameTables[t], 16, 2, 8}, { \
        &StarMaterials[4 * (t) + 3], StarFrameTables[t], 24, 3, 8      \
    }
#define SPACE_STARS_SLOW(t)                                            \
    {&StarMaterials[4 * (t) + 0], StarFrameTables[t], 0, 4, 8},        \
        {&StarMaterials[4 * (t) + 1], StarFrameTables[t], 8, 3, 8},    \
        {&StarMaterials[4 * (t) + 2], StarFrameTables[t], 16, 5, 8}, { \
        &StarMaterials[4 * (t) + 3], StarFrameTables[t], 24, 3, 8      \
    }
// ros1 frame ((c + 2) >> 2) & 3, then roskck frame (c >> 2) & 7 (levels 22, 27).
#define SPACE_ROS_ROWS \
    {&Ros1Material, Ros1Frames, 2, 2, 4}, { &RoskckMaterial, RoskckFrames, 0, 2, 8 }
// Both arrow signs, frame (c >> 2) mod 5 (level 28).
#define SPACE_ARROW_ROWS \
    {&ArrowMaterials[0], ArrowFrames[0], 0, 2, 5}, { &ArrowMaterials[1], ArrowFrames[1], 0, 2, 5 }
