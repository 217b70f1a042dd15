// The camp fire.
#include "worlds/wildwest/fire.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/ember.h"
#include "worlds/wildwest/smoke_puff.h"
#include "worlds/wildwest/wrap32.h"

namespace {

// Animates and draws a fire model shared by every fire object. FireBehaviour sets the object up on
// its first frame, runs StepBigFire's smoke and ember countdowns when param_a is 1, then picks the
// texture frame and submits the model. LoadFireAssets must run first, as it fills the shared model
// and texture.
i32 fire_model = 0;
AnimatedTexture fire_texture = {0, {0}};

struct FireData {
    i32 fire_smoke_countdown;  // 116
    i32 fire_ember_countdown;  // 120
};
TYPE_DATA_AT(FireData, fire_smoke_countdown, 116);
TYPE_DATA_AT(FireData, fire_ember_countdown, 120);
TYPE_DATA_SIZE(FireData);

// Puffs on the first frame, then every 9, 17, 25 or 33 frames; embers on the
// first frame, then every 5, 9, 13 or 17.
void StepBigFire(LevelObject* o, FireData* d) {
    d->fire_smoke_countdown -= 1;
    // The test comes after the decrement, so a reload of 8 lasts nine frames: eight to reach 0 and
    // one more to reach -1.
    if (d->fire_smoke_countdown == -1) {
        SpawnSmokePuff(o);
        d->fire_smoke_countdown = ((Random() & 3) + 1) * 8;
    }
    const i32 ember_was = d->fire_ember_countdown;
    d->fire_ember_countdown -= 1;
    if (ember_was == 0) {
        SpawnEmber(o);
        d->fire_ember_countdown = ((Random() & 3) + 1) * 4;
    }
}

}  // namespace

void LoadFireAssets() {
    fire_model = LoadModel("fire.3d0", 0, 0, 0x80000000u);
    const char* const frames[] = {"fire02.bmp", "fire03.bmp", "fire04.bmp", "fire03.bmp"};
    BindAnimatedTexture(&fire_texture, "FIRE02.BMP", fire_model, frames, 4);
}

i32 FireBehaviour(LevelObject* o) {
    FireData* d = TypeData<FireData>(o);
    if (HasFlag(o, FLAG_INIT)) {
        if (fire_model < 0) {
            FreeObject(o);
            return 0;
        }
        ClearFlag(o, FLAG_INIT);
        FitBoxToModel(o, fire_model);
    }
    const bool big = o->param_a == 1;
    if (big) StepBigFire(o, d);
    o->timer = Add32(o->timer, 1);
    // Each picture holds for four ticks: timer 9 gives 9 >> 2 = 2, the third of the four.
    ShowTextureFrame(&fire_texture, fire_model, ((u32)o->timer >> 2) & 3);

    DrawItem* item = DrawModelAt(fire_model, o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->render_mode = 1;
    if (big) {
        // In 16.16 fixed point, 2.5 times the size in x and z and 1.5 times in y.
        item->scale_x = 0x28000;
        item->scale_y = 0x18000;
        item->scale_z = 0x28000;
    }
    return 0;
}
