// The ghost-train doors.
#include "worlds/funfair/ghost_train_door.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Draws a motionless door at its placed pose on each update, the first included, which also gives
// it a fixed box.
enum { kDoorModels = 3 };
i32 DoorModels[kDoorModels] = {0, 0, 0};

// param_b picks the door (clamped to the table, negative as 0).
i32 DoorModel(i16 pick) {
    // For example, a pick of 7 uses entry 2 and a pick of -1 uses entry 0.
    if (pick < 0) pick = 0;
    if (pick >= kDoorModels) pick = kDoorModels - 1;
    return DoorModels[pick];
}

}  // namespace

void LoadDoorAssets() {
    DoorModels[0] = LoadModel("Fdoor.3d0", 0, 0, 0);
    DoorModels[1] = LoadModel("Sdoor.3d0", 0, 0, 0);
    DoorModels[2] = LoadModel("Wdoor.3d0", 0, 0, 0);
}

i32 DoorBehaviour(LevelObject* o) {
    // The box is the same for the three doors and is not measured from the model.
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        o->extent_z = 512;
        o->extent_x = 100;
        o->extent_y = 350;
    }
    DrawPosed(DoorModel(o->param_b), o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, o->roll, 0);
    return 0;
}

void EmptyStub() {}
