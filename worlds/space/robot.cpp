// The robot.
#include "worlds/space/robot.h"

#include "worlds/space/space_creature.h"

namespace {

i32 RobotWalkFrames[3] = {0};  // robot101, robot102, robot101 again
i32 RobotDebrisModels[3] = {0};
i32 RobotSounds[4] = {0};
i32 RobotExplodeSound = 0;

enum { ROBOT_WALKING = 0, ROBOT_DESTROYED = 1, ROBOT_CAPTURED = 2 };

struct RobotData {
    i32 gait;          // 116: 1..4; speed gait * 3 units a frame (0 until the first gait)
    u16 branch;        // 120: branch choice for PickRouteStep
    i16 branch_count;  // 122: gait changes left before a new branch
    u8 unused_124[4];
    u32 sway;        // 128: angle added to the drawn yaw
    i32 sway_dir;    // 132: 0 the sway decreases, 1 it increases
    i32 sway_count;  // 136: frames until sway_dir flips
    u32 walk_count;  // 140: walk animation counter
    i32 flash;       // 144: frames of hit flash left
};
TYPE_DATA_AT(RobotData, gait, 116);
TYPE_DATA_AT(RobotData, branch, 120);
TYPE_DATA_AT(RobotData, branch_count, 122);
TYPE_DATA_AT(RobotData, sway, 128);
TYPE_DATA_AT(RobotData, sway_dir, 132);
TYPE_DATA_AT(RobotData, sway_count, 136);
TYPE_DATA_AT(RobotData, walk_count, 140);
TYPE_DATA_AT(RobotData, flash, 144);
TYPE_DATA_SIZE(RobotData);

const u32 kSwayStep = 0x071C71C0u;  // 10 degrees
const i32 kPlayerHurt = -0x80000;   // -8.0

void Explode(LevelObject* o) {
    for (i32 k = 0; k < 3; ++k)
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, (i32)((u32)RobotDebrisModels[k] | 0x80000000u),
                       0x8000);
    for (i32 k = 0; k < 8; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, 1, 0x10000);
    PlaySoundAt(o, RobotExplodeSound);
    o->targetable = 0;
    o->state = ROBOT_DESTROYED;
}

void StepGait(LevelObject* o, RobotData* d) {
    o->timer -= 1;
    if (o->timer != 0) return;
    o->timer = (Random() & 63) + 1;
    d->gait = (Random() & 3) + 1;
    CountDownBranch(&d->branch_count, &d->branch);
}

// The flip comes before the step: from the fresh record the sway runs down to
// -90 degrees, then swings between -90 and +110.
void StepSway(RobotData* d) {
    d->sway_count -= 1;
    if (d->sway_count == 0) {
        d->sway_count = 20;
        d->sway_dir = d->sway_dir == 0 ? 1 : 0;
    }
    if (d->sway_dir == 1)
        d->sway += kSwayStep;
    else
        d->sway -= kSwayStep;
}

void Noise(LevelObject* o) { PlaySoundAt(o, RobotSounds[Random() & 3]); }

void StepWalk(LevelObject* o, RobotData* d, const SavedRoute* saved) {
    const i32 speed = (i32)((u32)d->gait * 0x30000u);
    if (speed != 0) d->walk_count += 1;
    // Past the edge end the rest is dropped and the next edge taken.
    const RouteChoice choice = {RouteChoice::PICK, d->branch, 63, 1, 0};
    StepRouteFollowing(o, speed, EDGE_RESTART, choice);

    const i32 p = PlayerInBox(o);
    if (p != -1) {
        RestoreRoute(o, saved);
        ReverseOnEdge(o);
        Noise(o);
        HitPlayer(p, kPlayerHurt);
        KnockPlayer(p, 2, -0x2000);
        SetPlayerCondition(p, 4);
    }
    if (StepObjectContact(o)) {
        RestoreRoute(o, saved);
        Noise(o);
        ReverseOnEdge(o);
    }
}

}  // namespace

void LoadRobotAssets() {
    RobotWalkFrames[2] = LoadModel("robot101.3d0", 0, 0, 0);
    RobotWalkFrames[1] = LoadModel("robot102.3d0", 0, 0, 0);
    RobotWalkFrames[0] = RobotWalkFrames[2];
    RobotDebrisModels[0] = LoadModel("robot103.3d0", 0, 0, 0);
    RobotDebrisModels[1] = LoadModel("robot104.3d0", 0, 0, 0);
    RobotDebrisModels[2] = LoadModel("robot105.3d0", 0, 0, 0);
    static const char* const sounds[4] = {"AUDIO\\SPACE\\ROBOT1.WAV", "AUDIO\\SPACE\\ROBOT2.WAV",
                                          "AUDIO\\SPACE\\ROBOT3.WAV", "AUDIO\\SPACE\\ROBOT4.WAV"};
    for (i32 k = 0; k < 4; ++k) RobotSounds[k] = LoadSound(sounds[k], 0);
    RobotExplodeSound = LoadSound("AUDIO\\SPACE\\ROBOTEX.WAV", 0);
}

i32 RobotFirstModel() { return RobotWalkFrames[0]; }

i32 RobotBehaviour(LevelObject* o) {
    RobotData* d = TypeData<RobotData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);

    if (StartSpaceCreature(o, RobotWalkFrames[0], 25)) {
        o->timer = 1;
        d->branch_count = 1;
        d->sway_count = 10;
        d->flash = 0;
    }
    const bool out_of_play = o->state == ROBOT_DESTROYED || o->state == ROBOT_CAPTURED;
    if (TakeSpaceDestroyRequest(o, out_of_play)) Explode(o);
    StepSpaceCapture(o, 1000, ROBOT_CAPTURED, ROBOT_DESTROYED);

    switch (o->state) {
    case ROBOT_CAPTURED: StepCapturedModel(o, RobotWalkFrames[0]); return 0;
    case ROBOT_DESTROYED: FreeObject(o); return 0;
    case ROBOT_WALKING: StepGait(o, d); break;
    default: break;
    }
    StepSway(d);
    if (o->yaw != o->target_yaw) {
        // Turning on the spot: no advance and no contact tests.
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
        PlaceOnEdge(o);
        d->walk_count += 1;
    } else {
        StepWalk(o, d, &saved);
    }

    const SpaceHit hit = {&d->flash, 1, 0, nullptr};
    if (StepSpaceBeingHit(o, hit)) return 0;
    StepBumpedByPlayers(o, kSpaceBumpAmount);
    StepPitch(o);
    StepHitVolume(o);
    const DrawParams draw = {&d->flash, true, true, 2};
    DrawItem* item = StepDrawing(o, RobotWalkFrames[(d->walk_count >> 2) % 3], draw);
    if (item) item->yaw = (i32)(o->yaw + d->sway);
    return 0;
}
