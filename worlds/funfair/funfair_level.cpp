// The shared FunFair level code: the dispatcher defaults and the fixed scenery.
#include "worlds/funfair/funfair_level.h"

#include "framework/behaviour.h"

// Holds what the funfair levels share: fallbacks for object types without a case, submission of
// fixed scenery rows, a posed draw helper and the trigger spray. Scenery flows from a level's
// table through SubmitFunFairScenery, which takes draw items and has FillSceneryItem copy each row
// into one.
i32 DispatchFunFairDefault(LevelObject* o) { return DispatchDefault(o, DEFAULT_UNTOUCHED); }

i32 DispatchFunFairHostDefault(LevelObject* o) {
    if (o->type == -1) return RunHostObject(o);
    return DispatchDefault(o, DEFAULT_UNTOUCHED);
}

void FillSceneryItem(DrawItem* d, const FunFairSceneryItem& row) {
    // A row without a model variable draws handle 0; fields whose bit is clear keep what the new
    // draw item came with.
    d->model = row.model ? *row.model : 0;
    d->pos_x = row.x;
    d->pos_y = row.y;
    d->pos_z = row.z;
    if (row.fields & SCENERY_ANGLES) {
        d->pitch = row.pitch;
        d->yaw = (i32)row.yaw;
        d->roll = row.roll;
    }
    if (row.fields & SCENERY_SCALE) {
        d->scale_x = row.scale_x;
        d->scale_y = row.scale_y;
        d->scale_z = row.scale_z;
    }
    if (row.fields & SCENERY_SORT_KEY) d->sort_key = row.sort_key;
    if (row.fields & SCENERY_DRAW_FLAGS) d->draw_flags = row.draw_flags;
    d->render_mode = row.render_mode;
}

bool SubmitFunFairScenery(const FunFairScenery& scenery) {
    // The clamp protects the fixed array below: a count of 10 submits the first 8 rows.
    const i32 count = scenery.count < kMaxFunFairSceneryItems ? scenery.count : kMaxFunFairSceneryItems;
    if (scenery.take_all_first) {
        DrawItem* taken[kMaxFunFairSceneryItems];
        for (i32 k = 0; k < count; ++k) {
            taken[k] = NewDrawItem(0);
            if (!taken[k]) return false;
        }
        // Reached once all items are in hand, so a shortage skips this hook as well; in the other
        // branch it has already run by then.
        if (scenery.prepare) scenery.prepare();
        for (i32 k = 0; k < count; ++k) FillSceneryItem(taken[k], scenery.rows[k]);
    } else {
        if (scenery.prepare) scenery.prepare();
        for (i32 k = 0; k < count; ++k) {
            DrawItem* d = NewDrawItem(0);
            if (!d) return false;
            FillSceneryItem(d, scenery.rows[k]);
        }
    }
    if (scenery.after) scenery.after();
    return true;
}

DrawItem* DrawPosed(i32 model, i32 x, i32 y, i32 z, i32 pitch, u32 yaw, i32 roll, i16 render_mode) {
    DrawItem* d = DrawModelAt(model, x, y, z);
    if (!d) return 0;
    d->pitch = pitch;
    d->yaw = (i32)yaw;
    d->roll = roll;
    d->render_mode = render_mode;
    return d;
}

void StepTriggerSpray(LevelObject* o) {
    TriggerBlock fired;
    ZeroBytes(&fired, sizeof(fired));
    PollTrigger(o->point_to, &fired);
    // State is set below but not tested here, so a caller that keeps calling sprays again whenever
    // the poll reports fired.
    if (fired.fired == 0) return;
    o->state = 1;
    for (i32 i = 3; i >= 0; --i)
        EmitSpray(o->pos_x, AddWrap(o->pos_y, WholeToFixed(o->extent_y)), o->pos_z, (u16)o->point_to, i, 10,
                  70, 20);
}
