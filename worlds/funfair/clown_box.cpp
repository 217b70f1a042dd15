// The clown box.
#include "worlds/funfair/clown_box.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Bobs a box on a sine wave and punishes players who touch it, while the clown itself is drawn
// apart at fixed coordinates. Each update tests the touch first, then moves the box and draws
// both; clown_contact carries the touch over to the next frame so that its start can be told from
// its continuation.
i32 ClownModel = 0;
i32 ClownBoxModel = 0;
i32 ClownPogoSound = 0;
i32 ClownLaughSound = 0;

struct ClownBoxData {
    u32 clown_bob_phase;  // 116
    i32 clown_contact;    // 120: 1 while a player touched the box last frame
    i32 clown_base_y;     // 124: 16.16
};
TYPE_DATA_AT(ClownBoxData, clown_bob_phase, 116);
TYPE_DATA_AT(ClownBoxData, clown_contact, 120);
TYPE_DATA_AT(ClownBoxData, clown_base_y, 124);
TYPE_DATA_SIZE(ClownBoxData);

}  // namespace

void LoadClownBoxAssets() {
    ClownModel = LoadModel("clowng.3d0", 0, 0, 0);
    ClownBoxModel = LoadModel("redbox.3d0", 0, 0, 0);
    ClownPogoSound = LoadSound("AUDIO\\FunFair\\HrsePogo.WAV", 0);
    ClownLaughSound = LoadSound("AUDIO\\FunFair\\laugh2.WAV", 0);
}

i32 ClownBoxBehaviour(LevelObject* o) {
    ClownBoxData* d = TypeData<ClownBoxData>(o);
    if (HasFlag(o, FLAG_INIT)) {
        FitBoxToModel(o, ClownBoxModel);
        ClearFlag(o, FLAG_INIT);
        o->extent_z = o->extent_x / 4;
        o->targetable = 0;
        o->hit_points = 30;
        d->clown_contact = 0;
        d->clown_base_y = 1030 * FIX_ONE;
    }
    ClearFlag(o, FLAG_DESTROY);
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        // Damage and sounds come only on the first frame of a touch. The flag belongs to the box,
        // not to a player, so it rearms only after a frame with nobody inside.
        if (d->clown_contact == 0) {
            HitPlayer(p, -20 * FIX_ONE);
            PlaySoundAt(o, ClownPogoSound);
            PlaySoundAt(o, ClownLaughSound);
        }
        KnockPlayer(p, 1, (i32)0xE0000000u);
        d->clown_contact = 1;
    } else {
        d->clown_contact = 0;
    }
    i32 s = 0, c = 0;
    SinCos(d->clown_bob_phase, &s, &c);
    // Worked out from the base each time, so no error builds up: with an extent_y of 200 the
    // middle is 1030 + 50 = 1080 and the box moves between 935 and 1225.
    o->pos_y = AddWrap(AddWrap(d->clown_base_y, WholeToFixed(o->extent_y / 4)), MulWrap(s, 145));
    d->clown_bob_phase += 0x5B05B00u;  // 8 degrees a frame
    // The clown stands at one place in the ride, wherever its box is.
    if (!DrawPosed(ClownModel, 80 * FIX_ONE, 0, 450 * FIX_ONE, 0, 0, 0, 2)) return 0;
    DrawItem* box = DrawPosed(ClownBoxModel, o->pos_x, o->pos_y, o->pos_z, o->pitch, 0, o->roll, 2);
    if (!box) return 0;
    box->sort_key = 0x40000080u;
    return 0;
}
