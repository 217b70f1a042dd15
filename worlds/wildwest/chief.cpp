// The chief.
#include "worlds/wildwest/chief.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/wrap32.h"

namespace {

struct ChiefAssets {
    i32 model;
    i32 eyes_open;
    i32 eyes_shut;
    i32 material;  // of the eyes-open texture on the model
    i32 hit_sound;
    i32 knock_sound;
    i32 death_sound;
    i32 step_sound;  // loaded, never played
    i32 jump_sounds[4];
};
ChiefAssets Chief = {0, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}};
u32 ChiefJumpSoundIndex = 0;
SavedRoute ChiefSavedRoute = {0, 0, 0, 0, 0, 0, 0, 0, 0};

enum {
    CHIEF_STANDING = 0,
    CHIEF_JUMPING = 1,
    CHIEF_TURNING = 2,
    CHIEF_FALLING_BACK = 3,
    CHIEF_KNOCKED_AWAY = 4,
    CHIEF_CAPTURED = 5,
};
enum { STAR_BONUS_TYPE = 37 };

struct ChiefData {
    i32 chief_target;  // 116: 1 + the nearest player within reach; 0 none
    u8 unused_120[4];  // 120
    i32 chief_flash;   // 124: frames of hit flash left
};
TYPE_DATA_AT(ChiefData, chief_target, 116);
TYPE_DATA_AT(ChiefData, chief_flash, 124);
TYPE_DATA_SIZE(ChiefData);

const i32 kGravity = 300000;        // 0x493E0 a frame
const i32 kJumpFrames = 6;          // planned frames in the air
const i32 kTakeOffSpeed = 900000;   // 3 x kGravity: up 27.5 units, down on frame 7
const i32 kTakeOffSquash = -6144;   // stretches up
const i32 kLandingSquash = 6144;    // flattens
const i32 kReach = 0x4000000;       // 1024 units
const i32 kFarAway = 0x75300000;    // farther than anyone counted
const u32 kTurnStep = 0x0E38E380u;  // 20 degrees
const i32 kKillValue = 5111;

// The eyes are shut in about one frame in 32.
void Blink() {
    const i32 texture = (Random() & 0x1F) != 0 ? Chief.eyes_open : Chief.eyes_shut;
    SetMaterial(Chief.model, Chief.material, 0xF8F8F8, texture);
}

// Thrown spinning into the air; his extents hold the spin rates from now on.
void KnockAway(LevelObject* o) {
    ClearFlag(o, FLAG_DESTROY);
    StartTumbling(o);
    o->state = CHIEF_KNOCKED_AWAY;
    o->targetable = 0;
    PlaySoundAt(o, Chief.knock_sound);
}

// Kill marks, destroy requests and capture marks; a chief knocked away in
// this frame takes no capture mark.
void StepEvents(LevelObject* o) {
    StepKillEventInPlay(o, false, kKillValue);
    if (HasFlag(o, FLAG_DESTROY)) KnockAway(o);
    if (o->state != CHIEF_KNOCKED_AWAY) StepCapture(o, 10222, CHIEF_CAPTURED);
}

// Flies on, spinning, and bursts below height 0.
void StepKnockedAway(LevelObject* o) {
    if (StepTumbling(o)) {
        for (i32 k = 0; k < 16; ++k) SpawnParticles(o->pos_x, 0, o->pos_z, 4, 6, 0x10000);
        PlaySoundAt(o, Chief.death_sound);
        FreeObject(o);
        return;
    }
    const DrawParams draw = {0, false, false, 2};
    StepDrawing(o, Chief.model, draw);
}

// The nearest present player within reach, as 1 + index; 0 for none. On
// equal distances the lower index stays.
i32 NearestPlayer(const LevelObject* o) {
    i32 target = 0;
    i32 best = kFarAway;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        u32 bearing = 0;
        i32 distance = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
        if (distance < kReach && distance < best) {
            best = distance;
            target = p + 1;
        }
    }
    return target;
}

// Takes off along the edge he stands on, or from his point toward the
// target (any way without one).
void TakeOff(LevelObject* o, const ChiefData* d) {
    if (o->edge_pos == 0) {
        const RouteChoice choice = {RouteChoice::NEXT, 0, 0, 0, 4 + d->chief_target};
        AskNextRouteStep(o, choice);
    }
    o->state = CHIEF_JUMPING;
    PlaySoundAt(o, Chief.jump_sounds[NextRoundRobin(&ChiefJumpSoundIndex) & 3]);
    i32 distance = Sub32(o->edge_len, o->edge_pos);
    const i32 most = d->chief_target != 0 ? o->edge_len / 2 : o->edge_len / 8;
    if (distance > most) distance = most;
    o->vel_z = (i32)((u32)distance / (u32)kJumpFrames);
    if (o->vel_z == 0) o->vel_z = FIX_ONE;
    o->timer = kJumpFrames;
    o->vel_y = kTakeOffSpeed;
    o->param_b = kTakeOffSquash;
}

i32 StepStanding(LevelObject* o, ChiefData* d) {
    const i32 ground = FollowEdgeGround(o, true);
    d->chief_target = NearestPlayer(o);
    o->timer = Sub32(o->timer, 1);
    if (o->timer <= 0) {
        const i32 r = Random();
        if ((r & 3) == 0 && d->chief_target == 0) {
            o->state = CHIEF_TURNING;
            o->vel_y = (Random() & 1) ? (i32)kTurnStep : -(i32)kTurnStep;
            o->timer = (Random() >> 4) + 15;
        } else {
            TakeOff(o, d);
        }
    }
    if (d->chief_target != 0) {
        i32 scratch = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, d->chief_target - 1, &o->target_yaw, &scratch);
    }
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 4);
    return ground;
}

i32 StepTurning(LevelObject* o) {
    const i32 ground = FollowEdgeGround(o, true);
    o->target_yaw += (u32)o->vel_y;
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 1);
    o->timer = Sub32(o->timer, 1);
    if (o->timer <= 0) {
        o->state = CHIEF_STANDING;
        o->timer = (Random() >> 4) + 15;
    }
    return ground;
}

// Back to where the frame began, turned round on the edge, dropping straight
// down from there.
void Recoil(LevelObject* o) {
    o->vel_y = Add32(o->vel_y, kGravity);
    RestoreRoute(o, &ChiefSavedRoute);
    o->edge_pos = Sub32(o->edge_len, o->edge_pos);
    const i16 to = o->point_to;
    o->point_to = o->point_from;
    o->point_from = to;
    o->vel_z = 0;
    o->state = CHIEF_FALLING_BACK;
}

// Steps through the air; true once on the ground.
bool StepFlight(LevelObject* o, i32 ground) {
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    o->pos_y = Add32(o->pos_y, o->vel_y);
    o->vel_y = Sub32(o->vel_y, kGravity);
    return o->pos_y <= ground;
}

// Lands: squashed, standing, on his far point when he came within `short_of`
// of it.
void Land(LevelObject* o, i32 ground, i32 wait, i32 short_of) {
    o->pos_y = ground;
    o->state = CHIEF_STANDING;
    o->timer = wait;
    o->param_b = kLandingSquash;
    if (o->edge_pos >= Sub32(o->edge_len, short_of)) {
        o->point_from = o->point_to;
        o->edge_pos = 0;
    }
}

i32 StepJumping(LevelObject* o, const ChiefData* d) {
    o->edge_pos = Add32(o->edge_pos, o->vel_z);
    const i32 ground = FollowEdgeGround(o, false);
    const bool down = StepFlight(o, ground);
    const i32 p =
        FindPlayerInBox(o->pos_x, ground, o->pos_z, o->extent_x, Mul32(3, o->extent_y), o->extent_z, o->yaw);
    if (p != -1) {
        Recoil(o);
        HitPlayer(p, (i32)0xFFEC0000u);
        KnockPlayer(p, 2, -0x200000);
        return ground;
    }
    const LevelObject* other =
        FindObjectInBox(o->pos_x, ground, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o);
    if (other && other->type != STAR_BONUS_TYPE) {
        Recoil(o);
    } else if (down) {
        Land(o, ground, d->chief_target != 0 ? 1 : (Random() >> 4) + 4, FIX_ONE);
    }
    return ground;
}

i32 StepFallingBack(LevelObject* o) {
    const i32 ground = FollowEdgeGround(o, false);
    if (StepFlight(o, ground)) Land(o, ground, (Random() >> 4) + 15, 0);
    return ground;
}

// False when the shot brought him down (nothing more this frame).
bool StepShots(LevelObject* o, ChiefData* d) {
    if (o->hit_points <= 0) return true;
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return true;
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    d->chief_flash = 2;
    PlaySoundAt(o, Chief.hit_sound);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 6, 0x8000);
    SetFlag(h, FLAG_DESTROY);
    const i32 owner = HitterPlayer(h);
    if (o->hit_points <= 0) {
        AddScore(owner, kKillValue);
        CountKill(owner, 1);
        SetFlag(o, FLAG_DESTROY);
        return false;
    }
    AddScore(owner, 1);
    return true;
}

void Draw(LevelObject* o, ChiefData* d) {
    const DrawParams draw = {&d->chief_flash, false, false, 2};
    DrawItem* item = StepDrawing(o, Chief.model, draw);
    if (!item) return;
    const i32 squash = 2 * o->param_a;
    item->scale_x = FIX_ONE + squash + o->wobble;
    item->scale_y = FIX_ONE - squash + o->wobble;
    item->scale_z = FIX_ONE + squash - o->wobble;
}

}  // namespace

void LoadChiefAssets() {
    Chief.model = LoadModel("chief.3d0", 0, 0, 0);
    Chief.eyes_open = LoadTexture("CHIEF01.BMP");
    Chief.eyes_shut = LoadTexture("CHIEF03.BMP");
    Chief.material = FindMaterial("CHIEF01.BMP", Chief.model);
    Chief.hit_sound = LoadSound("AUDIO\\WILDWEST\\SIDHIT.WAV", 0);
    Chief.knock_sound = LoadSound("AUDIO\\WILDWEST\\SIDDIE.WAV", 0);
    Chief.death_sound = LoadSound("AUDIO\\WILDWEST\\CDIE3.WAV", 0);
    Chief.step_sound = LoadSound("AUDIO\\WILDWEST\\DIT2.WAV", 0);
    for (i32 k = 0; k < 4; ++k) Chief.jump_sounds[k] = LoadSound("AUDIO\\WILDWEST\\BOING1.WAV", 0);
}

i32 ChiefModel() { return Chief.model; }

i32 ChiefBehaviour(LevelObject* o) {
    ChiefData* d = TypeData<ChiefData>(o);
    SaveRoute(o, &ChiefSavedRoute);
    Blink();
    if (TakeInitFlag(o)) {
        StartWobble(o);
        FitBoxToModel(o, Chief.model);
        o->extent_x = o->extent_z;
        o->targetable = 1;
        o->hit_points = 75;
        o->timer = (Random() >> 2) + 30;
        o->state = CHIEF_STANDING;
        o->param_a = 0;
        o->param_b = 0;
        d->chief_target = 0;
    }
    if (o->state != CHIEF_KNOCKED_AWAY && o->state != CHIEF_CAPTURED) StepEvents(o);

    i32 ground = o->pos_y;
    switch (o->state) {
    case CHIEF_CAPTURED: StepCapturedModel(o, Chief.model); return 0;
    case CHIEF_KNOCKED_AWAY: StepKnockedAway(o); return 0;
    case CHIEF_STANDING: ground = StepStanding(o, d); break;
    case CHIEF_TURNING: ground = StepTurning(o); break;
    case CHIEF_JUMPING: ground = StepJumping(o, d); break;
    case CHIEF_FALLING_BACK: ground = StepFallingBack(o); break;
    default: break;
    }
    if (!StepShots(o, d)) return 0;
    StepBumpedByPlayers(o, (i32)0xFFFC0000u);
    StepSquashSpring(o);
    StepPitch(o);
    StepHitVolumeAt(o, o->pos_x, ground, o->pos_z);
    StepWobble(o);
    Draw(o, d);
    return 0;
}
