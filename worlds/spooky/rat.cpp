// The rat and its hole.
#include "worlds/spooky/rat.h"

#include "framework/behaviour.h"
#include "worlds/spooky/room_creature.h"
#include "worlds/spooky/wrap.h"

#ifndef RAT_HOLE_RAT_TYPE
#error "RAT_HOLE_RAT_TYPE: the type of the rat a hole lets out"
#endif

namespace {

// Frames 0..3 run, 4 and 5 change between running and sniffing, 6..9 sniff.
enum { RAT_FRAMES = 10, RAT_FIRST_SNIFF = 6, RAT_LAST_SNIFF = 9, RAT_LAST_RUN = 3 };
// Ten slots filled from eight files: 3 repeats 1 and 8 repeats 6, so a run shows 0, 1, 2, 1. The
// hole draws from this table too.
i32 RatModels[RAT_FRAMES] = {0};
i32 RatCapturedModel = 0;
i32 RatSqueakSounds[3] = {0};
i32 RatHitSound = 0;
i32 RatDieSound = 0;
// Shared by all rats, so successive squeaks take the three sounds in turn whichever rat makes
// them.
u32 RatSqueakCounter = 0;

// Paused and running alternate. Dying ends in the call that enters it.
enum { RAT_PAUSED = 0, RAT_RUNNING = 1, RAT_DYING = 2, RAT_CAPTURED = 3 };

// Laid over the type-specific bytes of the LevelObject; the checks below tie the fields to the
// offsets noted beside them.
struct RatData {
    i32 rat_speed;      // 116: whole units a frame; 0 while paused
    i32 rat_branch;     // 120: 0..3, the branch choice for PickRouteStep
    i32 rat_runs_left;  // 124: runs before a new branch is drawn
    u32 rat_frame;      // 128: 0..9, index into RatModels
    u8 unused_132[4];   // 132
    i32 rat_flash;      // 136: frames of hit flash left
};
TYPE_DATA_AT(RatData, rat_speed, 116);
TYPE_DATA_AT(RatData, rat_branch, 120);
TYPE_DATA_AT(RatData, rat_runs_left, 124);
TYPE_DATA_AT(RatData, rat_frame, 128);
TYPE_DATA_AT(RatData, rat_flash, 136);
TYPE_DATA_SIZE(RatData);

// HOLE_WAITING has to stay 0: the level 15 dispatcher compares the state with 0 to decide whether
// a hole must wait for a free rat place.
enum { HOLE_WAITING = 0, HOLE_SETTING_OUT = 1, HOLE_WALKING = 2 };

struct RatHoleData {
    i32 hole_home_x;      // 116
    i32 hole_home_z;      // 120
    u32 hole_frame;       // 124: index into RatModels of the model drawn
    u8 unused_128[4];     // 128
    i32 hole_exit_point;  // 132: the route point the rat is walked to
};
TYPE_DATA_AT(RatHoleData, hole_home_x, 116);
TYPE_DATA_AT(RatHoleData, hole_home_z, 120);
TYPE_DATA_AT(RatHoleData, hole_frame, 124);
TYPE_DATA_AT(RatHoleData, hole_exit_point, 132);
TYPE_DATA_SIZE(RatHoleData);

const i32 kRatHoleExitPoint = 30;
const i32 kRatHoleSteps = 20;
// Has to equal the constant of the same name in level 15, which lowers its rat count on this value
// and passes 0 on.
const i32 kFreedItself = 99;
const i32 kBite = -0x20000;  // 2.0

void StepPaused(LevelObject* o, RatData* d) {
    // A run ends on frame 0 to 3, so the rat first climbs to 6, one frame a call, with the timer
    // held. From frame 2 that takes four calls.
    if (d->rat_frame < RAT_FIRST_SNIFF) {
        d->rat_frame += 1;  // settling
        return;
    }
    // The timer starts each pause at 10 or more and falls by one, so it meets 5 once: one squeak a
    // pause.
    if (o->timer == 5) PlaySoundAt(o, RatSqueakSounds[NextRoundRobin(&RatSqueakCounter) % 3]);
    o->timer -= 1;
    if (o->timer != 0) {
        if ((Random() & 3) == 1)
            d->rat_frame = d->rat_frame < RAT_LAST_SNIFF ? d->rat_frame + 1 : (u32)RAT_FIRST_SNIFF;
        return;
    }
    o->timer = (Random() & 0xFF) + 20;
    d->rat_speed = Random() % 10 + 10;
    // A draw of 3 keeps the same branch for this run and the next two; the run after that brings
    // the count to 0 and draws again.
    d->rat_runs_left -= 1;
    if (d->rat_runs_left <= 0) {
        d->rat_runs_left = (Random() & 3) + 1;
        d->rat_branch = Random() & 3;
    }
    o->state = RAT_RUNNING;
    // StepRunning counts down from here through 5 and 4 to 3, playing the change of posture
    // backwards. The rat already moves meanwhile, as its speed is set.
    d->rat_frame = RAT_FIRST_SNIFF;
}

void StepRunning(LevelObject* o, RatData* d) {
    if (d->rat_frame > RAT_LAST_RUN)
        d->rat_frame -= 1;  // getting up
    else if ((Random() & 1) == 1)
        d->rat_frame = (d->rat_frame + 1) & 3;
    o->timer -= 1;
    if (o->timer == 0) {
        o->timer = Random() % 25 + 25;
        // StepMovement also runs for a paused rat, so only a speed of 0 keeps it in place.
        d->rat_speed = 0;
        o->state = RAT_PAUSED;
    }
}

// True when a shot killed the rat (no hit volume, no drawing this frame).
bool StepMovement(LevelObject* o, RatData* d, const SavedRoute* saved) {
    if (o->yaw != o->target_yaw) o->yaw = TurnAngle(o->yaw, o->target_yaw, 1);
    const RouteChoice choice = {RouteChoice::PICK, d->rat_branch, 63, 1, 0};
    // The shift turns whole units into 16.16 fixed point: a speed of 12 becomes 0xC0000.
    StepRouteFollowing(o, Shl32(d->rat_speed, 16), EDGE_RESTART, choice);
    const HitResult hit = StepRoomShot(o, &d->rat_flash);
    if (hit == HIT_DESTROYED) return true;
    if (hit == HIT_SURVIVED && (Random() & 3) == 1) PlaySoundAt(o, RatHitSound);
    LevelObject* other = StepObjectContact(o);
    const i32 p = PlayerInBox(o);
    if (p != -1 || other) {
        // Goes back to the route saved before this frame's move, then turns round. The order
        // matters, since restoring afterwards would undo the reversal.
        RestoreRoute(o, saved);
        ReverseOnEdge(o);
        if (p != -1) HitPlayer(p, kBite);
        d->rat_branch = Random() & 3;
    }
    StepBumpedByPlayers(o, kBite);
    StepPitch(o);
    return false;
}

// The hole's walk of the rat model toward the exit point, one step a frame
// while nothing stands in its box.
void StepWalkingOut(LevelObject* o) {
    LevelObject* other = StepObjectContact(o);
    const i32 p = PlayerInBox(o);
    // The timer stands still as well while the way is blocked, so the walk still gets its full 20
    // steps and ends at the exit point.
    if (other || p != -1) return;
    o->pos_x = Add32(o->pos_x, o->vel_x);
    o->pos_z = Add32(o->pos_z, o->vel_z);
    o->timer -= 1;
}

// False when the host had no object for the rat (the hole tries again).
bool LetOutRat(LevelObject* o, const RatHoleData* d) {
    LevelObject* n = NewObject(0);
    if (!n) return false;
    n->type = RAT_HOLE_RAT_TYPE;
    n->pos_x = o->pos_x;
    n->pos_y = o->pos_y;
    n->pos_z = o->pos_z;
    n->pitch = 0;
    n->yaw = o->yaw;
    n->roll = 0;
    // Equal to yaw, so the new rat has no turn left to make.
    n->target_yaw = n->yaw;
    // Both ends are the same point and the edge length and position are 0, so the rat starts
    // standing on a route point, not partway along an edge.
    n->point_from = (i16)d->hole_exit_point;
    n->point_to = (i16)d->hole_exit_point;
    n->edge_id = o->edge_id;
    n->edge_len = 0;
    n->edge_pos = 0;
    // Hit points, box and timer are not set here; the TakeInitFlag branch of RatBehaviour fills
    // them in.
    n->status = STATUS_FRESH;
    return true;
}

}  // namespace

// Has to run before any rat or hole is stepped, as both fit their boxes to RatModels[0].
void InitRatModule() {
    RatModels[0] = LoadModel("rat03.3d0", 0, 0, 0);
    RatModels[1] = LoadModel("rat.3d0", 0, 0, 0);
    RatModels[3] = RatModels[1];
    RatModels[2] = LoadModel("rat04.3d0", 0, 0, 0);
    RatModels[4] = LoadModel("rat01.3d0", 0, 0, 0);
    RatModels[5] = LoadModel("rat01a.3d0", 0, 0, 0);
    RatModels[6] = LoadModel("rat02.3d0", 0, 0, 0);
    RatModels[8] = RatModels[6];
    RatModels[7] = LoadModel("rat05.3d0", 0, 0, 0);
    RatModels[9] = LoadModel("rat06.3d0", 0, 0, 0);
    RatCapturedModel = LoadModel("ratbom.3d0", 0, 0, 0);
    RatSqueakSounds[0] = LoadSound("AUDIO\\Spooky\\L14L15\\RatSquk1.wav", 0);
    RatSqueakSounds[1] = LoadSound("AUDIO\\Spooky\\L14L15\\RatSquk2.wav", 0);
    RatSqueakSounds[2] = LoadSound("AUDIO\\Spooky\\L14L15\\RatSquk3.wav", 0);
    RatHitSound = LoadSound("AUDIO\\Spooky\\L14L15\\RatHit.wav", 0);
    RatDieSound = LoadSound("AUDIO\\Spooky\\L14L15\\RatDies.wav", 0);
}

i32 RatBehaviour(LevelObject* o) {
    RatData* d = TypeData<RatData>(o);
    SavedRoute saved;
    // Taken before anything moves, so that StepMovement can put the rat back where this frame
    // began.
    SaveRoute(o, &saved);

    if (TakeInitFlag(o)) {
        StartWobble(o);
        FitBoxToModel(o, RatModels[0]);
        o->extent_y += 50;
        o->extent_z -= 50;
        // Copied after the depth is reduced, giving a square footprint: a depth of 120 makes both
        // 70.
        o->extent_x = o->extent_z;
        o->targetable = 1;
        o->hit_points = 30;
        o->timer = Random() % 15 + 10;
        d->rat_frame = 0;
        d->rat_speed = 0;
        o->state = RAT_PAUSED;
        d->rat_flash = 0;
    }

    // A captured rat keeps its place: no kill mark, destroy request or
    // capture mark moves it on; nor is a dying one captured.
    const bool captured = o->state == RAT_CAPTURED;
    StepRoomKillEvent(o, captured);
    if (HasFlag(o, FLAG_DESTROY)) {
        // Cleared for a captured rat too, so that the request does not linger.
        ClearFlag(o, FLAG_DESTROY);
        if (!captured) {
            o->targetable = 0;
            PlaySoundAt(o, RatDieSound);
            o->state = RAT_DYING;
        }
    }
    // Comes after the destroy request, so a rat that gets both in one frame dies and earns no
    // capture score.
    if (HasFlag(o, FLAG_CAPTURED) && o->state != RAT_CAPTURED) {
        ClearFlag(o, FLAG_CAPTURED);
        if (o->state != RAT_DYING) {
            const i32 p = CapturingPlayer(o);
            AddScore(p, 1000);
            CountKill(p, 1);
            o->state = RAT_CAPTURED;
            PlaySoundAt(o, RatDieSound);
            StartCapture(o);
        }
    }

    switch (o->state) {
    case RAT_PAUSED: StepPaused(o, d); break;
    case RAT_RUNNING: StepRunning(o, d); break;
    case RAT_DYING:
        for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, 0, 0x8000);
        for (i32 k = 0; k < 20; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, 11, 0x8000);
        FreeObject(o);
        // The object has been freed, so nothing after this point may touch it.
        return kFreedItself;
    case RAT_CAPTURED: StepCapturedModel(o, RatCapturedModel); return 0;
    default: break;
    }

    if (o->state == RAT_PAUSED || o->state == RAT_RUNNING) {
        if (StepMovement(o, d, &saved)) return 0;
    }
    StepHitVolume(o);

    const DrawParams draw = {&d->rat_flash, true, true, 2};
    DrawItem* item = StepDrawing(o, RatModels[d->rat_frame], draw);
    if (item) item->roll = Neg32(o->roll);
    return 0;
}

// The hole's own object plays the emerging rat: it walks to the exit point, creates the real rat
// there and returns home.
i32 RatHoleBehaviour(LevelObject* o) {
    RatHoleData* d = TypeData<RatHoleData>(o);
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        FitBoxToModel(o, RatModels[0]);
        o->extent_x = o->extent_z;
        // Kept because the walk overwrites the position.
        d->hole_home_x = o->pos_x;
        d->hole_home_z = o->pos_z;
        o->state = HOLE_WAITING;
    }
    // A hole can be neither destroyed nor captured.
    KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
    ClearFlag(o, FLAG_DESTROY | FLAG_CAPTURED);

    // Separate tests, not a switch, so a waiting hole sets out and takes its first step in one
    // call. Unblocked, the timer reaches 0 on the 20th call and the rat is let out on the 21st.
    if (o->state == HOLE_WAITING) {
        d->hole_frame = 0;
        o->state = HOLE_SETTING_OUT;
    }
    if (o->state == HOLE_SETTING_OUT) {
        d->hole_exit_point = kRatHoleExitPoint;
        EdgePointBlock exit;
        ZeroBytes(&exit, sizeof exit);
        GetEdgePoint(kRatHoleExitPoint, kRatHoleExitPoint, 0, 0, 0, &exit);
        // The division drops at most 19/65536 of a unit over the whole walk. Height is left alone,
        // so the rat comes out at the hole's own height.
        o->vel_x = Sub32(exit.x, o->pos_x) / kRatHoleSteps;
        o->vel_z = Sub32(exit.z, o->pos_z) / kRatHoleSteps;
        o->timer = kRatHoleSteps;
        HeadingTo(o->pos_x, o->pos_z, exit.x, exit.z, &o->yaw);
        o->state = HOLE_WALKING;
    }
    if (o->state == HOLE_WALKING) {
        if (o->timer != 0) {
            StepWalkingOut(o);
        } else {
            // On failure the timer stays at 0 and the state at walking, so the next call tries
            // again from the same spot.
            if (!LetOutRat(o, d)) return 0;
            // Only after LetOutRat, which copies the current position into the new rat.
            o->pos_x = d->hole_home_x;
            o->pos_z = d->hole_home_z;
            o->state = HOLE_WAITING;
            return 0;
        }
    }

    const DrawParams draw = {0, false, false, 0};
    StepDrawing(o, RatModels[d->hole_frame], draw);
    return 0;
}
