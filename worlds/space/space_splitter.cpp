// The Space splitter. Its assets and state live in their own namespace, apart
// from the ocean splitter's.
#include "worlds/space/space_splitter.h"

#include "worlds/space/space_creature.h"

namespace space_splitter {
namespace {

struct SpaceSplitterAssets {
    i32 body_model;
    i32 half_models[2];
    i32 hit_sound;
    i32 die_sound;
    i32 bump_sounds[4];
};
SpaceSplitterAssets assets = {0, {0, 0}, 0, 0, {0, 0, 0, 0}};
u32 SpaceSplitterBumpCounter = 0;

enum { SPLITTER_WALKING = 0, SPLITTER_SPLIT = 1, SPLITTER_CAPTURED = 2 };

struct SplitterData {
    i32 gait;          // 116: 0 stands, 1..3 walks at 4.0 units a frame
    u16 branch;        // 120: branch choice for PickRouteStep
    i16 branch_count;  // 122: gait changes left before a new branch
    i32 spread;        // 124: split: sideways distance of each half, whole units
    u32 spin;          // 128: split: roll of the halves
    i32 half_scale;    // 132: split: draw scale of the halves, 16.16 (read signed)
    i32 hop_speed;     // 136: upward speed of the current hop
    i32 hop_height;    // 140: height of the current hop, added to the drawn y
    i32 flash;         // 144: frames of hit flash left
};
TYPE_DATA_AT(SplitterData, gait, 116);
TYPE_DATA_AT(SplitterData, branch, 120);
TYPE_DATA_AT(SplitterData, branch_count, 122);
TYPE_DATA_AT(SplitterData, spread, 124);
TYPE_DATA_AT(SplitterData, spin, 128);
TYPE_DATA_AT(SplitterData, half_scale, 132);
TYPE_DATA_AT(SplitterData, hop_speed, 136);
TYPE_DATA_AT(SplitterData, hop_height, 140);
TYPE_DATA_AT(SplitterData, flash, 144);
TYPE_DATA_SIZE(SplitterData);

const i32 kWalkSpeed = 0x40000;  // 4.0 units a frame
const i32 kHopSpeed = 0x40000;   // upward speed at the start of a hop
const i32 kHopGravity = 10000;   // taken from the hop speed every frame
const i32 kPlayerHurt = -0x50000;

void StartSplit(LevelObject* o, SplitterData* d) {
    o->targetable = 0;
    o->state = SPLITTER_SPLIT;
    d->spread = 20;
    d->spin = 0;
    d->half_scale = 0x18000;
    o->pos_y = Add32(o->pos_y, 0x3C0000);
    PlaySoundAt(o, assets.die_sound);
}

void StepGait(LevelObject* o, SplitterData* d) {
    o->timer -= 1;
    if (o->timer != 0) return;
    o->timer = 255;
    d->gait = Random() & 3;
    if (d->gait == 0) {
        o->timer = 128;
    } else {
        d->hop_speed = kHopSpeed;
    }
    CountDownBranch(&d->branch_count, &d->branch);
}

void StepHop(LevelObject* o, SplitterData* d) {
    if (d->hop_speed == 0) return;
    d->hop_height = Add32(d->hop_height, d->hop_speed);
    d->hop_speed = Sub32(d->hop_speed, kHopGravity);
    if (d->hop_height <= 0) {
        d->hop_speed = 0;
        o->timer = 1;
    }
}

void StepWalk(LevelObject* o, SplitterData* d, const SavedRoute* saved) {
    if (o->yaw != o->target_yaw) o->yaw = TurnAngle(o->yaw, o->target_yaw, 3);
    o->edge_pos = Add32(o->edge_pos, d->gait != 0 ? kWalkSpeed : 0);
    if (o->edge_pos > o->edge_len) {
        o->edge_pos -= o->edge_len;
        o->point_from = o->point_to;
        TakeSpaceRouteStep(o, d->branch);
    }
    PlaceOnEdge(o);

    const i32 p = PlayerInBox(o);
    if (p != -1) {
        RestoreRoute(o, saved);
        ReverseOnEdge(o);
        HitPlayer(p, kPlayerHurt);
        KnockPlayer(p, 2, -0x2000);
        PlaySoundAt(o, assets.bump_sounds[NextRoundRobin(&SpaceSplitterBumpCounter) & 3]);
    }
    if (StepObjectContact(o)) {
        RestoreRoute(o, saved);
        if ((Random() & 7) == 0)
            d->gait = 0;
        else
            ReverseOnEdge(o);
    }
}

}  // namespace
}  // namespace space_splitter

using namespace space_splitter;

void LoadSpaceSplitterAssets() {
    assets.body_model = LoadModel("spsid2.3d0", 0, 0, 0);
    assets.half_models[0] = LoadModel("spsid201.3d0", 0, 0, 0);
    assets.half_models[1] = LoadModel("spsid202.3d0", 0, 0, 0);
    assets.hit_sound = LoadSound("AUDIO\\SPACE\\SIDHIT.WAV", 0);
    assets.die_sound = LoadSound("AUDIO\\SPACE\\SIDDIE.WAV", 0);
    assets.bump_sounds[0] = LoadSound("AUDIO\\SPACE\\SPCSID1.WAV", 0);
    assets.bump_sounds[1] = LoadSound("AUDIO\\SPACE\\SPCSID2.WAV", 0);
    assets.bump_sounds[2] = LoadSound("AUDIO\\SPACE\\SPCSID3.WAV", 0);
    assets.bump_sounds[3] = LoadSound("AUDIO\\SPACE\\SPCSID4.WAV", 0);
}

i32 SpaceSplitterBodyModel() { return assets.body_model; }

i32 SpaceSplitterBehaviour(LevelObject* o) {
    SplitterData* d = TypeData<SplitterData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);

    if (StartSpaceCreature(o, assets.body_model, 25)) {
        o->timer = 1;
        d->branch_count = 1;
        d->flash = 0;
    }
    const bool out_of_play = o->state == SPLITTER_SPLIT || o->state == SPLITTER_CAPTURED;
    if (TakeSpaceDestroyRequest(o, out_of_play)) StartSplit(o, d);
    StepSpaceCapture(o, 1000, SPLITTER_CAPTURED, SPLITTER_SPLIT);

    if (o->state == SPLITTER_SPLIT)
        return StepSplitHalves(o, assets.half_models, &d->spread, &d->spin, &d->half_scale);
    if (o->state == SPLITTER_CAPTURED) {
        StepCapturedModel(o, assets.body_model);
        return 0;
    }
    if (o->state == SPLITTER_WALKING) StepGait(o, d);
    StepHop(o, d);
    StepWalk(o, d, &saved);

    const SpaceHit hit = {&d->flash, 6, assets.hit_sound, nullptr};
    if (StepSpaceBeingHit(o, hit)) return 0;
    StepBumpedByPlayers(o, kSpaceBumpAmount);
    StepPitch(o);
    StepHitVolume(o);

    // Drawn with the hop's height; the wobble waits for a frame with a draw item.
    const DrawParams draw = {&d->flash, true, true, 2};
    DrawItem* item = StepDrawing(o, assets.body_model, draw);
    if (item) item->pos_y = Add32(o->pos_y, d->hop_height);
    return 0;
}
