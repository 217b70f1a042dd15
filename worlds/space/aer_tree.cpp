// The destructible tree.
#include "worlds/space/aer_tree.h"

#include "worlds/space/space_creature.h"

namespace {

// tree, its flicker model (loaded right after it: handle + 1), stump, seeds, fragments
i32 AerTreeModels[5] = {0};
i32 AerTreeSounds[2] = {0};  // spray, explosion

// States. The flicker phase lives in vel_z, the flash counter in vel_x (the tree never moves).
enum { TREE_STANDING = 0, TREE_SPRAYED = 1, TREE_STUMP = 2, TREE_CAPTURED = 3 };

const i32 kSprayHeight = 0x12C0000;  // 300.0 above the tree's base
// The debris starts a tiny raw 16.16 fraction above the base, not whole units.
const i32 kSeedHeight = 250;
const i32 kFragmentHeight = 150;

void Scatter(const LevelObject* o, i32 count, i32 y_offset, i32 kind, i32 model) {
    for (i32 k = 0; k < count; ++k)
        SpawnParticles(o->pos_x, Add32(o->pos_y, y_offset), o->pos_z, kind, (i32)((u32)model | 0x80000000u),
                       0x10000);
}

void BurstIntoStump(LevelObject* o) {
    Scatter(o, 4, kSeedHeight, 4, AerTreeModels[3]);
    Scatter(o, 16, kFragmentHeight, 2, AerTreeModels[4]);
    PlaySoundAt(o, AerTreeSounds[1]);
    o->model = AerTreeModels[2];
    o->state = TREE_STUMP;
    o->targetable = 0;
}

void StepSpray(LevelObject* o) {
    TriggerBlock fired;
    ZeroBytes(&fired, sizeof(fired));
    PollTrigger(o->point_to, &fired);
    if (fired.fired == 0) return;
    o->state = TREE_SPRAYED;
    PlaySoundAt(o, AerTreeSounds[0]);
    for (i32 k = 0; k < 4; ++k)
        EmitSpray(o->pos_x, Add32(o->pos_y, kSprayHeight), o->pos_z, o->point_to, 0, 24, 70, 20);
}

// 10 points a shot; the shot that takes a standing tree below 0 fells it for
// 2490 more and a kill. A stump takes shots without falling again.
void StepShots(LevelObject* o) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return;
    const i32 owner = HitterPlayer(h);
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, (i32)((u32)AerTreeModels[4] | 0x80000000u), 0x8000);
    o->vel_x = 2;
    AddScore(owner, 10);
    if (o->state != TREE_STUMP && o->hit_points < 0) {
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner, 2490);
        CountKill(owner, 1);
    }
    SetFlag(h, FLAG_DESTROY);
}

// Phase 1 (drawn as the model after the tree's) lasts 15 to 46 frames, phase 0 1 to 8.
void StepFlicker(LevelObject* o) {
    o->timer -= 1;
    if (o->timer != 0) return;
    if (o->vel_z == 0) {
        o->timer = (Random() & 31) + 15;
        o->vel_z = 1;
    } else {
        o->timer = (Random() & 7) + 1;
        o->vel_z = 0;
    }
}

}  // namespace

void LoadAerTreeAssets() {
    static const char* const models[5] = {"aertre02.3d0", "aertre01.3d0", "aerstu.3d0", "aersep.3d0",
                                          "aerfra02.3d0"};
    for (i32 k = 0; k < 5; ++k) AerTreeModels[k] = LoadModel(models[k], 0, 0, 0);
    AerTreeSounds[0] = LoadSound("AUDIO\\STARSPT3.WAV", 0);
    AerTreeSounds[1] = LoadSound("AUDIO\\EXPLO3.WAV", 0);
}

i32 AerTreeBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->extent_x = 50;
        o->extent_z = 50;
        o->extent_y = 50;
        o->targetable = 1;
        o->hit_points = 30;
        o->model = AerTreeModels[0];
        o->timer = 1;
    }
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        // A stump is down already and a captured tree is the host's: nothing happens.
        if (o->state != TREE_STUMP && o->state != TREE_CAPTURED) BurstIntoStump(o);
    }
    StepCapture(o, 2500, TREE_CAPTURED);
    if (o->state == TREE_CAPTURED) {
        StepCaptured(o);
        DrawItem* d = DrawModelAt(o->model, o->pos_x, o->pos_y, o->pos_z);
        if (!d) return 0;
        d->pitch = o->pitch;
        d->yaw = (i32)o->yaw;
        d->roll = o->roll;
        d->render_mode = 0;
        return 0;
    }
    if (o->state == TREE_STANDING) StepSpray(o);
    StepShots(o);
    if (o->state == TREE_STANDING || o->state == TREE_SPRAYED) StepFlicker(o);

    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    d->model = o->model;
    if (o->targetable != 0) d->model = Add32(d->model, o->vel_z);
    if (o->vel_x != 0) {
        o->vel_x -= 1;
        d->draw_flags = DRAW_FLASH;
    }
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->yaw = (i32)o->yaw;
    d->render_mode = 0;
    return 0;
}
