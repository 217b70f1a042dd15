// LevelStart: the shared template, lights, the scenery object, the placement
// step and the level model's draw.
#include "framework.h"

// Sets up a level from its ThisLevel description and supplies small helpers for drawing, textures
// and sound. LevelStart selects the asset directory, loads models, creates lights, then makes the
// scenery object and the placed objects, running the level's optional hooks between these steps.
// The model handle stored during loading is what SubmitLevelModel later draws, so loading has to
// come first. Light handles are kept in a shared set for the forms that go through SetLight.
i32 LevelModelHandle = 0;
u32 SceneryFrameCounter = 0;
LevelLightSet LevelLightHandles = {0, {0}};

// CreateLevelLights stops at the entry whose kind is 0, so the closing row must stay last; without
// it the loop would read past the table.
const LightTableEntry kLightsA5500[] = {
    {1, 0, 0, 0, 0x5500, 0x5500, 0x5500, 0},
    {4, 0, -0x10000, 0, 0x10000, 0x10000, 0x10000, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
};
const LightTableEntry kLightsA6000[] = {
    {1, 0, 0, 0, 0x6000, 0x6000, 0x6000, 0},
    {4, 0, -0x10000, 0, 0x10000, 0x10000, 0x10000, 0},
    {0, 0, 0, 0, 0, 0, 0, 0},
};
// The y word of the second entry is -65535, not -1.0.
const LightTableEntryB kLightsB[] = {
    {1, 0, 0, 0, 0x808080, 0},
    {4, 0, (i32)0xFFFF0001u, 0, 0x848484, 0},
    {0, 0, 0, 0, 0, 0},
};
const LightTableEntryB kLightsB15[] = {
    {1, 0, 0, 0, 0x777777, 0},
    {4, 0, -0xA0000, 0, 0x888888, 10000},
    {0, 0, 0, 0, 0, 0},
};

void SelectAssetDirectory(const char* directory) {
    SetAssetDirectory(directory);
    SetAssetDirectoryB(directory);
}

// When the set is full the handle is dropped, but the light itself has already been created and
// set.
static void KeepLight(LightRecord* q) {
    if (LevelLightHandles.count < kMaxLevelLights) LevelLightHandles.lights[LevelLightHandles.count++] = q;
}

// The form decides how table is read: entries are 32 bytes in form A and 24 in form B, so a
// mismatched pair would be walked at the wrong stride. Both need a non-null table; the remaining
// form ignores it.
void CreateLevelLights(LightForm form, const void* table) {
    if (form == LIGHTS_A) {
        for (const LightTableEntry* e = static_cast<const LightTableEntry*>(table); e->kind != 0; ++e) {
            LightRecord* q = NewLight();
            if (!q) return;
            q->kind = e->kind;
            q->word_4 = 0;
            q->pos_x = e->x;
            q->pos_y = e->y;
            q->pos_z = e->z;
            q->red = e->red;
            q->green = e->green;
            q->blue = e->blue;
            q->extra = e->extra;
        }
        return;
    }
    // Reached only after form A has returned, so form A leaves the kept handles untouched.
    LevelLightHandles.count = 0;
    if (form == LIGHTS_B) {
        for (const LightTableEntryB* e = static_cast<const LightTableEntryB*>(table); e->kind != 0; ++e) {
            LightRecord* q = NewLight();
            if (!q) return;
            SetLight(q, e->kind, e->x, e->y, e->z, e->colour, e->extra);
            KeepLight(q);
        }
        return;
    }
    LightRecord* q = NewLight();
    if (q) {
        SetLight(q, 1, 0, 0, 0, 0xCCCCCC, 0);
        KeepLight(q);
    }
}

// Type 1 cannot clash with placed objects, whose types start at 2.
bool CreateSceneryObject() {
    LevelObject* o = NewObject(0);
    if (!o) return false;
    o->type = 1;
    return true;
}

// Lets a set of variants be tested with one AND; the variant's value must be below 32.
static constexpr u32 Bit(PlacementVariant v) { return 1u << v; }

// A null list counts as empty and succeeds. False means NewObject ran out; objects placed before
// that remain.
bool SpawnPlacedObjects(PlacementVariant variant) {
    const PlacementList* list = GetPlacements();
    u32 n = list ? list->count : 0;
    const u32 v = Bit(variant);
    const bool special_to_host = v & (Bit(PLACE_P6) | Bit(PLACE_P8) | Bit(PLACE_P9));
    const bool special_skipped = v & Bit(PLACE_P5);
    const bool alt_position = v & (Bit(PLACE_P4) | Bit(PLACE_P7));
    const bool edge_minus_one = v & (Bit(PLACE_P1) | Bit(PLACE_P3) | Bit(PLACE_P7));
    const bool boxed = v & (Bit(PLACE_P5) | Bit(PLACE_P6) | Bit(PLACE_P9));
    const bool status_from_param = v & (Bit(PLACE_P5) | Bit(PLACE_P9));
    for (u32 k = 0; k < n; ++k) {
        const PlacementRecord* r = &list->records[k];
        LevelObject* o = NewObject(0);
        if (!o) return false;
        // In the other variants a special record is placed like any other, as type 255 + 2 = 257.
        if (r->type == PLACEMENT_SPECIAL && (special_to_host || special_skipped)) {
            if (special_to_host) AddSpecialPlacement(r->param, r->link & LINK_ID_MASK, r->yaw);
            continue;
        }
        o->type = (i32)r->type + 2;
        if (alt_position) {
            o->pos_x = WholeToFixed(r->alt_pos_x);
            o->pos_y = WholeToFixed(r->alt_pos_y);
            o->pos_z = WholeToFixed(r->alt_pos_z);
        } else {
            o->pos_x = WholeToFixed(r->pos_x);
            o->pos_y = WholeToFixed(r->pos_y);
            o->pos_z = WholeToFixed(r->pos_z);
        }
        o->yaw = r->yaw;
        o->target_yaw = r->yaw;
        o->edge_pos = 0;
        o->edge_len = 0;
        if (status_from_param) {
            // P5 takes the param as the tag alone, P9 its low 12 bits: a
            // negative one must not reach the kill event, the player bits or
            // the flags.
            const u32 tag = variant == PLACE_P5 ? (u32)(u16)r->param : (u32)(u16)r->param & 0x0FFFu;
            o->status = STATUS_FRESH | tag;
        } else {
            o->status = STATUS_FRESH;
            o->state = r->param;
        }
        o->param_a = r->param_a;
        o->param_b = r->param_b;
        if (boxed) {
            o->extent_x = 50;
            o->extent_y = 50;
            o->extent_z = 50;
            o->targetable = 1;
        }
        // This test must come first: 0xFFFF masked with LINK_KIND_MASK is 0xC000 and would pass
        // for a POINT2 link with id 0x3FFF.
        if (r->link != LINK_NONE) {
            const u16 kind = r->link & LINK_KIND_MASK;
            // For example, 0x8012 splits into kind 0x8000, an edge, and id 18. Fourteen bits
            // always fit a positive i16.
            const i16 id = (i16)(r->link & LINK_ID_MASK);
            if (kind == LINK_KIND_POINT || kind == LINK_KIND_POINT2) {
                o->point_to = id;
                o->point_from = id;
                if (kind == LINK_KIND_POINT2 && edge_minus_one) o->edge_id = -1;
            } else if (kind == LINK_KIND_EDGE) {
                o->edge_id = id;
                if (variant == PLACE_P3) {
                    o->point_from = 0;
                    o->point_to = 1;
                }
            }
        }
    }
    return true;
}

static void LoadPickupModels(const LevelDescription& level) {
    if (level.world_item && level.world_item_first) LoadModel(level.world_item, 0, 147, 0);
    if (level.pickups) {
        LoadModel("Bonus1.3d0", 0, 105, 0);
        LoadModel("Bonus2.3d0", 0, 106, 0);
        LoadModel("Bonus3.3d0", 0, 107, 0);
        LoadModel("Bonus4.3d0", 0, 108, 0);
    }
    if (level.world_item && !level.world_item_first) LoadModel(level.world_item, 0, 147, 0);
    if (level.pear_items) {
        LoadModel("PPearR.3d0", 0, 147, 0);
        LoadModel("PPearG.3d0", 0, 148, 0);
        LoadModel("PPearB.3d0", 0, 149, 0);
        LoadModel("PPearY.3d0", 0, 150, 0);
    }
}

// False when the level stops on a missing level file and it is missing.
static bool LoadLevelFile(const LevelDescription& level) {
    // The handle is stored even when it is -1; without the stop flag the start simply carries on
    // with it.
    LevelModelHandle = LoadModel(level.level_file, 1, 0, 0);
    return !(level.stop_on_missing_level_file && LevelModelHandle == -1);
}

// Returns 1 only when a required level file is missing. Running out of objects returns 0 but skips
// the remaining steps, including the tail hook.
i32 LevelStart() {
    const LevelDescription& level = ThisLevel;
    SelectAssetDirectory(level.directory);
    if (!level.late_level_file_directory && !LoadLevelFile(level)) return 1;
    if (level.loaders) level.loaders();
    LoadPickupModels(level);
    if (level.after_pickups) level.after_pickups();
    if (level.late_level_file_directory) {
        // The new directory stays selected for the hooks that follow.
        SelectAssetDirectory(level.late_level_file_directory);
        if (!LoadLevelFile(level)) return 1;
    }
    if (level.before_lights) level.before_lights();
    CreateLevelLights(level.light_form, level.light_table);
    if (level.after_lights) level.after_lights();
    if (!CreateSceneryObject()) return 0;
    if (!SpawnPlacedObjects(level.placement)) return 0;
    if (level.tail) level.tail();
    return 0;
}

bool SubmitLevelModel() {
    DrawItem* d = NewDrawItem(0);
    if (!d) return false;
    d->model = LevelModelHandle;
    d->draw_flags = DRAW_LEVEL_MODEL;
    return true;
}

// A failed draw request is ignored, so the level model is just absent from that frame.
i32 DrawLevelScenery(LevelObject* o) {
    (void)o;
    SubmitLevelModel();
    return 0;
}

void BindAnimatedTexture(AnimatedTexture* t, const char* material_name, i32 model,
                         const char* const* frame_names, i32 frame_count) {
    t->material = FindMaterial(material_name, model);
    // Names {a, b, c, null} give frames a, b, c, b. A null works from index 2 on, once frames[1]
    // is filled. Entries beyond frame_count are not written, yet ShowTextureFrame cycles through
    // all kMaxTextureFrames.
    for (i32 k = 0; k < frame_count && k < kMaxTextureFrames; ++k) {
        // A null name repeats the second frame (the "again" frame of a four-frame cycle).
        t->frames[k] = frame_names[k] ? LoadTexture(frame_names[k]) : t->frames[1];
    }
}

void ShowTextureFrame(const AnimatedTexture* t, i32 model, u32 frame) {
    SetMaterial(model, t->material, 0xF8F8F8, t->frames[frame % kMaxTextureFrames]);
}

// The voice returned by PlaySound is discarded, so a sound started here cannot be passed to
// StopSound.
void PlaySoundAt(const LevelObject* o, i32 sound) { PlaySound(sound, 0, o->pos_x, o->pos_y, o->pos_z); }

// Type 0 never counts as live, even when the caller asks for type 0.
bool IsLiveObject(const LevelObject* o, i32 type) { return o && o->type != 0 && o->type == type; }

void ZeroBytes(void* p, u32 n) {
    u8* b = static_cast<u8*>(p);
    for (u32 i = 0; i < n; ++i) b[i] = 0;
}
