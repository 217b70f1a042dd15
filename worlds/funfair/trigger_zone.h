// The trigger box of the ghost-train props: a box ahead of the prop in +z,
// +x, -z or -x (facing 0 to 3) that a player walks into. Any other facing
// leaves the box all zero.
#pragma once

#include "framework/framework.h"

struct TriggerZone {
    i32 centre_x;  // 16.16
    i32 centre_z;  // 16.16
    i32 half_x;    // whole units
    i32 half_z;    // whole units
};
static_assert(sizeof(TriggerZone) == 16, "");

// The centre lies `ahead` units in front of the prop; the box is `half_along`
// deep along the facing and `half_across` wide across it.
void SetTriggerZone(TriggerZone* zone, const LevelObject* o, i32 facing, i32 ahead, i32 half_along,
                    i32 half_across);
// The facing of a yaw of exactly 0, 90, 180 or 270 degrees, else -1.
i32 FacingOfYaw(u32 yaw);
// FindPlayerInBox on the zone at height y, with the prop's extent_y and yaw.
i32 PlayerInTriggerZone(const LevelObject* o, const TriggerZone* zone, i32 y);
