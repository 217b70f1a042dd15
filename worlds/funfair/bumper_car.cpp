// The bumper cars.
#include "worlds/funfair/bumper_car.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Runs a bumper car as a small state machine: driving, destroyed or captured. A driving update
// follows the route, then handles shots, bumps and contacts in that order, and draws the result;
// contact puts back the route state saved at the top of the update. One timer ends both random
// drives and chases, and its reaching 0 calls NewDrive. The cars share the engine channels through
// the busy flags, so a car that is destroyed or captured must give its channel back through
// ReleaseEngineChannel.
enum { kVariants = 3, kEngineChannels = 3 };

i32 BumperCarModels[kVariants] = {0, 0, 0};
i32 BumperSparkModels[2] = {0, 0};
i32 BumperBumpSound = 0;
i32 BumperExplodeSound = 0;
i32 BumperFizzSound = 0;
i32 BumperEngineSounds[kEngineChannels] = {0, 0, 0};
i32 BumperRicochetSound = 0;
u32 BumperEngineChannelBusy[kEngineChannels] = {0, 0, 0};

enum { CAR_DRIVING = 0, CAR_DESTROYED = 1, CAR_CAPTURED = 2 };

struct BumperCarData {
    i32 bumper_speed;        // 116: whole units a frame along the route
    i32 bumper_choice;       // 120: PickRouteStep choice, or the last shooter
    i32 bumper_spark_frame;  // 124: index into BumperSparkModels
    i32 bumper_channel;      // 128: engine channel held, or -1
    i32 bumper_voice;        // 132: looped engine voice, or -1
    i32 bumper_flash;        // 136: hit-flash frames left
};
TYPE_DATA_AT(BumperCarData, bumper_speed, 116);
TYPE_DATA_AT(BumperCarData, bumper_choice, 120);
TYPE_DATA_AT(BumperCarData, bumper_spark_frame, 124);
TYPE_DATA_AT(BumperCarData, bumper_channel, 128);
TYPE_DATA_AT(BumperCarData, bumper_voice, 132);
TYPE_DATA_AT(BumperCarData, bumper_flash, 136);
TYPE_DATA_SIZE(BumperCarData);

const i32 kPlayerHit = -10 * FIX_ONE;
const u8 kConditionBumped = 4;

// Claims the first free channel and starts its looped engine sound. With all three taken, both
// fields stay -1 and the car drives without an engine sound.
void TakeEngineChannel(LevelObject* o, BumperCarData* d) {
    d->bumper_voice = -1;
    d->bumper_channel = -1;
    for (i32 i = 0; i < kEngineChannels; ++i) {
        if (BumperEngineChannelBusy[i] != 0) continue;
        BumperEngineChannelBusy[i] = 1;
        d->bumper_channel = i;
        d->bumper_voice = PlaySound(BumperEngineSounds[i], 1, o->pos_x, o->pos_y, o->pos_z);
        return;
    }
}

// Frees the channel for the next car and stops the engine.
void ReleaseEngineChannel(BumperCarData* d) {
    // A car without a channel has nothing to free; this also makes a second call do nothing.
    if (d->bumper_channel == -1) return;
    BumperEngineChannelBusy[d->bumper_channel] = 0;
    d->bumper_channel = -1;
    if (d->bumper_voice >= 0) StopSound(d->bumper_voice);
    d->bumper_voice = -1;
}

void Burst(LevelObject* o, BumperCarData* d) {
    const i32 looks[3] = {6, 2, 4};
    for (i32 look : looks)
        for (i32 k = 0; k < 20; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, look, 0x10000);
    PlaySoundAt(o, BumperExplodeSound);
    // The channel goes back before FreeObject, because d points into the object's own data.
    ReleaseEngineChannel(d);
    FreeObject(o);
}

void NewDrive(BumperCarData* d, LevelObject* o) {
    o->timer = (Random() & 0xFF) + 255;  // 255 to 510 frames
    d->bumper_speed = (i32)((u32)Random() % 15u) + 10;
    d->bumper_choice = (i32)((u32)Random() % 3u);
}

// A bumped player is hit and held in the bumped condition until the host
// lets him go; bumping the player the car chases ends the chase.
void StepBumpPlayer(LevelObject* o, BumperCarData* d) {
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        const PlayerRecord* r = GetPlayer(p);
        // The condition test keeps a player who stays in the box from being hit again on every
        // frame.
        if (r && r->hit_gate != 0 && r->condition != kConditionBumped) {
            HitPlayer(p, kPlayerHit);
            SetPlayerCondition(p, kConditionBumped);
            PlaySoundAt(o, BumperBumpSound);
            // The next update counts 1 down to 0 and so picks a new drive.
            if (p == d->bumper_choice) o->timer = 1;
        }
    }
    StepKnockBumpingPlayers(o);
}

DrawItem* DrawCarPart(LevelObject* o, i32 model, i32 y) {
    return DrawPosed(model, o->pos_x, y, o->pos_z, o->pitch, o->yaw - ANGLE_QUARTER, o->roll, 2);
}

}  // namespace

void LoadBumperCarAssets() {
    BumperCarModels[0] = LoadModel("dodsid.3d0", 0, 0, 0x80000000u);
    BumperCarModels[1] = LoadModel("dodsid2.3d0", 0, 0, 0x80000000u);
    BumperCarModels[2] = LoadModel("dodsid3.3d0", 0, 0, 0x80000000u);
    BumperSparkModels[0] = LoadModel("Fspark01.3d0", 0, 0, 0);
    BumperSparkModels[1] = LoadModel("Fspark02.3d0", 0, 0, 0);
    BumperBumpSound = LoadSound("AUDIO\\FunFair\\BCBumps.WAV", 0);
    BumperExplodeSound = LoadSound("AUDIO\\FunFair\\BCExplod.WAV", 0);
    BumperFizzSound = LoadSound("AUDIO\\FunFair\\BCFizz1.WAV", 0);
    for (i32 i = 0; i < kEngineChannels; ++i) {
        BumperEngineSounds[i] = LoadSound("AUDIO\\FunFair\\BCMoves.WAV", 0);
        // The flags outlive the cars, so loading frees every channel, including one whose car
        // never released it.
        BumperEngineChannelBusy[i] = 0;
    }
    BumperRicochetSound = LoadSound("AUDIO\\FunFair\\ricochet.WAV", 0);
}

// The variant is not range-checked and must be 0 to 2; the handle is 0 until the assets are
// loaded.
i32 BumperCarModel(i32 variant) { return BumperCarModels[variant]; }

i32 BumperCarBehaviour(LevelObject* o, i32 variant) {
    BumperCarData* d = TypeData<BumperCarData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);
    if (TakeInitFlag(o)) {
        StartWobble(o);
        // This is the variant index, not a model handle; drawing looks the handle up in
        // BumperCarModels.
        o->model = variant;
        FitBoxToModel(o, BumperCarModels[variant]);
        o->targetable = 1;
        o->hit_points = 40;
        // With 1 here the countdown below reaches 0 in this same update, so NewDrive sets the
        // speed and choice before the car first moves.
        o->timer = 1;
        d->bumper_spark_frame = 0;
        d->bumper_flash = 0;
        o->state = CAR_DRIVING;
        TakeEngineChannel(o, d);
    }
    // The host's kill mark only clears the bumping players.
    if (HasKillEvent(o)) DropKillEvent(o);
    // A captured car is the host's: destroy requests are dropped.
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        if (o->state != CAR_CAPTURED) {
            o->targetable = 0;
            o->state = CAR_DESTROYED;
        }
    }
    // Only a driving car can be captured: a destroy request in the same update has already changed
    // the state and wins.
    if (HasFlag(o, FLAG_CAPTURED) && o->state == CAR_DRIVING) {
        ClearFlag(o, FLAG_CAPTURED);
        const i32 p = CapturingPlayer(o);
        AddScore(p, 1000);
        CountKill(p, 1);
        o->state = CAR_CAPTURED;
        ReleaseEngineChannel(d);
        StartCapture(o);
    }
    switch (o->state) {
    case CAR_DESTROYED: Burst(o, d); return 0;
    case CAR_CAPTURED: StepCapturedModel(o, BumperCarModels[o->model]); return 0;
    default: break;
    }
    o->timer -= 1;
    if (o->timer == 0) NewDrive(d, o);

    if (o->yaw != o->target_yaw) StepTurning(o, 1);
    const RouteChoice route = {RouteChoice::PICK, d->bumper_choice, 0x3F, 1, 0};
    StepRouteFollowing(o, Shl32(d->bumper_speed, 16), EDGE_CARRY_OVER, route);

    // A shot turns the car toward its shooter for a while.
    u32 shooter = 0;
    const HitParams hit = {&d->bumper_flash, 999, 0, BumperRicochetSound, false, false, &shooter};
    const HitResult result = StepBeingHit(o, hit);
    if (result != HIT_NONE) {
        // From here bumper_choice holds the shooter, masked to 0 to 3, for 255 frames unless a
        // bump or another shot comes first.
        d->bumper_choice = (i32)(shooter & 3u);
        o->timer = 255;
    }
    if (result == HIT_DESTROYED) return 0;

    StepBumpPlayer(o, d);
    if (StepObjectContact(o)) {
        // Back to where the car was, turning about over the next frames.
        RestoreRoute(o, &saved);
        // The restore must come first, or it would undo the reversal.
        ReverseOnEdge(o);
    }
    o->roll = (i32)TurnAngle((u32)o->pitch, (u32)o->target_pitch, 2);
    StepHitVolume(o);

    DrawItem* body = DrawCarPart(o, BumperCarModels[o->model], o->pos_y);
    if (!body) return 0;
    if (d->bumper_flash > 0) {
        // Counted only when the body was drawn, so a frame without a draw item does not use up the
        // flash.
        d->bumper_flash -= 1;
        body->draw_flags = DRAW_FLASH;
    }
    // The unsigned compare covers both ends: -1 turns into a huge value and draws no spark.
    if ((u32)d->bumper_spark_frame < 2u)
        DrawCarPart(o, BumperSparkModels[d->bumper_spark_frame],
                    AddWrap(o->pos_y, WholeToFixed(o->extent_y)));
    return 0;
}

i32 BumperCar1Behaviour(LevelObject* o) { return BumperCarBehaviour(o, 0); }
i32 BumperCar2Behaviour(LevelObject* o) { return BumperCarBehaviour(o, 1); }
i32 BumperCar3Behaviour(LevelObject* o) { return BumperCarBehaviour(o, 2); }
