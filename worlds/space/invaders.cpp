// Invaders, their march beat, and the mothership.
#include "worlds/space/invaders.h"

#include "worlds/space/space_creature.h"

namespace {

i32 InvaderModels[12] = {0};  // kind * 4 + side * 2 + frame
i32 InvaderBlastModels[2] = {0, 0};
i32 InvaderExplosionSound = 0;
i32 MothershipModel = 0;
i32 MothershipBlastModel = 0;
i32 MothershipBonusModel = 0;
i32 MothershipSound = 0;
i32 InvaderMarchSounds[2] = {0, 0};

// The beat lives as long as the module; a new start does not reset it.
u32 LiveInvaderCount = 35;  // invaders counted by the last walk
u32 InvaderMarchTempo = 0;  // 0, 1 or 2
u32 InvaderMarchBeat = 0;
i32 InvaderMarchPhase = 1;

enum { MARCHING = 0, HIT = 1, CAPTURED = 2 };

struct InvaderData {
    i32 speed;       // 116: march speed, whole units a frame
    u32 beat;        // 120: the invader's own beat accumulator
    i32 turn_side;   // 124: flips at every row end
    i32 row_side;    // 128: flips every 7 row ends
    i16 edge_count;  // 132: edges left in the current row
    i16 row_count;   // 134: row ends left before row_side flips
    i32 side;        // 136: 1 while pos_z < 0
};
TYPE_DATA_AT(InvaderData, speed, 116);
TYPE_DATA_AT(InvaderData, beat, 120);
TYPE_DATA_AT(InvaderData, turn_side, 124);
TYPE_DATA_AT(InvaderData, row_side, 128);
TYPE_DATA_AT(InvaderData, edge_count, 132);
TYPE_DATA_AT(InvaderData, row_count, 134);
TYPE_DATA_AT(InvaderData, side, 136);
TYPE_DATA_SIZE(InvaderData);

struct MothershipData {
    i32 speed;  // 116: whole units a frame
    u8 unused_120[12];
    i16 edge_count;  // 132: edge ends left before it turns back
};
TYPE_DATA_AT(MothershipData, speed, 116);
TYPE_DATA_AT(MothershipData, edge_count, 132);
TYPE_DATA_SIZE(MothershipData);

const i32 kMothershipHurt = -0xA0000;

// Speed from the tempo: 4, 6 or 8 units a frame.
i32 MarchSpeed() { return (i32)(InvaderMarchTempo * 2 + 4); }
// Which of two frames shows: the beat, slower at a slow tempo.
u32 BeatBit(u32 beat) { return (beat >> (6 - InvaderMarchTempo)) & 1; }

// Model of the kind (the placement's param_a, held to the three kinds) and side.
i32 InvaderModel(const LevelObject* o, const InvaderData* d, u32 frame) {
    const i32 kind = o->param_a < 0 ? 0 : (o->param_a > 2 ? 2 : o->param_a);
    return InvaderModels[kind * 4 + (d->side & 1) * 2 + (i32)frame];
}

// Every invader and the mothership face the same way, whatever their heading.
DrawItem* DrawFacingFront(LevelObject* o, i32 model, i16 render_mode) {
    const DrawParams draw = {nullptr, true, false, render_mode};
    DrawItem* d = StepDrawing(o, model, draw);
    if (d) d->yaw = (i32)ANGLE_HALF;
    return d;
}

// Past the end of the edge: the edge position starts again at 0 and the next
// edge from the point reached is taken, the heading at once.
void MarchOn(LevelObject* o, i32 speed, void (*next_edge)(LevelObject*)) {
    o->edge_pos = Add32(o->edge_pos, WholeToFixed(speed));
    if (o->edge_pos > o->edge_len) {
        o->edge_pos = 0;
        o->point_from = o->point_to;
        next_edge(o);
    }
    PlaceOnEdge(o);
}

void TakeStep(LevelObject* o, u32 yaw, i32 mode) {
    i32 out = 0;
    const RouteStep* step = NextRouteStep(o->point_from, yaw, mode, &out);
    o->yaw = step->heading;
    o->edge_len = WholeToFixed(step->length);
    o->point_to = step->point_to;
    o->edge_id = step->edge_id;
}

// A row is 4 edges the first time and 3 afterwards, each followed by two
// turn steps; the turn side alternates, and its pairing swaps every 7 row ends.
void NextInvaderEdge(LevelObject* o) {
    InvaderData* d = TypeData<InvaderData>(o);
    const i16 c = d->edge_count;
    d->edge_count = (i16)(c - 1);
    const i32 turn = d->turn_side == d->row_side ? 1 : 2;
    if (c > 0 || c < -1) {
        TakeStep(o, o->yaw, 0);
    } else if (c == 0) {
        TakeStep(o, o->yaw, turn);
    } else {
        TakeStep(o, o->yaw, turn);
        d->turn_side ^= 1;
        d->edge_count = 3;
        d->row_count -= 1;
        if (d->row_count == 0) {
            d->row_count = 7;
            d->row_side ^= 1;
        }
    }
}

void NextMothershipEdge(LevelObject* o) {
    MothershipData* d = TypeData<MothershipData>(o);
    const i16 c = d->edge_count;
    d->edge_count = (i16)(c - 1);
    if (c != 0) {
        TakeStep(o, o->yaw, 0);
    } else {
        TakeStep(o, o->yaw + ANGLE_HALF, 0);  // back the way it came
        d->edge_count = 9;
    }
}

// A destroy request on a marching or flying one starts its end; one already
// hit or captured drops it.
bool TakeDestroy(LevelObject* o) {
    if (!HasFlag(o, FLAG_DESTROY)) return false;
    ClearFlag(o, FLAG_DESTROY);
    return o->state != HIT && o->state != CAPTURED;
}

}  // namespace

void LoadInvaderAssets() {
    static const char* const names[12] = {"invad201.3d0", "invad202.3d0", "invad401.3d0", "invad402.3d0",
                                          "invad301.3d0", "invad302.3d0", "invad601.3d0", "invad602.3d0",
                                          "invad101.3d0", "invad102.3d0", "invad501.3d0", "invad502.3d0"};
    for (i32 k = 0; k < 12; ++k) InvaderModels[k] = LoadModel(names[k], 0, 0, 0);
    InvaderBlastModels[0] = LoadModel("invpow.3d0", 0, 0, 0);
    InvaderBlastModels[1] = LoadModel("invpog.3d0", 0, 0, 0);
    InvaderExplosionSound = LoadSound("AUDIO\\SPACE\\INVEXPL.WAV", 0);
}

void LoadMothershipAssets() {
    MothershipModel = LoadModel("invmsh.3d0", 0, 0, 0);
    MothershipBlastModel = LoadModel("mshexp.3d0", 0, 0, 0);
    MothershipBonusModel = LoadModel("500bon.3d0", 0, 0, 0);
    MothershipSound = LoadSound("AUDIO\\SPACE\\INVMUM.WAV", 0);
}

void LoadInvaderMarchSounds() {
    InvaderMarchSounds[0] = LoadSound("AUDIO\\SPACE\\INV1.WAV", 0);
    InvaderMarchSounds[1] = LoadSound("AUDIO\\SPACE\\INV2.WAV", 0);
}

void StepInvaderMarchBeat() {
    if (LiveInvaderCount == 0) return;
    // More than 36 would wrap the unsigned tempo: they march at the slowest.
    InvaderMarchTempo = LiveInvaderCount > 36 ? 0 : (36 - LiveInvaderCount) / 12;
    LiveInvaderCount = 0;
    InvaderMarchBeat += InvaderMarchTempo * 2 + 4;
    const i32 b = (i32)BeatBit(InvaderMarchBeat);
    if (b != InvaderMarchPhase) {
        InvaderMarchPhase ^= 1;
        PlaySound(InvaderMarchSounds[InvaderMarchPhase & 1], 0, -1, -1, -1);
    }
}

i32 InvaderBehaviour(LevelObject* o) {
    InvaderData* d = TypeData<InvaderData>(o);
    if (TakeInitFlag(o)) {
        FitBoxToModel(o, InvaderModels[0]);
        o->extent_y = 20;
        o->targetable = 1;
        o->hit_points = 25;
        d->turn_side = 1;
        d->edge_count = 4;
        d->row_side = 0;
        d->row_count = 7;
        o->yaw = ANGLE_QUARTER;
    }
    d->speed = MarchSpeed();
    LiveInvaderCount += 1;
    if (TakeDestroy(o)) {
        o->state = HIT;
        o->timer = 6;
        o->targetable = 0;
    }
    StepSpaceCapture(o, 1000, CAPTURED, HIT);

    if (o->state == CAPTURED) {
        StepCapturedModel(o, InvaderModel(o, d, 0));
        return 0;
    }
    if (o->state == HIT) {
        // The blast shows on 7 frames.
        if (!DrawFacingFront(o, InvaderBlastModels[d->side & 1], 0)) return 0;
        if (o->timer-- == 0) FreeObject(o);
        return 0;
    }

    MarchOn(o, d->speed, &NextInvaderEdge);
    StepPlayerContact(o, -0x10000);
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (h) {
        SetFlag(o, FLAG_DESTROY);
        PlaySoundAt(o, InvaderExplosionSound);
        const i32 owner = HitterPlayer(h);
        AddScore(owner, 100);
        CountKill(owner, 1);
        SetFlag(h, FLAG_DESTROY);
    }
    StepPitch(o);
    d->side = o->pos_z < 0 ? 1 : 0;
    d->beat += (u32)d->speed;
    DrawFacingFront(o, InvaderModel(o, d, BeatBit(d->beat)), 2);
    return 0;
}

i32 MothershipBehaviour(LevelObject* o) {
    MothershipData* d = TypeData<MothershipData>(o);
    if (TakeInitFlag(o)) {
        FitBoxToModel(o, MothershipModel);
        o->extent_y = 20;
        o->hit_points = 25;
        o->targetable = 1;
        d->speed = 8;
        d->edge_count = 10;
        o->yaw = ANGLE_QUARTER;
    }
    if (TakeDestroy(o)) {
        o->targetable = 0;
        o->state = HIT;
        o->timer = 30;
    }
    StepSpaceCapture(o, 1000, CAPTURED, HIT);

    if (o->state == CAPTURED) {
        StepCapturedModel(o, MothershipModel);
        return 0;
    }
    if (o->state == HIT) {
        // The blast shows 5 frames, then the 500 sign 26 frames.
        const i32 model = o->timer > 25 ? MothershipBlastModel : MothershipBonusModel;
        if (!DrawFacingFront(o, model, 2)) return 0;
        if (o->timer-- == 0) FreeObject(o);
        return 0;
    }

    MarchOn(o, d->speed, &NextMothershipEdge);
    const i32 p = StepPlayerContact(o, kMothershipHurt);
    if (p != -1) {
        SetPlayerCondition(p, 4);
        PlaySoundAt(o, MothershipSound);
    }
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (h) {
        SetFlag(o, FLAG_DESTROY);
        const i32 owner = HitterPlayer(h);
        AddScore(owner, 500);
        CountKill(owner, 1);
        SetFlag(h, FLAG_DESTROY);
        return 0;
    }
    StepBumpedByPlayers(o, kSpaceBumpAmount);
    StepPitch(o);
    DrawFacingFront(o, MothershipModel, 2);
    return 0;
}
