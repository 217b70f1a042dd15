// The tumbleweed.
#include "worlds/wildwest/tumbleweed.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/wrap32.h"

namespace {

// One load kept three times; only the first is drawn.
i32 tumble_models[3] = {0, 0, 0};
i32 explosion_sound = 0;
i32 hit_sound = 0;
i32 step_sound = 0;  // loaded, never played
// One copy serves every tumbleweed, because each behaviour call saves its own route first and
// restores it only within that same call.
SavedRoute TumbleweedSavedRoute = {0, 0, 0, 0, 0, 0, 0, 0, 0};

enum { TUMBLE_ROLLING = 0, TUMBLE_DYING = 1, TUMBLE_CAPTURED = 2 };

struct TumbleData {
    i32 walker_speed;         // 116: 0..3, 5 units a frame per step
    u16 walker_branch;        // 120: branch choice for PickRouteStep
    i16 walker_branch_count;  // 122: gait changes left before a new branch
    u8 unused_124[4];         // 124
    u32 tumble_angle;         // 128: the roll, shown as pitch
    i32 walker_flash;         // 132: frames of hit flash left
};
TYPE_DATA_AT(TumbleData, walker_speed, 116);
TYPE_DATA_AT(TumbleData, walker_branch, 120);
TYPE_DATA_AT(TumbleData, walker_branch_count, 122);
TYPE_DATA_AT(TumbleData, tumble_angle, 128);
TYPE_DATA_AT(TumbleData, walker_flash, 132);
TYPE_DATA_SIZE(TumbleData);

const i32 kRide = 0x340000;  // 52 units above the route
const i32 kBumpAmount = -0x10000;

// pos_y is kept kRide above the route, so the box tests, the hit volume and the particles take
// that height off again.
i32 Ground(const LevelObject* o) { return Sub32(o->pos_y, kRide); }

// Runs only while the tumbleweed is neither dying nor captured. A state set here is acted on later
// in the same behaviour call.
void StepEvents(LevelObject* o) {
    StepKillEventInPlay(o, false, 511);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->targetable = 0;
        o->state = TUMBLE_DYING;
        // The burst is drawn at Ground, which takes off 52 units, so this lift of 60 puts it 60
        // above the route.
        o->pos_y = Add32(o->pos_y, 0x3C0000);
    }
    // A tumbleweed destroyed by this frame's request takes no capture mark.
    if (o->state != TUMBLE_DYING) StepCapture(o, 1022, TUMBLE_CAPTURED);
}

// The timer is tested before it is lowered, so a value of n lasts n + 1 calls: with 5, the sixth
// call draws a new gait. A timer of 0 draws one at once.
void StepGait(LevelObject* o, TumbleData* d) {
    const i32 was = o->timer;
    o->timer = Sub32(o->timer, 1);
    if (was != 0) return;
    o->timer = Random() & 255;
    d->walker_speed = Random() & 3;
    // Speed 0 is a pause, cut to at most 127 on the timer where a moving gait can have 255.
    if (d->walker_speed == 0) o->timer >>= 1;
    const i16 count_was = d->walker_branch_count;
    d->walker_branch_count -= 1;
    // The old count is tested here too, so a drawn count of 1 to 8 keeps the branch until the
    // second to ninth gait change after it.
    if (count_was == 0) {
        d->walker_branch_count = (i16)((Random() & 7) + 1);
        d->walker_branch = (u16)(Random() & 3);
    }
}

void PlaceAbove(LevelObject* o) {
    PlaceOnEdge(o);
    o->pos_y = Add32(o->pos_y, kRide);
}

void TurnBack(LevelObject* o) {
    RestoreRoute(o, &TumbleweedSavedRoute);
    ReverseOnEdge(o);
}

void StepRolling(LevelObject* o, TumbleData* d) {
    // Each speed step turns the weed 5 degrees and moves it 5 units, so speed 3 gives 15 of both.
    // The unsigned angle wraps freely.
    if (d->walker_speed != 0) d->tumble_angle -= (u32)d->walker_speed * 0x38E38E0u;
    o->edge_pos = Add32(o->edge_pos, Mul32(d->walker_speed, 0x50000));
    if (o->edge_pos > o->edge_len) {
        // The overshoot past the end is dropped. The point just reached must become point_from
        // before the next step is asked for, since the new edge starts there.
        o->edge_pos = 0;
        o->point_from = o->point_to;
        const RouteChoice choice = {RouteChoice::PICK, d->walker_branch, 63, 1, 0};
        AskNextRouteStep(o, choice);
    }
    PlaceAbove(o);
    const i32 p =
        FindPlayerInBox(o->pos_x, Ground(o), o->pos_z, o->extent_x, o->extent_y, o->extent_z, o->yaw);
    if (p != -1) {
        // The route goes back to the start of the frame before it is reversed, so the weed does
        // not stay inside the player it met.
        TurnBack(o);
        HitPlayer(p, kBumpAmount);
        KnockPlayer(p, 2, -0x2000);
    }
    if (FindObjectInBox(o->pos_x, Ground(o), o->pos_z, o->extent_x, o->extent_y, o->extent_z, o)) {
        RestoreRoute(o, &TumbleweedSavedRoute);
        // One time in eight the weed stops and waits for its next gait; otherwise it turns round.
        if ((Random() & 7) == 0)
            d->walker_speed = 0;
        else
            ReverseOnEdge(o);
    }
}

// True when the shot took the tumbleweed below 0 hit points.
bool StepShot(LevelObject* o, TumbleData* d) {
    LevelObject* h = FindHitterInBox(o->pos_x, Ground(o), o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    // The shot's own hit points are the damage, and exactly 0 left still survives. From 25, shots
    // of 10 leave 15, 5 and then -5, so the third one kills.
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    SetFlag(h, FLAG_DESTROY);
    const i32 owner = HitterPlayer(h);
    if (o->hit_points < 0) {
        // The flag is picked up by StepEvents on the next frame, which starts the burst; the score
        // and the kill are credited now, while the shot's owner is known.
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner, 511);
        CountKill(owner, 1);
        return true;
    }
    d->walker_flash = 2;
    PlaySoundAt(o, hit_sound);
    AddScore(owner, 1);
    SpawnParticles(o->pos_x, Ground(o), o->pos_z, 3, 6, 0x8000);
    return false;
}

}  // namespace

void LoadTumbleweedAssets() {
    tumble_models[0] = LoadModel("tumble.3d0", 0, 0, 0);
    tumble_models[1] = tumble_models[0];
    tumble_models[2] = tumble_models[0];
    explosion_sound = LoadSound("AUDIO\\WILDWEST\\EXPLO1.WAV", 0);
    hit_sound = LoadSound("AUDIO\\WILDWEST\\SIDHIT.WAV", 0);
    step_sound = LoadSound("AUDIO\\WILDWEST\\DIT2.WAV", 0);
}

i32 TumbleweedModel() { return tumble_models[0]; }

i32 TumbleweedBehaviour(LevelObject* o) {
    TumbleData* d = TypeData<TumbleData>(o);
    const i32 model = tumble_models[0];
    // This must come before anything moves the weed, or TurnBack would return it to a place
    // already blocked.
    SaveRoute(o, &TumbleweedSavedRoute);
    if (TakeInitFlag(o)) {
        FitBoxToModel(o, model);
        // Width is made equal to depth, giving a box that is square seen from above.
        o->extent_x = o->extent_z;
        o->state = TUMBLE_ROLLING;
        o->targetable = 1;
        o->hit_points = 25;
        d->tumble_angle = ANGLE_DEGREE;
    }
    if (o->state != TUMBLE_DYING && o->state != TUMBLE_CAPTURED) StepEvents(o);

    if (o->state == TUMBLE_CAPTURED) {
        StepCapturedModel(o, model);
        return 0;
    }
    // The dying state lasts a single call: burst, sound and removal happen together, and nothing
    // after this touches the object.
    if (o->state == TUMBLE_DYING) {
        for (i32 k = 0; k < 16; ++k) SpawnParticles(o->pos_x, Ground(o), o->pos_z, 3, 11, 0x10000);
        PlaySoundAt(o, explosion_sound);
        FreeObject(o);
        return 0;
    }
    if (o->state == TUMBLE_ROLLING) StepGait(o, d);

    // A turning tumbleweed neither rolls nor meets players and objects.
    if (o->yaw != o->target_yaw) {
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
        PlaceAbove(o);
    } else {
        StepRolling(o, d);
    }
    // A fatal shot ends the frame here, so the weed registers no hit volume and is not drawn.
    if (StepShot(o, d)) return 0;
    StepBumpedByPlayers(o, kBumpAmount, 0, -0x200000);
    o->pitch = (i32)d->tumble_angle;

    HitVolume* v = AddHitVolume();
    if (!v) {
        // A weed that gets no hit volume asks for its own destruction instead of rolling on where
        // shots could not find it, and no score is added here.
        SetFlag(o, FLAG_DESTROY);
    } else {
        v->pos_x = o->pos_x;
        v->pos_y = Ground(o);
        v->pos_z = o->pos_z;
        v->owner = o;
        v->extent_x = o->extent_x;
        v->extent_y = o->extent_y;
        v->extent_z = o->extent_z;
    }
    const DrawParams draw = {&d->walker_flash, true, false, 0};
    StepDrawing(o, model, draw);
    return 0;
}
