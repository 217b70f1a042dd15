// The barrier.
#include "worlds/space/barrier.h"

#include "framework/behaviour.h"

namespace {

i32 BarrierModels[4] = {0, 0, 0, 0};
i32 BarrierHitSound = 0;
i32 BarrierStageSound = 0;

struct BarrierData {
    i32 stage;  // 116: 0 to 3; 3 is open
    i32 flash;  // 120: frames of hit flash left
};
TYPE_DATA_AT(BarrierData, stage, 116);
TYPE_DATA_AT(BarrierData, flash, 120);
TYPE_DATA_SIZE(BarrierData);

const i32 kOpenStage = 3;

// Stands at the middle of its edge, whatever the edge's length: the edge point
// is asked for position 128.0 of a length of 256.0. Without an edge (a
// point link) or without an edge record it keeps its placed position.
void StandOnEdge(LevelObject* o) {
    if (o->edge_id < 0) return;
    const RouteEdge* e = GetRouteEdge(o->edge_id);
    if (!e) return;
    EdgePointBlock b;
    ZeroBytes(&b, sizeof(b));
    GetEdgePoint(e->point_from, e->point_to, o->edge_id, 0x1000000, 0x800000, &b);
    o->pos_x = b.x;
    o->pos_y = b.y;
    o->pos_z = b.z;
    o->pitch = b.slope;
}

void StepHit(LevelObject* o, BarrierData* d) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h || d->stage == kOpenStage) return;
    o->hit_points -= 1;
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, 2, 0x8000);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, 6, 0x8000);
    PlaySoundAt(o, BarrierHitSound);
    d->flash = 2;
    const i32 owner = HitterPlayer(h);
    AddScore(owner, 1);
    if (o->hit_points < 0) {
        o->hit_points = 3;
        d->stage += 1;
        PlaySoundAt(o, BarrierStageSound);
        AddScore(owner, 499);
    }
    SetFlag(h, FLAG_DESTROY);
}

}  // namespace

void LoadBarrierAssets() {
    BarrierModels[0] = LoadModel("barrier1.3d0", 0, 0, 0);
    BarrierModels[1] = LoadModel("barrier2.3d0", 0, 0, 0);
    BarrierModels[2] = LoadModel("barrier3.3d0", 0, 0, 0);
    BarrierModels[3] = LoadModel("barrier4.3d0", 0, 0, 0);
    BarrierHitSound = LoadSound("AUDIO\\SPACE\\BARHIT.WAV", 0);
    BarrierStageSound = LoadSound("AUDIO\\SPACE\\BARTHUNK.WAV", 0);
}

i32 BarrierBehaviour(LevelObject* o) {
    BarrierData* d = TypeData<BarrierData>(o);
    if (TakeInitFlag(o)) {
        o->extent_x = 16;
        o->extent_z = 328;
        o->extent_y = 256;
        o->targetable = 1;
        o->hit_points = 3;
        o->timer = 1;
        d->stage = 0;
        StandOnEdge(o);
        d->flash = 0;
    }
    StepHit(o, d);
    if ((d->stage & 3) != kOpenStage) {
        // Without a box it blocks nothing this frame; it never destroys itself.
        RegisterHitVolume(o);
    } else {
        o->targetable = 0;
    }
    const DrawParams draw = {&d->flash, false, false, 1};
    StepDrawing(o, BarrierModels[d->stage & 3], draw);
    return 0;
}
