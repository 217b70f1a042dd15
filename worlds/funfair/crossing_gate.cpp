// The crossing gates.
#include "worlds/funfair/crossing_gate.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

i32 GateModels[4] = {0, 0, 0, 0};  // down .. up
i32 GateUpSound = 0;
i32 GateDownSound = 0;

// A zone: a 16.16 centre across the ground, whole-unit half sizes; the
// gate's own height and extent_y vertically.
struct GateZone {
    i32 x, z;
    i32 half_x, half_z;
};

struct GateData {
    GateZone gate_zone_a;  // 116: raises the gate
    GateZone gate_zone_b;  // 132: keeps it up
    i32 gate_frame;        // 148: 0 (down) .. 3 (up)
};
TYPE_DATA_AT(GateData, gate_zone_a, 116);
TYPE_DATA_AT(GateData, gate_zone_b, 132);
TYPE_DATA_AT(GateData, gate_frame, 148);

enum { GATE_DOWN = 0, GATE_UP = 1, GATE_UP_FOR_PLAYER = 1, GATE_UP_FOR_OBJECT = 2 };

const i32 kPlainGateWidth = 475;
const i32 kAutoGateWidth = 500;

// The box and both zones by facing (param_a 0 to 3); another facing keeps the
// box FitBoxToModel gave and zones of zero size.
void SetUpGate(LevelObject* o, GateData* g, i32 width) {
    ClearFlag(o, FLAG_INIT);
    o->targetable = 1;
    FitBoxToModel(o, GateModels[0]);
    g->gate_frame = 0;
    o->state = GATE_DOWN;
    const i32 facing = o->param_a;
    if (facing < 0 || facing > 3) return;
    const bool along_x = (facing & 1) == 0;  // facings 0 and 2 lie across z
    const i32 sign = facing < 2 ? 1 : -1;
    o->extent_x = along_x ? width : 50;
    o->extent_y = 200;
    o->extent_z = along_x ? 50 : width;
    GateZone* zones[2] = {&g->gate_zone_a, &g->gate_zone_b};
    const i32 offsets[2] = {206, 93};
    const i32 depths[2] = {412, 637};
    for (i32 k = 0; k < 2; ++k) {
        const i32 shift = Units(sign * offsets[k]);
        zones[k]->x = along_x ? o->pos_x : AddWrap(o->pos_x, shift);
        zones[k]->z = along_x ? AddWrap(o->pos_z, shift) : o->pos_z;
        zones[k]->half_x = along_x ? width : depths[k];
        zones[k]->half_z = along_x ? depths[k] : width;
    }
}

LevelObject* ObjectInZone(LevelObject* o, const GateZone& z) {
    return FindObjectInBox(z.x, o->pos_y, z.z, z.half_x, o->extent_y, z.half_z, o);
}

i32 PlayerInZone(LevelObject* o, const GateZone& z) {
    return FindPlayerInBox(z.x, o->pos_y, z.z, z.half_x, o->extent_y, z.half_z, 0);
}

// Down: one frame lower, the down sound on the way from frame 1 to 0.
void Lower(LevelObject* o, GateData* g) {
    if (g->gate_frame == 1) PlaySoundAt(o, GateDownSound);
    if (g->gate_frame > 0) g->gate_frame -= 1;
}

void Raise(GateData* g) {
    if (g->gate_frame < 3) g->gate_frame += 1;
}

void StartRising(LevelObject* o, i32 state) {
    PlaySoundAt(o, GateUpSound);
    o->state = state;
}

// The gate is solid: a hit volume of its box. Without one the shared step
// asks for the gate's destruction, which a gate only ever reads as something
// near; the request is cleared at the end of the same update.
void AddGateVolume(LevelObject* o) { StepHitVolume(o); }

i32 FinishGate(LevelObject* o, const GateData* g) {
    ClearFlag(o, FLAG_DESTROY);
    DrawPosed(GateModels[g->gate_frame], o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, o->roll, 0);
    return 0;
}

}  // namespace

void LoadCrossingGateAssets() {
    GateModels[0] = LoadModel("gate01.3d0", 0, 0, 0);
    GateModels[1] = LoadModel("gate02.3d0", 0, 0, 0);
    GateModels[2] = LoadModel("gate03.3d0", 0, 0, 0);
    GateModels[3] = LoadModel("gate04.3d0", 0, 0, 0);
    GateUpSound = LoadSound("AUDIO\\FunFair\\BarierUp.WAV", 0);
    GateDownSound = LoadSound("AUDIO\\FunFair\\BarierDn.WAV", 0);
}

i32 CrossingGateBehaviour(LevelObject* o) {
    GateData* g = TypeData<GateData>(o);
    if (HasFlag(o, FLAG_INIT)) SetUpGate(o, g, kPlainGateWidth);
    if (o->state == GATE_DOWN) {
        Lower(o, g);
        if (ObjectInZone(o, g->gate_zone_a) || HasFlag(o, FLAG_DESTROY)) StartRising(o, GATE_UP);
    } else if (o->state == GATE_UP) {
        Raise(g);
        if (!ObjectInZone(o, g->gate_zone_b) && !HasFlag(o, FLAG_DESTROY)) o->state = GATE_DOWN;
    }
    AddGateVolume(o);
    return FinishGate(o, g);
}

i32 AutoCrossingGateBehaviour(LevelObject* o) {
    GateData* g = TypeData<GateData>(o);
    if (HasFlag(o, FLAG_INIT)) SetUpGate(o, g, kAutoGateWidth);
    switch (o->state) {
    case GATE_DOWN:
        Lower(o, g);
        if (PlayerInZone(o, g->gate_zone_a) != -1) {
            StartRising(o, GATE_UP_FOR_PLAYER);  // players pass: no volume
        } else {
            if (ObjectInZone(o, g->gate_zone_a) || HasFlag(o, FLAG_DESTROY))
                StartRising(o, GATE_UP_FOR_OBJECT);
            AddGateVolume(o);
        }
        break;
    case GATE_UP_FOR_OBJECT:
        Raise(g);
        if (!ObjectInZone(o, g->gate_zone_b) && !HasFlag(o, FLAG_DESTROY)) o->state = GATE_DOWN;
        AddGateVolume(o);
        break;
    case GATE_UP_FOR_PLAYER: {
        Raise(g);
        const i32 p = PlayerInZone(o, g->gate_zone_b);
        LevelObject* near = ObjectInZone(o, g->gate_zone_b);
        if (p == -1 && !near && !HasFlag(o, FLAG_DESTROY)) o->state = GATE_DOWN;
        break;
    }
    default: break;
    }
    return FinishGate(o, g);
}
