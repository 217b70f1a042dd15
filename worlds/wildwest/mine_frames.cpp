// The pit-head frames.
#include "worlds/wildwest/mine_frames.h"

#include "framework/behaviour.h"

namespace {

// Draws fixed frame models at constant places with y 0; a loader fills the model slots, and its
// matching drawer queues one draw item per model.
i32 MineFrameModels[3] = {0, 0, 0};

const u32 kFrameSortKey = 0x40000100u;

bool DrawFrame(i32 model, i32 x, i32 z) {
    DrawItem* d = NewDrawItem(0);
    if (!d) return false;
    d->sort_key = kFrameSortKey;
    d->model = model;
    d->pos_x = x;
    d->pos_y = 0;
    d->pos_z = z;
    d->render_mode = 0;
    return true;
}

}  // namespace

void LoadMineFrameAssets() { MineFrameModels[0] = LoadModel("minfra.3d0", 0, 0, 0); }

void LoadMineFrameSetAssets() {
    MineFrameModels[0] = LoadModel("minfr3.3d0", 0, 0, 0);
    MineFrameModels[1] = LoadModel("minfr2.3d0", 0, 0, 0);
    MineFrameModels[2] = LoadModel("mincur.3d0", 0, 0, 0);
}

i32 DrawMineFrame() {
    // Coordinates are 16.16 fixed point: the upper half 0xFD80, read as signed, is -640.
    DrawFrame(MineFrameModels[0], (i32)0xFD800000u, (i32)0xF2800000u);
    return 0;
}

i32 DrawMineFrameSet() {
    if (!DrawFrame(MineFrameModels[0], (i32)0xF7800000u, (i32)0xFA800000u)) return 0;
    if (!DrawFrame(MineFrameModels[1], 0x3800000, (i32)0xF5800000u)) return 0;
    // Shares its position with the first model; the result needs no test because nothing follows.
    DrawFrame(MineFrameModels[2], (i32)0xF7800000u, (i32)0xFA800000u);
    return 0;
}
