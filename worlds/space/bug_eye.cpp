// The bug-eye, its frame for the walkers that share it, and the stop-and-go
// scheme's steps.
#include "worlds/space/bug_eye.h"

// Moves route walkers through a cycle of stops and walks. BugWalkerBehaviour saves the route,
// handles start, destruction and capture, and then runs the step for the current state, followed
// by hits, bumps and drawing. StepWalk falls back to BUG_STOP at an edge end or on contact, and
// DecideAfterStop leads out again. The save must come before any movement, because the contact
// steps restore it. What differs between creatures comes in through the BugWalker table.
void DecideAfterStop(LevelObject* o, const BugSchemeFields& f, bool stopped, bool always_reverse) {
    if (o->edge_pos == 0)
        TakeSpaceRouteStep(o, *f.branch);
    else if ((Random() & 3) != 0 || always_reverse)
        ReverseOnEdge(o);
    o->state = BUG_WALK;
    // A walker that only passed through a point keeps its gait.
    if (stopped) *f.gait = Random() & f.gait_mask;
    *f.branch_count = (i16)(*f.branch_count - 1);
    // The draw follows the route step above, so a new branch first counts at the next decision.
    // The count starts at 1, which makes the very first decision draw one.
    if (*f.branch_count == 0) {
        *f.branch_count = (i16)((Random() & 7) + 1);
        *f.branch = (u16)(Random() & 3);
    }
}

bool StopAtEdgeEnd(LevelObject* o) {
    o->edge_pos = 0;
    o->point_from = o->point_to;
    o->state = BUG_STOP;
    // With timer 1 the next StepStop reaches zero at once and walks on in the same frame, so
    // passing a point costs no standing frame.
    o->timer = 1;
    if ((Random() & 1) == 0) return false;
    o->timer = (Random() & 31) * 2 + 10;
    return true;
}

void StopForPlayer(LevelObject* o, const SavedRoute* saved) {
    RestoreRoute(o, saved);
    o->state = BUG_STOP;
    o->timer = (Random() & 15) * 2 + 10;
}

bool StopOrTurnForObject(LevelObject* o, const SavedRoute* saved, bool always_stop) {
    RestoreRoute(o, saved);
    if ((Random() & 3) == 0 || always_stop) {
        o->state = BUG_STOP;
        o->timer = (Random() & 31) * 2 + 10;
        return true;
    }
    // The turn starts from the restored position, not from the one that touched the object.
    ReverseOnEdge(o);
    return false;
}

namespace {

const i32 kPlayerHurt = -0x40000;  // -4.0
const i32 kStepSpeed = 3 * FIX_ONE;

BugSchemeFields Fields(BugEyeData* d) { return {&d->gait, 1, &d->branch, &d->branch_count}; }

void Noise(const BugWalker& w, LevelObject* o) {
    if (w.noise) w.noise(o);
}

// A stop; true when the walk follows in this frame.
bool StepStop(LevelObject* o, BugEyeData* d, const BugWalker& w) {
    PlaceOnEdge(o);
    o->timer -= 1;
    if (o->timer != 0) {
        d->idle_count += 1;
        if (!w.idle_frames) return false;
        // The idle animation: the timer stands still until its 32nd frame.
        d->model = w.idle_frames[(d->idle_count >> 2) & 7];
        // At idle_count 32 the shift gives 8 and control falls through to the decision below,
        // though the timer is not zero. With idle frames a pause therefore lasts 32 frames whether
        // 10 or 72 was drawn; without them the timer alone decides.
        if ((d->idle_count >> 2) != 8) {
            o->timer += 1;
            return false;
        }
    }
    // A count of 0 means the timer ran out on the first frame, which is the pass-through case and
    // not a real pause.
    const bool stopped = d->idle_count != 0;
    DecideAfterStop(o, Fields(d), stopped);
    if (!stopped) return true;
    d->idle_count = 0;
    return false;
}

void StepWalk(LevelObject* o, BugEyeData* d, const BugWalker& w, const SavedRoute* saved) {
    d->model = w.walk_frames[(d->walk_count >> 2) & w.walk_frame_mask];
    // Turning does not hold back the step below, so the walker rounds a corner while moving.
    if (o->yaw != o->target_yaw) {
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 3);
        PlaceOnEdge(o);
    }
    d->walk_count += 1;
    // The phase is taken after the counter steps, but the model was picked before. At walk_count
    // 15 the model is frame 3 while the phase is already 4.
    if (w.moves((d->walk_count >> 2) & w.walk_frame_mask))
        o->edge_pos = Add32(o->edge_pos, (i32)((u32)(d->gait + 1) * (u32)kStepSpeed));
    if (o->edge_pos > o->edge_len && StopAtEdgeEnd(o)) Noise(w, o);
    PlaceOnEdge(o);

    const i32 p = PlayerInBox(o);
    if (p != -1) {
        StopForPlayer(o, saved);
        Noise(w, o);
        HitPlayer(p, kPlayerHurt);
        KnockPlayer(p, 2, -0x2000);
    }
    // This runs even after a player was met in the same frame, and may then replace the timer just
    // set.
    if (StepObjectContact(o) && StopOrTurnForObject(o, saved)) Noise(w, o);
}

}  // namespace

i32 BugWalkerBehaviour(LevelObject* o, const BugWalker& w) {
    BugEyeData* d = TypeData<BugEyeData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);

    if (StartSpaceCreature(o, w.walk_frames[0], 25)) {
        o->timer = 1;
        d->branch_count = 1;
        d->model = w.walk_frames[0];
        d->flash = 0;
    }
    const bool out_of_play = o->state == BUG_DYING || o->state == BUG_CAPTURED;
    // Set before the switch, so a destroyed walker bursts and is freed in this same frame. Nothing
    // may touch the object after FreeObject, hence the immediate return there.
    if (TakeSpaceDestroyRequest(o, out_of_play)) o->state = BUG_DYING;
    StepSpaceCapture(o, 1000, BUG_CAPTURED, BUG_DYING);

    switch (o->state) {
    case BUG_CAPTURED: StepCapturedModel(o, w.walk_frames[0]); return 0;
    case BUG_DYING:
        w.burst(o);
        FreeObject(o);
        return 0;
    case BUG_STOP:
        if (StepStop(o, d, w)) StepWalk(o, d, w, &saved);
        break;
    case BUG_WALK: StepWalk(o, d, w, &saved); break;
    default: break;
    }

    const SpaceHit hit = {&d->flash, w.hit_look, 0, w.hit_reaction};
    if (StepSpaceBeingHit(o, hit)) return 0;
    StepBumpedByPlayers(o, kSpaceBumpAmount);
    StepPitch(o);
    StepHitVolume(o);
    const DrawParams draw = {&d->flash, true, true, 2};
    StepDrawing(o, d->model, draw);
    return 0;
}

void SpawnDebris(LevelObject* o, i32 count, i32 kind, i32 model) {
    for (i32 k = 0; k < count; ++k)
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, kind, (i32)((u32)model | 0x80000000u), 0x10000);
}

namespace {

i32 BugEyeWalkFrames[8] = {0};
i32 BugEyeDebrisModels[2] = {0};  // two separate loads of one model
i32 BugEyeIdleFrames[8] = {0};
i32 BugEyeSounds[4] = {0};
i32 BugEyeDieSound = 0;
u32 BugEyeSoundCounter = 0;

// It moves in the second half of each 32-frame cycle and stands in the first.
bool BugEyeMoves(u32 phase) { return phase > 3; }

// The counter is shared by all bug-eyes, so successive noises rotate through the four sounds
// whichever one makes them.
void BugEyeNoise(LevelObject* o) { PlaySoundAt(o, BugEyeSounds[NextRoundRobin(&BugEyeSoundCounter) & 3]); }

void BugEyeBurst(LevelObject* o) {
    SpawnDebris(o, 10, 4, BugEyeDebrisModels[0]);
    SpawnDebris(o, 5, 4, BugEyeDebrisModels[1]);
    PlaySoundAt(o, BugEyeDieSound);
}

// The table holds pointers to the frame arrays, so it sees the handles that LoadBugEyeAssets fills
// in later.
const BugWalker kBugEye = {BugEyeWalkFrames, 7, &BugEyeMoves, BugEyeIdleFrames, &BugEyeNoise,
                           &BugEyeBurst,     2, nullptr};

}  // namespace

void LoadBugEyeAssets() {
    static const char* const walk[4] = {"eyeb101.3d0", "eyeb102.3d0", "eyeb103.3d0", "eyeb104.3d0"};
    for (i32 k = 0; k < 4; ++k) BugEyeWalkFrames[k] = LoadModel(walk[k], 0, 0, 0);
    // Mirrors the four frames, giving 1, 2, 3, 4, 4, 3, 2, 1, so the cycle closes without a jump.
    for (i32 k = 0; k < 4; ++k) BugEyeWalkFrames[4 + k] = BugEyeWalkFrames[3 - k];
    BugEyeDebrisModels[0] = LoadModel("eyeb105.3d0", 0, 0, 0);
    BugEyeDebrisModels[1] = LoadModel("eyeb105.3d0", 0, 0, 0);
    static const char* const idle[3] = {"eyeb107.3d0", "eyeb108.3d0", "eyeb109.3d0"};
    for (i32 k = 0; k < 3; ++k) BugEyeIdleFrames[k] = LoadModel(idle[k], 0, 0, 0);
    // 107, 108, 109, 109, 109, 109, 108, 107
    BugEyeIdleFrames[3] = BugEyeIdleFrames[2];
    BugEyeIdleFrames[4] = BugEyeIdleFrames[2];
    BugEyeIdleFrames[5] = BugEyeIdleFrames[2];
    BugEyeIdleFrames[6] = BugEyeIdleFrames[1];
    BugEyeIdleFrames[7] = BugEyeIdleFrames[0];
    static const char* const sounds[4] = {"AUDIO\\SPACE\\BUGEYE1.WAV", "AUDIO\\SPACE\\BUGEYE2.WAV",
                                          "AUDIO\\SPACE\\BUGEYE3.WAV", "AUDIO\\SPACE\\BUGEYE4.WAV"};
    for (i32 k = 0; k < 4; ++k) BugEyeSounds[k] = LoadSound(sounds[k], 0);
    BugEyeDieSound = LoadSound("AUDIO\\SPACE\\BUGDIE.WAV", 0);
}

i32 BugEyeFirstModel() { return BugEyeWalkFrames[0]; }

i32 BugEyeBehaviour(LevelObject* o) { return BugWalkerBehaviour(o, kBugEye); }
