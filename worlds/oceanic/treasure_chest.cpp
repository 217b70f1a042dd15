// The treasure chest.
#include "worlds/oceanic/treasure_chest.h"

#include "framework/behaviour.h"

namespace {

// Steps a chest from closed to open, one state per frame once its trigger fires, and uses the
// state as the index of the model to draw. The switch runs before the drawing, so the firing frame
// already shows the second model and the next frame the third; the sound and the bonus burst come
// one frame later.
enum { kChestModels = 4 };
i32 chest_models[kChestModels] = {0, 0, 0, 0};
i32 chest_open_sound = 0;

enum { CHEST_CLOSED = 0, CHEST_OPENING = 1, CHEST_THROWING = 2, CHEST_OPEN = 3 };

}  // namespace

void LoadTreasureChestAssets() {
    chest_models[0] = LoadModel("chest01.3d0", 0, 0, 0);
    chest_models[1] = LoadModel("chest02.3d0", 0, 0, 0);
    chest_models[2] = LoadModel("chest03.3d0", 0, 0, 0);
    // The throwing and open states share one look.
    chest_models[3] = chest_models[2];
    chest_open_sound = LoadSound("AUDIO\\OCEANIC\\CHESTOP.WAV", 0);
}

i32 TreasureChestBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) o->targetable = 0;
    switch (o->state) {
    case CHEST_CLOSED: {
        TriggerBlock fired;
        // Cleared first, so the chest stays closed if the poll writes nothing.
        ZeroBytes(&fired, sizeof(fired));
        PollTrigger(o->point_to, &fired);
        if (fired.fired != 0) o->state = CHEST_OPENING;
        break;
    }
    case CHEST_OPENING: o->state = CHEST_THROWING; break;
    case CHEST_THROWING:
        PlaySoundAt(o, chest_open_sound);
        // The items start 20 units above the chest's origin.
        ThrowBonusBurst(o->pos_x, o->pos_y + 0x140000, o->pos_z);
        o->state = CHEST_OPEN;
        break;
    default: break;
    }
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    // The placed state may lie outside the table: below it the closed chest,
    // above it the open one.
    i32 look = o->state < 0 ? 0 : (o->state >= kChestModels ? kChestModels - 1 : o->state);
    d->model = chest_models[look];
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->render_mode = 1;
    d->yaw = (i32)o->yaw;
    return 0;
}
