// A framework-only level for the tests: a scenery object and three small
// object types built from the shared behaviour steps. The level's forms are
// chosen at build time so one source gives a module per form.
#include "framework/behaviour.h"

#ifndef TEST_PLACEMENT
#define TEST_PLACEMENT PLACE_P1
#endif
#ifndef TEST_LIGHTS
#define TEST_LIGHTS LIGHTS_A
#endif
#ifndef TEST_LIGHT_TABLE
#define TEST_LIGHT_TABLE kLightsA5500
#endif
#ifndef TEST_END
#define TEST_END END_RESET
#endif
#ifndef TEST_DEFAULT
#define TEST_DEFAULT DEFAULT_UNTOUCHED
#endif
#ifndef TEST_HOST_CASE
#define TEST_HOST_CASE 1
#endif
#ifndef TEST_TAIL
#define TEST_TAIL 0
#endif

namespace {

i32 WalkerModel = 0;
i32 WalkerHitSound = 0;
i32 DierModel = 0;
i32 PopupModel = 0;

enum { TYPE_WALKER = 2, TYPE_DIER = 3, TYPE_POPUP = 4 };

// The walker: the whole common frame, freed at once on destruction.
enum { WALK_MOVING = 0, WALK_CAPTURED = 5 };
struct WalkerData {
    i32 flash;  // 116
};
TYPE_DATA_AT(WalkerData, flash, 116);

void SpawnTestPopup(LevelObject* o) {
    LevelObject* p = NewObject(0);
    if (!p) return;
    p->type = TYPE_POPUP;
    p->pos_x = o->pos_x;
    p->pos_y = o->pos_y;
    p->pos_z = o->pos_z;
    p->status = STATUS_FRESH;
}

i32 WalkerBehaviour(LevelObject* o) {
    WalkerData* data = TypeData<WalkerData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);
    if (TakeInitFlag(o)) {
        FitBox(o, WalkerModel, true);
        o->hit_points = 20;
        o->targetable = 1;
        StartWobble(o);
        o->state = WALK_MOVING;
        data->flash = 0;
    }
    StepKillEvent(o, 500, &SpawnTestPopup);
    if (HasFlag(o, FLAG_DESTROY)) {
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, 8, 0x10000);
        FreeObject(o);
        return 0;
    }
    StepCapture(o, 1000, WALK_CAPTURED);
    if (o->state == WALK_CAPTURED) {
        StepCapturedModel(o, WalkerModel);
        return 0;
    }
    if (StepTurning(o, 2)) {
        RouteChoice choice = {RouteChoice::PICK, 0, 0, 0, 0};
        StepRouteFollowing(o, 0x20000, EDGE_CARRY_OVER, choice);
    }
    StepPlayerContact(o, -0x10000);
    if (StepObjectContact(o)) {
        RestoreRoute(o, &saved);
        ReverseOnEdge(o);
    }
    HitParams hit = {&data->flash, 250, 0, WalkerHitSound, false};
    if (StepBeingHit(o, hit) == HIT_DESTROYED) return 0;
    StepBumpedByPlayers(o, -0x10000);
    StepPitch(o);
    StepHitVolume(o);
    DrawParams draw = {&data->flash, true, true, 2};
    StepDrawing(o, WalkerModel, draw);
    return 0;
}

// The dier: stands still and has a dying state that lasts 3 frames.
enum { DIE_STANDING = 0, DIE_DYING = 1 };
i32 DierBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        FitBox(o, DierModel, false);
        o->hit_points = 0;
        o->targetable = 1;
        o->timer = 0;
        o->state = DIE_STANDING;
    }
    StepKillEventInPlay(o, o->state == DIE_DYING, 100);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->state = DIE_DYING;
        o->targetable = 0;
    }
    if (o->state == DIE_DYING) {
        if (++o->timer >= 3) {
            FreeObject(o);
            return 0;
        }
    } else {
        HitParams hit = {0, 50, 1, 0, true};
        if (StepBeingHit(o, hit) == HIT_DESTROYED) return 0;
    }
    StepHitVolume(o);
    DrawParams draw = {0, false, false, 1};
    StepDrawing(o, DierModel, draw);
    return 0;
}

// The pop-up: rises for 4 frames, then frees itself.
i32 PopupBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) o->timer = 4;
    o->pos_y += 0x10000;
    if (--o->timer <= 0) {
        FreeObject(o);
        return 0;
    }
    DrawModelAt(PopupModel, o->pos_x, o->pos_y, o->pos_z);
    return 99;
}

void LoadTestAssets() {
    WalkerModel = LoadModel("walker.3d0", 0, 0, 0);
    DierModel = LoadModel("dier.3d0", 0, 0, 0);
    PopupModel = LoadModel("popup.3d0", 0, 0, 0);
    WalkerHitSound = LoadSound("AUDIO\\TEST\\HIT.WAV", 0);
    RegisterObjectType(TYPE_WALKER, 2, WalkerModel, 2, -1, 300);
}

#if TEST_TAIL
// A tail after the placement step, so that a start cut short shows.
void TestTail() { SetLevelOption(8); }
#endif

}  // namespace

const LevelDescription ThisLevel = {
    "TESTLEV",        // directory
    "LEVELT0.LEV",    // level file
    false,            // stop_on_missing_level_file
    &LoadTestAssets,  // loaders
    true,             // pickups
    "Cocon.3d0",      // world_item
    false,            // pear_items
    0,                // after_pickups
    0,                // before_lights
    TEST_LIGHTS,
    TEST_LIGHT_TABLE,
    TEST_PLACEMENT,
#if TEST_TAIL
    &TestTail,  // tail
#else
    0,  // tail
#endif
    TEST_END,
    0,  // frame_prologue
    0,  // update
};

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case TYPE_WALKER: return WalkerBehaviour(o);
    case TYPE_DIER: return DierBehaviour(o);
    case TYPE_POPUP: return PopupBehaviour(o);
#if TEST_HOST_CASE
    case -1: RunHostObject(o); return 0;
#endif
    default: return DispatchDefault(o, TEST_DEFAULT);
    }
}
