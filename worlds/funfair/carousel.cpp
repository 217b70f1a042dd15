// The carousel.
#include "worlds/funfair/rides.h"

namespace {

// Draws a fixed base and, turning together on ride_phase, the platform and the horse. If the base
// or platform gets no draw item, the parts after it are skipped for that frame.
i32 CarouselModels[3] = {0, 0, 0};

}  // namespace

void LoadCarouselAssets() {
    CarouselModels[0] = LoadModel("merryg01.3d0", 0, 0, 0);
    CarouselModels[1] = LoadModel("merryg02.3d0", 0, 0, 0);
    CarouselModels[2] = LoadModel("merryg03.3d0", 0, 0, 0);
}

// The platform turns 4 degrees a frame; the horse bobs 120 units about height 0.
i32 CarouselBehaviour(LevelObject* o) {
    RideData* r = TypeData<RideData>(o);
    if (TakeRideInit(o)) {
        r->ride_phase = 0;
        r->ride_amplitude = 0;
    }
    r->ride_phase -= Degrees(4);
    DrawItem* d = DrawRidePart(CarouselModels[0], o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, 0);
    if (!d) return 0;
    d->sort_key = 0x40000100u;
    if (!DrawRidePart(CarouselModels[1], o->pos_x, o->pos_y, o->pos_z, o->pitch, r->ride_phase, o->roll))
        return 0;
    // Despite its name this field is the bob's angle: at 8 degrees a frame a bob takes 45 frames,
    // so two fit in one 90-frame turn.
    r->ride_amplitude += Degrees(8);
    DrawRidePart(CarouselModels[2], o->pos_x, MulWrap(RideSine(r->ride_amplitude), 120), o->pos_z, o->pitch,
                 r->ride_phase, o->roll);
    return 0;
}
