// Kelp: scenery that is never shot or removed; its placement link names the
// trigger that makes it rustle.
#include "worlds/oceanic/kelp.h"

#include "framework/behaviour.h"

namespace {

// kelp01, kelp02, kelp03, then kelp02 again.
i32 KelpModels[4] = {0};
i32 KelpSound = 0;

enum { KELP_WAITING = 0, KELP_DONE = 1 };

}  // namespace

void LoadKelpAssets() {
    KelpModels[0] = LoadModel("kelp01.3d0", 0, 0, 0);
    KelpModels[1] = LoadModel("kelp02.3d0", 0, 0, 0);
    KelpModels[2] = LoadModel("kelp03.3d0", 0, 0, 0);
    // Reusing the middle model makes the sway run 1, 2, 3, 2 and back without a jump.
    KelpModels[3] = KelpModels[1];
    KelpSound = LoadSound("AUDIO\\OCEANIC\\KELP.WAV", 0);
}

i32 KelpBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) o->targetable = 0;
    // Kelp drops a destroy request here and stays in place.
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->targetable = 0;
    }
    if (o->state == KELP_WAITING) {
        TriggerBlock trigger;
        // Zeroed first, so fired reads 0 if the poll writes nothing.
        ZeroBytes(&trigger, sizeof(trigger));
        PollTrigger(o->point_to, &trigger);
        if (trigger.fired != 0) {
            // Leaving KELP_WAITING makes the sound and the four sprays happen once.
            o->state = KELP_DONE;
            PlaySoundAt(o, KelpSound);
            for (i32 k = 0; k < 4; ++k)
                EmitSpray(o->pos_x, o->pos_y + 0x1E0000, o->pos_z, o->point_to, 0, 24, 70, 20);
        }
    }
    // Each model lasts 32 frames, so a full sway takes 128; the timer stands still on frames
    // without a draw item.
    DrawItem* d = DrawModelAt(KelpModels[(o->timer >> 5) & 3], o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    o->timer += 1;
    d->yaw = (i32)o->yaw;
    d->render_mode = 1;
    return 0;
}
