// The falling coffin.
#include "worlds/funfair/falling_coffin.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"
#include "worlds/funfair/trigger_zone.h"

namespace {

// Runs one coffin through a loop of standing, falling, lying and rising, kept in the object's
// state. A player in the trigger zone starts the fall, whose pitch step grows until the coffin
// lies flat. Shots are tested and a hit volume is added just while it lies, and then it tilts back
// up. The destroy flag is read before the state switch, so a kill scored while lying bursts on the
// next update, and the burst frees the object instead of drawing it.
i32 CoffinModel = 0;
i32 CoffinBurstSound = 0;
i32 CoffinImpactSounds[3] = {0, 0, 0};
i32 CoffinCreakSounds[3] = {0, 0, 0};
// Shared by all coffins, so the impact and creak sounds rotate across the level and not per
// coffin.
u32 CoffinImpactCounter = 0;
u32 CoffinCreakCounter = 0;

enum { COFFIN_STANDING = 0, COFFIN_FALLING = 1, COFFIN_LYING = 2, COFFIN_RISING = 3, COFFIN_DESTROYED = 4 };

struct CoffinData {
    TriggerZone coffin_zone;  // 116
    u32 coffin_fall_speed;    // 132: pitch step of the fall
    i32 coffin_flash;         // 136: hit-flash frames left
};
TYPE_DATA_AT(CoffinData, coffin_zone, 116);
TYPE_DATA_AT(CoffinData, coffin_fall_speed, 132);
TYPE_DATA_AT(CoffinData, coffin_flash, 136);
TYPE_DATA_SIZE(CoffinData);

const i32 kCrushPitch = 0x293E9400;  // 58 degrees
const u32 kRiseStep = 0x2D82D80u;    // 4 degrees a frame
const u8 kConditionCrushed = 1;

// The lid end of the fallen coffin lies along -z (whatever its facing): its
// boxes are centred half its height that way, extent_y deep.
i32 LyingZ(const LevelObject* o) { return SubWrap(o->pos_z, WholeToFixed(o->extent_y / 2)); }

// Takes -1 as no player. Leaving out players already in the crushed condition keeps one fall from
// hurting a player on several frames, and keeps that player from setting off a standing coffin.
bool PlayerCanBeCrushed(i32 p) {
    if (p == -1) return false;
    const PlayerRecord* r = GetPlayer(p);
    return r && r->condition != kConditionCrushed;
}

void StepFalling(LevelObject* o, CoffinData* d) {
    // Tested before the pitch moves. Falling from 0, the pitch goes 1, 3, 6 and so on to 55, 66,
    // 78, 91 degrees, so just the frames that start at 66, 78 and 91 can crush.
    if (o->pitch >= kCrushPitch) {
        const i32 p =
            FindPlayerInBox(o->pos_x, o->pos_y, LyingZ(o), o->extent_x, o->extent_y, o->extent_y, o->yaw);
        if (PlayerCanBeCrushed(p)) {
            SetPlayerCondition(p, kConditionCrushed);
            HitPlayer(p, -20 * FIX_ONE);
        }
    }
    // Accelerating, one degree more every frame; a step past the target
    // lands on it the frame after.
    if (o->pitch != o->target_pitch) {
        d->coffin_fall_speed += ANGLE_DEGREE;
        o->pitch =
            o->pitch > o->target_pitch ? o->target_pitch : AddWrap(o->pitch, (i32)d->coffin_fall_speed);
    }
    // Tested after the step, so the frame that pulls 91 degrees back to 90, the fourteenth of the
    // fall, is also the one that lands.
    if (o->pitch == o->target_pitch) {
        o->state = COFFIN_LYING;
        o->timer = 40;
        PlaySoundAt(o, CoffinImpactSounds[NextRoundRobin(&CoffinImpactCounter) % 3]);
    }
}

void StepLying(LevelObject* o, CoffinData* d) {
    o->timer -= 1;
    if (o->timer == 0) {
        PlaySoundAt(o, CoffinCreakSounds[NextRoundRobin(&CoffinCreakCounter) % 3]);
        o->state = COFFIN_RISING;
        o->target_pitch = 0;
    }
    // Still runs on the frame the timer ends, so the last lying frame can be hit too.
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, LyingZ(o), o->extent_x, o->extent_y, o->extent_y);
    if (h) {
        const i32 owner = (i32)h->status;
        // Hit points are not refilled when the coffin rises, so damage adds up over several falls.
        o->hit_points = (i16)(o->hit_points - 1);
        SpawnParticles(h->pos_x, h->pos_y, h->pos_z, 3, 11, 0x8000);
        SpawnParticles(h->pos_x, h->pos_y, h->pos_z, 3, 11, 0x10000);
        d->coffin_flash = 2;
        AddScore(owner, 100);
        if (o->state != COFFIN_DESTROYED && o->hit_points <= 0) {
            SetFlag(o, FLAG_DESTROY);
            AddScore(owner & 7, 2490);
            CountKill(owner & 7, 1);
        }
        SetFlag(h, FLAG_DESTROY);
    }
    // Added anew on each lying frame, with the coffin as owner; without a free volume the frame
    // just goes on.
    HitVolume* v = AddHitVolume();
    if (!v) return;
    v->pos_x = o->pos_x;
    v->pos_y = o->pos_y;
    v->pos_z = LyingZ(o);
    v->owner = o;
    v->extent_x = o->extent_x;
    v->extent_y = o->extent_y;
    v->extent_z = o->extent_y;
}

void Burst(LevelObject* o) {
    i32 s = 0, c = 0;
    // The cosine of pitch minus 90 degrees is 0 upright and 1 lying flat, so the first puffs
    // follow the far end: no offset when standing, extent_y - 60 units along -z when flat.
    SinCos((u32)o->pitch - ANGLE_QUARTER, &s, &c);
    const i32 z = SubWrap(o->pos_z, MulWrap(c, o->extent_y - 60));
    for (i32 k = 0; k < 20; ++k) SpawnParticles(o->pos_x, o->pos_y, z, 3, 11, 0x10000);
    PlaySoundAt(o, CoffinBurstSound);
    for (i32 k = 0; k < 20; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 11, 0x10000);
    FreeObject(o);
}

}  // namespace

void LoadFallingCoffinAssets() {
    CoffinModel = LoadModel("coffin.3d0", 0, 0, 0);
    CoffinBurstSound = LoadSound("AUDIO\\FUNFAIR\\WOODEXPL.WAV", 0);
    for (i32 k = 0; k < 3; ++k) CoffinImpactSounds[k] = LoadSound("AUDIO\\FUNFAIR\\IMPACT.WAV", 0);
    CoffinCreakSounds[0] = LoadSound("AUDIO\\FunFair\\creak1.wav", 0);
    CoffinCreakSounds[1] = LoadSound("AUDIO\\FunFair\\creak2.wav", 0);
    CoffinCreakSounds[2] = LoadSound("AUDIO\\FunFair\\creak3.wav", 0);
    CoffinImpactCounter = 0;
    CoffinCreakCounter = 0;
}

i32 FallingCoffinBehaviour(LevelObject* o) {
    CoffinData* d = TypeData<CoffinData>(o);
    if (TakeInitFlag(o)) {
        FitBoxToModel(o, CoffinModel);
        // Must follow the fit, which sets the extents; the zone below likewise needs the fitted
        // extent_z.
        o->extent_x += 40;
        o->targetable = 1;
        o->hit_points = 50;
        o->model = CoffinModel;
        d->coffin_flash = 0;
        o->pos_y = AddWrap(o->pos_y, 15 * FIX_ONE);
        SetTriggerZone(&d->coffin_zone, o, FacingOfYaw(o->yaw), 256, 512, o->extent_z);
    }
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->state = COFFIN_DESTROYED;
        o->targetable = 0;
    }
    switch (o->state) {
    case COFFIN_STANDING:
        if (PlayerCanBeCrushed(PlayerInTriggerZone(o, &d->coffin_zone, o->pos_y))) {
            o->state = COFFIN_FALLING;
            o->target_pitch = (i32)ANGLE_QUARTER;
            // Without this reset the next fall would carry on from the last one's speed, 14
            // degrees a frame.
            d->coffin_fall_speed = 0;
        }
        break;
    case COFFIN_FALLING: StepFalling(o, d); break;
    case COFFIN_LYING: StepLying(o, d); break;
    case COFFIN_RISING:
        // From 90 degrees, 22 steps leave 2; the 23rd goes below 0 and is set to exactly 0, ready
        // for the next fall.
        if (o->pitch >= o->target_pitch) o->pitch = SubWrap(o->pitch, (i32)kRiseStep);
        if (o->pitch < o->target_pitch) {
            o->pitch = 0;
            o->state = COFFIN_STANDING;
        }
        break;
    case COFFIN_DESTROYED: Burst(o); return 0;
    default: break;
    }
    const DrawParams draw = {&d->coffin_flash, false, false, 2};
    StepDrawing(o, o->model, draw);
    return 0;
}
