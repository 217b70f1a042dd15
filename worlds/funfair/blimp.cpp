// The blimp.
#include "worlds/funfair/blimp.h"

#include "framework/behaviour.h"
#include "worlds/funfair/attraction.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Moves the blimp round the world origin by turning one stored angle into a position each frame,
// then draws it a quarter turn from that angle.
i32 BlimpModel = 0;

enum : i32 { kBlimpRadius = 3000, kBlimpStep = 0x3CAE75 };  // a third of a degree a frame

struct BlimpData {
    u32 blimp_angle;  // 116
};
TYPE_DATA_AT(BlimpData, blimp_angle, 116);
TYPE_DATA_SIZE(BlimpData);

}  // namespace

void LoadBlimpAssets() { BlimpModel = LoadModel("blimp3.3d0", 0, 0, 0); }

i32 BlimpBehaviour(LevelObject* o) {
    BlimpData* d = TypeData<BlimpData>(o);
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        d->blimp_angle = 0;
    }
    i32 s = 0, c = 0;
    SinCos(d->blimp_angle, &s, &c);
    o->pos_x = MulWrap(s, kBlimpRadius);
    o->pos_z = MulWrap(c, kBlimpRadius);
    // Unsigned wrap-around closes the circle: 0x3CAE75 is about 1/1080 of the angle range, so a
    // lap takes some 1080 frames.
    d->blimp_angle -= kBlimpStep;
    DrawAttractionDoubled(o, BlimpModel, d->blimp_angle + ANGLE_QUARTER);
    return 0;
}
