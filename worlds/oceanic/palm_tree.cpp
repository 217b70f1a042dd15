// The palm tree.
#include "worlds/oceanic/palm_tree.h"

#include "framework/behaviour.h"

namespace {

// Runs a stationary tree that can spray once and be shot down to a stump. The behaviour handles a
// pending destroy request first, then the trigger, then one hit, then the draw, so a tree killed
// by a shot bursts at the start of its next update. The model handles are shared by all palms and
// have to be loaded before the first one is initialised, because that is when palm_model is copied
// into the object.
i32 palm_model = 0;
i32 stump_model = 0;
i32 leaf_model = 0;
i32 trunk_model = 0;
i32 spray_sound = 0;
i32 palm_explode_sound = 0;

// States; the palm's flash counter lives in vel_x (it never moves).
enum { PALM_WAITING = 0, PALM_SPRAYED = 1, PALM_STUMP = 2 };

// The tree bursts into leaves and trunk pieces; a stump remains.
void BurstIntoStump(LevelObject* o) {
    for (i32 k = 0; k < 16; ++k)
        SpawnParticles(o->pos_x, o->pos_y + 250, o->pos_z, 4, (i32)((u32)leaf_model + 0x80000000u), 0x10000);
    for (i32 k = 0; k < 8; ++k)
        SpawnParticles(o->pos_x, o->pos_y + 150, o->pos_z, 2, (i32)((u32)trunk_model + 0x80000000u), 0x10000);
    PlaySoundAt(o, palm_explode_sound);
    o->model = stump_model;
    o->state = PALM_STUMP;
    o->targetable = 0;
}

}  // namespace

void LoadPalmTreeAssets() {
    palm_model = LoadModel("palmtree.3d0", 0, 0, 0);
    stump_model = LoadModel("palm02.3d0", 0, 0, 0);
    leaf_model = LoadModel("palm03.3d0", 0, 0, 0);
    trunk_model = LoadModel("palm04.3d0", 0, 0, 0);
    spray_sound = LoadSound("AUDIO\\STARSPT3.WAV", 0);
    palm_explode_sound = LoadSound("AUDIO\\EXPLO3.WAV", 0);
}

i32 PalmTreeBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->extent_x = 50;
        o->extent_z = 50;
        o->extent_y = 50;
        o->targetable = 1;
        o->hit_points = 30;
        o->model = palm_model;
        RouteNode* node = GetRouteNode(o->point_to);
        if (node) node->node_flags |= NODE_OCCUPIED;
        o->vel_x = 0;
    }
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        // A stump is already down: a further request changes nothing.
        if (o->state != PALM_STUMP) BurstIntoStump(o);
    }
    if (o->state == PALM_WAITING) {
        TriggerBlock fired;
        // Cleared first, so a poll that writes nothing reads as not fired.
        ZeroBytes(&fired, sizeof(fired));
        PollTrigger(o->point_to, &fired);
        if (fired.fired != 0) {
            // Leaving PALM_WAITING is what limits the spray to one time; no later step returns to
            // it.
            o->state = PALM_SPRAYED;
            PlaySoundAt(o, spray_sound);
            for (i32 k = 0; k < 4; ++k)
                EmitSpray(o->pos_x, o->pos_y + 0x12C0000, o->pos_z, o->point_to, 0, 24, 70, 20);
        }
    }
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (h) {
        const i32 shooter = HitterPlayer(h);
        o->hit_points = (i16)(o->hit_points - h->hit_points);
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, (i32)((u32)trunk_model + 0x80000000u), 0x8000);
        o->vel_x = 2;
        AddScore(shooter, 10);
        // Hit points start at 30 and must fall below 0, so 30 points of damage leave the tree
        // standing and 31 fell it. The state test keeps a stump from paying for a kill; shots at
        // it earn only the 10 points.
        if (o->state != PALM_STUMP && o->hit_points < 0) {
            SetFlag(o, FLAG_DESTROY);
            // Together with the 10 above, the kill pays 2500.
            AddScore(shooter, 2490);
            CountKill(shooter, 1);
        }
        SetFlag(h, FLAG_DESTROY);
    }
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    d->model = o->model;
    if (o->vel_x != 0) {
        o->vel_x -= 1;
        d->draw_flags = DRAW_FLASH;
    }
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->render_mode = 2;
    d->yaw = (i32)o->yaw;
    return 0;
}
