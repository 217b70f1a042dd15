// The level module framework: the bound host services, the level description
// each level provides, and the shared steps of LevelStart.
#pragma once

#include "records.h"
#include "services.h"

// ---------------------------------------------------------------------------
// The module's copies of the host services, filled by LevelHook in slot order.
// Level code calls the host only through these.
#define DECLARE_SERVICE_COPY(slot, Name, Ret, Params) extern Name##Fn Name;
HOST_SERVICES(DECLARE_SERVICE_COPY)
#undef DECLARE_SERVICE_COPY
#define DECLARE_UNUSED_COPY(slot) extern UnusedServiceFn UnusedSlot##slot;
HOST_UNUSED_SLOTS(DECLARE_UNUSED_COPY)
#undef DECLARE_UNUSED_COPY

extern HostServices* BoundServices;  // the table last handed to LevelHook

struct LevelCallbacks {
    i32 (*LevelStart)();
    i32 (*LevelFrame)(LevelObject* base);
    i32 (*LevelEnd)();
};
static_assert(sizeof(LevelCallbacks) == 12, "");

// ---------------------------------------------------------------------------
// What a level is: the shared forms it uses and its own steps.

enum LightForm {
    LIGHTS_A,  // 8-word entries copied into NewLight records
    LIGHTS_B,  // 6-word entries passed to SetLight
    LIGHTS_S,  // a single SetLight light
};

enum PlacementVariant {
    PLACE_P0,
    PLACE_P1,
    PLACE_P3,
    PLACE_P4,
    PLACE_P5,
    PLACE_P6,
    PLACE_P7,
    PLACE_P8,
    PLACE_P9
};

enum EndForm { END_PLAIN, END_RESET, END_BONUS };

enum DefaultCase {
    DEFAULT_UNTOUCHED,  // unknown types return 1, untouched
    DEFAULT_FREE,       // unknown types are freed, then return 1
};

struct LevelDescription {
    const char* directory;            // asset directory, set twice
    const char* level_file;           // loaded as kind 1 into LevelModelHandle
    bool stop_on_missing_level_file;  // LevelStart returns 1 when the level file gives -1
    void (*loaders)();                // the object-type loaders (and registrations that precede the pick-ups)
    bool pickups;                     // Bonus1.3d0 to Bonus4.3d0 under ids 105 to 108
    const char* world_item;           // the item under id 147, or null
    bool pear_items;                  // the four coloured items under ids 147 to 150
    void (*after_pickups)();          // registrations that follow the pick-ups, animated textures
    void (*before_lights)();          // or null
    LightForm light_form;
    const void* light_table;  // LightTableEntry[] (form A) or LightTableEntryB[] (form B)
    PlacementVariant placement;
    void (*tail)();  // after the placement step, or null
    EndForm end_form;
    // Called by LevelFrame before the object walk; returning false ends the
    // frame with 0 (the fixed scenery of the fair levels). Null: none.
    bool (*frame_prologue)();
    // The level's own object walk; null: UpdateLevelObjects.
    i32 (*update)(LevelObject* base);
    // The world item goes before the pick-ups instead of after them.
    bool world_item_first;
    // Null: the level file comes right after the directory. Otherwise it comes
    // after `after_pickups`, with this directory selected first (set twice);
    // `before_lights` then follows it.
    const char* late_level_file_directory;
    // Between the lights and the scenery object (textures bound after the
    // lights, late scenery models), or null.
    void (*after_lights)();
};

// Provided by each level.
extern const LevelDescription ThisLevel;
i32 DispatchLevelObject(LevelObject* o);

// Framework entry points and shared forms.
i32 LevelStart();
i32 LevelFrame(LevelObject* base);
i32 LevelEnd();
i32 UpdateLevelObjects(LevelObject* base);
// The dispatcher's default for a type without a case.
i32 DispatchDefault(LevelObject* o, DefaultCase form);

// ---------------------------------------------------------------------------
// Level start steps.

extern i32 LevelModelHandle;
extern u32 SceneryFrameCounter;

enum { kMaxLevelLights = 8 };
struct LevelLightSet {
    i32 count;
    LightRecord* lights[kMaxLevelLights];
};
extern LevelLightSet LevelLightHandles;

extern const LightTableEntry kLightsA5500[];
extern const LightTableEntry kLightsA6000[];
extern const LightTableEntryB kLightsB[];
extern const LightTableEntryB kLightsB15[];

void SelectAssetDirectory(const char* directory);
void CreateLevelLights(LightForm form, const void* table);
// Both return false when the host had no object left (LevelStart then returns 0).
bool CreateSceneryObject();
bool SpawnPlacedObjects(PlacementVariant variant);

// The type-1 behaviour of levels without their own scenery behaviour.
i32 DrawLevelScenery(LevelObject* o);
// Submits the level model (model and DRAW_LEVEL_MODEL only); false when no item.
bool SubmitLevelModel();

// One animated surface: a material and its texture frames.
enum { kMaxTextureFrames = 8 };
struct AnimatedTexture {
    i32 material;
    i32 frames[kMaxTextureFrames];
};
// material = FindMaterial(material_name, model); frames loaded in order with
// LoadTexture; a null name repeats frame 1 without loading it again (the
// fourth frame of the "a, b, c, b" cycles).
void BindAnimatedTexture(AnimatedTexture* t, const char* material_name, i32 model,
                         const char* const* frame_names, i32 frame_count);
// SetMaterial(model, material, 0xF8F8F8, frames[frame]).
void ShowTextureFrame(const AnimatedTexture* t, i32 model, u32 frame);

// ---------------------------------------------------------------------------
// Small helpers shared by behaviours.

// Whole units to 16.16, wrapping like the 32-bit shift it is (a negative
// coordinate is fine; a signed left shift of it would not be).
inline i32 WholeToFixed(i32 units) { return (i32)((u32)units << 16); }
// A left shift of a 32-bit word that may be negative, wrapping as the machine
// shift does.
inline i32 Shl32(i32 v, u32 n) { return (i32)((u32)v << n); }
// Reads a round-robin counter and steps it.
inline u32 NextRoundRobin(u32* counter) { return (*counter)++; }
// One-shot sound at the object's position; the voice is dropped.
void PlaySoundAt(const LevelObject* o, i32 sound);
// True while the pointer is a live level record of the given type.
bool IsLiveObject(const LevelObject* o, i32 type);

void ZeroBytes(void* p, u32 n);
