// The bullet.
#include "worlds/wildwest/bullet.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/wrap32.h"

namespace {

// Moves, collides and draws one bullet a frame. While it flies, StepEvents runs first, then
// StepFlight advances it along the route and StepContact looks for something to hit. A hit or a
// route end only raises FLAG_DESTROY; StepEvents turns that into BULLET_IMPACT in the next frame,
// and the record then plays its sprites and frees itself. The handles here are shared by all
// bullets, while bullet_look and impact_frame belong to one record.
i32 impact_sprites[4] = {0, 0, 0, 0};
i32 bullet_model = 0;
i32 ricochet_sounds[2] = {0, 0};
i32 object_hit_sound = 0;
i32 player_hit_sound = 0;

enum { GUNMAN_TYPE = 34 };
enum { BULLET_FLYING = 0, BULLET_IMPACT = 1, BULLET_CAPTURED = 2 };

struct BulletData {
    i32 bullet_look;   // 116: the handle drawn
    i32 impact_frame;  // 120: 16.16 index into the impact sprites
};
TYPE_DATA_AT(BulletData, bullet_look, 116);
TYPE_DATA_AT(BulletData, impact_frame, 120);
TYPE_DATA_SIZE(BulletData);

const i32 kHurt = (i32)0xFFFC0000u;  // -4.0

void StepEvents(LevelObject* o) {
    StepKillEventInPlay(o, false, 11);
    // The flag is a request, not a removal: clearing it and changing state lets the impact play,
    // and BulletBehaviour no longer calls StepEvents from then on.
    if (HasFlag(o, FLAG_DESTROY)) {
        o->targetable = 0;
        ClearFlag(o, FLAG_DESTROY);
        o->state = BULLET_IMPACT;
    }
    // A bullet turned into its impact by this frame's request takes no capture mark.
    if (o->state == BULLET_FLYING && HasFlag(o, FLAG_CAPTURED)) {
        o->targetable = 0;
        StepCapture(o, 1000, BULLET_CAPTURED);
    }
}

// False when the route ended (the bullet then only draws this frame).
bool StepFlight(LevelObject* o) {
    o->roll = Sub32(o->roll, 0x0E38E380);
    o->edge_pos = Add32(o->edge_pos, 0x300000);
    // The overshoot carries over so the speed stays even: at 80 on an edge of 100 units, 48 more
    // makes 128, so the bullet starts 28 units into the next edge. Stopping exactly on the end
    // stays on this edge.
    if (o->edge_pos > o->edge_len) {
        o->edge_pos = Sub32(o->edge_pos, o->edge_len);
        o->point_from = o->point_to;
        i32 out = 0;
        const RouteStep* step = NextRouteStep(o->point_from, o->yaw, 0, &out);
        if (out != 0) {
            PlaySoundAt(o, ricochet_sounds[Random() & 1]);
            SetFlag(o, FLAG_DESTROY);
            return false;
        }
        TakeRouteStep(o, step);
    }
    // The bullet's pitch is the slope itself (it keeps no target pitch).
    EdgePointBlock at;
    QueryEdgePoint(o, &at);
    o->pos_x = at.x;
    o->pos_y = at.y;
    o->pos_z = at.z;
    o->pitch = at.slope;
    return true;
}

void StepContact(LevelObject* o) {
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        PlaySoundAt(o, player_hit_sound);
        SetPlayerCondition(p, 5);
        HitPlayer(p, kHurt);
        SetFlag(o, FLAG_DESTROY);
        return;
    }
    LevelObject* other = StepObjectContact(o);
    if (other) {
        PlaySoundAt(o, object_hit_sound);
        // A gunman stops the bullet but gets no destroy request.
        if (other->type != GUNMAN_TYPE) SetFlag(other, FLAG_DESTROY);
        SetFlag(o, FLAG_DESTROY);
        return;
    }
    if (o->player_bits == 0) return;
    for (i32 q = 0; q < kPlayerCount; ++q) {
        // The lowest set index is hit alone. Its bit can stay set, because StepContact runs only
        // in flight and the next frame is already the impact.
        if (o->player_bits & (1u << q)) {
            HitPlayer(q, kHurt);
            KnockPlayer(q, 2, -0x2000);
            SetFlag(o, FLAG_DESTROY);
            return;
        }
    }
    o->player_bits = 0;
}

}  // namespace

void LoadBulletAssets() {
    impact_sprites[0] = LoadSprite("bullhit1.bmp", 0, 0);
    impact_sprites[1] = LoadSprite("bullhit2.bmp", 0, 0);
    impact_sprites[2] = LoadSprite("bullhit3.bmp", 0, 1);
    impact_sprites[3] = LoadSprite("bullhit4.bmp", 0, 1);
    bullet_model = LoadModel("45bulle2.3d0", 0, 0, 0);
    ricochet_sounds[0] = LoadSound("AUDIO\\WILDWEST\\richo1.WAV", 0);
    ricochet_sounds[1] = LoadSound("AUDIO\\WILDWEST\\richo2.WAV", 0);
    object_hit_sound = LoadSound("AUDIO\\WILDWEST\\rasp.WAV", 0);
    player_hit_sound = LoadSound("AUDIO\\WILDWEST\\plrhit10.WAV", 0);
}

i32 BulletBehaviour(LevelObject* o) {
    BulletData* d = TypeData<BulletData>(o);
    if (TakeInitFlag(o)) {
        FitBoxToModel(o, bullet_model);
        o->extent_z = Add32(o->extent_z, o->extent_z / 2);
        o->targetable = 1;
        o->hit_points = 100;
        o->state = BULLET_FLYING;
        d->bullet_look = bullet_model;
        d->impact_frame = 0;
    }
    if (o->state != BULLET_IMPACT && o->state != BULLET_CAPTURED) StepEvents(o);

    switch (o->state) {
    case BULLET_CAPTURED: StepCapturedModel(o, bullet_model); return 0;
    case BULLET_IMPACT: {
        // Half a sprite a frame: the first impact frame reaches 0.5 and shows sprite 0, sprites 1
        // to 3 get two frames each, and the eighth frame reaches 4.0 and frees the record.
        d->impact_frame = Add32(d->impact_frame, 0x8000);
        const i32 i = d->impact_frame >> 16;
        if (i >= 4) {
            FreeObject(o);
            return 0;
        }
        // Below 0 only in a record that came without its initialisation.
        d->bullet_look = impact_sprites[i < 0 ? 0 : i];
        break;
    }
    case BULLET_FLYING:
        if (StepFlight(o)) StepContact(o);
        break;
    default: FreeObject(o); return 0;
    }

    // bullet_look is the model in flight and a sprite during the impact; both are drawn 40 units
    // above pos_y.
    DrawItem* item = DrawModelAt(d->bullet_look, o->pos_x, Add32(o->pos_y, 0x280000), o->pos_z);
    if (!item) return 0;
    item->pitch = o->pitch;
    item->yaw = (i32)o->yaw;
    item->roll = o->roll;
    item->render_mode = 2;
    return 0;
}
