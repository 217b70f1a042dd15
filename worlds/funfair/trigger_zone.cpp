// The ghost-train props' trigger box.
#include "worlds/funfair/trigger_zone.h"

#include "worlds/funfair/funfair_level.h"

// Places a box ahead of a prop along one of four axis directions and looks for a player in it.
// FacingOfYaw turns an exact quarter turn into the facing that SetTriggerZone expects, and its -1
// leaves the zone all zero; PlayerInTriggerZone reads the finished zone.
void SetTriggerZone(TriggerZone* zone, const LevelObject* o, i32 facing, i32 ahead, i32 half_along,
                    i32 half_across) {
    ZeroBytes(zone, sizeof(*zone));
    const i32 reach = WholeToFixed(ahead);
    switch (facing) {
    case 0:
    case 2:
        zone->centre_x = o->pos_x;
        zone->centre_z = facing == 0 ? AddWrap(o->pos_z, reach) : SubWrap(o->pos_z, reach);
        zone->half_x = half_across;
        zone->half_z = half_along;
        break;
    case 1:
    case 3:
        zone->centre_x = facing == 1 ? AddWrap(o->pos_x, reach) : SubWrap(o->pos_x, reach);
        zone->centre_z = o->pos_z;
        // The half sizes swap axes here, because the facing runs along x.
        zone->half_x = half_along;
        zone->half_z = half_across;
        break;
    default: break;
    }
}

i32 FacingOfYaw(u32 yaw) {
    if ((yaw & (ANGLE_QUARTER - 1)) != 0) return -1;
    // The top two bits count quarter turns: 0x80000000 gives 2.
    return (i32)(yaw >> 30);
}

i32 PlayerInTriggerZone(const LevelObject* o, const TriggerZone* zone, i32 y) {
    return FindPlayerInBox(zone->centre_x, y, zone->centre_z, zone->half_x, o->extent_y, zone->half_z,
                           o->yaw);
}
