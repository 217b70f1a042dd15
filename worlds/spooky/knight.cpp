// The knight: stands, patrols at 5 units a frame or charges at 10 toward a
// player within 512 units; drawn as a body with two swinging arms and a
// nodding head.
#include "worlds/spooky/knight.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

// Runs an enemy that waits at route points and walks the edges between them. KnightBehaviour saves
// the route, does one-time setup, settles destroy and capture requests, and then runs the step for
// the current state. Standing ends in a patrol or a charge through StartWalk, and walking ends
// back in standing at the next point. After the state step the limb angles, hits, bumps and wobble
// are updated and the four models are drawn. A captured knight leaves this path early and is
// stepped with its body model alone.
enum { KNIGHT_BODY = 0, KNIGHT_ARM = 1, KNIGHT_HEAD = 2 };
i32 KnightModels[3] = {0};
i32 KnightExplodeSound = 0;

// Patrol and charge share the walking state; speed and the two limb modes tell them apart.
enum { KNIGHT_STANDING = 0, KNIGHT_WALKING = 2, KNIGHT_CAPTURED = 4 };
enum : u16 { LIMBS_AT_REST = 0, LIMBS_CHARGING = 2 };

struct KnightData {
    i32 speed;          // 116: 16.16 a frame along the edge
    u8 unused_120[8];   // 120
    i32 flash;          // 128: frames of hit flash left
    u32 left_arm;       // 132: arm swings (angles)
    u32 right_arm;      // 136
    u8 unused_140[12];  // 140
    u32 head;           // 152: head nod (angle)
    u8 unused_156[4];   // 156
    // Grows each charging frame and wraps as an unsigned angle; head is worked out from its sine.
    u32 head_phase;     // 160
    // Written when a charge starts and read only while a limb mode is LIMBS_CHARGING, so setup
    // leaves it alone.
    i32 target;         // 164: the player charged
    u16 arm_mode;       // 168
    u16 head_mode;      // 170
};
TYPE_DATA_AT(KnightData, speed, 116);
TYPE_DATA_AT(KnightData, flash, 128);
TYPE_DATA_AT(KnightData, left_arm, 132);
TYPE_DATA_AT(KnightData, right_arm, 136);
TYPE_DATA_AT(KnightData, head, 152);
TYPE_DATA_AT(KnightData, head_phase, 160);
TYPE_DATA_AT(KnightData, target, 164);
TYPE_DATA_AT(KnightData, arm_mode, 168);
TYPE_DATA_AT(KnightData, head_mode, 170);
TYPE_DATA_SIZE(KnightData);

const i32 kChargeRange = 512 << 16;
const i32 kChargeSpeed = 0xA0000;
const i32 kPatrolSpeed = 0x50000;

// Adds the top bit to a model handle, so handle 5 is passed on as 0x80000005.
i32 Debris(i32 model) { return Add32(model, (i32)0x80000000u); }

// The arms and the head thrown off, from 120 units up.
void ThrowLimbs(const LevelObject* o) {
    const i32 y = Add32(o->pos_y, 120 * FIX_ONE);
    SpawnParticles(o->pos_x, y, o->pos_z, 3, Debris(KnightModels[KNIGHT_ARM]), 0);
    SpawnParticles(o->pos_x, y, o->pos_z, 3, Debris(KnightModels[KNIGHT_ARM]), 0);
    SpawnParticles(o->pos_x, y, o->pos_z, 3, Debris(KnightModels[KNIGHT_HEAD]), 0);
}

// The object is freed last because the particles and the sound still read it. Callers must return
// without using it again.
void Burst(LevelObject* o) {
    for (i32 k = 0; k < 32; ++k)
        SpawnParticles(o->pos_x, Add32(o->pos_y, 100 * FIX_ONE), o->pos_z, 3, 1, 0x222E0);
    ThrowLimbs(o);
    PlaySoundAt(o, KnightExplodeSound);
    FreeObject(o);
}

// The next edge is picked from point_from, which StepWalking has moved to the point just reached.
// A charge passes the player index with mask 255, a patrol passes 0 for both.
void StartWalk(LevelObject* o, KnightData* d, i32 choice, i32 mask, i32 speed, u16 mode) {
    o->state = KNIGHT_WALKING;
    TakeRouteStep(o, PickRouteStep(o->point_from, choice, 0x7FFFFFFF, mask, 0, o->yaw));
    d->speed = speed;
    o->edge_pos = 0;
    d->arm_mode = mode;
    d->head_mode = mode;
}

void StepStanding(LevelObject* o, KnightData* d) {
    PlaceOnEdge(o);
    // Players are tested before the timer, so one in range cuts a wait short. The lowest index in
    // range wins, not the nearest player, and exactly 512 units is out of range.
    for (i32 p = 0; p < kPlayerCount; ++p) {
        if (DistanceToPlayer(o->pos_x, o->pos_z, p) < kChargeRange) {
            StartWalk(o, d, p, 255, kChargeSpeed, LIMBS_CHARGING);
            d->target = p;
            return;
        }
    }
    o->timer -= 1;
    if (o->timer > 0) return;
    // Half the time the knight waits again, for 31 to 62 frames; otherwise it sets off on patrol.
    if ((Random() & 1) == 0)
        o->timer = (Random() & 0x1F) + 31;
    else
        StartWalk(o, d, 0, 0, kPatrolSpeed, LIMBS_AT_REST);
}

void TurnRound(LevelObject* o, const SavedRoute* saved) {
    // Going back to the route saved at the start of the frame undoes this frame's advance before
    // the knight reverses.
    RestoreRoute(o, saved);
    ReverseOnEdge(o);
}

void StepWalking(LevelObject* o, KnightData* d, const SavedRoute* saved) {
    // The knight turns on the spot: until the yaw matches there is no advance and no contact test.
    if (o->yaw != o->target_yaw) {
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
        return;
    }
    o->edge_pos = Add32(o->edge_pos, d->speed);
    // The edge ends only when passed. At speed 10 on an edge of 100 units the tenth step lands on
    // 100 and still walks; the eleventh ends it, and the overshoot is dropped. Timer 1 lets the
    // next standing frame decide at once.
    if (o->edge_pos > o->edge_len) {
        o->edge_pos = 0;
        o->point_from = o->point_to;
        o->timer = 1;
        o->state = KNIGHT_STANDING;
    }
    PlaceOnEdge(o);
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        TurnRound(o, saved);
        HitPlayer(p, -0x50000);
        KnockPlayer(p, 2, -0x2000);
    }
    if (StepObjectContact(o)) TurnRound(o, saved);
}

// How near the charged player is: 0 at 512 units or more, up to 512.0 at 0.
struct Nearness {
    // Set by the first query, so the arms and the head share one distance lookup a frame.
    bool asked;
    i32 closeness;
};

i32 Closeness(const LevelObject* o, const KnightData* d, Nearness* n) {
    if (!n->asked) {
        // The subtraction is done in 64 bits so that a far player cannot overflow it; anything
        // beyond the range becomes 0.
        const int64_t left = (int64_t)kChargeRange - DistanceToPlayer(o->pos_x, o->pos_z, d->target);
        n->closeness = left > 0 ? (i32)left : 0;
        n->asked = true;
    }
    return n->closeness;
}

void StepLimbs(const LevelObject* o, KnightData* d) {
    Nearness near = {false, 0};
    if (d->arm_mode == LIMBS_AT_REST) {
        d->left_arm = TurnAngle(d->left_arm, 0, 3);
        d->right_arm = TurnAngle(d->right_arm, 0, 3);
    } else if (d->arm_mode == LIMBS_CHARGING) {
        // One degree for each 8 units of closeness, added every frame, so the arms turn faster as
        // the player nears. At 256 units that is 32 degrees a frame, and beyond 504 units it is 0.
        const u32 swing = (u32)(Closeness(o, d, &near) >> 19) * ANGLE_DEGREE;  // 0 to 64 degrees
        d->left_arm += swing;
        d->right_arm -= swing;
    }
    if (d->head_mode == LIMBS_AT_REST) {
        d->head = TurnAngle(d->head, 0, 3);
    } else if (d->head_mode == LIMBS_CHARGING) {
        d->head_phase += (u32)(Closeness(o, d, &near) >> 20) * ANGLE_DEGREE;  // 0 to 32 degrees
        i32 s = 0, c = 0;
        SinCos(d->head_phase, &s, &c);
        // The offset lifts the sine almost clear of zero and the clamp removes the rest, so the
        // head never tips backward. A sine of 0 gives 65530 << 12, about 22 degrees.
        const i32 nod = s + 0xFFFA;
        d->head = (u32)(nod > 0 ? nod : 0) << 12;  // 0 to about 45 degrees
    }
}

i32 BodyHitLook() { return 1; }

// One limb drawn relative to the body.
bool DrawLimb(i32 model, i32 x, i32 y, i32 pitch, bool flash) {
    DrawItem* item = NewDrawItem(0);
    // A false result makes Draw give up on the remaining limbs.
    if (!item) return false;
    item->model = model;
    if (flash) item->draw_flags = DRAW_FLASH;
    item->pos_x = x;
    item->pos_y = y;
    item->pos_z = 0;
    item->aux_mode = 1;
    item->pitch = pitch;
    item->render_mode = 2;
    return true;
}

void Draw(LevelObject* o, KnightData* d) {
    // Read once so that all four models flash together. The count drops only after the last limb
    // gets its item, so a frame short of draw items does not use up flash time.
    const bool flash = d->flash != 0;
    DrawItem* body = NewDrawItem(0);
    if (!body) return;
    body->model = KnightModels[KNIGHT_BODY];
    if (flash) body->draw_flags = DRAW_FLASH;
    body->pos_x = o->pos_x;
    body->pos_y = o->pos_y;
    body->pos_z = o->pos_z;
    body->pitch = -o->pitch;
    body->yaw = (i32)o->yaw;
    body->roll = o->roll;
    body->render_mode = 2;
    // Wobble is taken off full size: 0x4000 leaves 0xC000, three quarters.
    const i32 scale = 0x10000 - o->wobble;
    body->scale_x = scale;
    body->scale_y = scale;
    body->scale_z = scale;
    // Half a turn is added because a resting arm angle is 0. Both arms hang at the height
    // ThrowLimbs throws them from.
    if (!DrawLimb(KnightModels[KNIGHT_ARM], 50 * FIX_ONE, 120 * FIX_ONE, (i32)(d->left_arm + ANGLE_HALF),
                  flash))
        return;
    if (!DrawLimb(KnightModels[KNIGHT_ARM], -50 * FIX_ONE, 120 * FIX_ONE, (i32)(d->right_arm + ANGLE_HALF),
                  flash))
        return;
    if (!DrawLimb(KnightModels[KNIGHT_HEAD], 0, 125 * FIX_ONE, (i32)d->head, flash)) return;
    if (flash) d->flash -= 1;  // once, on the last item
}

}  // namespace

// Must run before any knight does, since setup fits the box to the body model.
void LoadKnightAssets() {
    KnightModels[KNIGHT_BODY] = LoadModel("KNIGHT1.3d0", 0, 0, 0x80000000u);
    KnightModels[KNIGHT_ARM] = LoadModel("KNIGHT2.3d0", 0, 0, 0x80000000u);
    KnightModels[KNIGHT_HEAD] = LoadModel("KNIGHT3.3d0", 0, 0, 0x80000000u);
    KnightExplodeSound = LoadSound("AUDIO\\SPOOKY\\L10L11\\KNEXPLO.WAV", 0);
}

i32 KnightBehaviour(LevelObject* o) {
    KnightData* d = TypeData<KnightData>(o);
    SavedRoute saved;
    // Taken before anything moves the knight, because TurnRound returns to it.
    SaveRoute(o, &saved);

    if (TakeInitFlag(o)) {
        StartWobble(o);
        FitBoxToModel(o, KnightModels[KNIGHT_BODY]);
        // Replaces the fitted x extent, so the box is as wide as it is deep.
        o->extent_x = o->extent_z;
        o->targetable = 1;
        o->hit_points = 100;
        o->state = KNIGHT_STANDING;
        o->timer = 1;
        d->arm_mode = LIMBS_AT_REST;
        d->head_mode = LIMBS_AT_REST;
        d->flash = 0;
    }

    // A captured knight takes no further kill mark or destroy request.
    const bool captured = o->state == KNIGHT_CAPTURED;
    StepKillEventInPlay(o, captured, 1000);
    if (HasFlag(o, FLAG_DESTROY)) {
        // Cleared for a captured knight too, so the request is dropped and not left pending.
        ClearFlag(o, FLAG_DESTROY);
        if (!captured) {
            Burst(o);
            return 0;
        }
    }
    if (HasFlag(o, FLAG_CAPTURED) && !captured) {
        ClearFlag(o, FLAG_CAPTURED);
        const i32 p = CapturingPlayer(o);
        AddScore(p, 1000);
        CountKill(p, 1);
        // The limbs fly off here because the captured step is given only the body model.
        ThrowLimbs(o);
        // The switch below sees this state at once, so the captured step already runs this frame.
        o->state = KNIGHT_CAPTURED;
        StartCapture(o);
    }

    switch (o->state) {
    case KNIGHT_STANDING: StepStanding(o, d); break;
    case KNIGHT_WALKING: StepWalking(o, d, &saved); break;
    case KNIGHT_CAPTURED: StepCapturedModel(o, KnightModels[KNIGHT_BODY]); return 0;
    default: break;
    }

    StepLimbs(o, d);
    const StruckParams struck = {&d->flash, 990, &BodyHitLook};
    // A destroyed knight is neither stepped further nor drawn.
    if (StepStruckForTen(o, struck) == HIT_DESTROYED) return 0;
    StepBumpedByPlayers(o, -0x10000);
    StepPitch(o);
    StepHitVolume(o);
    StepWobble(o);
    Draw(o, d);
    return 0;
}
