// The bat spawner.
#include "worlds/funfair/bat_spawner.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"
#include "worlds/funfair/trigger_zone.h"

#ifndef BAT_TYPE
#error "BAT_TYPE: the type of the bats the spawner releases"
#endif

namespace {

// Alternates between a rest and a flight, driven by one countdown in o->timer that both states
// share. Resting, it waits for the count to run out and for a player in the zone; releasing, it
// has ReleaseBat make one bat each time the count reaches 0, and goes back to rest after the
// tenth.
enum { SPAWNER_WAITING = 0, SPAWNER_RELEASING = 1 };

struct BatSpawnerData {
    TriggerZone bat_zone;  // 116
    i32 bats_left;         // 132: bats still to release in this flight
};
TYPE_DATA_AT(BatSpawnerData, bat_zone, 116);
TYPE_DATA_AT(BatSpawnerData, bats_left, 132);
TYPE_DATA_SIZE(BatSpawnerData);

enum { kFlight = 10, kRestFrames = 200 };

// One bat within +-128 units of the spawner, on the diagonal through it;
// false without a free object.
bool ReleaseBat(const LevelObject* o) {
    LevelObject* b = NewObject(0);
    if (!b) return false;
    b->type = BAT_TYPE;
    // The low byte, 0 to 255, becomes -128 to 127 whole units in 16.16; the same offset goes to x
    // and z, which keeps the bat on the diagonal.
    const i32 r = Shl32((Random() & 0xFF) - 128, 16);
    b->pos_x = AddWrap(o->pos_x, r);
    b->pos_y = o->pos_y;
    b->pos_z = AddWrap(o->pos_z, r);
    b->pitch = (i32)0xE0000000u;  // -45 degrees
    b->yaw = o->yaw - 0x20000000u;
    b->roll = 0;
    b->status = STATUS_FRESH;
    return true;
}

}  // namespace

i32 BatSpawnerBehaviour(LevelObject* o) {
    BatSpawnerData* d = TypeData<BatSpawnerData>(o);
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        o->extent_z = 300;
        o->extent_x = 100;
        o->extent_y = 550;
        o->pos_y = 256 * FIX_ONE;
        o->timer = kRestFrames;
        o->state = SPAWNER_WAITING;
        SetTriggerZone(&d->bat_zone, o, o->param_a, 150, 300, 300);
    }
    KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
    ClearFlag(o, FLAG_DESTROY);
    ClearFlag(o, FLAG_CAPTURED);
    if (o->state == SPAWNER_WAITING) {
        o->timer -= 1;
        // The count keeps falling below 0 while nobody is in the zone, so a late player sets off
        // the flight at once.
        if (o->timer <= 0 && PlayerInTriggerZone(o, &d->bat_zone, o->pos_y) != -1) {
            o->state = SPAWNER_RELEASING;
            // A count of 1 reaches 0 on the next update, which releases the first bat.
            o->timer = 1;
            d->bats_left = kFlight;
        }
    } else if (o->state == SPAWNER_RELEASING) {
        o->timer -= 1;
        if (o->timer == 0) {
            // Without a free object the same bat is tried again next frame.
            if (!ReleaseBat(o)) {
                o->timer = 1;
                return 0;
            }
            // 2 to 9 frames until the next bat; after the last one the rest below replaces it.
            o->timer = (i32)((u32)Random() % 8u) + 2;
            d->bats_left -= 1;
            if (d->bats_left == 0) {
                d->bats_left = kFlight;
                o->state = SPAWNER_WAITING;
                o->timer = kRestFrames;
            }
        }
    }
    return 0;
}
