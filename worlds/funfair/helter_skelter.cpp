// The helter-skelter mat.
#include "worlds/funfair/helter_skelter.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// Two model sets: slide frames 0 and 1, then the mat being carried back.
i32 HelterSkelterModels[3] = {0, 0, 0};
i32 HelterSkelterAltModels[3] = {0, 0, 0};
i32 HelterSkelterCrushSound = 0;
i32 HelterSkelterMoveSounds[6] = {0, 0, 0, 0, 0, 0};
i32 HelterSkelterStopSound = 0;
u32 HelterSkelterMoveCounter = 0;

enum {
    MAT_SLIDING_OUT = 0,
    MAT_SPIRAL = 1,
    MAT_THROWN_OUT = 2,
    MAT_CARRIED_BACK = 3,
    MAT_BURSTING = 4,
    MAT_CAPTURED = 5
};

enum : i32 {
    kSlideRise = 0x400000,         // 64.0: the slide out starts this far above the top
    kSlideOut = 0x800000,          // 128.0: and this far out along z
    kSlideStepZ = 0xD0000,         // 13.0 a frame toward the top
    kThrowBrake = 0x2C000,         // 2.75 a frame
    kFootX = 0x220000,             // 34.0: where the mat is carried back to
    kFootZ = 0x10C0000,            // 268.0
    kCarrySteps = 20,              // steps of the walk back
    kCarryShrink = 0x666,          // scale lost per step
    kMoveSoundRest = 60,           // frames after a move sound
    kMoveSoundHeight = 0x2000000,  // 512.0
    kMoveSoundRange = 768,         // whole units
};

struct MatData {
    i32 hs_speed;      // 116: whole units a frame on the spiral; 16.16 once thrown out
    u32 hs_frame;      // 120: slide frame, 0 or 1
    i32 hs_top_point;  // 124: route point at the top of the spiral
    i32 hs_top_x;      // 128: the placement position, 16.16
    i32 hs_top_y;      // 132
    i32 hs_top_z;      // 136
    i32 hs_scale;      // 140: draw scale on all three axes
    i32 hs_flash;      // 144: frames of hit flash left
};
TYPE_DATA_AT(MatData, hs_speed, 116);
TYPE_DATA_AT(MatData, hs_frame, 120);
TYPE_DATA_AT(MatData, hs_top_point, 124);
TYPE_DATA_AT(MatData, hs_top_x, 128);
TYPE_DATA_AT(MatData, hs_top_y, 132);
TYPE_DATA_AT(MatData, hs_top_z, 136);
TYPE_DATA_AT(MatData, hs_scale, 140);
TYPE_DATA_AT(MatData, hs_flash, 144);
TYPE_DATA_SIZE(MatData);

const i32* ModelSet(const LevelObject* o) {
    return o->param_b != 0 ? HelterSkelterAltModels : HelterSkelterModels;
}

// The drop a frame that loses 64 units over the frames the slide out takes;
// a mat with speed 0, or a top less than one step from the tower axis, drops
// the whole 64 units in one step.
i32 SlideDrop(const MatData* m) {
    const i32 step = WholeToFixed(m->hs_speed);
    if (step == 0) return kSlideRise;
    const i32 frames = m->hs_top_x / step;
    if (frames == 0) return kSlideRise;
    return kSlideRise / frames;
}

void Initialise(LevelObject* o, MatData* m) {
    o->wobble = 0;
    o->wobble_speed = 0;
    FitBoxToModel(o, HelterSkelterModels[0]);
    o->targetable = 1;
    o->hit_points = 30;
    m->hs_speed = o->param_a;
    o->timer = 1;
    m->hs_top_point = o->point_from;
    m->hs_top_x = o->pos_x;
    m->hs_top_y = o->pos_y;
    m->hs_top_z = o->pos_z;
    o->pos_x = 0;
    o->pos_y = AddWrap(o->pos_y, kSlideRise);
    o->pos_z = AddWrap(o->pos_z, kSlideOut);
    o->vel_y = SlideDrop(m);
    m->hs_frame = 0;
    o->state = MAT_SLIDING_OUT;
    m->hs_scale = 0;
    m->hs_flash = 0;
}

void SlideOut(LevelObject* o, MatData* m) {
    o->pos_x = AddWrap(o->pos_x, WholeToFixed(m->hs_speed));
    o->pos_z = SubWrap(o->pos_z, kSlideStepZ);
    o->pos_y = SubWrap(o->pos_y, o->vel_y);
    if (o->pos_x > m->hs_top_x) {
        o->edge_pos = SubWrap(o->pos_x, m->hs_top_x);
        o->pos_y = m->hs_top_y;
        o->pos_z = m->hs_top_z;
        o->state = MAT_SPIRAL;
    }
}

// A move sound when a player on the ground is near; one test a frame until
// one plays, then a rest.
void MoveSoundTest(LevelObject* o) {
    o->timer -= 1;
    if (o->timer > 0) return;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        const PlayerRecord* player = GetPlayer(p);
        if (!player || player->player_mode == PLAYER_MODE_SKIP) continue;
        if ((u32)Absolute(SubWrap(player->pos_y, o->pos_y)) >= (u32)kMoveSoundHeight) continue;
        u32 bearing = 0;
        i32 distance = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
        if ((distance >> 16) < kMoveSoundRange) {
            PlaySoundAt(o, HelterSkelterMoveSounds[HelterSkelterMoveCounter % 6]);
            HelterSkelterMoveCounter += 1;
            o->timer = kMoveSoundRest;
        }
    }
}

void TakeEdge(LevelObject* o, const RouteStep* s) {
    o->yaw = s->heading;
    o->edge_len = WholeToFixed(s->length);
    o->point_to = s->point_to;
    o->edge_id = s->edge_id;
}

void RideSpiral(LevelObject* o, MatData* m) {
    MoveSoundTest(o);
    if (m->hs_scale < 0x10000) m->hs_scale = 0;
    o->edge_pos = AddWrap(o->edge_pos, WholeToFixed(m->hs_speed));
    if (o->edge_pos > o->edge_len) {
        o->point_from = o->point_to;
        i32 turn = 0;
        const RouteStep* s = NextRouteStep(o->point_from, o->yaw, 0, &turn);
        // A turn of 45 degrees or more (a dead end too) is the bottom.
        if ((u32)Absolute(turn) >= 0x20000000u) {
            m->hs_speed = WholeToFixed(m->hs_speed);
            o->pos_x = AddWrap(o->pos_x, m->hs_speed);
            o->pos_y = 0;
            o->pitch = 0;
            o->roll = 0;
            o->state = MAT_THROWN_OUT;
            PlaySoundAt(o, HelterSkelterStopSound);
            return;
        }
        o->edge_pos = SubWrap(o->edge_pos, o->edge_len);
        TakeEdge(o, s);
    }
    m->hs_frame = m->hs_frame >= 1 ? 0 : 1;
    EdgePointBlock b;
    QueryEdgePoint(o, &b);
    o->pos_x = b.x;
    o->pos_y = b.y;
    o->pos_z = b.z;
    o->pitch = b.slope;
}

void ThrownOut(LevelObject* o, MatData* m) {
    m->hs_speed = SubWrap(m->hs_speed, kThrowBrake);
    o->pos_x = AddWrap(o->pos_x, m->hs_speed);
    if (m->hs_speed > 0) return;
    o->vel_x = SubWrap(kFootX, o->pos_x) / kCarrySteps;
    o->vel_z = SubWrap(kFootZ, o->pos_z) / kCarrySteps;
    o->timer = kCarrySteps;
    HeadingTo(o->pos_x, o->pos_z, kFootX, kFootZ, &o->yaw);
    o->state = MAT_CARRIED_BACK;
    m->hs_scale = 0x10000;
}

// One step back a frame; the update of the last step puts the mat back at
// the top of the tower.
void CarriedBack(LevelObject* o, MatData* m) {
    if (o->timer != 0) {
        o->pos_x = AddWrap(o->pos_x, o->vel_x);
        o->pos_z = AddWrap(o->pos_z, o->vel_z);
        o->timer -= 1;
        m->hs_scale -= kCarryShrink;
    }
    if (o->timer != 0) return;
    o->point_from = (i16)m->hs_top_point;
    o->edge_pos = 0;
    o->yaw = ANGLE_QUARTER;
    i32 turn = 0;
    TakeEdge(o, NextRouteStep(o->point_from, o->yaw, 0, &turn));
    o->state = MAT_SLIDING_OUT;
    m->hs_speed = o->param_a;
    o->pos_x = 0;
    o->pos_y = AddWrap(m->hs_top_y, kSlideRise);
    o->pos_z = AddWrap(m->hs_top_z, kSlideOut);
    m->hs_scale = 0;
}

void Burst(LevelObject* o) {
    for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 11, 0x8000);
    for (i32 k = 0; k < 20; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, 6, 0xC000);
    FreeObject(o);
}

// A player who can be hit and is not knocked down already is run down.
void RunDownPlayer(LevelObject* o) {
    const i32 p = PlayerInBox(o);
    if (p < 0 || p >= kPlayerCount) return;
    const PlayerRecord* player = GetPlayer(p);
    if (!player || player->hit_gate == 0 || player->condition == 4) return;
    HitPlayer(p, -0xA0000);
    SetPlayerCondition(p, 4);
}

void Draw(LevelObject* o, MatData* m) {
    DrawItem* d = NewDrawItem(0);
    if (!d) return;
    const i32* set = ModelSet(o);
    d->model = o->state == MAT_CARRIED_BACK ? set[2] : set[m->hs_frame != 0 ? 1 : 0];
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->pitch = -o->pitch;
    d->yaw = (i32)o->yaw;
    d->roll = -o->roll;
    d->scale_x = m->hs_scale;
    d->scale_y = m->hs_scale;
    d->scale_z = m->hs_scale;
    if (o->state == MAT_THROWN_OUT || o->state == MAT_CARRIED_BACK) d->draw_flags = DRAW_FIXED;
    d->render_mode = 2;
    d->sort_key = 0x80000080u;
    if (m->hs_flash != 0) {
        m->hs_flash -= 1;
        d->draw_flags = DRAW_FLASH;
    }
}

}  // namespace

void LoadHelterSkelterAssets() {
    HelterSkelterModels[0] = LoadModel("sidski.3d0", 0, 0, 0);
    HelterSkelterModels[1] = LoadModel("sidski01.3d0", 0, 0, 0);
    HelterSkelterModels[2] = LoadModel("sidski02.3d0", 0, 0, 0);
    HelterSkelterAltModels[0] = LoadModel("altski.3d0", 0, 0, 0);
    HelterSkelterAltModels[1] = LoadModel("altski01.3d0", 0, 0, 0);
    HelterSkelterAltModels[2] = LoadModel("altski02.3d0", 0, 0, 0);
    HelterSkelterCrushSound = LoadSound("AUDIO\\FunFair\\crush.wav", 0);
    HelterSkelterMoveSounds[0] = LoadSound("AUDIO\\FunFair\\HSMove1.wav", 0);
    HelterSkelterMoveSounds[1] = LoadSound("AUDIO\\FunFair\\HSMoveS1.wav", 0);
    HelterSkelterMoveSounds[2] = LoadSound("AUDIO\\FunFair\\HSMove2.wav", 0);
    HelterSkelterMoveSounds[3] = LoadSound("AUDIO\\FunFair\\HSMoveS2.wav", 0);
    HelterSkelterMoveSounds[4] = LoadSound("AUDIO\\FunFair\\HSMove3.wav", 0);
    HelterSkelterMoveSounds[5] = LoadSound("AUDIO\\FunFair\\HSMoveS3.wav", 0);
    HelterSkelterStopSound = LoadSound("AUDIO\\FunFair\\HSStops.wav", 0);
    HelterSkelterMoveCounter = 0;
}

i32 HelterSkelterBehaviour(LevelObject* o) {
    MatData* m = TypeData<MatData>(o);
    if (TakeInitFlag(o)) Initialise(o, m);
    const bool out_of_play = o->state == MAT_BURSTING || o->state == MAT_CAPTURED;
    if (StepKillEventInPlay(o, out_of_play, 1000)) PlaySoundAt(o, HelterSkelterCrushSound);
    // A captured mat is the host's: destroy requests no longer count.
    if (o->state != MAT_CAPTURED && HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->targetable = 0;
        o->state = MAT_BURSTING;
    }
    if (o->state != MAT_BURSTING) StepCapture(o, 1000, MAT_CAPTURED);

    switch (o->state) {
    case MAT_SLIDING_OUT: SlideOut(o, m); break;
    case MAT_SPIRAL: RideSpiral(o, m); break;
    case MAT_THROWN_OUT: ThrownOut(o, m); break;
    case MAT_CARRIED_BACK: CarriedBack(o, m); break;
    case MAT_BURSTING: Burst(o); return 0;
    case MAT_CAPTURED: StepCapturedModel(o, ModelSet(o)[0]); return 0;
    default: break;
    }

    const HitParams hit = {&m->hs_flash, 999, 0, 0, false, true};
    if (StepBeingHit(o, hit) == HIT_DESTROYED) return 0;
    RunDownPlayer(o);
    StepKnockBumpingPlayers(o);
    RegisterHitVolume(o);
    Draw(o, m);
    return 0;
}
