// The eruption controllers: the volcano (lava bombs, EruptionState) and the
// evil skull (untyped projectiles). Both run one cycle: rest, start (fade to
// red), launches, end (fade back).
#include "worlds/oceanic/volcano.h"

#include "framework/behaviour.h"

#ifndef VOLCANO_LAVA_BOMB_TYPE
#define VOLCANO_LAVA_BOMB_TYPE 5
#endif

namespace {

i32 VolcanoModel = 0;
i32 EvilSkullModel = 0;
EruptionStateRecord Eruption = {0, 0, 0};

enum { PHASE_REST = 0, PHASE_START = 1, PHASE_LAUNCHES = 2, PHASE_END = 3 };

struct EruptionData {
    i32 bombs;         // 116: launches left in the running eruption
    i32 volcano_size;  // 120: volcano only: 0 erupts (drawn at scale 0), n > 0 never erupts, scale n
};
TYPE_DATA_AT(EruptionData, bombs, 116);
TYPE_DATA_AT(EruptionData, volcano_size, 120);
TYPE_DATA_SIZE(EruptionData);

const u32 kLaunchElevation = 0x35555520u;  // 75 degrees

// 32-bit wrap-around, whatever range the host's Random has.
i32 RestTime(i32 base) { return (i32)((u32)Random() * 2u + (u32)base); }

// Runs the phase `phase`; returns the phase for the next frame.
i32 StepCycle(LevelObject* o, i32 phase, bool volcano) {
    EruptionData* d = TypeData<EruptionData>(o);
    switch (phase) {
    case PHASE_REST:
        if (volcano && d->volcano_size != 0) return PHASE_REST;
        o->timer -= 1;
        return o->timer == 0 ? PHASE_START : PHASE_REST;
    case PHASE_START:
        FadeSceneLight(0xFF0000, 0xFFAA00, 0xD75F47, 0xD75F47, 60, 0);
        o->timer = 30;
        d->bombs = (Random() & 31) + 10;
        if (volcano) Eruption.erupting = 1;
        return PHASE_LAUNCHES;
    case PHASE_LAUNCHES: {
        o->timer -= 1;
        if (o->timer != 0) return PHASE_LAUNCHES;
        d->bombs -= 1;
        if (d->bombs <= 0) return PHASE_END;
        LevelObject* e = NewObject(0);
        if (e) {
            const u32 heading = (u32)((i32)((u32)Random() * 7u) / 5) * ANGLE_DEGREE;
            const i32 speed = ((Random() & 3) * 256 + 768) << 16;
            LaunchObject(o->pos_x, o->pos_y + 100, o->pos_z, heading, kLaunchElevation, speed, e);
            // The skull's projectiles stay untyped.
            if (volcano) e->type = VOLCANO_LAVA_BOMB_TYPE;
            e->status = STATUS_FRESH;
            e->timer += 1;
        }
        o->timer = (Random() & 31) + 5;
        return PHASE_LAUNCHES;
    }
    case PHASE_END:
        FadeSceneLight(0, 0, 0, 0, 240, 1);
        o->timer = RestTime(300);
        if (volcano) Eruption.erupting = 0;
        return PHASE_REST;
    default: return phase;
    }
}

}  // namespace

void LoadVolcanoAssets() { VolcanoModel = LoadModel("volcan.3d0", 0, 0, 0); }
void LoadEvilSkullAssets() { EvilSkullModel = LoadModel("evskul.3d0", 0, 0, 0); }

const EruptionStateRecord* EruptionState() { return &Eruption; }

i32 VolcanoBehaviour(LevelObject* o) {
    EruptionData* d = TypeData<EruptionData>(o);
    if (TakeInitFlag(o)) {
        d->volcano_size = o->state;
        o->state = PHASE_REST;
        o->timer = RestTime(30);
        o->targetable = 0;
        Eruption.erupting = 0;
        Eruption.eruption_x = o->pos_x;
        Eruption.eruption_z = o->pos_z;
        o->pos_y = o->param_a * 0x10000;
    }
    o->state = StepCycle(o, o->state, true);

    DrawItem* item = DrawModelAt(VolcanoModel, o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->yaw = (i32)o->yaw;
    item->render_mode = 1;
    const i32 scale = (i32)((u32)d->volcano_size << 16);
    item->scale_x = scale;
    item->scale_y = scale;
    item->scale_z = scale;
    return 0;
}

i32 EvilSkullBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->timer = RestTime(30);
        o->targetable = 0;
        o->pos_y = 0x800000;
    }
    // The skull keeps its phase in the tag: a step is status + 1, the end
    // writes the whole status 0.
    const i32 phase = o->tag;
    const i32 next = StepCycle(o, phase, false);
    if (phase == PHASE_END)
        o->status = 0;
    else if (next != phase)
        o->status += 1;

    DrawItem* item = DrawModelAt(EvilSkullModel, o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->yaw = (i32)o->yaw;
    item->render_mode = 2;
    item->scale_x = 0x10000;
    item->scale_y = 0x10000;
    item->scale_z = 0x10000;
    return 0;
}
