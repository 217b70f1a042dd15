// The toffee tree.
#include "worlds/funfair/toffee_tree.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

i32 ToffeeTreeModels[3] = {0, 0, 0};  // standing, blink 1, blink 2

enum { TREE_WAITING = 0, TREE_FIRED = 1, TREE_FALLING = 2, TREE_HELD = 3 };

struct ToffeeTreeData {
    u32 toffee_fall_speed;  // 116: pitch step of the fall, one degree more every frame
    i32 toffee_flash;       // 120: hit-flash frames left
};
TYPE_DATA_AT(ToffeeTreeData, toffee_fall_speed, 116);
TYPE_DATA_AT(ToffeeTreeData, toffee_flash, 120);

// The blink at the end of every period: blink 1, blink 2, blink 1 for 2, 2
// and 1 frames of the countdown.
i32 BlinkModel(i32 timer) {
    if (timer < 2) return ToffeeTreeModels[1];
    if (timer < 4) return ToffeeTreeModels[2];
    if (timer < 6) return ToffeeTreeModels[1];
    return ToffeeTreeModels[0];
}

// The crown bursts where the tree lies.
void Burst(LevelObject* o) {
    i32 s = 0, c = 0;
    SinCos((u32)o->pitch - ANGLE_QUARTER, &s, &c);
    const i32 reach = o->extent_y - 80;
    for (i32 k = 0; k < 20; ++k)
        SpawnParticles(AddWrap(o->pos_x, MulWrap(s, reach)), o->pos_y, AddWrap(o->pos_z, MulWrap(c, reach)),
                       3, 2, 0x10000);
    for (i32 k = 0; k < 20; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 11, 0x10000);
    FreeObject(o);
}

// One step of the fall toward target_pitch; true once the tree lies there.
bool StepFall(LevelObject* o, ToffeeTreeData* t) {
    if (o->pitch != o->target_pitch) {
        t->toffee_fall_speed += ANGLE_DEGREE;
        if (o->target_pitch < 0)
            o->pitch =
                o->pitch < o->target_pitch ? o->target_pitch : SubWrap(o->pitch, (i32)t->toffee_fall_speed);
        else
            o->pitch =
                o->pitch > o->target_pitch ? o->target_pitch : AddWrap(o->pitch, (i32)t->toffee_fall_speed);
    }
    return o->pitch == o->target_pitch;
}

// Every shot scores 10; the one that takes the last hit point fells the tree
// away from the shot.
void StepTreeHit(LevelObject* o, ToffeeTreeData* t) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return;
    const i32 owner = (i32)h->status;
    o->hit_points = (i16)(o->hit_points - 1);
    t->toffee_flash = 2;
    AddScore(owner, 10);
    if (o->state != TREE_FALLING && o->hit_points <= 0) {
        o->target_pitch = SubWrap((i32)h->yaw, (i32)o->yaw) < 0 ? (i32)0xC0000000u : (i32)ANGLE_QUARTER;
        t->toffee_fall_speed = 0;
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner & 7, 2490);
        CountKill(owner & 7, 1);
    }
    SetFlag(h, FLAG_DESTROY);
}

DrawItem* DrawTree(LevelObject* o, i16 render_mode) {
    return DrawPosed(o->model, o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, o->roll, render_mode);
}

}  // namespace

void LoadToffeeTreeAssets() {
    ToffeeTreeModels[0] = LoadModel("toftre.3d0", 0, 0, 0);
    ToffeeTreeModels[1] = LoadModel("toftre01.3d0", 0, 0, 0);
    ToffeeTreeModels[2] = LoadModel("toftre02.3d0", 0, 0, 0);
    LoadModel("Sweet1.3d0", 0, 147, 0);
    LoadModel("Sweet2.3d0", 0, 148, 0);
    LoadModel("Sweet3.3d0", 0, 149, 0);
    LoadModel("Sweet5.3d0", 0, 150, 0);
}

i32 ToffeeTreeBehaviour(LevelObject* o) {
    ToffeeTreeData* t = TypeData<ToffeeTreeData>(o);
    if (TakeInitFlag(o)) {
        FitBoxToModel(o, ToffeeTreeModels[0]);
        o->targetable = 1;
        o->hit_points = 4;
        o->timer = 60;
        o->model = ToffeeTreeModels[0];
        t->toffee_flash = 0;
    }
    // A tree the host holds ignores destroy requests.
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        if (o->state != TREE_HELD) {
            o->state = TREE_FALLING;
            o->targetable = 0;
        }
    }
    if (o->timer == 0) o->timer = (Random() & 0x3F) + 30;
    o->model = BlinkModel(o->timer);
    switch (o->state) {
    case TREE_HELD:
        StepCaptured(o);
        DrawTree(o, 2);
        return 0;
    case TREE_WAITING: StepTriggerSpray(o); break;
    case TREE_FALLING:
        if (StepFall(o, t)) {
            Burst(o);
            return 0;
        }
        break;
    default: break;
    }
    StepTreeHit(o, t);
    DrawItem* d = DrawTree(o, 0);
    if (!d) return 0;
    if (t->toffee_flash > 0) {
        t->toffee_flash -= 1;
        d->draw_flags = DRAW_FLASH;
    }
    o->timer -= 1;
    return 0;
}
