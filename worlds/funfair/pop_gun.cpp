// The pop gun and its cork.
#include "worlds/funfair/pop_gun.h"

#include "framework/behaviour.h"
#include "worlds/funfair/attraction.h"
#include "worlds/funfair/funfair_level.h"

#ifndef POP_GUN_CORK_TYPE
#error "POP_GUN_CORK_TYPE: the object type of the gun's corks"
#endif

namespace {

i32 PopGunModelHandle = 0;
i32 PopSound = 0;
i32 CorkModel = 0;

enum { GUN_IDLE = 0, GUN_ROAMING = 1, GUN_BURSTING = 2, GUN_CAPTURED = 3 };

enum : i32 {
    kGunCooldown = 20,      // frames between shots
    kGunRange = 0x8010000,  // 2049.0
    kGunHurt = -0xA0000,    // 10.0, the gun's bump and the cork's hit
    kCorkStep = 30,         // whole units a frame
    kCorkRange = 3500,      // whole units flown before it is gone
};

struct GunData {
    i32 gun_speed;      // 116: whole units a frame; 0 while idle
    i32 gun_branch;     // 120: choice for PickRouteStep
    i32 gun_runs_left;  // 124: roams before the branch is drawn again
    i32 gun_cooldown;   // 128: frames until the gun may aim again
    i32 unused_132;     // 132
    i32 gun_flash;      // 136: frames of hit flash left
};
TYPE_DATA_AT(GunData, gun_speed, 116);
TYPE_DATA_AT(GunData, gun_branch, 120);
TYPE_DATA_AT(GunData, gun_runs_left, 124);
TYPE_DATA_AT(GunData, gun_cooldown, 128);
TYPE_DATA_AT(GunData, gun_flash, 136);
TYPE_DATA_SIZE(GunData);

void Initialise(LevelObject* o, GunData* g) {
    StartWobble(o);
    FitBoxToModel(o, PopGunModelHandle);
    o->targetable = 1;
    o->hit_points = 10;
    o->timer = 1;
    g->gun_cooldown = kGunCooldown;
    o->state = GUN_IDLE;
    g->gun_flash = 0;
}

void Idle(LevelObject* o, GunData* g) {
    o->timer -= 1;
    if (o->timer > 0) return;
    o->timer = (Random() & 0xFF) + 1;
    g->gun_speed = Random() % 20 + 10;
    g->gun_runs_left -= 1;
    if (g->gun_runs_left <= 0) {
        g->gun_runs_left = (Random() & 7) + 1;
        g->gun_branch = Random() & 3;
    }
    o->state = GUN_ROAMING;
}

// True when a player stands in the 1/256 of a turn the gun faces, in range.
bool Roam(LevelObject* o, GunData* g) {
    bool fire = false;
    if (g->gun_cooldown <= 0) {
        for (i32 p = 0; p < kPlayerCount; ++p) {
            u32 bearing = 0;
            i32 distance = 0;
            GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
            if (((i32)o->yaw >> 24) == ((i32)bearing >> 24) && distance < kGunRange) {
                fire = true;
                g->gun_cooldown = kGunCooldown;
            }
        }
    }
    o->timer -= 1;
    if (o->timer <= 0) {
        o->timer = Random() % 25 + 1;
        g->gun_speed = 0;
        o->state = GUN_IDLE;
    }
    return fire;
}

void Burst(LevelObject* o) {
    for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 6, 0x8000);
    for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 2, 0x8000);
    FreeObject(o);
}

bool FireCork(LevelObject* o) {
    LevelObject* cork = NewObject(0);
    if (!cork) return false;
    cork->type = POP_GUN_CORK_TYPE;
    cork->pos_x = o->pos_x;
    cork->pos_y = o->pos_y;
    cork->pos_z = o->pos_z;
    cork->pitch = o->pitch;
    cork->yaw = o->yaw;
    cork->roll = o->roll;
    cork->status = STATUS_FRESH;
    PlaySoundAt(o, PopSound);
    return true;
}

// False when a killing shot ended the gun's frame.
bool Move(LevelObject* o, GunData* g, i32 start_x, i32 start_y, i32 start_z) {
    if (o->yaw != o->target_yaw) {
        // Turning toward a new edge: on the spot, untouchable.
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 1);
        PlaceOnEdge(o);
        return true;
    }
    const i32 step = WholeToFixed(g->gun_speed);
    const RouteChoice choice = {RouteChoice::PICK, g->gun_branch, 120, 0, 0};
    StepRouteFollowing(o, step, EDGE_RESTART, choice);
    const HitParams hit = {&g->gun_flash, 999, 0, 0, false, true};
    if (StepBeingHit(o, hit) == HIT_DESTROYED) return false;
    const i32 p = PlayerInBox(o);
    if (p >= 0 && p < kPlayerCount) {
        o->edge_pos = SubWrap(o->edge_pos, step);
        o->pos_x = start_x;
        o->pos_y = start_y;
        o->pos_z = start_z;
        ReverseOnEdge(o);
        HitPlayer(p, kGunHurt);
    }
    StepKnockBumpingPlayers(o);
    return true;
}

void Draw(LevelObject* o, GunData* g) {
    const DrawParams draw = {&g->gun_flash, false, true, 0};
    if (!StepDrawing(o, PopGunModelHandle, draw)) return;
    // The cork in the barrel.
    DrawItem* d = DrawPosed(CorkModel, o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, o->roll, 0);
    if (!d) return;
    d->scale_x = 0;
    d->scale_y = 0;
    d->scale_z = 0;
}

}  // namespace

void LoadPopGunAssets() {
    PopGunModelHandle = LoadModel("pops2.3d0", 0, 0, 0);
    PopSound = LoadSound("AUDIO\\FunFair\\POP.WAV", 0);
    LoadCorkAssets();
}

void LoadCorkAssets() { CorkModel = LoadModel("dobcor.3d0", 0, 0, 0); }

i32 PopGunModel() { return PopGunModelHandle; }

i32 PopGunBehaviour(LevelObject* o) {
    GunData* g = TypeData<GunData>(o);
    const i32 start_x = o->pos_x, start_y = o->pos_y, start_z = o->pos_z;
    if (TakeInitFlag(o)) Initialise(o, g);
    const bool out_of_play = o->state == GUN_BURSTING || o->state == GUN_CAPTURED;
    StepKillEventInPlay(o, out_of_play, 1000);
    // A captured gun is the host's: destroy requests no longer count.
    if (o->state != GUN_CAPTURED && HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->targetable = 0;
        o->state = GUN_BURSTING;
    }
    if (o->state != GUN_BURSTING) StepCapture(o, 1000, GUN_CAPTURED);

    bool fire = false;
    switch (o->state) {
    case GUN_IDLE: Idle(o, g); break;
    case GUN_ROAMING: fire = Roam(o, g); break;
    case GUN_BURSTING: Burst(o); return 0;
    case GUN_CAPTURED: StepCapturedModel(o, PopGunModelHandle); return 0;
    default: break;
    }
    if (fire && !FireCork(o)) return 0;
    g->gun_cooldown -= 1;
    if (!Move(o, g, start_x, start_y, start_z)) return 0;
    o->roll = (i32)TurnAngle((u32)o->pitch, (u32)o->target_pitch, 2);
    StepHitVolume(o);
    Draw(o, g);
    return 0;
}

i32 CorkBehaviour(LevelObject* o) {
    if (o->edge_len >= kCorkRange) {
        FreeObject(o);
        return 0;
    }
    if (TakeInitFlag(o)) {
        FitBoxToModel(o, CorkModel);
        o->targetable = 1;
        o->hit_points = 1;
        o->edge_len = 0;
    }
    // Kill marks and captures mean nothing to a cork, and a destroy request
    // only makes it untargetable: it flies on.
    KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
    ClearFlag(o, FLAG_CAPTURED);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->targetable = 0;
    }
    o->edge_len += kCorkStep;
    i32 s = 0, c = 0;
    SinCos(o->yaw, &s, &c);
    o->pos_x = AddWrap(o->pos_x, MulWrap(s, kCorkStep));
    o->pos_z = AddWrap(o->pos_z, MulWrap(c, kCorkStep));
    const i32 p = PlayerInBox(o);
    if (p >= 0 && p < kPlayerCount) {
        HitPlayer(p, kGunHurt);
        FreeObject(o);
        return 0;
    }
    DrawAttractionAt(o, CorkModel);
    return 0;
}
