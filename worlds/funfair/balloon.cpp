// The balloon.
#include "worlds/funfair/balloon.h"

#include "framework/behaviour.h"
#include "worlds/funfair/attraction.h"

namespace {
// Circles a balloon about the x/z origin, feeding each frame's rotated position into the next;
// 0x5B05B0 is half a degree, about 720 frames a lap.
i32 BalloonModel = 0;
}  // namespace

void LoadBalloonAssets() { BalloonModel = LoadModel("Haball.3d0", 0, 0, 0); }

i32 BalloonBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) o->targetable = 0;
    RotateXZ(o->pos_x, o->pos_z, 0x5B05B0, &o->pos_x, &o->pos_z);
    DrawAttractionDoubled(o, BalloonModel, o->yaw);
    return 0;
}
