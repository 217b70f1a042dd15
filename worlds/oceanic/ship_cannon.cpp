// The ship cannon and its shot.
#include "worlds/oceanic/ship_cannon.h"

#include "framework/behaviour.h"

// The type the cannon gives the shots it fires.
#ifndef CANNON_SHOT_TYPE
#error "CANNON_SHOT_TYPE: each build gives the type"
#endif

namespace {

// Fires shots from a fixed cannon at random intervals and flies each one until it lands, hits a
// player or is shot down. ShipCannonBehaviour counts down and calls Fire, which launches a
// separate object of CANNON_SHOT_TYPE; CannonShotBehaviour moves that object on its own. Both
// loaders fill the same shot model and CannonballMode, so the last one run decides the look of all
// shots. One of them must run before a shot does, as the shot's box is fitted to the model.
i32 shot_model = 0;
i32 smoke_sprites[6] = {0};
i32 fire_sounds[4] = {0};
i32 shot_burst_sound = 0;
i32 CannonballMode = 0;  // 1 cannon balls, 0 fireballs

enum CannonState { CANNON_WAITING = 0, CANNON_FIRED = 1 };

// Adds as unsigned because signed overflow is undefined in C++.
i32 Wrapped(i32 a, i32 b) { return (i32)((u32)a + (u32)b); }

void LoadCannonSounds() {
    fire_sounds[0] = LoadSound("AUDIO\\OCEANIC\\CANNONF1.WAV", 0);
    fire_sounds[1] = LoadSound("AUDIO\\OCEANIC\\CANNONF2.WAV", 0);
    fire_sounds[2] = LoadSound("AUDIO\\OCEANIC\\CANNONF3.WAV", 0);
    // Fills the fourth slot so that "Random() & 3" is a valid index; the second sound therefore
    // holds two of the four chances.
    fire_sounds[3] = fire_sounds[1];
    shot_burst_sound = LoadSound("AUDIO\\OCEANIC\\CANNONSM.WAV", 0);
}

void Fire(LevelObject* o) {
    LevelObject* e = NewObject(0);
    // The state stays waiting here. The caller decrements before it tests for exactly 0, so a
    // timer left at 0 would go to -1 and miss the test.
    if (!e) {
        o->timer = 1;  // try again next frame
        return;
    }
    // Gives 768 to 2560 in steps of 256, in 16.16.
    const i32 speed = ((Random() & 7) * 256 + 768) << 16;
    // Gives 10 to 73 whole degrees.
    const u32 elevation = (u32)((Random() & 63) + 10) * ANGLE_DEGREE;
    // Multiplies before dividing, since 7 / 10 alone would be 0 in integers.
    const u32 heading = (u32)((Random() * 7) / 10) * ANGLE_DEGREE + ANGLE_QUARTER;
    LaunchObject(o->pos_x, o->pos_y - 0x280000, o->pos_z, heading, elevation, speed, e);
    e->type = CANNON_SHOT_TYPE;
    e->status = STATUS_FRESH;
    // The shot bursts when this timer runs out, so the extra count gives it one more frame of
    // flight.
    e->timer += 1;
    // The cannon's own timer is 0 at this point, and the fired state counts up from there.
    o->state = CANNON_FIRED;
    PlaySound(fire_sounds[Random() & 3], 0, -1, -1, -1);
}

}  // namespace

void LoadShipCannonAssets() {
    shot_model = LoadModel("canball.3d0", 0, 0, 0);
    smoke_sprites[0] = LoadSprite("cansm1.bmp", 0, 0);
    smoke_sprites[1] = LoadSprite("cansm2.bmp", 0, 0);
    smoke_sprites[2] = LoadSprite("cansm3.bmp", 0, 0);
    smoke_sprites[3] = LoadSprite("cansm4.bmp", 0, 0);
    smoke_sprites[4] = LoadSprite("cansm5.bmp", 0, 0);
    smoke_sprites[5] = LoadSprite("cansm6.bmp", 0, 0);
    LoadCannonSounds();
    CannonballMode = 1;
}

void LoadFireCannonAssets() {
    shot_model = LoadModel("firebal3.3d0", 0, 0, 0);
    LoadCannonSounds();
    CannonballMode = 0;
}

i32 ShipCannonBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        // The mount offsets wrap like the 32-bit words they are added to (the
        // height and the position come from the placement).
        o->pos_y = WholeToFixed(o->param_a);
        // Values 1 and 2 choose a mount offset; with any other value the cannon stays at its
        // placed x and z.
        if (o->param_b == 1) {
            o->pos_x = Wrapped(o->pos_x, -160 * FIX_ONE);
            o->pos_y = Wrapped(o->pos_y, 462 * FIX_ONE);
            o->pos_z = Wrapped(o->pos_z, -35 * FIX_ONE);
        } else if (o->param_b == 2) {
            o->pos_x = Wrapped(o->pos_x, -15 * FIX_ONE);
            o->pos_y = Wrapped(o->pos_y, 462 * FIX_ONE);
            o->pos_z = Wrapped(o->pos_z, -180 * FIX_ONE);
        }
        o->timer = (Random() & 255) + 1;
        o->targetable = 0;
    }
    if (o->state == CANNON_WAITING) {
        o->timer -= 1;
        if (o->timer == 0) Fire(o);
    } else if (o->state == CANNON_FIRED) {
        o->timer += 1;
        // The smoke shows for 23 frames, each sprite for 4 (the first for 3).
        if ((o->timer >> 2) >= 6) {
            o->state = CANNON_WAITING;
            // The next shot comes 31 to 286 frames later, against 1 to 256 for the first.
            o->timer = (Random() & 255) + 31;
        } else if (o->param_b == 0) {
            DrawItem* d = NewDrawItem(0);
            if (d) {
                // The timer runs from 1 to 23 here: 3 gives sprite 0, 4 gives sprite 1 and 23
                // gives sprite 5.
                const i32 k = o->timer >= 0 ? (o->timer >> 2) % 6 : 0;
                d->model = smoke_sprites[k];
                d->pos_x = o->pos_x;
                d->pos_y = o->pos_y;
                d->pos_z = o->pos_z;
                d->draw_flags = DRAW_PROJECTILE;
            }
        }
    }
    return 0;
}

i32 CannonShotBehaviour(LevelObject* o) {
    // The first frame only sets the shot up and draws it at the launch point; moving and hit tests
    // start with the second.
    if (TakeInitFlag(o)) {
        FitBoxToModel(o, shot_model);
        o->extent_x = o->extent_z;
        o->targetable = 1;
        o->hit_points = 50;
    } else {
        if (o->timer != 0) {
            o->timer -= 1;
            // Positions wrap like the 32-bit words they are.
            o->pos_x = Wrapped(o->pos_x, o->vel_x);
            o->pos_y = Wrapped(o->pos_y, o->vel_y);
            o->pos_z = Wrapped(o->pos_z, o->vel_z);
            // Gravity takes 2 units a frame off the speed, after the move, so each move uses the
            // speed left by the frame before.
            o->vel_y = Wrapped(o->vel_y, -0x20000);
        }
        bool burst = o->timer <= 0;  // landed
        const i32 p = PlayerInBox(o);
        if (p != -1) {
            // Costs the player 16 units.
            HitPlayer(p, (i32)0xFFF00000u);
            KnockPlayer(p, 1, -0x2000);
            SetPlayerCondition(p, 1);
            burst = true;
        }
        LevelObject* other = StepObjectContact(o);
        if (other) other->status = STATUS_DESTROY;  // the shot flies on
        LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
        if (h) {
            const i32 shooter = HitterPlayer(h);
            AddScore(shooter, 1);
            o->hit_points = (i16)(o->hit_points - h->hit_points);
            SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 0, 0x8000);
            // The shot breaks below 0, so damage of exactly 50 leaves it flying.
            if (o->hit_points < 0) {
                AddScore(shooter, 499);
                CountKill(shooter, 1);
                burst = true;
            }
            SetFlag(h, FLAG_DESTROY);
        }
        // Landing, a player and a kill all meet here, so the burst happens once even if they
        // coincide, and a shooter still scores in the frame of landing.
        if (burst) {
            const i32 look = CannonballMode == 1 ? 0 : 2;
            // 16 to 23 particles.
            const i32 n = (Random() & 7) + 16;
            for (i32 k = 0; k < n; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 1, look, 0x10000);
            PlaySoundAt(o, shot_burst_sound);
            FreeObject(o);
            return 0;
        }
    }
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    d->model = shot_model;
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->pitch = o->pitch;
    u32 yaw = o->yaw + ANGLE_HALF;
    if (CannonballMode == 0) yaw += 0x1FFFFFE0u;
    d->yaw = (i32)yaw;
    d->roll = o->roll;
    d->render_mode = 0;
    return 0;
}
