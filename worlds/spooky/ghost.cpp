// The ghost and its release at a route node.
#include "worlds/spooky/ghost.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

// Moves ghosts along the route network, makes them call out, swell and push when a player is near,
// and handles hits and death. A ghost with its init flag set starts out travelling; one made by
// SpawnAtRouteNode grows, turns toward the middle of an edge, glides there, turns along the edge
// and joins the same travelling state. Each frame settles a destroy request, runs one state step,
// then looks for a hit and draws, but a dying ghost draws itself and skips those last two. Living
// ghosts get a target scale from their steps, and the drawing eases toward it.
i32 GhostModel = 0;
i32 GhostPopSprites[3] = {0, 0, 0};
i32 GhostSounds[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
u32 GhostCallCounter = 0;  // round robin over GHOST1 to GHOST8, shared by every ghost

const char* const kPopSpriteNames[3] = {"bubpop1.bmp", "bubpop2.bmp", "bubpop3.bmp"};
const char* const kSoundNames[9] = {
    "AUDIO\\SPOOKY\\L10L11\\GHOST1.WAV",   "AUDIO\\SPOOKY\\L10L11\\GHOST2.WAV",
    "AUDIO\\SPOOKY\\L10L11\\GHOST3.WAV",   "AUDIO\\SPOOKY\\L10L11\\GHOST4.WAV",
    "AUDIO\\SPOOKY\\L10L11\\GHOST5.WAV",   "AUDIO\\SPOOKY\\L10L11\\GHOST6.WAV",
    "AUDIO\\SPOOKY\\L10L11\\GHOST7.WAV",   "AUDIO\\SPOOKY\\L10L11\\GHOST8.WAV",
    "AUDIO\\SPOOKY\\L10L11\\GHOSTDIE.WAV",
};
enum { kDieSound = 8 };

enum {
    GHOST_EMERGING = 0,
    GHOST_TURNING_TO_TARGET = 1,
    GHOST_GLIDING = 2,
    GHOST_TURNING_TO_EDGE = 3,
    GHOST_TRAVELLING = 4,
    GHOST_DYING = 5,
};

struct GhostData {
    i32 speed;             // 116: speed step 0..3, 5 units a frame each
    u16 branch;            // 120: branch choice for PickRouteStep
    i16 branch_countdown;  // 122: pauses until the branch is drawn again
    u8 unused_124[8];      // 124
    i32 scale;             // 132: drawn scale, 16.16
    i32 target_scale;      // 136: the scale eased toward
    u32 shiver_phase;      // 140
    u32 release_heading;   // 144: heading of the edge a released ghost turns to
    i32 called;            // 148: 1 once it called out to the near player
    i32 solid_frames;      // 152: frames drawn without render mode 1
};
TYPE_DATA_AT(GhostData, speed, 116);
TYPE_DATA_AT(GhostData, branch, 120);
TYPE_DATA_AT(GhostData, branch_countdown, 122);
TYPE_DATA_AT(GhostData, scale, 132);
TYPE_DATA_AT(GhostData, target_scale, 136);
TYPE_DATA_AT(GhostData, shiver_phase, 140);
TYPE_DATA_AT(GhostData, release_heading, 144);
TYPE_DATA_AT(GhostData, called, 148);
TYPE_DATA_AT(GhostData, solid_frames, 152);
TYPE_DATA_SIZE(GhostData);

const i32 kHitDamage = 6;    // the only shot that hurts a ghost
const i32 kNearUnits = 256;  // call-out and swelling distance
const i32 kTouchUnits = 50;  // pushes the player

void Initialise(LevelObject* o, GhostData* d) {
    o->state = GHOST_TRAVELLING;
    StartWobble(o);
    o->extent_x = 50;
    o->extent_y = 100;
    o->extent_z = 50;
    o->targetable = 0;
    o->hit_points = 50;
    // Timer and branch countdown both at 1 make the first travelling frame draw a speed and a
    // branch.
    o->timer = 1;
    d->branch_countdown = 1;
    d->shiver_phase = ANGLE_QUARTER;
    d->target_scale = 0xFFFF;
    d->solid_frames = 0;
}

void StartDying(LevelObject* o, GhostData* d) {
    o->state = GHOST_DYING;
    o->timer = 30;
    // The shrink starts from three times the target scale and reaches 0 in 30 steps.
    o->model = (i32)(3u * (u32)d->target_scale);
    // Two fields change meaning while dying: model is the scale drawn and target_yaw the amount
    // taken off each frame. A target scale of 0xFFFF gives 196605 / 30 = 6553.
    o->target_yaw = (u32)o->model / 30u;
    PlaySoundAt(o, GhostSounds[kDieSound]);
}

// The released ghost's turns: toward the glide target (1) and onto the edge (3).
void StepTurn(LevelObject* o) {
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    if (o->yaw != o->target_yaw) return;
    // Relies on the order of the state enum: 1 leads to 2 and 3 leads to 4.
    o->state += 1;
    // Up to the first turn's end the vel fields hold the point to reach; here they become the step
    // toward it. A point 300.0 units off gives 20.0 a frame for the 15 frames on the timer.
    o->vel_x = Sub32(o->vel_x, o->pos_x) / 15;
    o->vel_y = Sub32(o->vel_y, o->pos_y) / 15;
    o->vel_z = Sub32(o->vel_z, o->pos_z) / 15;
    o->timer = 15;
}

void StepGlide(LevelObject* o, GhostData* d) {
    o->pos_x = Add32(o->pos_x, o->vel_x);
    o->pos_y = Add32(o->pos_y, o->vel_y);
    o->pos_z = Add32(o->pos_z, o->vel_z);
    o->timer -= 1;
    if (o->timer <= 0) {
        o->state = GHOST_TURNING_TO_EDGE;
        o->target_yaw = d->release_heading;
    }
}

void StepPause(LevelObject* o, GhostData* d) {
    o->timer -= 1;
    if (o->timer > 0) return;
    o->timer = (Random() & 0xFF) + 1;
    d->speed = Random() & 3;
    // Speed 0 is a stop and is kept shorter: 1 to 129 frames, against 1 to 256 when moving.
    if (d->speed == 0) o->timer = (o->timer >> 1) + 1;
    // Counts draws of the speed, not frames, so a branch choice lasts for 1 to 8 of them.
    d->branch_countdown = (i16)(d->branch_countdown - 1);
    if (d->branch_countdown == 0) {
        d->branch_countdown = (i16)((Random() & 7) + 1);
        d->branch = (u16)(Random() & 3);
    }
}

// The nearest player within 256 units: call-out, push, and the swelling with
// its shiver. Without one there is no growth.
i32 StepNearPlayer(LevelObject* o, GhostData* d) {
    for (i32 p = 0; p < kPlayerCount; ++p) {
        u32 bearing = 0;
        i32 distance = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
        const i32 units = distance >> 16;
        if (units >= kNearUnits) continue;
        if (d->called == 0) {
            // Cleared only when no player is in range, so a player who stays near hears one call.
            d->called = 1;
            PlaySoundAt(o, GhostSounds[NextRoundRobin(&GhostCallCounter) & 7]);
        }
        if (units < kTouchUnits) HitPlayer(p, -0x10000);
        // The nearer the player, the larger: at 128 units this is 0x8000, half the normal size on
        // top.
        i32 growth = (kNearUnits - units) << 8;
        // Just short of half a turn, so the sine flips sign on nearly every frame and the size
        // trembles.
        d->shiver_phase += 0x7FFFFF80u;
        i32 s = 0, c = 0;
        SinCos(d->shiver_phase, &s, &c);
        // The sine adds or takes at most 256 / 4096, a sixteenth of the growth. Returning inside
        // the loop means that with several players in range only the lowest-numbered one counts.
        return Add32(growth, Mul32(s >> 8, growth) >> 12);
    }
    d->called = 0;
    return 0;
}

void StepTravel(LevelObject* o, GhostData* d) {
    StepPause(o, d);
    // The ghost holds its place on the edge until its yaw matches exactly, and only then moves on.
    if (o->yaw != o->target_yaw) {
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
        PlaceOnEdge(o);
    } else {
        const RouteChoice choice = {RouteChoice::PICK, d->branch, 63, 1, 0};
        StepRouteFollowing(o, d->speed * 0x50000, EDGE_RESTART, choice);
    }
    StepPitch(o);
    StepWobble(o);
    const i32 growth = StepNearPlayer(o, d);
    d->target_scale = Add32(0xFFFF - o->wobble, growth);
}

// 29 shrinking frames, three pop frames, freed on the 33rd.
void StepDying(LevelObject* o) {
    // Tested before the countdown, which keeps the sprite index -o->timer within 0 to 2.
    if (o->timer <= -2) {
        FreeObject(o);
        return;
    }
    DrawItem* d = NewDrawItem(0);
    if (!d) return;
    // Counted only once a draw item is in hand, so a frame without one delays the animation and
    // skips none of it.
    o->timer -= 1;
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    if (o->timer > 0) {
        d->model = GhostModel;
        d->scale_x = d->scale_y = d->scale_z = o->model;
        d->pitch = Neg32(o->pitch);
        d->yaw = (i32)o->yaw;
        d->roll = o->roll;
        o->model = Sub32(o->model, (i32)o->target_yaw);
    } else {
        d->model = GhostPopSprites[-o->timer];
        d->scale_x = d->scale_y = d->scale_z = 20000;
    }
}

void StepHit(LevelObject* o) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    // Other hitters do nothing here and are not used up.
    if (!h || h->hit_points != kHitDamage) return;
    GhostData* d = TypeData<GhostData>(o);
    const i32 owner = HitterPlayer(h);
    if (RandomBits() & 1) d->solid_frames = 2;
    AddScore(owner, 10);
    o->hit_points = (i16)(o->hit_points - 5);
    // Below zero, not at zero: from 50 points ten hits leave 0 and the eleventh kills, for 11 * 10
    // + 990 = 1100 score in all.
    if (o->hit_points < 0) {
        // Acted on at the start of the next GhostBehaviour call, so the ghost is still drawn alive
        // this frame.
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner, 990);
        CountKill(owner, 1);
    }
    SetFlag(h, FLAG_DESTROY);
}

void Draw(LevelObject* o, GhostData* g) {
    DrawItem* d = NewDrawItem(0);
    if (!d) return;
    d->model = GhostModel;
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->pitch = Neg32(o->pitch);
    d->yaw = (i32)o->yaw;
    d->roll = o->roll;
    if (g->solid_frames != 0)
        g->solid_frames -= 1;
    else
        d->render_mode = 1;
    // Closes a quarter of the gap each frame, which smooths sudden changes of the target.
    g->scale = Add32(g->scale, Sub32(g->target_scale, g->scale) >> 2);
    d->scale_x = d->scale_y = d->scale_z = g->scale;
}

}  // namespace

void LoadGhostAssets() {
    GhostModel = LoadModel("ghost.3d0", 0, 0, 1);
    for (i32 k = 0; k < 3; ++k) GhostPopSprites[k] = LoadSprite(kPopSpriteNames[k], 0, 0);
    for (i32 k = 0; k < 9; ++k) GhostSounds[k] = LoadSound(kSoundNames[k], 0);
}

i32 GhostModelHandle() { return GhostModel; }

i32 GhostBehaviour(LevelObject* o) {
    GhostData* d = TypeData<GhostData>(o);
    if (TakeInitFlag(o)) Initialise(o, d);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        // A dying ghost goes on dying: a second request does not restart it.
        if (o->state != GHOST_DYING) StartDying(o, d);
    }
    switch (o->state) {
    case GHOST_EMERGING:
        // Fourteen steps from 1 end at 0xEEEF, a little under full size.
        d->target_scale = Add32(d->target_scale, 0x1111);
        o->timer -= 1;
        if (o->timer <= 0) {
            o->state = GHOST_TURNING_TO_TARGET;
            HeadingTo(o->pos_x, o->pos_z, o->vel_x, o->vel_z, &o->target_yaw);
        }
        break;
    case GHOST_TURNING_TO_TARGET:
    case GHOST_TURNING_TO_EDGE: StepTurn(o); break;
    case GHOST_GLIDING: StepGlide(o, d); break;
    case GHOST_TRAVELLING: StepTravel(o, d); break;
    case GHOST_DYING: StepDying(o); return 0;
    default: break;
    }
    StepHit(o);
    Draw(o, d);
    return 0;
}

bool SpawnAtRouteNode(i32 node, i32 type) {
    LevelObject* o = NewObject(0);
    if (!o) return false;
    const RouteNode* n = GetRouteNode(node);
    if (n->edge_count == 0) return false;  // no edge to glide to: the record stays untyped
    const u32 k = (u32)Random() % n->edge_count;
    const i32 edge_id = n->edges[k];
    const RouteEdge* e = GetRouteEdge(edge_id);
    const RoutePoint* a = GetRoutePoint(e->point_from);
    // Copied out before the second GetRoutePoint call, so the sums do not depend on the first
    // pointer staying valid.
    const i32 ax = a->pos_x, ay = a->pos_y, az = a->pos_z;
    const RoutePoint* b = GetRoutePoint(e->point_to);
    // The middle of the edge, in whole units.
    const i32 mx = Add32(ax, b->pos_x) >> 1, my = Add32(ay, b->pos_y) >> 1, mz = Add32(az, b->pos_z) >> 1;

    GhostData* d = TypeData<GhostData>(o);
    o->type = type;
    o->pos_x = WholeToFixed(n->pos_x);
    o->pos_y = WholeToFixed(n->pos_y);
    o->pos_z = WholeToFixed(n->pos_z);
    o->pitch = 0;
    o->yaw = 0;
    o->roll = 0;
    // Not a velocity yet: the glide target, which StepTurn later turns into a step.
    o->vel_x = WholeToFixed(mx);
    o->vel_y = WholeToFixed(my);
    o->vel_z = WholeToFixed(mz);
    d->scale = 1;
    d->target_scale = 1;
    o->timer = 14;
    o->status = 0;  // no initialisation pass
    // Initialise would overwrite this with GHOST_TRAVELLING and the emerging stage would be lost.
    o->state = GHOST_EMERGING;
    o->edge_id = (i16)edge_id;
    // Half the length in 16.16, so 100 units give 50.0. It matches the midpoint glided to, and
    // travel carries on from there.
    o->edge_pos = (i32)((u32)e->length << 15);
    o->edge_len = WholeToFixed(e->length);
    d->release_heading = e->heading;
    o->point_to = (i16)e->point_to;
    o->point_from = (i16)e->point_from;
    o->extent_x = 50;
    o->extent_y = 50;
    o->extent_z = 50;
    o->param_a = 0x7FFF;
    return true;
}
