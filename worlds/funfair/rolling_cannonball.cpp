// The rolling cannon ball.
#include "worlds/funfair/rolling_cannonball.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

#ifndef ROLLING_CANNONBALL_TYPE
#error "ROLLING_CANNONBALL_TYPE: the level's type of the cannon ball"
#endif

namespace {

// Rolls a ball along the edges of the route network until it is destroyed or captured. Each update
// first settles destroy and capture, and only a ball still rolling goes on to move, take hits,
// bump players, bounce, sound and draw. Its place on the route is edge_pos out of edge_len, from
// point_from to point_to. StepRolling advances it and Bounce takes that step back, so Bounce has
// to follow StepRolling in the same update, with the position saved before the move.
i32 CannonballModels[2] = {0, 0};
i32 Canba201Model = 0;
i32 Canba202Model = 0;
i32 FragmentSpritesA[4] = {0, 0, 0, 0};
i32 FragmentSpritesB[4] = {0, 0, 0, 0};
i32 CannonballExplodeSound = 0;
i32 CannonballRicochetSound = 0;
i32 CannonballRollSounds[2] = {0, 0};
i32 MetalHitSounds[2] = {0, 0};
u32 CannonballRollCounter = 0;
u32 MetalHitCounter = 0;

enum { BALL_ROLLING = 0, BALL_DESTROYED = 1, BALL_CAPTURED = 2 };

struct CannonballData {
    i32 ball_speed;  // 116: whole units a frame along the route
    i32 ball_flash;  // 120: hit-flash frames left
};
TYPE_DATA_AT(CannonballData, ball_speed, 116);
TYPE_DATA_AT(CannonballData, ball_flash, 120);
TYPE_DATA_SIZE(CannonballData);

const u32 kSpin = 0x0B60B600u;  // 16 degrees a frame
const u8 kConditionBumped = 4;
const i32 kRollSoundUnits = 512;

// Half the ball's height, 16.16: it rests on the track.
i32 HalfHeight(const LevelObject* o) { return WholeToFixed(o->extent_y / 2); }

void Burst(LevelObject* o) {
    for (i32 k = 0; k < 4; ++k)
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2,
                       AddWrap(FragmentSpritesA[Random() & 3], (i32)ANGLE_HALF), 0x10000);
    for (i32 k = 0; k < 5; ++k)
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2,
                       AddWrap(FragmentSpritesB[Random() & 3], (i32)ANGLE_HALF), 0x10000);
    for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 0, 0x10000);
    PlaySoundAt(o, CannonballExplodeSound);
    // Comes last because the steps above still read o; the behaviour returns right after Burst and
    // does not touch o again.
    FreeObject(o);
}

// At the end of an edge the ball asks for the way straight on; when the host
// answers with a turn (or a dead end) it turns round and asks again.
void StepRolling(LevelObject* o, const CannonballData* d) {
    o->edge_pos = AddWrap(o->edge_pos, Shl32(d->ball_speed, 16));
    if (o->edge_pos > o->edge_len) {
        o->point_from = o->point_to;
        i32 turn = 0;
        const RouteStep* step = NextRouteStep(o->point_from, o->yaw, 0, &turn);
        // After the half turn the second answer is used even if it reports a turn again, so the
        // route is asked at most twice here.
        if (turn != 0) {
            o->yaw += ANGLE_HALF;
            turn = 0;
            step = NextRouteStep(o->point_from, o->yaw, 0, &turn);
        }
        // The overshoot carries into the next edge, which needs the old edge_len: at 980.0 of
        // 1000.0 with speed 40 the ball starts the next edge at 20.0.
        o->edge_pos = SubWrap(o->edge_pos, o->edge_len);
        o->yaw = step->heading;
        o->edge_len = WholeToFixed(step->length);
        o->point_to = step->point_to;
        o->edge_id = step->edge_id;
    }
    EdgePointBlock at;
    QueryEdgePoint(o, &at);
    o->pos_x = at.x;
    o->pos_y = AddWrap(at.y, HalfHeight(o));
    o->pos_z = at.z;
}

void StepBumpPlayer(LevelObject* o) {
    // pos_y is half a ball above the track, where StepRolling put it, so the half height is taken
    // off to pass the track's height.
    const i32 p = FindPlayerInBox(o->pos_x, SubWrap(o->pos_y, HalfHeight(o)), o->pos_z, o->extent_x,
                                  o->extent_y, o->extent_z, o->yaw);
    if (p != -1) {
        const PlayerRecord* r = GetPlayer(p);
        // A player already in the bumped condition is not hit again, so lasting contact does not
        // repeat the hit every frame.
        if (r && r->condition != kConditionBumped) {
            SetPlayerCondition(p, kConditionBumped);
            HitPlayer(p, -10 * FIX_ONE);
        }
    }
    StepKnockBumpingPlayers(o);
}

// Back to where the ball was this frame, rolling the other way.
void Bounce(LevelObject* o, const CannonballData* d, i32 x, i32 y, i32 z, const LevelObject* other) {
    // The step is undone before the position is mirrored: 300.0 on a 1000.0 edge at speed 40 goes
    // back to 260.0, which is 740.0 from the other end. Mirroring first would give 660.0.
    o->edge_pos = SubWrap(o->edge_pos, Shl32(d->ball_speed, 16));
    o->pos_x = x;
    o->pos_y = y;
    o->pos_z = z;
    o->yaw += ANGLE_HALF;
    o->edge_pos = SubWrap(o->edge_len, o->edge_pos);
    const i16 t = o->point_to;
    o->point_to = o->point_from;
    o->point_from = t;
    if (other->type == ROLLING_CANNONBALL_TYPE)
        PlaySoundAt(o, MetalHitSounds[NextRoundRobin(&MetalHitCounter) & 1]);
}

// Every near player hears the ball roll, at most once in 50 frames.
void StepRollSound(LevelObject* o) {
    o->timer -= 1;
    // With nobody in range the timer stays at or below 0, so the search repeats every update until
    // a player comes within 512 units.
    if (o->timer > 0) return;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        const PlayerRecord* r = GetPlayer(p);
        if (!r || r->player_mode == PLAYER_MODE_SKIP) continue;
        u32 bearing = 0;
        i32 distance = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
        if ((distance >> 16) <= kRollSoundUnits) {
            // This runs once for each near player, so two of them start two sounds in the same
            // update.
            PlaySoundAt(o, CannonballRollSounds[NextRoundRobin(&CannonballRollCounter) & 1]);
            o->timer = 50;
        }
    }
}

}  // namespace

void LoadRollingCannonballAssets() {
    CannonballModels[0] = LoadModel("canbal01.3d0", 0, 0, 0x80000000u);
    CannonballModels[1] = LoadModel("canbal02.3d0", 0, 0, 0x80000000u);
    Canba201Model = LoadModel("canba201.3d0", 0, 0, 0x80000000u);
    Canba202Model = LoadModel("canba202.3d0", 0, 0, 0x80000000u);
    const char* const a[4] = {"frag2a.bmp", "frag2b.bmp", "frag2c.bmp", "frag2d.bmp"};
    const char* const b[4] = {"frag3a.bmp", "frag3b.bmp", "frag3c.bmp", "frag3d.bmp"};
    for (i32 k = 0; k < 4; ++k) FragmentSpritesA[k] = LoadSprite(a[k], 0, 0);
    for (i32 k = 0; k < 4; ++k) FragmentSpritesB[k] = LoadSprite(b[k], 0, 0);
    CannonballExplodeSound = LoadSound("AUDIO\\FunFair\\CBExplod.WAV", 0);
    CannonballRicochetSound = LoadSound("AUDIO\\FunFair\\ricochet.WAV", 0);
    CannonballRollSounds[0] = LoadSound("AUDIO\\FunFair\\CBRoll1.wav", 0);
    CannonballRollSounds[1] = LoadSound("AUDIO\\FunFair\\CBRoll2.wav", 0);
    MetalHitSounds[0] = LoadSound("AUDIO\\FunFair\\metalht1.wav", 0);
    MetalHitSounds[1] = LoadSound("AUDIO\\FunFair\\metalht2.wav", 0);
}

// Returns 0 until LoadRollingCannonballAssets has run, so call it after loading.
i32 CannonballRegisterModel() { return Canba201Model; }

i32 RollingCannonballBehaviour(LevelObject* o) {
    CannonballData* d = TypeData<CannonballData>(o);
    const i32 x = o->pos_x, y = o->pos_y, z = o->pos_z;
    if (TakeInitFlag(o)) {
        o->wobble = 0;
        o->wobble_speed = 0;
        FitBoxToModel(o, CannonballModels[0]);
        o->targetable = 1;
        o->hit_points = 30;
        o->timer = 1;
        // A ball placed along +z or -z rolls off along +x or -x.
        if (o->yaw == 0)
            o->yaw = ANGLE_QUARTER;
        else if (o->yaw == ANGLE_HALF)
            o->yaw = 0xC0000000u;
        // Gives 30 to 69 units a frame; the unsigned cast keeps a negative random number from
        // leaving a remainder below 0.
        o->param_a = (i16)((u32)Random() % 40u + 30u);
        // The model is picked once and kept in 16 bits, so its handle has to fit; the box comes
        // from the first model either way.
        o->param_b = (i16)((Random() & 1) ? CannonballModels[0] : CannonballModels[1]);
        d->ball_speed = o->param_a;
        o->state = BALL_ROLLING;
        d->ball_flash = 0;
    }
    StepKillEventInPlay(o, o->state != BALL_ROLLING, 1000);
    // Once captured the ball is the host's: destroy requests are dropped.
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        if (o->state != BALL_CAPTURED) {
            o->targetable = 0;
            o->state = BALL_DESTROYED;
        }
    }
    // Tested after the destroy request, so a ball destroyed in this update can no longer be
    // captured.
    if (o->state == BALL_ROLLING) StepCapture(o, 1000, BALL_CAPTURED);
    switch (o->state) {
    case BALL_DESTROYED: Burst(o); return 0;
    case BALL_CAPTURED: StepCapturedModel(o, CannonballModels[0]); return 0;
    default: break;
    }
    o->pitch = AddWrap(o->pitch, (i32)kSpin);
    StepRolling(o, d);

    const HitParams hit = {&d->ball_flash, 999, 0, CannonballRicochetSound, false, true};
    // A ball destroyed by this hit does no bumping, bouncing or drawing in this update.
    if (StepBeingHit(o, hit) == HIT_DESTROYED) return 0;

    StepBumpPlayer(o);
    if (const LevelObject* other = StepObjectContact(o)) Bounce(o, d, x, y, z, other);
    StepRollSound(o);
    StepHitVolume(o);

    const DrawParams draw = {&d->ball_flash, false, false, 2};
    StepDrawing(o, (i32)o->param_b, draw);
    return 0;
}
