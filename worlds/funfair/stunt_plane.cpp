// The stunt plane.
#include "worlds/funfair/stunt_plane.h"

#include "framework/behaviour.h"
#include "worlds/funfair/attraction.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Flies a plane round a circle and, after random waits, through a loop. The state changes only the
// pitch; climb and forward distance both follow from it, so the plane covers about 70 units a
// frame at any pitch.
i32 StuntPlaneModel = 0;

enum { PLANE_CRUISING = 0, PLANE_LOOPING = 1 };

enum : i32 {
    kLoopStep = 0x4444440,  // 6 degrees a frame
    kLevelOut = 0x5B05B00,  // a loop ends once the pitch is back within 0 to 8 degrees
    kPlaneSpeed = 70,       // whole units a frame along the flight path
};

}  // namespace

void LoadStuntPlaneAssets() { StuntPlaneModel = LoadModel("plane.3d0", 0, 0, 0); }

i32 StuntPlaneBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        o->pos_x = 0;
        o->pos_y = 0x2BC0000;  // 700.0
        o->pos_z = 0xFA00000;  // 4000.0
        o->yaw = ANGLE_QUARTER;
        o->timer = Random() & 0x7F;
        o->state = PLANE_CRUISING;
    }
    if (o->state == PLANE_CRUISING) {
        o->timer -= 1;
        if (o->timer <= 0) {
            o->state = PLANE_LOOPING;
            // Not counted down during the loop, so this is the cruise after it: 0 to 127 frames.
            o->timer = Random() & 0x7F;
        }
    } else if (o->state == PLANE_LOOPING) {
        o->pitch = SubWrap(o->pitch, kLoopStep);
        // From level, the pitch falls through the signed wrap at -180 degrees and on down the
        // positive side; at 6 degrees, after 59 steps, it snaps to 0.
        if (o->pitch >= 0 && o->pitch <= kLevelOut) {
            o->pitch = 0;
            o->state = PLANE_CRUISING;
        }
    }
    o->yaw += ANGLE_DEGREE;
    i32 s = 0, c = 0;
    SinCos((u32)o->pitch, &s, &c);
    const i32 v = MulWrap(-s, kPlaneSpeed);
    o->pos_y = AddWrap(o->pos_y, v);
    const i32 climb = v >> 16;
    // A climb of 35 leaves 4900 - 1225 = 3675, so about 60 units go forward.
    const i32 h = SquareRoot(kPlaneSpeed * kPlaneSpeed - climb * climb);
    SinCos(o->yaw, &s, &c);
    o->pos_x = AddWrap(o->pos_x, MulWrap(h, s));
    o->pos_z = AddWrap(o->pos_z, MulWrap(h, c));
    DrawAttractionDoubled(o, StuntPlaneModel, o->yaw);
    return 0;
}
