// The ducks.
#include "worlds/funfair/ducks.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

i32 DuckModels[2] = {0, 0};  // swimming, flipped (and quacking)
i32 DuckQuackSound = 0;
i32 DuckShotSounds[3] = {0, 0, 0};
i32 DuckDieSounds[2] = {0, 0};

enum { DUCK_SWIMMING = 0, DUCK_FLIPPED = 1, DUCK_DESTROYED = 2, DUCK_CAPTURED = 3 };

// The lead duck keeps the quack-wave counter in `model` (the place of the
// duckling whose turn it is, 0 for none); a duckling keeps its shown model there.
struct DuckData {
    union {
        i32 duck_speed;            // 116: lead, whole units per frame
        LevelObject* duck_leader;  // 116: duckling, the lead duck's record
    };
    u32 duck_roll_target;  // 120: 0, or +-90 degrees after a hit
    u8 unused_124[4];      // 124
    i32 duck_quack_timer;  // 128: lead, frames to the next wave; duckling, frames left of its quack, -1 idle
    i32 duck_flash;        // 132: hit-flash frames left
};
TYPE_DATA_AT(DuckData, duck_speed, 116);
TYPE_DATA_AT(DuckData, duck_leader, 116);
TYPE_DATA_AT(DuckData, duck_roll_target, 120);
TYPE_DATA_AT(DuckData, duck_quack_timer, 128);
TYPE_DATA_AT(DuckData, duck_flash, 132);

const i32 kDuckSpacing = 100;            // route units between ducks
const i32 kLeaderlessSpeed = Units(30);  // a duckling's speed when the lead's is 0
const i32 kQuackLength = 20;
const i32 kQuackIdle = -1;
const i32 kDuckSpeedRouteMode = 3;

// The first update common to both kinds.
void InitDuck(LevelObject* o, DuckData* d) {
    StartWobble(o);
    FitBox(o, DuckModels[0], false);
    o->extent_x = o->extent_z;
    o->targetable = 1;
    o->hit_points = 3;
    o->timer = 1;
    o->state = DUCK_SWIMMING;
    d->duck_flash = 0;
}

// Sets the ducklings behind the lead duck along the route, walking it
// backwards. False when the host had no object left.
bool MakeDucklings(LevelObject* lead) {
    i32 a = lead->point_to;
    i32 b = lead->point_from;
    i32 l = lead->edge_len >> 16;
    i32 dist = SubWrap(l, lead->edge_pos >> 16);
    i32 edge = lead->edge_id;
    u32 heading = lead->yaw + ANGLE_HALF;
    for (u32 k = 1; k < (u32)(i32)lead->param_b; ++k) {
        i32 t = AddWrap(dist, kDuckSpacing);
        while (l > 0 && t >= l) {
            t -= l;
            a = b;
            i32 scratch = 0;
            const RouteStep* step = NextRouteStep(a, heading, kDuckSpeedRouteMode, &scratch);
            b = step->point_to;
            heading = step->heading;
            l = step->length;
            edge = step->edge_id;
        }
        dist = t;
        EdgePointBlock out;
        ZeroBytes(&out, sizeof(out));
        GetEdgePoint(a, b, edge, WholeToFixed(l), WholeToFixed(dist), &out);
        LevelObject* n = NewObject(0);
        if (!n) return false;
        n->type = DUCKLING_TYPE;
        n->pos_x = out.x;
        n->pos_y = out.y;
        n->pos_z = out.z;
        n->pitch = out.slope;
        n->yaw = heading + ANGLE_HALF;
        n->roll = lead->roll;
        n->target_yaw = n->yaw;
        n->point_from = (i16)b;
        n->point_to = (i16)a;
        n->edge_id = (i16)edge;
        n->edge_len = WholeToFixed(l);
        n->edge_pos = WholeToFixed(SubWrap(l, dist));
        n->status = STATUS_FRESH;
        n->state = DUCK_SWIMMING;
        n->param_a = (i16)k;
        TypeData<DuckData>(n)->duck_leader = lead;
    }
    return true;
}

// Every player marked in player_bits scores the kill.
void CreditMarkedPlayers(LevelObject* o, i32 points) {
    for (i32 p = 0; p < kPlayerCount; ++p) {
        if (o->player_bits & (1u << p)) {
            AddScore(p, points);
            CountKill(p, 1);
        }
    }
    o->player_bits = 0;
}

// A duckling's lead duck while it is still a live lead duck; once it is not,
// the duckling lets go of it for good and leaves the quack wave.
LevelObject* Leader(LevelObject* o, DuckData* d) {
    if (!d->duck_leader) return 0;
    if (IsLiveObject(d->duck_leader, DUCK_LEADER_TYPE)) return d->duck_leader;
    d->duck_leader = 0;
    if (d->duck_quack_timer != kQuackIdle) {
        d->duck_quack_timer = kQuackIdle;
        o->model = DuckModels[0];
    }
    return 0;
}

void StepLeaderWave(LevelObject* o, DuckData* d) {
    if ((u32)(i32)o->param_b <= (u32)o->model) o->model = 0;
    d->duck_quack_timer = SubWrap(d->duck_quack_timer, 1);
    if (d->duck_quack_timer == 0) {
        o->model = 1;
        d->duck_quack_timer = o->param_b * 20 + 20 + Random() % 255;
    }
}

void StepDucklingWave(LevelObject* o, DuckData* d, LevelObject* leader) {
    if (o->param_a == leader->model && d->duck_quack_timer == kQuackIdle) {
        PlaySoundAt(o, DuckQuackSound);
        o->model = DuckModels[1];
        d->duck_quack_timer = kQuackLength;
    }
    if (d->duck_quack_timer == kQuackIdle) return;
    if (d->duck_quack_timer == 0) {
        leader->model = AddWrap(leader->model, 1);
        o->model = DuckModels[0];
        d->duck_quack_timer = kQuackIdle;
    } else {
        d->duck_quack_timer -= 1;
    }
}

// A shot counts only when it crosses the duck's heading at a right angle.
// True when the duck was killed (the frame then ends).
bool StepDuckHit(LevelObject* o, DuckData* d, bool lead) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    const i32 across = SubWrap((i32)h->yaw, (i32)o->yaw);
    if ((u32)Absolute(across) != ANGLE_QUARTER) return false;
    const i32 owner = (i32)h->status;
    o->hit_points = (i16)(o->hit_points - 1);
    if (o->hit_points <= 0) {
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner & 7, 999);
        CountKill(owner & 7, 1);
        PlaySoundAt(o, DuckDieSounds[(u32)Random() % 2]);
        return true;  // the shot flies on
    }
    PlaySoundAt(o, DuckShotSounds[(u32)Random() % 3]);
    d->duck_roll_target = across < 0 ? 0xC0000000u : ANGLE_QUARTER;
    d->duck_flash = 2;
    AddScore(owner, 1);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 6, 0x8000);
    SetFlag(h, FLAG_DESTROY);
    o->state = DUCK_FLIPPED;
    o->timer = 50;
    if (!lead) o->model = DuckModels[1];
    return false;
}

// Steps 1 to 11 of every frame after the first, for both kinds.
i32 DuckFrame(LevelObject* o, bool lead) {
    DuckData* d = TypeData<DuckData>(o);
    LevelObject* leader = lead ? 0 : Leader(o, d);
    const bool out_of_play = o->state == DUCK_DESTROYED || o->state == DUCK_CAPTURED;
    if (HasKillEvent(o)) {
        if (out_of_play) {
            DropKillEvent(o);
        } else {
            KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
            CreditMarkedPlayers(o, 1000);
        }
    }
    // A destroy request wins over a capture mark; a captured duck ignores it.
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        if (o->state != DUCK_CAPTURED) {
            o->targetable = 0;
            o->state = DUCK_DESTROYED;
        }
    }
    if (o->state != DUCK_DESTROYED) StepCapture(o, 1000, DUCK_CAPTURED);

    switch (o->state) {
    case DUCK_FLIPPED:
        o->timer -= 1;
        if (o->timer == 0) {
            o->state = DUCK_SWIMMING;
            o->timer = 1;
            d->duck_roll_target = 0;
            if (!lead) o->model = DuckModels[0];
        }
        break;
    case DUCK_DESTROYED:
        for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 6, 0x8000);
        for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 0, 0x8000);
        FreeObject(o);
        return 0;
    case DUCK_CAPTURED: StepCapturedModel(o, DuckModels[1]); return 0;
    default: break;
    }

    if (lead)
        StepLeaderWave(o, d);
    else if (leader)
        StepDucklingWave(o, d, leader);

    if (o->roll != (i32)d->duck_roll_target) o->roll = (i32)TurnAngle((u32)o->roll, d->duck_roll_target, 1);
    if (o->yaw != o->target_yaw) o->yaw = TurnAngle(o->yaw, o->target_yaw, 1);

    i32 speed;
    if (lead)
        speed = WholeToFixed(d->duck_speed);
    else if (leader && leader->param_a != 0)
        speed = WholeToFixed(leader->param_a);
    else
        speed = kLeaderlessSpeed;
    const RouteChoice choice = {RouteChoice::NEXT, 0, 0, 0, kDuckSpeedRouteMode};
    StepRouteFollowing(o, speed, EDGE_CARRY_OVER, choice);
    o->target_pitch = SubWrap(0, o->target_pitch);

    if (o->state != DUCK_FLIPPED && StepDuckHit(o, d, lead)) return 0;

    const i32 p = PlayerInBox(o);
    if (p != -1) {
        PlayerRecord* rec = GetPlayer(p);
        if (rec && rec->condition != 4) {
            SetPlayerCondition(p, 4);
            HitPlayer(p, (i32)0xFFF60000);  // -10.0
        }
    }
    for (i32 q = 0; q < kPlayerCount; ++q)
        if (o->player_bits & (1u << q)) KnockPlayer(q, 2, -0x2000);
    o->player_bits = 0;

    StepPitch(o);

    const i32 shown = lead ? DuckModels[o->state == DUCK_FLIPPED ? 1 : 0] : o->model;
    const DrawParams draw = {&d->duck_flash, false, false, 0};
    DrawItem* item = StepDrawing(o, shown, draw);
    if (item && !lead) {
        item->scale_x = 0x8000;
        item->scale_y = 0x8000;
        item->scale_z = 0x8000;
    }
    return 0;
}

}  // namespace

void LoadDuckAssets() {
    DuckModels[0] = LoadModel("nduck01.3d0", 0, 0, 0);
    DuckModels[1] = LoadModel("nduck02.3d0", 0, 0, 0);
    DuckQuackSound = LoadSound("AUDIO\\FunFair\\quack1.wav", 0);
    DuckShotSounds[0] = LoadSound("AUDIO\\FunFair\\DuckSht1.wav", 0);
    DuckShotSounds[1] = LoadSound("AUDIO\\FunFair\\DuckSht2.wav", 0);
    DuckShotSounds[2] = LoadSound("AUDIO\\FunFair\\DuckSht3.wav", 0);
    DuckDieSounds[0] = LoadSound("AUDIO\\FunFair\\DuckDie1.wav", 0);
    DuckDieSounds[1] = LoadSound("AUDIO\\FunFair\\DuckDie2.wav", 0);
}

i32 DuckLeaderBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        DuckData* d = TypeData<DuckData>(o);
        InitDuck(o, d);
        d->duck_speed = o->param_a;
        o->model = 0;
        d->duck_quack_timer = 10;
        // The first edge, heading and all, from the placed point.
        const RouteChoice choice = {RouteChoice::NEXT, 0, 0, 0, kDuckSpeedRouteMode};
        AskNextRouteStep(o, choice);
        if (!MakeDucklings(o)) return 0;
    }
    return DuckFrame(o, true);
}

i32 DuckFollowerBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        DuckData* d = TypeData<DuckData>(o);
        InitDuck(o, d);
        o->model = DuckModels[0];
        d->duck_quack_timer = kQuackIdle;
        return 0;
    }
    return DuckFrame(o, false);
}
