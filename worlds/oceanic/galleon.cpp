// The galleon and its parts.
#include "worlds/oceanic/galleon.h"

#include "framework/behaviour.h"

namespace {

// Draws the ship as three hull models at one position and draws masts and cannons as separate
// objects. The loader must run first, since it fills the model tables and binds the animated
// textures that both behaviours use. Each behaviour derives its texture frame from its object's
// timer, sets it, and then asks for draw items.
i32 hull_models[3] = {0};
i32 part_models[4] = {0};  // mast, lit mast, second lit mast, deck cannon
AnimatedTexture mast_flag = {0, {0}};
AnimatedTexture hull_textures[3] = {};

const char* const kMastFrames[] = {"mast02a.bmp", "mast02b.bmp", "mast02c.bmp", "mast02d.bmp"};
const char* const kHullFrames[3][4] = {
    {"gal01.bmp", "gal01a.bmp", "gal01b.bmp", "gal01c.bmp"},
    {"gal04.bmp", "gal04a.bmp", "gal04b.bmp", "gal04c.bmp"},
    {"gal07.bmp", "gal07a.bmp", "gal07b.bmp", "gal07c.bmp"},
};
const char* const kHullMaterials[3] = {"GAL01.BMP", "GAL04.BMP", "GAL07.BMP"};

enum { PART_MAST = 0, PART_KINDS = 4 };

// One hull item; false when the host had none.
bool DrawHull(const LevelObject* o, i32 model, u32 sort_key) {
    DrawItem* d = NewDrawItem(0);
    if (!d) return false;
    d->model = model;
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->yaw = (i32)o->yaw;
    d->scale_x = 0x10000;
    d->scale_y = 0x10000;
    d->scale_z = 0x10000;
    d->render_mode = 0;
    if (sort_key) d->sort_key = sort_key;
    return true;
}

}  // namespace

void LoadGalleonAssets() {
    hull_models[0] = LoadModel("gal1.3d0", 0, 0, 0);
    hull_models[1] = LoadModel("gal2.3d0", 0, 0, 0);
    hull_models[2] = LoadModel("gal3.3d0", 0, 0, 0);
    part_models[0] = LoadModel("mast.3d0", 0, 0, 0);
    part_models[1] = LoadModel("litmast.3d0", 0, 0, 0);
    part_models[2] = LoadModel("litmast2.3d0", 0, 0, 0);
    part_models[3] = LoadModel("cannon.3d0", 0, 0, 0);
    BindAnimatedTexture(&mast_flag, "MAST02A.BMP", part_models[0], kMastFrames, 4);
    // All three texture sets belong to the first hull model; k picks the material and its four
    // frames, not the model.
    for (i32 k = 0; k < 3; ++k)
        BindAnimatedTexture(&hull_textures[k], kHullMaterials[k], hull_models[0], kHullFrames[k], 4);
}

i32 GalleonBehaviour(LevelObject* o) {
    // Moves the placed point 8 units (16.16) along x, once; outside the init branch the ship would
    // drift every frame.
    if (TakeInitFlag(o)) o->pos_x -= 0x80000;
    o->timer += 1;
    const u32 f = ((u32)o->timer >> 3) & 3;  // each texture frame for 8 frames
    for (i32 k = 0; k < 3; ++k) ShowTextureFrame(&hull_textures[k], hull_models[0], f);
    // The first two hull models get explicit sort keys; the 0 for the third keeps the key
    // NewDrawItem gave. A failed request ends the drawing for this frame.
    if (!DrawHull(o, hull_models[0], 0x1FFC)) return 0;
    if (!DrawHull(o, hull_models[1], 0x1FFB)) return 0;
    DrawHull(o, hull_models[2], 0);
    return 0;
}

i32 GalleonPartBehaviour(LevelObject* o) {
    TakeInitFlag(o);
    if (o->state == PART_MAST) {
        // Every mast passes the same mast_flag record but its own timer: 0 to 3 gives frame 0, 12
        // to 15 frame 3, and 16 starts again at 0.
        ShowTextureFrame(&mast_flag, part_models[0], ((u32)o->timer >> 2) & 3);
        o->timer += 1;  // each flag frame for 4 frames
    }
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    if (o->state >= 0 && o->state < PART_KINDS) d->model = part_models[o->state];
    d->pos_x = o->pos_x;
    // The raise wraps like the 32-bit word it is (both values come from the placement).
    d->pos_y = (i32)((u32)o->pos_y + (u32)WholeToFixed(o->param_a));
    d->pos_z = o->pos_z;
    d->render_mode = 0;
    d->yaw = (i32)o->yaw;
    return 0;
}
