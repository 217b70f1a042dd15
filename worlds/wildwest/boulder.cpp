// The boulder and its spawner.
#include "worlds/wildwest/boulder.h"

#include "framework/behaviour.h"

namespace {

// Drops a boulder onto a route, lets it bounce and roll along it, and releases new ones from a
// spawner that runs through the same entry point. Each frame a boulder first settles kill, destroy
// and capture marks, then moves, then tests shots, players and other objects, and is drawn last.
// Breaking takes two stages: a shot or the route's end raises FLAG_DESTROY, and the next frame's
// StepEvents turns that into the burst. The route fields hold the real position; pos_x to pos_z
// are worked out from them and the height.
struct BoulderAssets {
    i32 model;
    i32 bounce_sound;
    i32 hit_sound;
    i32 destroyed_sound;
    i32 struck_sound;
};
BoulderAssets Boulder = {0, 0, 0, 0, 0};

enum { BOULDER_FALLING = 0, BOULDER_ROLLING = 1, BOULDER_DESTROYED = 2, BOULDER_CAPTURED = 3 };
enum { SPAWNER_REMOVE = 2, SPAWNER_IDLE = 3, SPAWNER_RELEASE = 4, SPAWNER_ARM = 5, SPAWNER_WAIT = 6 };
enum { kBoulderType = 25, kBoulderLimit = 7, kBounces = 3 };

struct BoulderData {
    i32 boulder_bounces;       // 116
    i32 boulder_gravity_step;  // 120: 0.5, added to the gravity every falling frame
    i32 boulder_gravity;       // 124: added to the fall every falling frame
    i32 boulder_fall;          // 128: 16.16 downward speed
    i32 boulder_height;        // 132: 16.16 above the route
    u8 unused_136[4];          // 136
    i32 boulder_flash;         // 140: the high 16 bits count flash frames
};
TYPE_DATA_AT(BoulderData, boulder_bounces, 116);
TYPE_DATA_AT(BoulderData, boulder_gravity_step, 120);
TYPE_DATA_AT(BoulderData, boulder_gravity, 124);
TYPE_DATA_AT(BoulderData, boulder_fall, 128);
TYPE_DATA_AT(BoulderData, boulder_height, 132);
TYPE_DATA_AT(BoulderData, boulder_flash, 140);
TYPE_DATA_SIZE(BoulderData);

const i32 kFallingStep = 0x150000;  // 21 units a frame along the route
const i32 kRollingStep = 0x200000;  // 32 units a frame
const u32 kRollTurn = 0x0E38E380u;  // 20 degrees a frame
const i32 kBump = -0x10000;

i32 Add(i32 a, i32 b) { return (i32)((u32)a + (u32)b); }

void StepEvents(LevelObject* o) {
    // A captured boulder takes no further kill mark or destroy request.
    const bool captured = o->state == BOULDER_CAPTURED;
    StepKillEventInPlay(o, captured, 1000);
    // The flag is cleared even for a captured boulder, so a request that came too late is dropped
    // and not kept for another frame.
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        if (!captured) {
            o->targetable = 0;
            o->state = BOULDER_DESTROYED;
            // Lifts the burst 60 units off the route, as the model is drawn 80 units above pos_y
            // and the particles would otherwise start at its foot.
            o->pos_y = Add(o->pos_y, 0x3C0000);
        }
    }
    // A boulder about to burst skips capture, which could otherwise replace the destroyed state
    // before the switch acts on it.
    if (o->state != BOULDER_DESTROYED) StepCapture(o, 1000, BOULDER_CAPTURED);
}

void StepFalling(LevelObject* o, BoulderData* d) {
    // The gravity itself grows, and a bounce does not reset it, so later hops are shorter. From
    // the starting values the first frame gives gravity 1.5, fall 33.5 and height 990.5; the
    // height first drops below zero on frame 16.
    d->boulder_gravity = Add(d->boulder_gravity, d->boulder_gravity_step);
    d->boulder_fall = Add(d->boulder_fall, d->boulder_gravity);
    d->boulder_height = (i32)((u32)d->boulder_height - (u32)d->boulder_fall);
    if (d->boulder_height >= 0) return;
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, 11, 0x18000);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, 11, 0x10000);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 11, 0x8000);
    PlaySoundAt(o, Boulder.bounce_sound);
    d->boulder_height = 0;
    // The boulder rebounds with three quarters of its speed: a fall of 116 units a frame becomes
    // -87, which raises the height on the next frame.
    d->boulder_fall = -(d->boulder_fall / 2 + d->boulder_fall / 4);
    d->boulder_bounces += 1;
    // The height was just set to 0 and StepFalling no longer runs once rolling, so from here the
    // boulder stays on the route.
    if (d->boulder_bounces == kBounces) o->state = BOULDER_ROLLING;
}

// Along the route; false when the route ended (the boulder bursts next frame).
bool StepRolling(LevelObject* o, BoulderData* d, i32 step_length) {
    o->edge_pos = Add(o->edge_pos, step_length);
    o->pitch = (i32)((u32)o->pitch - kRollTurn);
    if (o->edge_pos > o->edge_len) {
        // The overshoot is carried over, so speed stays even across a route point: at 90 of 100
        // units, a step of 32 leaves 22 for the next edge.
        o->edge_pos = (i32)((u32)o->edge_pos - (u32)o->edge_len);
        o->point_from = o->point_to;
        i32 ended = 0;
        const RouteStep* step = NextRouteStep(o->point_from, o->yaw, 0, &ended);
        // The position is not updated on this path and the caller returns at once, so the boulder
        // is neither tested nor drawn in this frame.
        if (ended != 0) {
            SetFlag(o, FLAG_DESTROY);
            return false;
        }
        TakeRouteStep(o, step);
    }
    EdgePointBlock out;
    QueryEdgePoint(o, &out);
    o->pos_x = out.x;
    o->pos_y = Add(out.y, d->boulder_height);
    o->pos_z = out.z;
    return true;
}

// True when the shot broke the boulder (nothing more happens this frame).
bool StepShot(LevelObject* o, BoulderData* d) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    // Sets bit 1 of the frame count in the high half: a count of 0 becomes 2, a count of 1 becomes
    // 3, and 2 or 3 stay as they are.
    d->boulder_flash = (i32)((u32)d->boulder_flash | 0x20000u);
    SetFlag(h, FLAG_DESTROY);
    const i32 owner = HitterPlayer(h);
    // The boulder breaks only below zero, so damage of exactly 100 leaves a fresh one rolling. A
    // breaking shot pays 999 without the single point of an ordinary hit.
    if (o->hit_points < 0) {
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner, 999);
        CountKill(owner, 1);
        return true;
    }
    AddScore(owner, 1);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 11, 0x8000);
    PlaySoundAt(o, Boulder.hit_sound);
    return false;
}

}  // namespace

void LoadBoulderAssets() {
    Boulder.model = LoadModel("Boulder.3d0", 0, 0, 0);
    Boulder.bounce_sound = LoadSound("AUDIO\\WILDWEST\\BUMP.WAV", 0);
    Boulder.hit_sound = LoadSound("AUDIO\\WILDWEST\\POP.WAV", 0);
    Boulder.destroyed_sound = LoadSound("AUDIO\\WILDWEST\\EXPLO1.WAV", 0);
    Boulder.struck_sound = LoadSound("AUDIO\\WILDWEST\\RASP.WAV", 0);
}

i32 BoulderBehaviour(LevelObject* o) {
    // param_a tells the two roles apart: 0 is a spawner, and the spawner gives each boulder it
    // releases a 1.
    if (o->param_a == 0) return BoulderSpawnerBehaviour(o);
    BoulderData* d = TypeData<BoulderData>(o);
    if (TakeInitFlag(o)) {
        FitBoxToModel(o, Boulder.model);
        // Makes the box square on the ground.
        o->extent_x = o->extent_z;
        o->targetable = 1;
        o->hit_points = 100;
        o->state = BOULDER_FALLING;
        d->boulder_gravity_step = 0x8000;
        d->boulder_gravity = 0x10000;
        d->boulder_fall = 0x200000;
        d->boulder_bounces = 0;
        d->boulder_height = 0x4000000;
    }
    StepEvents(o);
    switch (o->state) {
    case BOULDER_CAPTURED: StepCapturedModel(o, Boulder.model); return 0;
    case BOULDER_DESTROYED:
        PlaySoundAt(o, Boulder.destroyed_sound);
        for (i32 k = 0; k < 16; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, 11, 0x60000);
        FreeObject(o);
        return 0;
    case BOULDER_FALLING:
        StepFalling(o, d);
        if (!StepRolling(o, d, kFallingStep)) return 0;
        break;
    case BOULDER_ROLLING:
        if (!StepRolling(o, d, kRollingStep)) return 0;
        break;
    default: break;
    }
    if (StepShot(o, d)) return 0;
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        SetPlayerCondition(p, 1);
        // Less than a whole flash frame, so contact adds up: from zero, the fourth touching frame
        // reaches 0x14000 and gives one frame of flash.
        d->boulder_flash = Add(d->boulder_flash, 0x5000);
        HitPlayer(p, kBump);
    }
    LevelObject* struck = StepObjectContact(o);
    if (struck) {
        PlaySoundAt(o, Boulder.struck_sound);
        SetFlag(struck, FLAG_DESTROY);
    }
    StepBumpedByPlayers(o, kBump);
    StepHitVolume(o);
    DrawItem* item = DrawModelAt(Boulder.model, o->pos_x, Add(o->pos_y, 0x500000), o->pos_z);
    if (!item) return 0;
    // StepRolling counts the pitch down and the sign is turned round here, so the model turns by a
    // positive 20 degrees a frame, a full turn in 18 frames.
    item->pitch = (i32)(0u - (u32)o->pitch);
    item->yaw = (i32)o->yaw;
    item->roll = o->roll;
    item->render_mode = 2;
    if ((d->boulder_flash >> 16) != 0) {
        d->boulder_flash = (i32)((u32)d->boulder_flash - 0x10000u);
        item->draw_flags = DRAW_FLASH;
    }
    return 0;
}

i32 BoulderSpawnerBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) o->state = SPAWNER_ARM;
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->state = SPAWNER_REMOVE;
    }
    // An idle spawner leaves the capture mark set and stays; in another state the mark removes it
    // in this same frame.
    if (HasFlag(o, FLAG_CAPTURED) && o->state != SPAWNER_IDLE) {
        ClearFlag(o, FLAG_CAPTURED);
        o->state = SPAWNER_REMOVE;
    }
    switch (o->state) {
    case SPAWNER_REMOVE: FreeObject(o); break;
    case SPAWNER_ARM:
        // WAIT counts down before it tests for exactly 0, so the timer has to start above 0.
        o->timer = Random() + 30;
        o->state = SPAWNER_WAIT;
        break;
    case SPAWNER_WAIT:
        o->timer -= 1;
        if (o->timer == 0) o->state = SPAWNER_RELEASE;
        break;
    case SPAWNER_RELEASE: {
        if (CountObjectsOfType(kBoulderType) >= kBoulderLimit) {
            // At the limit the spawner waits out a whole new delay before it counts again.
            o->state = SPAWNER_ARM;
            break;
        }
        LevelObject* b = NewObject(0);
        // With no free object the state stays at release, so the next frame tries again without a
        // new delay.
        if (!b) break;
        // The boulder's first update sees this flag and sets its hit points, height and speeds, so
        // they are not filled in here.
        SetFlag(b, FLAG_INIT);
        b->type = kBoulderType;
        b->param_a = 1;
        b->state = BOULDER_FALLING;
        // Copies the spawner's place on the route. No world position is needed, as the first
        // StepRolling derives it from these fields.
        b->point_to = o->point_to;
        b->point_from = o->point_from;
        b->edge_id = o->edge_id;
        b->edge_len = o->edge_len;
        b->edge_pos = o->edge_pos;
        b->target_yaw = o->target_yaw;
        b->yaw = o->yaw;
        o->state = SPAWNER_ARM;
        break;
    }
    default: break;
    }
    return 0;
}
