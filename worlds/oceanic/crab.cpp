// The crab: idles, wanders sideways along the route network, and runs at a
// player in its line of sight to snap its claws.
#include "worlds/oceanic/crab.h"

#include "framework/behaviour.h"

namespace {

// Drives a crab through idling, wandering, attacking and capture, one step per call. CrabBehaviour
// saves the route position, settles kill, destruction and capture, applies player touches and runs
// the step for the current state; then it handles shots and draws the model that step left in
// CrabFrame. An attack tries StepSnap first and moves when that returns false. The steps share
// edge_pos: 0 means standing at the node point_to, where a new route step can be taken, and a
// larger value means part way along an edge. LoadCrabAssets must have run before.
i32 CrabStandModels[5] = {0, 0, 0, 0, 0};
i32 CrabWalkModels[4] = {0, 0, 0, 0};
i32 CrabSnapModels[4] = {0, 0, 0, 0};
i32 CrabClawModel = 0;
i32 CrabLegModel = 0;
i32 CrabSnapSound = 0;
i32 CrabHitSound = 0;
i32 CrabDieSound = 0;
// Indexed by snap >> 1 for counts 1 to 9: first model of the pair at 1, second from 2 to 7, first
// again at 8 and 9.
const u16 CrabSnapFrameSequence[5] = {0, 1, 1, 1, 0};

enum { CRAB_IDLE = 0, CRAB_ATTACKING = 1, CRAB_WANDERING = 2, CRAB_CAPTURED = 3 };
enum : i16 { CRAB_ATTACK_SPEED = 8, CRAB_WANDER_SPEED = 4 };

struct CrabData {
    u16 tick;        // 116: +1 every call
    i16 speed;       // 118: whole units a frame along the edge
    u16 player;      // 120: the player being attacked
    u16 snap;        // 122: snap frame count, 0 = not snapping
    u16 snap_limit;  // 124: snap count that ends a snap series
    u16 snap_set;    // 126: 0 or 2, first model of the snap pair
    u32 heading;     // 128: heading of the current edge as the route step gave it
    i32 swell;       // 132: extra draw scale, 16.16
    i32 flash;       // 136: frames of hit flash left
};
TYPE_DATA_AT(CrabData, tick, 116);
TYPE_DATA_AT(CrabData, speed, 118);
TYPE_DATA_AT(CrabData, player, 120);
TYPE_DATA_AT(CrabData, snap, 122);
TYPE_DATA_AT(CrabData, snap_limit, 124);
TYPE_DATA_AT(CrabData, snap_set, 126);
TYPE_DATA_AT(CrabData, heading, 128);
TYPE_DATA_AT(CrabData, swell, 132);
TYPE_DATA_AT(CrabData, flash, 136);
TYPE_DATA_SIZE(CrabData);

const i32 kUnit = 0x10000;

i32 R8() { return Random() & 255; }

// What one call has seen and chosen so far.
struct CrabFrame {
    i32 model;
    u32 bearing;  // the last bearing taken in this call (0 when none)
    i32 distance;
    bool bumped;
};

// Turns back without leaving the spot: 30 units into an edge of 100 becomes 70 units from the
// other end. target_yaw is left alone, so the crab goes back without turning its body.
void Reverse(LevelObject* o, CrabData* d) {
    o->edge_pos = o->edge_len - o->edge_pos;
    const i16 t = o->point_to;
    o->point_to = o->point_from;
    o->point_from = t;
    d->heading += ANGLE_HALF;
}

// Takes a route step from point_to; the crab walks sideways, so it faces a
// quarter turn off the step's heading while attacking.
void TakeCrabStep(LevelObject* o, CrabData* d, const RouteStep* s, u32 facing_offset) {
    o->target_yaw = s->heading - facing_offset;
    // The route gives whole units, edge positions are 16.16. edge_pos is not reset here; the
    // callers have it at 0 already.
    o->edge_len = s->length << 16;
    o->point_to = s->point_to;
    o->edge_id = s->edge_id;
    d->heading = s->heading;
}

void StartAttack(LevelObject* o, CrabData* d) {
    // Gives 60 to 570 frames. StepMovement does the counting, so frames spent in the snap pose do
    // not use up the attack.
    o->timer = R8() * 2 + 60;
    o->state = CRAB_ATTACKING;
    d->tick = 0;
    d->speed = CRAB_ATTACK_SPEED;
}

void NewSnapSeries(CrabData* d) {
    // Gives 10 to 41. A limit below 9 would end the series before the pose has run through.
    d->snap_limit = (u16)((Random() & 31) + 10);
    d->snap_set = (u16)(Random() & 2);
}

void Bearing(const LevelObject* o, i32 p, CrabFrame* f) {
    GetPlayerBearing(o->pos_x, o->pos_z, p, &f->bearing, &f->distance);
}

void StepPlayersTouching(LevelObject* o, CrabData* d, CrabFrame* f) {
    if (o->player_bits == 0) return;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        if (!(o->player_bits & (1u << p))) continue;
        HitPlayer(p, -kUnit);
        // A touch part way along an edge starts an attack with snap already at 1. If the crab
        // needs no turn, StepSnap raises it to 2 and bites in this same call.
        if (o->edge_pos != 0 && o->state != CRAB_ATTACKING) {
            o->timer = R8() * 2 + 60;
            o->state = CRAB_ATTACKING;
            d->tick = 0;
            d->speed = CRAB_ATTACK_SPEED;
            d->player = (u16)p;
            d->snap = 1;
        }
        // The mask removes the quarter-turn bits from the top byte, so yaw must lie at or just
        // past a multiple of 90 degrees: 0x40000000 passes, 0x45000000 leaves 5 and fails.
        if (o->edge_pos == 0 && ((o->yaw >> 24) & 0x3F) == 0 && o->state != CRAB_ATTACKING) {
            o->state = CRAB_IDLE;
            o->timer = 2;
            // Lets StepIdle, later in this call, react to a player behind the crab as well.
            f->bumped = true;
        }
    }
    o->player_bits = 0;
}

void StepIdle(LevelObject* o, CrabData* d, CrabFrame* f) {
    f->model = CrabStandModels[0];
    PlaceOnEdge(o);
    // A param_a of 0 gives 128 units. The product needs 64 bits: 255 gives 32768 units, which is
    // 2^31 in 16.16 and too large for an i32.
    const int64_t range = ((int64_t)o->param_a + 1) * 128 * kUnit;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        Bearing(o, p, f);
        if ((int64_t)f->distance >= range) continue;
        const u32 b = f->bearing;
        // The attack pose is a quarter turn before the bearing. A quarter turn past it is the
        // opposite pose, so the crab has its back to this player and does not notice.
        const bool facing_away = b + ANGLE_QUARTER == o->yaw && !f->bumped;
        if (o->edge_pos != 0) {
            // On an edge the crab can run two ways, so a player off that line is passed over.
            // Timer 1 lets the countdown below reach 0 in this call, unless a later player starts
            // an attack.
            if (b != d->heading && b != d->heading + ANGLE_HALF) {
                o->timer = 1;
                continue;
            }
            if (!facing_away) {
                StartAttack(o, d);
                o->target_yaw = b - ANGLE_QUARTER;
                d->player = (u16)p;
                if (b == d->heading + ANGLE_HALF) Reverse(o, d);
            }
            break;
        }
        if (!facing_away) {
            StartAttack(o, d);
            const RouteStep* s = PickRouteStep(o->point_to, p, 0x7FFFFFFF, 255, 0, o->yaw);
            TakeCrabStep(o, d, s, ANGLE_QUARTER);
            d->player = (u16)p;
        }
        break;
    }
    o->timer -= 1;
    // Half the time the crab wanders for 30 to 285 frames, otherwise it idles for another 1 to
    // 128. An attack begun above does not get here, as its timer starts at 60 or more.
    if (o->timer == 0) {
        if (R8() < 128) {
            o->state = CRAB_WANDERING;
            o->timer = R8() + 30;
            if (o->edge_pos != 0) {
                o->target_yaw = d->heading;
            } else {
                const RouteStep* s = PickRouteStep(o->point_to, 0, 0x7FFFFFFF, 0, 0, o->yaw);
                TakeCrabStep(o, d, s, 0);
            }
            d->speed = CRAB_WANDER_SPEED;
        }
        if (o->state == CRAB_IDLE) o->timer = R8() / 2 + 1;
    }
}

// The attack's snap; true when the state step ends with it.
bool StepSnap(LevelObject* o, CrabData* d, CrabFrame* f) {
    if (o->yaw != o->target_yaw) return false;
    Bearing(o, d->player, f);
    const bool close = o->yaw + ANGLE_QUARTER == f->bearing && f->distance < 100 * kUnit;
    // Being close matters for starting a series; once snap is above 0 it runs on even if the
    // player moves away.
    if (!close && d->snap == 0) return false;
    PlaceOnEdge(o);
    d->snap += 1;
    // The bite falls on the second count, once per series, and reaches players nearer than 129
    // units in any direction.
    if (d->snap == 2) {
        PlaySoundAt(o, CrabSnapSound);
        for (i32 p = 0; p < kPlayerCount; ++p) {
            u32 b = 0;
            i32 dist = 0;
            GetPlayerBearing(o->pos_x, o->pos_z, p, &b, &dist);
            if (dist < 0x810000) {
                SetPlayerCondition(p, 4);
                HitPlayer(p, -4 * kUnit);
            }
        }
    }
    if (d->snap < 10) {
        f->model = CrabSnapModels[d->snap_set + CrabSnapFrameSequence[d->snap >> 1]];
        return true;
    }
    // Counts from 10 up to the limit return false, so the crab moves again between the pose and
    // the next series. With a limit of 20 the count resets at 21.
    if (d->snap > d->snap_limit) {
        d->snap = 0;
        NewSnapSeries(d);
        if (close || (o->yaw - ANGLE_QUARTER == f->bearing && f->distance > 200 * kUnit)) Reverse(o, d);
    }
    return false;
}

void StepMovement(LevelObject* o, CrabData* d, CrabFrame* f, const SavedRoute* saved) {
    const u32 frame = d->tick >> 2;
    f->model = o->state == CRAB_ATTACKING ? CrabStandModels[frame % 5] : CrabWalkModels[frame & 3];
    // A wandering crab may face either way along its edge, so a route step straight back needs no
    // turn. An attacking one must match target_yaw exactly.
    const bool turn = o->state == CRAB_WANDERING
                          ? (o->yaw != o->target_yaw && o->yaw != o->target_yaw + ANGLE_HALF)
                          : o->yaw != o->target_yaw;
    if (turn) {
        o->yaw = TurnAngle(o->yaw, o->target_yaw, d->speed == CRAB_ATTACK_SPEED ? 2 : 4);
        PlaceOnEdge(o);
    } else {
        o->edge_pos += d->speed << 16;
        PlaceOnEdge(o);
        const i32 p = PlayerInBox(o);
        if (p != -1) {
            HitPlayer(p, -kUnit);
            KnockPlayer(p, 2, -0x2000);
        }
        const bool object_block = StepObjectContact(o) != 0;
        if (p != -1 || object_block) {
            // Undone first, so that Reverse mirrors the position from before the blocked step.
            RestoreRoute(o, saved);
            if (o->state == CRAB_WANDERING || object_block) {
                if (R8() < 128) {
                    Reverse(o, d);
                } else {
                    o->state = CRAB_IDLE;
                    o->timer = R8() / 2 + 1;
                }
            } else {
                Bearing(o, p, f);
                if (f->bearing != 0) {
                    o->state = CRAB_IDLE;
                    o->timer = R8() / 2 + 1;
                } else if (d->snap >= 10 || d->snap == 0) {
                    d->snap = 1;
                    NewSnapSeries(d);
                }
            }
        }
    }
    if (o->edge_pos > o->edge_len) {
        // The overshoot is dropped, so the next edge starts exactly at its node. If the crab goes
        // idle here, the 0 tells StepIdle to take a new route step later.
        o->edge_pos = 0;
        o->point_from = o->point_to;
        if (o->state == CRAB_WANDERING && R8() < 128) {
            o->state = CRAB_IDLE;
            o->timer = R8() / 2 + 1;
        } else if (o->state == CRAB_ATTACKING) {
            const RouteStep* s = PickRouteStep(o->point_to, d->player, 0x7FFFFFFF, 255, 0, o->yaw);
            TakeCrabStep(o, d, s, ANGLE_QUARTER);
        } else if (o->state == CRAB_WANDERING) {
            const RouteStep* s = PickRouteStep(o->point_to, 0, 0x7FFFFFFF, 0, 1, o->yaw);
            TakeCrabStep(o, d, s, 0);
        }
    }
    // Gives up on a player far behind. While the crab is still turning no bearing is taken in this
    // call, so distance stays 0 and the test fails.
    if (o->state == CRAB_ATTACKING && d->heading + ANGLE_HALF == f->bearing && f->distance > 200 * kUnit) {
        o->state = CRAB_IDLE;
        o->timer = (Random() & 3) + 2;
    }
    if (o->state == CRAB_ATTACKING || o->state == CRAB_WANDERING) {
        o->timer -= 1;
        if (o->timer == 0) {
            o->state = CRAB_IDLE;
            o->timer = R8() / 4 + 1;
        }
    }
}

// True when the shot took the crab below 0 hit points.
bool StepShot(LevelObject* o, CrabData* d) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    d->flash = 2;
    const i32 owner = HitterPlayer(h);
    AddScore(owner, 1);
    // The value is cut to 4 before the subtraction: from 25, six such shots leave 1 and the
    // seventh gives -3, which kills.
    if (h->hit_points == 9) {
        d->swell += 0x2000;
        h->hit_points = 4;
    } else {
        PlaySoundAt(o, CrabHitSound);
    }
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 11, 0x8000);
    if (o->hit_points < 0) {
        // The sound and debris come at the start of the next call, which finds this flag; this
        // call ends without drawing.
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner, 990);
        CountKill(owner, 1);
        SetFlag(h, FLAG_DESTROY);
        return true;
    }
    SetFlag(h, FLAG_DESTROY);
    return false;
}

void Draw(LevelObject* o, CrabData* d, i32 model) {
    DrawItem* item = NewDrawItem(0);
    if (!item) return;
    item->model = model;
    item->pos_x = o->pos_x;
    item->pos_y = o->pos_y;
    item->pos_z = o->pos_z;
    item->pitch = -o->pitch;
    // An attacking crab's yaw is its heading less a quarter turn, so it is drawn along the
    // heading; a wandering one is drawn across it.
    item->yaw = (i32)(o->yaw + ANGLE_QUARTER);
    item->roll = o->roll;
    item->render_mode = 2;
    if (d->flash != 0) {
        d->flash -= 1;
        item->draw_flags = DRAW_FLASH;
    }
    StepWobble(o);
    const i32 scale = 0x10000 + d->swell - o->wobble;
    item->scale_x = scale;
    item->scale_y = scale;
    item->scale_z = scale;
    // A swell of 0x2000 shrinks away in 16 drawn frames and lands exactly on 0, as both amounts
    // are multiples of 0x200.
    if (d->swell != 0) d->swell -= 0x200;
}

}  // namespace

void LoadCrabAssets() {
    CrabSnapSound = LoadSound("AUDIO\\OCEANIC\\CRABSNAP.WAV", 0);
    CrabHitSound = LoadSound("AUDIO\\OCEANIC\\CRABHIT.WAV", 0);
    CrabDieSound = LoadSound("AUDIO\\OCEANIC\\CRABDIE.WAV", 0);
    static const char* const kStand[5] = {"crabf0.3d0", "crabf1.3d0", "crabf2.3d0", "crabf3.3d0",
                                          "crabf4.3d0"};
    static const char* const kWalk[4] = {"crabwf0.3d0", "crabwf1.3d0", "crabwf2.3d0", "crabwf3.3d0"};
    // The order matters: snap_set 0 uses entries 0 and 1, snap_set 2 uses entries 2 and 3.
    static const char* const kSnap[4] = {"crabsf1.3d0", "crabsf2.3d0", "crabs1r.3d0", "crabs2r.3d0"};
    for (i32 i = 0; i < 5; ++i) CrabStandModels[i] = LoadModel(kStand[i], 0, 0, 0);
    for (i32 i = 0; i < 4; ++i) CrabWalkModels[i] = LoadModel(kWalk[i], 0, 0, 0);
    for (i32 i = 0; i < 4; ++i) CrabSnapModels[i] = LoadModel(kSnap[i], 0, 0, 0);
    CrabClawModel = LoadModel("crabclaw.3d0", 0, 0, 0);
    CrabLegModel = LoadModel("crableg.3d0", 0, 0, 0);
}

i32 CrabStandModel() { return CrabStandModels[0]; }

i32 CrabBehaviour(LevelObject* o) {
    CrabData* d = TypeData<CrabData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);
    d->tick += 1;

    if (TakeInitFlag(o)) {
        o->timer = R8() / 2 + 1;
        FitBox(o, CrabStandModels[0], true);
        o->targetable = 1;
        o->hit_points = 25;
        o->wobble = 0;
        o->wobble_speed = 512;
        d->snap = 0;
        d->snap_limit = (u16)((Random() & 63) + 10);
        d->snap_set = (u16)(Random() & 2);
        d->flash = 0;
    }

    // A captured crab, or one whose death is pending, takes no further kill
    // mark or destroy request.
    const bool captured = o->state == CRAB_CAPTURED;
    StepKillEventInPlay(o, captured, 1000);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        if (!captured) {
            PlaySoundAt(o, CrabDieSound);
            for (i32 i = 0; i < 2; ++i)
                SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, CrabClawModel | (i32)0x80000000, 0x10000);
            for (i32 i = 0; i < 8; ++i)
                SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, CrabLegModel | (i32)0x80000000, 0x10000);
            FreeObject(o);
            return 0;
        }
    }
    // Once captured, byte 62 holds the capturer's index, not player bits: the
    // crab goes straight to its captured step.
    StepCapture(o, 1000, CRAB_CAPTURED);
    if (o->state == CRAB_CAPTURED) {
        // The tick also advances in capture, so the five stand models keep cycling, four calls
        // each.
        StepCapturedModel(o, CrabStandModels[(d->tick >> 2) % 5]);
        return 0;
    }

    CrabFrame f = {CrabStandModels[0], 0, 0, false};
    StepPlayersTouching(o, d, &f);
    switch (o->state) {
    case CRAB_IDLE: StepIdle(o, d, &f); break;
    case CRAB_ATTACKING:
        if (!StepSnap(o, d, &f)) StepMovement(o, d, &f, &saved);
        break;
    case CRAB_WANDERING: StepMovement(o, d, &f, &saved); break;
    default: break;
    }

    if (StepShot(o, d)) return 0;
    StepPitch(o);
    StepHitVolume(o);
    Draw(o, d, f.model);
    return 0;
}
