// The blue creature, on the bug-eye's stop-and-go scheme.
#include "worlds/space/bluey.h"

#include "worlds/space/bug_eye.h"

#ifndef BLUEY_OTHER_TYPE
#error "BLUEY_OTHER_TYPE: the blue creature's type number in this level"
#endif

namespace {

// bluey1 (walk), bluey2 (blink: bluey1's handle + 1), bluey3 and bluey4
// (fidget), bluey5 and bluey6 (debris)
i32 BlueyModels[6] = {0};
i32 BlueySounds[4] = {0};  // BLUE1, BLUE2, BLUE3, BLUE2 again
i32 BlueyDieSound = 0;
u32 BlueySoundCounter = 0;

struct BlueyData {
    i32 gait;          // 116: 0..3; speed (gait + 1) * 3 units a frame
    u32 step_count;    // 120: walk counter; it moves in alternate 4-frame blocks
    i32 model;         // 124: model drawn this frame
    i32 idle;          // 128: 1 after meeting a player or another blue creature
    i32 blink_count;   // 132: frames until the blink toggles
    i32 blink;         // 136: 0 or 1
    u32 stop_count;    // 140: frames of the current stop
    u16 branch;        // 144: branch choice for PickRouteStep
    i16 branch_count;  // 146: decisions left before a new branch
    i32 flash;         // 148: frames of hit flash left
};
TYPE_DATA_AT(BlueyData, gait, 116);
TYPE_DATA_AT(BlueyData, step_count, 120);
TYPE_DATA_AT(BlueyData, model, 124);
TYPE_DATA_AT(BlueyData, idle, 128);
TYPE_DATA_AT(BlueyData, blink_count, 132);
TYPE_DATA_AT(BlueyData, blink, 136);
TYPE_DATA_AT(BlueyData, stop_count, 140);
TYPE_DATA_AT(BlueyData, branch, 144);
TYPE_DATA_AT(BlueyData, branch_count, 146);
TYPE_DATA_AT(BlueyData, flash, 148);
TYPE_DATA_SIZE(BlueyData);

const i32 kPlayerHurt = -0x40000;  // -4.0
const u32 kStepSpeed = 3 * FIX_ONE;

void Noise(LevelObject* o) { PlaySoundAt(o, BlueySounds[NextRoundRobin(&BlueySoundCounter) & 3]); }

// A stop; true when the walk follows in this frame. After a meeting it
// fidgets (bluey3 and bluey4 every 8 frames) and then turns back off a point.
bool StepStop(LevelObject* o, BlueyData* d) {
    PlaceOnEdge(o);
    o->timer -= 1;
    if (o->timer != 0) {
        d->stop_count += 1;
        if (d->idle != 0) d->model = BlueyModels[2 + ((d->stop_count >> 3) & 1)];
        return false;
    }
    const bool stopped = d->stop_count != 0;
    const BugSchemeFields fields = {&d->gait, 3, &d->branch, &d->branch_count};
    DecideAfterStop(o, fields, stopped, d->idle != 0);
    d->idle = 0;
    if (!stopped) return true;
    d->stop_count = 0;
    return false;
}

// Turning and moving both go in the odd 4-frame blocks of the step counter.
void StepWalk(LevelObject* o, BlueyData* d, const SavedRoute* saved) {
    d->model = BlueyModels[0];
    const u32 s = d->step_count;
    d->step_count += 1;
    const bool on = ((s >> 2) & 1) == 1;
    if (o->yaw != o->target_yaw) {
        if (on) o->yaw = TurnAngle(o->yaw, o->target_yaw, 3);
        PlaceOnEdge(o);
    } else {
        if (on) o->edge_pos = Add32(o->edge_pos, (i32)((u32)(d->gait + 1) * kStepSpeed));
        if (o->edge_pos > o->edge_len) StopAtEdgeEnd(o);
        PlaceOnEdge(o);
    }

    const i32 p = PlayerInBox(o);
    if (p != -1) {
        StopForPlayer(o, saved);
        d->idle = 1;
        Noise(o);
        HitPlayer(p, kPlayerHurt);
        KnockPlayer(p, 2, -0x2000);
    }
    const LevelObject* other = StepObjectContact(o);
    if (other) {
        const bool met_bluey = other->type == BLUEY_OTHER_TYPE;
        if (StopOrTurnForObject(o, saved, met_bluey)) {
            if (met_bluey) d->idle = 1;
            Noise(o);
        }
    }
}

}  // namespace

void LoadBlueyAssets() {
    static const char* const models[6] = {"bluey1.3d0", "bluey2.3d0", "bluey3.3d0",
                                          "bluey4.3d0", "bluey5.3d0", "bluey6.3d0"};
    for (i32 k = 0; k < 6; ++k) BlueyModels[k] = LoadModel(models[k], 0, 0, 0);
    BlueySounds[0] = LoadSound("AUDIO\\SPACE\\BLUE1.WAV", 0);
    BlueySounds[1] = LoadSound("AUDIO\\SPACE\\BLUE2.WAV", 0);
    BlueySounds[2] = LoadSound("AUDIO\\SPACE\\BLUE3.WAV", 0);
    BlueySounds[3] = BlueySounds[1];
    BlueyDieSound = LoadSound("AUDIO\\SPACE\\BLUEDIE.WAV", 0);
}

i32 BlueyFirstModel() { return BlueyModels[0]; }

i32 BlueyBehaviour(LevelObject* o) {
    BlueyData* d = TypeData<BlueyData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);

    if (StartSpaceCreature(o, BlueyModels[0], 25)) {
        o->timer = 1;
        d->branch_count = 1;
        d->blink_count = 1;
        d->model = BlueyModels[0];
        d->flash = 0;
    }
    const bool out_of_play = o->state == BUG_DYING || o->state == BUG_CAPTURED;
    if (TakeSpaceDestroyRequest(o, out_of_play)) o->state = BUG_DYING;
    StepSpaceCapture(o, 1000, BUG_CAPTURED, BUG_DYING);

    switch (o->state) {
    case BUG_CAPTURED: StepCapturedModel(o, BlueyModels[0]); return 0;
    case BUG_DYING:
        SpawnDebris(o, 3, 4, BlueyModels[4]);
        SpawnDebris(o, 10, 3, BlueyModels[5]);
        PlaySoundAt(o, BlueyDieSound);
        FreeObject(o);
        return 0;
    case BUG_STOP:
        if (StepStop(o, d)) StepWalk(o, d, &saved);
        break;
    case BUG_WALK: StepWalk(o, d, &saved); break;
    default: break;
    }

    const SpaceHit hit = {&d->flash, 1, 0, nullptr};
    if (StepSpaceBeingHit(o, hit)) return 0;
    StepBumpedByPlayers(o, kSpaceBumpAmount);
    StepBlink(&d->blink_count, &d->blink);
    StepPitch(o);
    StepHitVolume(o);
    // The blink shows the model after bluey1; walking, it stretches along its length.
    const i32 model = d->model == BlueyModels[0] ? Add32(d->model, d->blink) : d->model;
    const DrawParams draw = {&d->flash, true, true, 2};
    DrawItem* item = StepDrawing(o, model, draw);
    if (item && o->state == BUG_WALK) item->scale_z = 0x10000 + 3 * o->wobble;
    return 0;
}
