// The rover.
#include "worlds/space/rover.h"

#include "worlds/space/space_creature.h"

namespace {

// [livery][frame]: the drive cycle's three body frames.
i32 RoverBodies[2][3] = {{0}};
i32 RoverFragments[2] = {0};
i32 RoverTopModel = 0;
i32 RoverWheelModel = 0;
i32 RoverSounds[3] = {0};  // explosion, ram, bump

enum { ROVER_DRIVING = 0, ROVER_DESTROYED = 1, ROVER_CAPTURED = 2 };

struct RoverData {
    i32 gait;          // 116: 0..3; speed gait * 2 units a frame
    u16 branch;        // 120: branch choice for PickRouteStep
    i16 branch_count;  // 122: gait changes left before a new branch
    i32 livery;        // 124: 0 or 1
    u32 top_spin;      // 128: angle of the top, added to the yaw
    u32 anim_count;    // 132: drive animation counter
    i32 flash;         // 136: frames of hit flash left
};
TYPE_DATA_AT(RoverData, gait, 116);
TYPE_DATA_AT(RoverData, branch, 120);
TYPE_DATA_AT(RoverData, branch_count, 122);
TYPE_DATA_AT(RoverData, livery, 124);
TYPE_DATA_AT(RoverData, top_spin, 128);
TYPE_DATA_AT(RoverData, anim_count, 132);
TYPE_DATA_AT(RoverData, flash, 136);
TYPE_DATA_SIZE(RoverData);

const u32 kTopSpinStep = 0x038E38E0u;  // 5 degrees
const i32 kPlayerHurt = -0x80000;      // -8.0

void Explode(LevelObject* o, const RoverData* d) {
    for (i32 k = 0; k < 6; ++k)
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, (i32)((u32)RoverWheelModel | 0x80000000u), 0x10000);
    for (i32 k = 0; k < 8; ++k)
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, (i32)((u32)RoverFragments[d->livery] | 0x80000000u),
                       0x10000);
    PlaySoundAt(o, RoverSounds[0]);
    o->targetable = 0;
    o->state = ROVER_DESTROYED;
}

// A new gait (a standstill one time in four, then for half as long), and now
// and then a new branch.
void StepGait(LevelObject* o, RoverData* d) {
    o->timer -= 1;
    if (o->timer != 0) return;
    o->timer = (Random() & 255) + 1;
    d->gait = Random() & 3;
    if (d->gait == 0) o->timer = (o->timer >> 1) + 1;
    CountDownBranch(&d->branch_count, &d->branch);
}

void StepDrive(LevelObject* o, RoverData* d, const SavedRoute* saved) {
    const i32 speed = (i32)((u32)d->gait * 0x20000u);
    if (speed != 0) d->anim_count += 1;
    // Past the edge end the rest is dropped and the next edge taken.
    const RouteChoice choice = {RouteChoice::PICK, d->branch, 63, 1, 0};
    StepRouteFollowing(o, speed, EDGE_RESTART, choice);

    const i32 p = PlayerInBox(o);
    if (p != -1) {
        RestoreRoute(o, saved);
        ReverseOnEdge(o);
        HitPlayer(p, kPlayerHurt);
        KnockPlayer(p, 2, -0x2000);
        SetPlayerCondition(p, 4);
        PlaySoundAt(o, RoverSounds[1]);
    }
    if (StepObjectContact(o)) {
        RestoreRoute(o, saved);
        // It stays stopped in front of the object until its next gait change.
        if ((Random() & 7) == 0) {
            d->gait = 0;
        } else {
            PlaySoundAt(o, RoverSounds[2]);
            ReverseOnEdge(o);
        }
    }
}

// The body in its drive frame, and the spinning top placed on it.
void Draw(LevelObject* o, RoverData* d) {
    const DrawParams body_params = {nullptr, true, false, 2};
    DrawItem* body = StepDrawing(o, RoverBodies[d->livery][(d->anim_count >> 2) % 3], body_params);
    if (!body) return;
    if (d->flash != 0) body->draw_flags = DRAW_FLASH;
    StepWobble(o);
    const i32 scale = 0x10000 - o->wobble;
    body->scale_y = scale;
    body->scale_z = scale;

    d->top_spin += kTopSpinStep;
    DrawItem* top = NewDrawItem(0);
    if (!top) return;
    top->model = RoverTopModel;
    top->yaw = (i32)(o->yaw + d->top_spin);
    top->render_mode = 2;
    top->aux_mode = 1;  // placed relative to the body
    if (d->flash != 0) {
        d->flash -= 1;
        top->draw_flags = DRAW_FLASH;
    }
    top->scale_y = scale;
    top->scale_z = scale;
}

}  // namespace

void LoadRoverAssets() {
    RoverBodies[0][2] = LoadModel("rover102.3d0", 0, 0, 0);
    RoverBodies[0][1] = LoadModel("rover103.3d0", 0, 0, 0);
    RoverBodies[0][0] = LoadModel("rover104.3d0", 0, 0, 0);
    RoverFragments[0] = LoadModel("ro1fra.3d0", 0, 0, 0);
    RoverBodies[1][2] = LoadModel("rover201.3d0", 0, 0, 0);
    RoverBodies[1][1] = LoadModel("rover202.3d0", 0, 0, 0);
    RoverBodies[1][0] = LoadModel("rover203.3d0", 0, 0, 0);
    RoverFragments[1] = LoadModel("ro2fra.3d0", 0, 0, 0);
    RoverTopModel = LoadModel("rover101.3d0", 0, 0, 0);
    RoverWheelModel = LoadModel("rovwhe.3d0", 0, 0, 0);
    RoverSounds[0] = LoadSound("AUDIO\\SPACE\\ROVEREXP.WAV", 0);
    RoverSounds[1] = LoadSound("AUDIO\\SPACE\\ROVERBMP.WAV", 0);
    RoverSounds[2] = LoadSound("AUDIO\\SPACE\\ROVERHIT.WAV", 0);
}

i32 RoverBehaviour(LevelObject* o) {
    RoverData* d = TypeData<RoverData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);

    if (StartSpaceCreature(o, RoverBodies[0][0], 25)) {
        o->timer = 1;
        d->branch_count = 1;
        d->livery = Random() & 1;
        d->flash = 0;
    }
    const bool out_of_play = o->state == ROVER_DESTROYED || o->state == ROVER_CAPTURED;
    if (TakeSpaceDestroyRequest(o, out_of_play)) Explode(o, d);
    StepSpaceCapture(o, 1000, ROVER_CAPTURED, ROVER_DESTROYED);

    switch (o->state) {
    case ROVER_CAPTURED: StepCapturedModel(o, RoverBodies[d->livery][0]); return 0;
    case ROVER_DESTROYED: FreeObject(o); return 0;
    case ROVER_DRIVING: StepGait(o, d); break;
    default: break;
    }
    if (o->yaw != o->target_yaw) {
        // Turning on the spot: no advance and no contact tests.
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 4);
        PlaceOnEdge(o);
        d->anim_count += 1;
    } else {
        StepDrive(o, d, &saved);
    }

    const SpaceHit hit = {&d->flash, 6, 0, nullptr};
    if (StepSpaceBeingHit(o, hit)) return 0;
    StepBumpedByPlayers(o, kSpaceBumpAmount);
    StepPitch(o);
    StepHitVolume(o);
    Draw(o, d);
    return 0;
}
