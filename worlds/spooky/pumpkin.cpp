// The pumpkin: resting, hopping, spinning, falling back, dying, captured.
#include "worlds/spooky/pumpkin.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

i32 PumpkinModel = 0;
i32 PumpkinTopModel = 0;
i32 PumpkinBrokenModel = 0;
i32 PumpkinPieceModel = 0;
i32 PumkingModel = 0;  // only handed to RegisterObjectType
i32 PumpkinHopSounds[4] = {0, 0, 0, 0};
i32 PumpkinDieSound = 0;
u32 PumpkinHopCounter = 0;  // round robin over the hop sounds

enum {
    PUMPKIN_RESTING = 0,
    PUMPKIN_HOPPING = 1,
    PUMPKIN_SPINNING = 2,
    PUMPKIN_FALLING_BACK = 3,
    PUMPKIN_DYING = 4,
    PUMPKIN_CAPTURED = 5,
};

// The pumpkin keeps its state in shared fields: param_a the squash, param_b
// its speed, model the hit-flash frames, vel_y the vertical speed (while
// spinning the turn step), vel_z the advance per hop frame, and after death
// the extents hold the spin per frame.
const i32 kGravity = 300000;
const i32 kHopLift = 0x249F000;  // added to the height difference before the split into 16 frames
const i32 kRestQuiet = 6144;     // squash speed on landing
const i32 kSpinLeft = 0x0E38E380, kSpinRight = (i32)0xF1C71C80u;  // 20 degrees a frame either way

i32 RestTime() { return (Random() >> 4) + 15; }

void Initialise(LevelObject* o) {
    StartWobble(o);
    FitBox(o, PumpkinModel, true);
    o->targetable = 1;
    o->param_a = 0;
    o->param_b = 0;
    o->hit_points = 25;
    o->timer = RestTime();
    o->state = PUMPKIN_RESTING;
    o->model = 0;
}

void StartDying(LevelObject* o) {
    StartTumbling(o);
    o->state = PUMPKIN_DYING;
    o->targetable = 0;
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, Add32(PumpkinPieceModel, (i32)0x80000000u), 0x10000);
    PlaySoundAt(o, PumpkinDieSound);
}

// A hop: on along the edge, or onto a new one when the pumpkin stands at its
// start; the climb is taken from the height of the point it hops to.
void StartHop(LevelObject* o) {
    if (o->edge_pos == 0) TakeRouteStep(o, PickRouteStep(o->point_from, 0, 0x7FFFFFFF, 0, 0, o->yaw));
    EdgePointBlock to;
    ZeroBytes(&to, sizeof to);
    GetEdgePoint(o->point_to, o->point_to, 0, 0, 0, &to);
    o->state = PUMPKIN_HOPPING;
    o->vel_z = Sub32(o->edge_len, o->edge_pos) / 16;
    o->timer = 16;
    o->vel_y = Add32(Sub32(to.y, o->pos_y), kHopLift) / 16;
    o->param_b = (i16)-kRestQuiet;
    PlaySoundAt(o, PumpkinHopSounds[NextRoundRobin(&PumpkinHopCounter) & 3]);
}

void PushBumpers(LevelObject* o) {
    for (i32 p = 0; p < kPlayerCount; ++p)
        if (o->player_bits & (1u << p)) HitPlayer(p, -0x50000);
    o->player_bits = 0;
}

void FaceFirstPlayer(LevelObject* o) {
    o->target_yaw = BearingToPlayer(o->pos_x, o->pos_z, 0);
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 4);
}

void StepResting(LevelObject* o) {
    FollowEdgeGround(o, true);
    const i32 p = PlayerInBox(o);
    if (p == -1 && o->player_bits == 0) {
        o->timer -= 1;
        if (o->timer <= 0) {
            if ((Random() & 3) == 0) {
                o->state = PUMPKIN_SPINNING;
                o->vel_y = (Random() & 1) ? kSpinLeft : kSpinRight;
                o->timer = RestTime();
            } else {
                StartHop(o);
            }
        }
    } else {
        PushBumpers(o);
        StartHop(o);
    }
    FaceFirstPlayer(o);
}

void Land(LevelObject* o, i32 ground) {
    o->pos_y = ground;
    o->state = PUMPKIN_RESTING;
    o->timer = RestTime();
    o->param_b = (i16)kRestQuiet;
}

void FallBack(LevelObject* o, const SavedRoute& start) {
    RestoreRoute(o, &start);
    o->edge_pos = Sub32(o->edge_len, o->edge_pos);
    const i16 t = o->point_to;
    o->point_to = o->point_from;
    o->point_from = t;
    o->vel_z = 0;
    o->state = PUMPKIN_FALLING_BACK;
    o->vel_y = Add32(o->vel_y, kGravity);
}

// Hop frames count down to 0; the top rises and falls with them (up to 32 units).
i32 StepHopTimer(LevelObject* o) {
    if (o->timer != 0) o->timer -= 1;
    const i32 lift = o->timer > 8 ? 16 - o->timer : o->timer;
    return (i32)((u32)lift << 18);
}

i32 StepHopping(LevelObject* o, const SavedRoute& start) {
    o->edge_pos = Add32(o->edge_pos, o->vel_z);
    const i32 ground = FollowEdgeGround(o, false);
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    o->pos_y = Add32(o->pos_y, o->vel_y);
    o->vel_y = Sub32(o->vel_y, kGravity);
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        FallBack(o, start);
        HitPlayer(p, -0x50000);
    } else if (StepObjectContact(o)) {
        FallBack(o, start);
    } else if (o->pos_y < ground) {
        Land(o, ground);
        o->point_from = o->point_to;
        o->edge_pos = 0;
    }
    return StepHopTimer(o);
}

void StepSpinning(LevelObject* o) {
    if (o->player_bits != 0) {
        PushBumpers(o);
        StartHop(o);
        FaceFirstPlayer(o);
        return;
    }
    FollowEdgeGround(o, true);
    o->target_yaw += (u32)o->vel_y;
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 1);
    o->timer -= 1;
    if (o->timer <= 0) {
        o->state = PUMPKIN_RESTING;
        o->timer = RestTime();
    }
}

void StepFallingBack(LevelObject* o) {
    const i32 ground = FollowEdgeGround(o, false);
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    o->pos_y = Add32(o->pos_y, o->vel_y);
    o->vel_y = Sub32(o->vel_y, kGravity);
    if (o->pos_y < ground) Land(o, ground);
    StepHopTimer(o);
}

// Tumbling until it falls below height 0, where it bursts and is freed.
void StepDying(LevelObject* o) {
    if (StepTumbling(o)) {
        for (i32 k = 0; k < 12; ++k) {
            SpawnParticles(o->pos_x, 0, o->pos_z, 4, 8, 0x10000);
            SpawnParticles(o->pos_x, 0, o->pos_z, 4, 11, 0x10000);
        }
        FreeObject(o);
        return;
    }
    DrawItem* d = DrawModelAt(PumpkinBrokenModel, o->pos_x, o->pos_y, o->pos_z);
    if (!d) return;
    d->pitch = o->pitch;
    d->yaw = (i32)o->yaw;
    d->roll = o->roll;
    d->render_mode = 2;
}

// A shot while the hit points last; true when it killed the pumpkin.
bool StepHit(LevelObject* o) {
    if (o->hit_points < 0) return false;
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    const i32 owner = HitterPlayer(h);
    AddScore(owner, 1);
    o->model = 2;
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 8, 0x8000);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 11, 0x8000);
    h->status = STATUS_DESTROY;
    if (o->hit_points < 0) {
        AddScore(owner, 999);
        CountKill(owner, 1);
        o->status = STATUS_DESTROY;
        return true;
    }
    return false;
}

bool DrawPart(LevelObject* o, i32 model, i32 lift, bool count_flash, i16 render_mode) {
    DrawItem* d = DrawModelAt(model, o->pos_x, Add32(o->pos_y, lift), o->pos_z);
    if (!d) return false;
    if (o->model != 0) {
        if (count_flash) o->model -= 1;
        d->draw_flags = DRAW_FLASH;
    }
    d->pitch = o->pitch;
    d->yaw = (i32)o->yaw;
    d->roll = o->roll;
    const i32 squash = 2 * o->param_a;
    d->scale_x = 0x10000 + squash + o->wobble;
    d->scale_y = 0x10000 - squash + o->wobble;
    d->scale_z = 0x10000 + squash - o->wobble;
    d->render_mode = render_mode;
    return true;
}

}  // namespace

void LoadPumpkinAssets() {
    PumpkinModel = LoadModel("pumkin.3d0", 0, 0, 0);
    PumpkinTopModel = LoadModel("pumkinh.3d0", 0, 0, 0);
    PumpkinBrokenModel = LoadModel("pumkin2.3d0", 0, 0, 0);
    PumpkinPieceModel = LoadModel("pumkin1.3d0", 0, 0, 0);
    PumkingModel = LoadModel("pumking.3d0", 0, 0, 0);
    PumpkinHopSounds[0] = LoadSound("AUDIO\\SPOOKY\\L10L11\\PUMPKIN1.WAV", 0);
    PumpkinHopSounds[1] = LoadSound("AUDIO\\SPOOKY\\L10L11\\PUMPKIN2.WAV", 0);
    PumpkinHopSounds[2] = LoadSound("AUDIO\\SPOOKY\\L10L11\\PUMPKIN3.WAV", 0);
    PumpkinHopSounds[3] = LoadSound("AUDIO\\SPOOKY\\L10L11\\PUMPKIN4.WAV", 0);
    PumpkinDieSound = LoadSound("AUDIO\\SPOOKY\\L10L11\\PUMPKINE.WAV", 0);
}

i32 PumkingModelHandle() { return PumkingModel; }

i32 PumpkinBehaviour(LevelObject* o) {
    SavedRoute start;
    SaveRoute(o, &start);
    if (TakeInitFlag(o)) Initialise(o);
    const bool out_of_play = o->state == PUMPKIN_DYING || o->state == PUMPKIN_CAPTURED;
    StepKillEventInPlay(o, out_of_play, 1000);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        // Dying goes on as it started; a captured pumpkin stays the host's.
        if (!out_of_play) StartDying(o);
    }
    if (o->state != PUMPKIN_DYING) StepCapture(o, 1000, PUMPKIN_CAPTURED);
    i32 lift = 0;
    switch (o->state) {
    case PUMPKIN_RESTING: StepResting(o); break;
    case PUMPKIN_HOPPING: lift = StepHopping(o, start); break;
    case PUMPKIN_SPINNING: StepSpinning(o); break;
    case PUMPKIN_FALLING_BACK: StepFallingBack(o); break;
    case PUMPKIN_DYING: StepDying(o); return 0;
    case PUMPKIN_CAPTURED: StepCapturedModel(o, PumpkinModel); return 0;
    default: break;
    }
    if (StepHit(o)) return 0;
    StepSquashSpring(o);
    StepBumpedByPlayers(o, -0x10000);
    StepPitch(o);
    StepHitVolume(o);
    StepWobble(o);
    if (!DrawPart(o, PumpkinModel, 0, false, 2)) return 0;
    DrawPart(o, PumpkinTopModel, o->state == PUMPKIN_HOPPING ? lift : 0, true, 0);
    return 0;
}
