// The hanging spider.
#include "worlds/funfair/hanging_spider.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"
#include "worlds/funfair/trigger_zone.h"

namespace {

// Hides a spider until a player enters its trigger zone, then plays its unrolling frames, drops it
// to hang and swing, and rolls it up again once the zone is empty. The drop really moves pos_y, so
// the hanging state subtracts it for the zone test and takes it back on leaving. Nothing is drawn
// while it waits.
enum { kSpiderFrames = 5 };
i32 SpiderModels[kSpiderFrames] = {0, 0, 0, 0, 0};

enum { SPIDER_WAITING = 0, SPIDER_UNROLLING = 1, SPIDER_HANGING = 2, SPIDER_ROLLING_UP = 3 };

struct SpiderData {
    TriggerZone spider_zone;  // 116
    i32 spider_frame;         // 132: index into SpiderModels
    u32 spider_swing_phase;   // 136
};
TYPE_DATA_AT(SpiderData, spider_zone, 116);
TYPE_DATA_AT(SpiderData, spider_frame, 132);
TYPE_DATA_AT(SpiderData, spider_swing_phase, 136);
TYPE_DATA_SIZE(SpiderData);

const i32 kDrop = 392 * FIX_ONE;  // how far the spider hangs below its placed height

// The frame drawn; a spider placed in the middle of its cycle can count
// below the first frame.
i32 SpiderModel(i32 frame) {
    // A spider placed rolling up at frame 0 counts to -1 and waits; its next trigger then draws
    // entry 0 through this clamp.
    if (frame < 0) frame = 0;
    if (frame >= kSpiderFrames) frame = kSpiderFrames - 1;
    return SpiderModels[frame];
}

}  // namespace

void LoadHangingSpiderAssets() {
    const char* const names[kSpiderFrames] = {"spihan01.3d0", "spihan02.3d0", "spihan03.3d0", "spihan04.3d0",
                                              "spihan06.3d0"};
    for (i32 k = 0; k < kSpiderFrames; ++k) SpiderModels[k] = LoadModel(names[k], 0, 0, 0);
}

i32 HangingSpiderBehaviour(LevelObject* o) {
    SpiderData* d = TypeData<SpiderData>(o);
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        FitBoxToModel(o, SpiderModels[3]);
        // These must come after the fit, or the fitted extents would replace them.
        o->extent_z = 512;
        o->extent_x = 100;
        o->extent_y = 350;
        d->spider_frame = 0;
        d->spider_swing_phase = 0;
        // The zone's facing comes from the placement's param_a, not from the yaw as the coffin's
        // does.
        SetTriggerZone(&d->spider_zone, o, o->param_a, 256, 512, 512);
    }
    switch (o->state) {
    case SPIDER_WAITING:
        if (PlayerInTriggerZone(o, &d->spider_zone, o->pos_y) != -1) {
            o->state = SPIDER_UNROLLING;
            o->timer = 0;
        }
        break;
    case SPIDER_UNROLLING:
        // Frames 1, 2 and 3 take one update each; the fourth update switches to frame 4 and drops.
        if (d->spider_frame < 3) {
            d->spider_frame += 1;
        } else {
            o->state = SPIDER_HANGING;
            d->spider_frame = 4;
            o->pos_y = AddWrap(o->pos_y, kDrop);
        }
        break;
    case SPIDER_HANGING:
        if (PlayerInTriggerZone(o, &d->spider_zone, SubWrap(o->pos_y, kDrop)) == -1) {
            // Clearing roll and phase makes it roll up straight and start the next swing from the
            // middle.
            o->roll = 0;
            d->spider_swing_phase = 0;
            o->pos_y = SubWrap(o->pos_y, kDrop);
            d->spider_frame = 3;
            o->state = SPIDER_ROLLING_UP;
        } else {
            i32 s = 0, c = 0;
            SinCos(d->spider_swing_phase, &s, &c);
            // The sine peaks at 65536, and 65536 * 1456 is about 8 degrees; at 4 degrees of phase
            // a frame, one full swing takes 90 frames.
            o->roll = MulWrap(-s, 1456);          // +-8 degrees
            d->spider_swing_phase += 0x2D82D80u;  // 4 degrees a frame
        }
        break;
    case SPIDER_ROLLING_UP:
        // Counts 3, 2, 1, 0 and leaves the frame at 0, where the next unrolling has to start.
        d->spider_frame -= 1;
        if (d->spider_frame <= 0) o->state = SPIDER_WAITING;
        break;
    default: break;
    }
    if (o->state != SPIDER_WAITING)
        DrawPosed(SpiderModel(d->spider_frame), o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, o->roll, 0);
    return 0;
}
