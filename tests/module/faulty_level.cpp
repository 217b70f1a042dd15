// A level with one object type that breaks one rule of the host contract,
// chosen at build time, so that the robustness sweep can show it catches
// each kind of fault: FAULT_NONE (sound), FAULT_NULL_DRAW (writes into a
// draw item the host refused), FAULT_OVERRUN (writes past its draw item in
// frame 5), FAULT_LOOP (a loop that cannot end in frame 7), FAULT_DOUBLE_FREE
// (frees itself twice in frame 4), FAULT_ABSENT_PLAYER (reads a player
// record without looking whether the player is there), FAULT_WRITE_AFTER_FREE
// (writes into its record after freeing it in frame 6).
#include "framework/behaviour.h"

#define FAULT_NONE 0
#define FAULT_NULL_DRAW 1
#define FAULT_OVERRUN 2
#define FAULT_LOOP 3
#define FAULT_DOUBLE_FREE 4
#define FAULT_ABSENT_PLAYER 5
#define FAULT_WRITE_AFTER_FREE 6

namespace {

i32 FaultyModel = 0;
enum { TYPE_FAULTY = 2 };

i32 FaultyBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) o->timer = 0;
    ++o->timer;
#if FAULT == FAULT_DOUBLE_FREE
    if (o->timer == 4) {
        FreeObject(o);
        FreeObject(o);
        return 0;
    }
#elif FAULT == FAULT_LOOP
    volatile i32 spin = 1;
    if (o->timer == 7)
        while (spin > 0) spin = spin | 1;
#elif FAULT == FAULT_WRITE_AFTER_FREE
    if (o->timer == 6) {
        FreeObject(o);
        o->pos_x = 1;
        return 0;
    }
#elif FAULT == FAULT_ABSENT_PLAYER
    o->pos_x = GetPlayer(o->timer & 3)->pos_x;
#endif
    DrawItem* d = NewDrawItem(0);
#if FAULT == FAULT_NULL_DRAW
    d->model = FaultyModel;
#else
    if (!d) return 0;
    d->model = FaultyModel;
#endif
#if FAULT == FAULT_OVERRUN
    if (o->timer == 5) reinterpret_cast<u8*>(d)[sizeof(DrawItem)] = 1;
#endif
    return 0;
}

void LoadFaultyAssets() { FaultyModel = LoadModel("faulty.3d0", 0, 0, 0); }

}  // namespace

const LevelDescription ThisLevel = {
    "TESTLEV",          // directory
    "LEVELF0.LEV",      // level file
    false,              // stop_on_missing_level_file
    &LoadFaultyAssets,  // loaders
    false,              // pickups
    0,                  // world_item
    false,              // pear_items
    0,                  // after_pickups
    0,                  // before_lights
    LIGHTS_S,
    0,
    PLACE_P1,
    0,  // tail
    END_PLAIN,
    0,  // frame_prologue
    0,  // update
};

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case TYPE_FAULTY: return FaultyBehaviour(o);
    default: return DispatchDefault(o, DEFAULT_UNTOUCHED);
    }
}
