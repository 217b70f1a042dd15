// The parrot and the eggs it drops.
#include "worlds/oceanic/parrot.h"

#include "framework/behaviour.h"

#ifndef PARROT_EGG_TYPE
#error "PARROT_EGG_TYPE: the type of the eggs this level's parrot drops"
#endif
#ifndef PARROT_TYPE
#error "PARROT_TYPE: this level's parrot type"
#endif

namespace {

// Moves a bird through perching, climbing, flying and descending, and drops eggs that break on
// contact or on reaching the ground. ParrotBehaviour saves the route position, deals with kill,
// destroy and capture requests, runs one state step, then tests for a shot and draws; state steps
// use the saved position to undo a move that ran into something. Altitude is kept as height above
// ground, and ApplyHeight rebuilds pos_y from the two. An egg copies the parrot's place on the
// route and falls by counting its own timer down. Models and sounds have to be loaded first.
i32 head_models[2] = {0, 0};
i32 stand_model = 0;
i32 fly_models[4] = {0, 0, 0, 0};
i32 feather_models[5] = {0, 0, 0, 0, 0};
i32 egg_model = 0;
i32 egg_fragment_model = 0;
i32 parrot_hit_sound = 0;
i32 parrot_die_sound = 0;
i32 parrot_startle_sound = 0;
i32 egg_sounds[4] = {0, 0, 0, 0};
u32 EggSoundCounter = 0;

enum {
    PARROT_PERCHED = 0,
    PARROT_CLIMBING = 1,
    PARROT_DESCENDING = 2,
    PARROT_FLYING = 3,
    PARROT_CAPTURED = 4
};

struct ParrotData {
    u32 head_yaw;       // 116: yaw of the head while perched
    u32 head_target;    // 120: yaw the head turns toward
    u16 fly_frame;      // 124: flight animation counter
    u16 watched;        // 126: the player it watches and steers toward
    u16 head_frame;     // 128: which head model is drawn
    u16 takeoff_count;  // 130: frames since take-off
    i32 height;         // 132: whole units above the route
    i32 ground;         // 136: 16.16 y of the route under the parrot
    u8 unused_140[4];   // 140
    i32 climb;          // 144: whole units climbed a frame
    i32 flash;          // 148: frames of hit flash left
};
TYPE_DATA_AT(ParrotData, head_yaw, 116);
TYPE_DATA_AT(ParrotData, head_target, 120);
TYPE_DATA_AT(ParrotData, fly_frame, 124);
TYPE_DATA_AT(ParrotData, watched, 126);
TYPE_DATA_AT(ParrotData, head_frame, 128);
TYPE_DATA_AT(ParrotData, takeoff_count, 130);
TYPE_DATA_AT(ParrotData, height, 132);
TYPE_DATA_AT(ParrotData, ground, 136);
TYPE_DATA_AT(ParrotData, climb, 144);
TYPE_DATA_AT(ParrotData, flash, 148);
TYPE_DATA_SIZE(ParrotData);

const i32 kAboveHead = 0x7A0000;        // 122 units: the room needed to take off
const u32 kFlightPitch = 0xE38E3900u;   // -40 degrees
const u32 kNearestLimit = 0x5DC00000u;  // 24000 units

void FeatherBurst(const LevelObject* o, i32 kind) {
    // Picks one of the five feather models at random; the unsigned cast keeps the remainder within
    // 0 to 4. Adding 0x80000000 flips the top bit of the model handle before it is passed on.
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, kind, feather_models[(u32)Random() % 5] + (i32)0x80000000,
                   0x10000);
}

void ApplyHeight(LevelObject* o, const ParrotData* d) {
    // height is in whole units and ground in 16.16: height 12 over ground 0x50000 gives 0x110000,
    // which is 17 units.
    o->pos_y = (i32)((u32)d->ground + (u32)d->height * 0x10000u);
}

// Position and ground from the edge under the parrot.
void FollowGround(LevelObject* o, ParrotData* d) {
    EdgePointBlock b;
    QueryEdgePoint(o, &b);
    o->pos_x = b.x;
    o->pos_z = b.z;
    d->ground = b.y;
    ApplyHeight(o, d);
}

// One degree for every 3 units of height, as a negative angle: height 120 gives -40 degrees, the
// same as kFlightPitch, so the climb leads into the flight pose. The division drops remainders, so
// the pitch moves in whole degrees.
i32 ClimbPitch(const ParrotData* d) { return -(i32)((u32)(d->height / 3) * ANGLE_DEGREE); }

LevelObject* ObjectAt(LevelObject* o, i32 y) {
    return FindObjectInBox(o->pos_x, y, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o);
}

void TakeEdge(LevelObject* o, const ParrotData* d, u32 yaw) {
    TakeRouteStep(o, PickRouteStep(o->point_from, d->watched, 0x7FFFFFFF, 127, 1, yaw));
}

void StepPerched(LevelObject* o, ParrotData* d) {
    StepHeadTowardPlayer(o, d->watched, &d->head_yaw, &d->head_target);
    if ((Random() & 3) == 0) d->head_frame ^= 1;

    const i32 p = PlayerInBox(o);
    if (p != -1) HitPlayer(p, -0x10000);
    o->timer -= 1;
    // The parrot leaves when the wait is over or a player touches it. The wait has to start at 1
    // or more, because the decrement comes before the test for 0.
    if (o->timer != 0 && p == -1) return;
    if (ObjectAt(o, o->pos_y + kAboveHead)) {
        // Something is in the way above, so the decrement is undone: a timer that reached 0 goes
        // back to 1 and the take-off is tried again next frame.
        o->timer += 1;
        return;
    }
    d->head_target = o->yaw;
    o->state = PARROT_CLIMBING;
    if (p != -1) {
        // StepClimbing rises once the count passes 5, so a startled parrot lifts in the next frame
        // by 12 units a frame, while a calm one stays down for 5 frames and then rises by 2.
        d->takeoff_count = 5;
        d->climb = 12;
        FeatherBurst(o, 2);
        FeatherBurst(o, 2);
        PlaySoundAt(o, parrot_startle_sound);
    } else {
        d->takeoff_count = 0;
        d->climb = 2;
    }
    // The edge is chosen here, but the bird rises on the spot; edge_pos advances only in
    // StepFlying.
    TakeEdge(o, d, o->yaw);
}

void StepClimbing(LevelObject* o, ParrotData* d, const SavedRoute* saved) {
    d->takeoff_count += 1;
    bool climbed = false;
    if (d->takeoff_count > 5) {
        d->height += d->climb;
        climbed = true;
    }
    o->target_pitch = ClimbPitch(d);
    // From the ground a startled climb passes 120 on its 11th rise, at 132, and a calm one on its
    // 61st, at 122. From here the timer counts route points still to fly, 1 to 4, instead of
    // frames.
    if (d->height > 120) {
        o->timer = (Random() & 3) + 1;
        o->state = PARROT_FLYING;
    }
    ApplyHeight(o, d);
    if (ObjectAt(o, o->pos_y + kAboveHead)) {
        o->pos_y = saved->pos_y;
        // height is taken back only if it was raised this frame; otherwise it would no longer
        // match the restored pos_y.
        if (climbed) d->height -= d->climb;
        o->state = PARROT_DESCENDING;
    }
}

void StepDescending(LevelObject* o, ParrotData* d, const SavedRoute* saved) {
    d->height -= 4;
    ApplyHeight(o, d);
    // A blocked landing is undone by the same 4 units and becomes a climb. The count of 5 skips
    // the waiting frames, and climb still holds the rate of the last take-off.
    if (PlayerInBox(o) != -1 || StepObjectContact(o)) {
        o->pos_y = saved->pos_y;
        d->height += 4;
        o->state = PARROT_CLIMBING;
        d->takeoff_count = 5;
        return;
    }
    o->target_pitch = ClimbPitch(d);
    if (d->height <= 0) {
        // Steps of 4 can overshoot: 122 runs down to 2 and then -2, so height is set to 0 before
        // pos_y is rebuilt.
        d->height = 0;
        ApplyHeight(o, d);  // standing on the ground again
        o->state = PARROT_PERCHED;
        o->target_pitch = 0;
        d->head_yaw = o->yaw;
        d->head_target = o->yaw;
        o->timer = (Random() & 255) + 1;
        WatchNearestPlayer(o, kNearestLimit, &d->watched);
    }
}

void DropEgg(LevelObject* o, LevelObject* e, const ParrotData* d) {
    e->type = PARROT_EGG_TYPE;
    e->pos_x = o->pos_x;
    e->pos_y = o->pos_y;
    e->pos_z = o->pos_z;
    e->pitch = o->pitch;
    e->yaw = o->yaw;
    e->roll = o->roll;
    e->point_from = o->point_from;
    e->point_to = o->point_to;
    e->edge_id = o->edge_id;
    e->edge_len = o->edge_len;
    e->edge_pos = o->edge_pos;
    e->status = STATUS_FRESH;
    // The egg doesn't move by velocity: vel_x carries the parrot's address for the collision test
    // in ParrotEggBehaviour, and timer carries the height left to fall.
    e->vel_x = (i32)(uintptr_t)o;
    e->timer = d->height;
}

void StepFlying(LevelObject* o, ParrotData* d, const SavedRoute* saved) {
    o->target_pitch = (i32)kFlightPitch;
    o->edge_pos += 0x60000;
    FollowGround(o, d);
    if (o->edge_pos > o->edge_len) {
        o->edge_pos = 0;
        o->point_from = o->point_to;
        FollowGround(o, d);
        // A landing point taken by a player or an object is passed over.
        if (FindPlayerInBox(o->pos_x, d->ground, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o->yaw) !=
                -1 ||
            ObjectAt(o, d->ground))
            o->timer += 1;
        // timer counts the route points left. If the point is occupied, the +1 cancels this -1 and
        // the flight goes on; if it is free, a timer of 1 becomes 0, no new edge is taken and the
        // descent follows.
        o->timer -= 1;
        if (o->timer != 0) TakeEdge(o, d, o->target_yaw);
    }
    FollowGround(o, d);
    if (StepObjectContact(o)) {
        RestoreRoute(o, saved);
        o->target_yaw += ANGLE_HALF;
        // Turning back keeps the same spot on the edge while its ends swap: 30 of 100 from one end
        // is 70 of 100 from the other.
        o->edge_pos = o->edge_len - o->edge_pos;
        const i16 t = o->point_to;
        o->point_to = o->point_from;
        o->point_from = t;
    }
    // Roughly one egg in 32 frames of flight, and none once timer is 0 and the landing is due.
    if (o->param_a != 0 && o->timer != 0 && (Random() & 31) == 0) {
        LevelObject* e = NewObject(0);
        if (!e) return;  // the landing switch waits for the next frame
        DropEgg(o, e, d);
    }
    if (o->timer == 0) o->state = PARROT_DESCENDING;
}

// True when the shot took the parrot below 0 hit points.
bool StepShot(LevelObject* o, ParrotData* d) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    d->flash = 2;
    const i32 owner = HitterPlayer(h);
    AddScore(owner, 1);
    FeatherBurst(o, 3);
    // The 15 hit points have to fall below 0, so 16 points of damage are needed. The bird is only
    // flagged here; the next ParrotBehaviour call scatters the feathers and frees it. With the 1
    // point for the hit, the kill pays 2000.
    if (o->hit_points < 0) {
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner, 1999);
        CountKill(owner, 1);
        SetFlag(h, FLAG_DESTROY);
        return true;
    }
    SetFlag(h, FLAG_DESTROY);
    PlaySoundAt(o, parrot_hit_sound);
    return false;
}

DrawItem* DrawPart(const LevelObject* o, i32 model, u32 yaw) {
    DrawItem* item = NewDrawItem(0);
    if (!item) return 0;
    item->model = model;
    item->pos_x = o->pos_x;
    item->pos_y = o->pos_y;
    item->pos_z = o->pos_z;
    item->pitch = -o->pitch;
    item->yaw = (i32)yaw;
    item->roll = o->roll;
    item->render_mode = 2;
    return item;
}

void Flash(ParrotData* d, DrawItem* item) {
    if (d->flash == 0) return;
    d->flash -= 1;
    item->draw_flags = DRAW_FLASH;
}

void Draw(LevelObject* o, ParrotData* d) {
    if (o->state == PARROT_PERCHED) {
        const i32 scale = 0x10000 - o->wobble;
        DrawItem* body = DrawPart(o, stand_model, o->yaw);
        if (!body) return;
        // The body only reads the flash count; the Flash call for the head lowers it, so both
        // parts flash for the same frames.
        if (d->flash != 0) body->draw_flags = DRAW_FLASH;
        body->scale_x = body->scale_y = body->scale_z = scale;
        DrawItem* head = DrawPart(o, head_models[d->head_frame & 1], d->head_yaw);
        if (!head) return;
        head->scale_x = head->scale_y = head->scale_z = scale;
        Flash(d, head);
        return;
    }
    // Each model stays for 2 frames, in the order 0, 1, 2, 1, as slot 3 repeats slot 1.
    DrawItem* item = DrawPart(o, fly_models[(d->fly_frame >> 1) & 3], o->yaw);
    if (!item) return;
    d->fly_frame += 1;
    Flash(d, item);
}

}  // namespace

void LoadParrotAssets() {
    head_models[0] = LoadModel("polhed00.3d0", 0, 0, 0);
    head_models[1] = LoadModel("polhed01.3d0", 0, 0, 0);
    stand_model = LoadModel("polstand.3d0", 0, 0, 0);
    fly_models[0] = LoadModel("polfly00.3d0", 0, 0, 0);
    fly_models[1] = LoadModel("polfly01.3d0", 0, 0, 0);
    fly_models[2] = LoadModel("polfly02.3d0", 0, 0, 0);
    fly_models[3] = fly_models[1];
    static const char* const kFeathers[5] = {"feath01.3d0", "feath02.3d0", "feath03.3d0", "feath04.3d0",
                                             "feath05.3d0"};
    for (i32 i = 0; i < 5; ++i) feather_models[i] = LoadModel(kFeathers[i], 0, 0, 0);
    egg_model = LoadModel("egg.3d0", 0, 0, 0);
    egg_fragment_model = LoadModel("eggfrag.3d0", 0, 0, 0);
    parrot_hit_sound = LoadSound("AUDIO\\OCEANIC\\PARHIT.WAV", 0);
    parrot_die_sound = LoadSound("AUDIO\\OCEANIC\\PARDIES.WAV", 0);
    parrot_startle_sound = LoadSound("AUDIO\\OCEANIC\\PARDIST.WAV", 0);
    egg_sounds[0] = LoadSound("AUDIO\\OCEANIC\\PAREGGS1.WAV", 0);
    egg_sounds[1] = LoadSound("AUDIO\\OCEANIC\\PAREGGS2.WAV", 0);
    egg_sounds[2] = LoadSound("AUDIO\\OCEANIC\\PAREGGS3.WAV", 0);
    egg_sounds[3] = LoadSound("AUDIO\\OCEANIC\\PAREGGS4.WAV", 0);
}

i32 ParrotFlyModel() { return fly_models[0]; }

i32 ParrotBehaviour(LevelObject* o) {
    ParrotData* d = TypeData<ParrotData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);

    if (TakeInitFlag(o)) {
        d->height = 0;
        d->takeoff_count = 0;
        d->head_yaw = o->yaw;
        d->head_target = o->yaw;
        o->extent_x = 100;
        o->extent_z = 100;
        o->extent_y = 70;
        o->targetable = 1;
        o->hit_points = 15;
        StartWobble(o);
        o->timer = (Random() & 255) + 1;
        d->head_frame = 0;
        d->watched = 0;
        WatchNearestPlayer(o, kNearestLimit, &d->watched);
        EdgePointBlock b;
        QueryEdgePoint(o, &b);
        o->pos_x = b.x;
        o->pos_z = b.z;
        d->ground = b.y;
        o->target_pitch = b.slope;
        ApplyHeight(o, d);
        d->flash = 0;
    }

    // A captured parrot, or one whose death is pending, takes no further kill
    // mark or destroy request.
    const bool captured = o->state == PARROT_CAPTURED;
    StepKillEventInPlay(o, captured, 2000);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        if (!captured) {
            for (i32 i = 0; i < 20; ++i) FeatherBurst(o, 2);
            PlaySoundAt(o, parrot_die_sound);
            FreeObject(o);
            return 0;
        }
    }
    StepCapture(o, 2000, PARROT_CAPTURED);

    if (o->yaw != o->target_yaw) o->yaw = TurnAngle(o->yaw, o->target_yaw, 3);
    switch (o->state) {
    case PARROT_PERCHED: StepPerched(o, d); break;
    case PARROT_CLIMBING: StepClimbing(o, d, &saved); break;
    case PARROT_DESCENDING: StepDescending(o, d, &saved); break;
    case PARROT_FLYING: StepFlying(o, d, &saved); break;
    case PARROT_CAPTURED: StepCapturedModel(o, fly_models[0]); return 0;
    default: break;
    }

    if (StepShot(o, d)) return 0;
    StepPitch(o);
    StepWobble(o);
    Draw(o, d);
    return 0;
}

i32 ParrotEggBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        FitBoxToModel(o, egg_model);
        o->extent_x = o->extent_z;
    }
    // The fall is 8 units a frame, measured from the ground: dropped at height 122, the timer is 2
    // after 15 frames and is clamped to 0 in the 16th, when the egg breaks.
    o->timer -= 8;
    if (o->timer < 0) o->timer = 0;
    EdgePointBlock b;
    QueryEdgePoint(o, &b);
    o->pos_x = b.x;
    o->pos_z = b.z;
    o->target_yaw = (u32)b.y;
    o->pos_y = (i32)((u32)b.y + (u32)o->timer * 0x10000u);
    o->pitch = (i32)((u32)o->pitch - 0x16C16C00u);  // it tumbles

    const i32 p = PlayerInBox(o);
    LevelObject* hit = StepObjectContact(o);
    // The parrot that dropped the egg is passed through while its record
    // still holds that parrot.
    LevelObject* parrot = (LevelObject*)(uintptr_t)(u32)o->vel_x;
    if (hit && hit == parrot && IsLiveObject(parrot, PARROT_TYPE)) hit = 0;
    if (p != -1 || hit || o->timer == 0) {
        for (i32 i = 0; i < 8; ++i)
            SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 1, egg_fragment_model + (i32)0x80000000, 0x10000);
        PlaySoundAt(o, egg_sounds[NextRoundRobin(&EggSoundCounter) & 3]);
        FreeObject(o);
        return 0;
    }
    DrawPart(o, egg_model, o->yaw);
    return 0;
}
