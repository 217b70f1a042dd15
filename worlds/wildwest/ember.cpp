// The ember.
#include "worlds/wildwest/ember.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/wrap32.h"

namespace {

// Throws a burning fragment out in a random direction, bounces it and lets it burn out. SpawnEmber
// only fills a record and sets FLAG_INIT; the first EmberBehaviour call then runs Launch, which
// takes the spawn point from the position. The horizontal path moves pos_x and pos_z, while the
// arc is kept apart in ember_height and added when drawing. A third bounce, a hit, a kill event or
// leaving the range leads to StartBurningOut, after which the sprites run through and the record
// is freed.
i32 EmberSprites[4] = {0, 0, 0, 0};

enum { EMBER_TYPE = 39, FIRE_TYPE = 11 };
enum { EMBER_FLYING = 0, EMBER_BURNING_OUT = 1 };

struct EmberData {
    i32 ember_frame;         // 116: sprite index (whole part), 16.16
    i32 ember_origin_x;      // 120: where it was spawned
    i32 ember_origin_y;      // 124
    i32 ember_origin_z;      // 128
    i32 ember_vel_x;         // 132: horizontal movement a frame
    i32 ember_vel_z;         // 136
    i32 ember_gravity_step;  // 140: added to ember_gravity every frame
    i32 ember_gravity;       // 144: added to ember_fall every frame
    i32 ember_fall;          // 148: downward speed (negative: rising)
    i32 ember_bounces;       // 152
    i32 ember_height;        // 156: height above pos_y, never below 0
};
TYPE_DATA_AT(EmberData, ember_frame, 116);
TYPE_DATA_AT(EmberData, ember_origin_x, 120);
TYPE_DATA_AT(EmberData, ember_origin_y, 124);
TYPE_DATA_AT(EmberData, ember_origin_z, 128);
TYPE_DATA_AT(EmberData, ember_vel_x, 132);
TYPE_DATA_AT(EmberData, ember_vel_z, 136);
TYPE_DATA_AT(EmberData, ember_gravity_step, 140);
TYPE_DATA_AT(EmberData, ember_gravity, 144);
TYPE_DATA_AT(EmberData, ember_fall, 148);
TYPE_DATA_AT(EmberData, ember_bounces, 152);
TYPE_DATA_AT(EmberData, ember_height, 156);
TYPE_DATA_SIZE(EmberData);

const i32 kRange = 0x2C40000;  // 708 units either way from the spawn point
const i32 kBurn = (i32)0xFFFC0000u;

void Launch(LevelObject* o, EmberData* d) {
    o->extent_x = 40;
    o->extent_y = 40;
    o->extent_z = 40;
    d->ember_frame = 0;
    // Saved before pos_y is raised by 32 units, so the third bounce can put the ember back at its
    // spawn height.
    d->ember_origin_x = o->pos_x;
    d->ember_origin_y = o->pos_y;
    d->ember_origin_z = o->pos_z;
    o->pos_y = Add32(o->pos_y, 0x200000);
    d->ember_gravity_step = 0x4000;
    d->ember_gravity = 0x10000;
    const i32 r1 = Random();
    const i32 r2 = Random();
    const i32 r3 = Random();
    // The speed starts downward on purpose of the bounce code: with height 0, the first StepFlight
    // goes below 0 at once and turns it into the upward throw. That launch counts as bounce 1, so
    // the ember burns out on its second landing.
    d->ember_fall = Add32(Add32(Add32((i32)((u32)(r1 & 0x1F) << 16), Mul32(r2, 0x100)), r3), 0x100000);
    d->ember_bounces = 0;
    d->ember_height = 0;
    const i32 r4 = Random();
    const i32 r5 = Random();
    SinCos(((u32)r4 << 24) + ((u32)r5 << 16), &d->ember_vel_x, &d->ember_vel_z);
    // One shift of 2 to 5 for both axes multiplies the speed by 4, 8, 16 or 32 without changing
    // the direction.
    const i32 shift = (Random() & 3) + 2;
    d->ember_vel_x = (i32)((u32)d->ember_vel_x << shift);
    d->ember_vel_z = (i32)((u32)d->ember_vel_z << shift);
    o->targetable = 1;
    o->state = EMBER_FLYING;
}

// The ember stops where it is and burns out from the next frame on.
void StartBurningOut(LevelObject* o, EmberData* d) {
    // StepFlight still runs while the ember burns out, so the speeds and gravity must be 0 to hold
    // it in place. ember_frame is left alone, so a repeated call does not restart the animation.
    o->state = EMBER_BURNING_OUT;
    o->targetable = 0;
    d->ember_vel_x = 0;
    d->ember_vel_z = 0;
    d->ember_gravity_step = 0;
    d->ember_gravity = 0;
    d->ember_fall = 0;
}

void StepFlight(LevelObject* o, EmberData* d) {
    o->pos_x = Add32(o->pos_x, d->ember_vel_x);
    o->pos_z = Add32(o->pos_z, d->ember_vel_z);
    d->ember_gravity = Add32(d->ember_gravity, d->ember_gravity_step);
    d->ember_fall = Add32(d->ember_fall, d->ember_gravity);
    d->ember_height = Sub32(d->ember_height, d->ember_fall);
    if (d->ember_height < 0) {
        d->ember_height = 0;
        // Three quarters of the speed is kept and reversed: with the random parts at 0, the first
        // frame has 16 + 1.25 = 17.25 units downward, which becomes about 12.94 upward. This must
        // come before StartBurningOut, which zeroes the speed.
        d->ember_fall = -(d->ember_fall / 2 + d->ember_fall / 4);
        d->ember_bounces += 1;
        if (d->ember_bounces == 3) {
            StartBurningOut(o, d);
            o->pos_y = d->ember_origin_y;
        }
    }
}

// The upper limit is already outside, the lower one still inside.
bool OutOfRange(i32 pos, i32 origin) { return pos >= Add32(origin, kRange) || pos < Sub32(origin, kRange); }

void StepContact(LevelObject* o) {
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        SetPlayerCondition(p, 5);
        HitPlayer(p, kBurn);
        SetFlag(o, FLAG_DESTROY);
        return;
    }
    LevelObject* other = StepObjectContact(o);
    // A fire is neither destroyed nor ends the ember; the player check below still runs.
    if (other && other->type != FIRE_TYPE) {
        SetFlag(other, FLAG_DESTROY);
        SetFlag(o, FLAG_DESTROY);
        return;
    }
    if (o->player_bits == 0) return;
    for (i32 q = 0; q < kPlayerCount; ++q) {
        const u8 bit = (u8)(1u << q);
        if (o->player_bits & bit) {
            HitPlayer(q, kBurn);
            KnockPlayer(q, 2, -0x2000);
            SetFlag(o, FLAG_DESTROY);
            // Handled: the player is not burnt again while the ember burns out.
            o->player_bits &= (u8)~bit;
            return;
        }
    }
    o->player_bits = 0;
}

}  // namespace

void LoadEmberAssets() {
    EmberSprites[0] = LoadSprite("CFFRAG1.BMP", 0, 0);
    EmberSprites[1] = LoadSprite("CFFRAG2.BMP", 0, 0);
    EmberSprites[2] = LoadSprite("CFFRAG3.BMP", 0, 1);
    EmberSprites[3] = LoadSprite("CFFRAG4.BMP", 0, 1);
}

LevelObject* SpawnEmber(LevelObject* at) {
    // Returns 0 when no record is available, so callers must check the result.
    LevelObject* n = NewObject(0);
    if (!n) return 0;
    SetFlag(n, FLAG_INIT);
    n->type = EMBER_TYPE;
    n->pos_x = at->pos_x;
    n->pos_y = at->pos_y;
    n->pos_z = at->pos_z;
    n->yaw = at->yaw;
    return n;
}

i32 EmberBehaviour(LevelObject* o) {
    EmberData* d = TypeData<EmberData>(o);
    if (TakeInitFlag(o)) Launch(o, d);
    if (HasKillEvent(o)) {
        // The kill event is cleared as it becomes a destroy request, so it is handled once.
        KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
        SetFlag(o, FLAG_DESTROY);
    }
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        StartBurningOut(o, d);
    }
    if (o->state == EMBER_BURNING_OUT) {
        // The sprite index grows by half a frame, and the record is freed on reaching 4.0, before
        // anything else touches it.
        d->ember_frame = Add32(d->ember_frame, 0x8000);
        if ((d->ember_frame >> 16) > 3) {
            FreeObject(o);
            return 0;
        }
    } else if (o->state != EMBER_FLYING) {
        FreeObject(o);
        return 0;
    }
    StepFlight(o, d);
    if (OutOfRange(o->pos_x, d->ember_origin_x) || OutOfRange(o->pos_z, d->ember_origin_z))
        StartBurningOut(o, d);
    StepContact(o);

    // ember_frame is 0 to 3.5 here unless the record came without its
    // initialisation: then the first sprite.
    u32 frame = (u32)(d->ember_frame >> 16);
    if (frame > 3) frame = 0;
    DrawModelAt(EmberSprites[frame], o->pos_x, Add32(o->pos_y, d->ember_height), o->pos_z);
    return 0;
}
