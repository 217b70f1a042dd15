// The baby spider: idles and scuttles on random timers, bites, and dies on
// its back.
#include "worlds/spooky/baby_spider.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

enum { SPIDER_FRAMES = 6 };
i32 BabySpiderModels[SPIDER_FRAMES] = {0};
i32 BabySpiderHissSound = 0;  // loaded, never played
i32 BabySpiderSquishSound = 0;
i32 BabySpiderDieSound = 0;

enum { SPIDER_IDLE = 0, SPIDER_SCUTTLING = 1, SPIDER_DYING = 2, SPIDER_CAPTURED = 3 };

struct SpiderData {
    i32 speed;      // 116: whole units a frame along the edge
    i32 branch;     // 120: 0..3, the branch choice for PickRouteStep
    i32 runs_left;  // 124: scuttles left before the branch is drawn again
    u32 frame;      // 128: 0..5, index into BabySpiderModels
    i32 flash;      // 132: frames of hit flash left
};
TYPE_DATA_AT(SpiderData, speed, 116);
TYPE_DATA_AT(SpiderData, branch, 120);
TYPE_DATA_AT(SpiderData, runs_left, 124);
TYPE_DATA_AT(SpiderData, frame, 128);
TYPE_DATA_AT(SpiderData, flash, 132);
TYPE_DATA_SIZE(SpiderData);

// The burst returns this so that a dispatcher counting spiders sees one fewer.
const i32 kFreedItself = 99;
const i32 kOnItsBack = 0x78E38E40;  // 170 degrees
const i32 kLaidDown = -99;          // timer before the wriggle starts

void NextFrame(SpiderData* d) { d->frame = (d->frame + 1) % SPIDER_FRAMES; }

void StepIdle(LevelObject* o, SpiderData* d) {
    o->timer -= 1;
    if (o->timer > 0) return;
    o->timer = (Random() & 0xFF) + 1;
    d->speed = Random() % 10 + 10;
    d->runs_left -= 1;
    if (d->runs_left <= 0) {
        d->runs_left = (Random() & 7) + 1;
        d->branch = Random() & 3;
    }
    o->state = SPIDER_SCUTTLING;
}

void StepScuttling(LevelObject* o, SpiderData* d) {
    NextFrame(d);
    o->timer -= 1;
    if (o->timer <= 0) {
        o->timer = Random() % 25 + 1;
        d->speed = 0;
        o->state = SPIDER_IDLE;
    }
}

// True when the spider burst and is gone.
bool StepDying(LevelObject* o, SpiderData* d) {
    if (o->pitch != o->target_pitch) {
        o->pitch = (i32)TurnAngle((u32)o->pitch, (u32)o->target_pitch, 1);
        return false;
    }
    if (o->timer == kLaidDown) {
        o->timer = 30;
        return false;
    }
    const i32 old = o->timer;
    o->timer -= 1;
    if (old != 0) {
        NextFrame(d);  // the legs wriggle
        return false;
    }
    for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 0, 0x8000);
    for (i32 k = 0; k < 20; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, 4, 0x8000);
    FreeObject(o);
    return true;
}

// True when the shot killed the spider (nothing more happens this frame).
bool StepShot(LevelObject* o, SpiderData* d) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    d->flash = 2;
    const i32 shooter = HitterPlayer(h);
    AddScore(shooter, 1);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 0, 0x8000);
    SetFlag(h, FLAG_DESTROY);
    if (o->hit_points >= 1) return false;
    SetFlag(o, FLAG_DESTROY);
    AddScore(shooter, 999);
    CountKill(shooter, 1);
    PlaySoundAt(o, BabySpiderDieSound);
    return true;
}

// True when the spider was shot dead.
bool StepMovement(LevelObject* o, SpiderData* d, const SavedRoute* saved) {
    if (o->yaw != o->target_yaw) o->yaw = TurnAngle(o->yaw, o->target_yaw, 1);
    const RouteChoice choice = {RouteChoice::PICK, d->branch, 63, 1, 0};
    StepRouteFollowing(o, Shl32(d->speed, 16), EDGE_RESTART, choice);
    if (StepShot(o, d)) return true;
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        RestoreRoute(o, saved);
        ReverseOnEdge(o);
        HitPlayer(p, -0x20000);
    }
    StepBumpedByPlayers(o, -0x20000);
    if (StepObjectContact(o)) {
        RestoreRoute(o, saved);  // also undoes a turn back for a player
        if ((Random() & 7) != 0)
            ReverseOnEdge(o);
        else
            d->speed = 0;  // it stops where it is
    }
    StepPitch(o);
    return false;
}

}  // namespace

void LoadBabySpiderAssets() {
    static const char* const kNames[SPIDER_FRAMES] = {"babyspi0.3d0", "babyspi1.3d0", "babyspi2.3d0",
                                                      "babyspi3.3d0", "babyspi4.3d0", "babyspi5.3d0"};
    for (i32 k = 0; k < SPIDER_FRAMES; ++k) BabySpiderModels[k] = LoadModel(kNames[k], 0, 0, 0);
    BabySpiderHissSound = LoadSound("AUDIO\\Spooky\\L14L15\\HISS.WAV", 0);
    BabySpiderSquishSound = LoadSound("AUDIO\\Spooky\\L14L15\\SQUISH.WAV", 0);
    BabySpiderDieSound = LoadSound("AUDIO\\Spooky\\L14L15\\SPIDDIE.WAV", 0);
}

i32 BabySpiderFirstModel() { return BabySpiderModels[0]; }

i32 BabySpiderBehaviour(LevelObject* o) {
    SpiderData* d = TypeData<SpiderData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);

    if (TakeInitFlag(o)) {
        StartWobble(o);
        FitBoxToModel(o, BabySpiderModels[0]);
        o->extent_x = o->extent_z;
        o->targetable = 1;
        o->hit_points = 4;
        o->timer = 1;
        d->frame = 0;
        o->state = SPIDER_IDLE;
        d->flash = 0;
    }

    // A dying or captured spider takes no further kill mark, destroy request
    // or capture mark.
    const bool out_of_play = o->state == SPIDER_DYING || o->state == SPIDER_CAPTURED;
    if (StepKillEventInPlay(o, out_of_play, 1000)) PlaySoundAt(o, BabySpiderSquishSound);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        if (!out_of_play) {
            o->targetable = 0;
            o->state = SPIDER_DYING;
            o->target_pitch = Add32(o->pitch, kOnItsBack);
            o->pos_y = Add32(o->pos_y, WholeToFixed(o->extent_y));
            o->extent_y += 100;
            o->timer = kLaidDown;
        }
    }
    if (HasFlag(o, FLAG_CAPTURED) && o->state != SPIDER_CAPTURED) {
        ClearFlag(o, FLAG_CAPTURED);
        if (o->state != SPIDER_DYING) {
            const i32 p = CapturingPlayer(o);
            AddScore(p, 1000);
            CountKill(p, 1);
            PlaySoundAt(o, BabySpiderDieSound);
            o->state = SPIDER_CAPTURED;
            StartCapture(o);
        }
    }

    switch (o->state) {
    case SPIDER_IDLE: StepIdle(o, d); break;
    case SPIDER_SCUTTLING: StepScuttling(o, d); break;
    case SPIDER_DYING:
        if (StepDying(o, d)) return kFreedItself;
        break;
    case SPIDER_CAPTURED: StepCapturedModel(o, BabySpiderModels[d->frame]); return 0;
    default: break;
    }

    if (o->state == SPIDER_IDLE || o->state == SPIDER_SCUTTLING) {
        if (StepMovement(o, d, &saved)) return 0;
        StepHitVolume(o);
    }

    DrawParams draw = {&d->flash, true, true, 2};
    DrawItem* item = StepDrawing(o, BabySpiderModels[d->frame], draw);
    if (item) item->roll = -o->roll;
    return 0;
}
