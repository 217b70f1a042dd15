// The WildWest x10 star.
#include "worlds/wildwest/wildwest_star_bonus.h"

#include "framework/behaviour.h"
#include "worlds/oceanic/bonus10.h"
#include "worlds/wildwest/wrap32.h"

namespace {

i32 StarBonusModel = 0;
i32 StarBonusSound = 0;
i32 StarHitSound = 0;

enum {
    STAR_CAPTURED = 0,
    STAR_SHOWN = 2,
    STAR_COLLECTED = 3,
    STAR_MARKER = 5,
    STAR_REMOVE = 6,
};

struct StarData {
    i32 star_player;  // 116: the player credited with the star; -1 none
};
TYPE_DATA_AT(StarData, star_player, 116);
TYPE_DATA_SIZE(StarData);

const u32 kStarSpin = 0x71C71C0u;  // 10 degrees a frame
const i32 kDrawLift = 0x460000;    // drawn 70 units above its place

// The lowest player whose bit is set, or -1.
i32 FirstPlayerIn(u8 bits) {
    for (i32 p = 0; p < kPlayerCount; ++p)
        if (bits & (1u << p)) return p;
    return -1;
}

// Collected by the lowest player among the bits, if any; the bits are cleared.
void CollectBy(LevelObject* o, StarData* d, i32 score) {
    const i32 p = FirstPlayerIn(o->player_bits);
    if (p != -1) {
        if (score) AddScore(p, score);
        d->star_player = p;
        o->state = STAR_COLLECTED;
    }
    o->player_bits = 0;
}

// Kill marks and capture marks count only while the star is out there.
void StepEvents(LevelObject* o, StarData* d) {
    if (HasKillEvent(o)) {
        if (o->state == STAR_SHOWN) {
            KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
            SetFlag(o, FLAG_DESTROY);
            CollectBy(o, d, 1000);
        } else {
            DropKillEvent(o);
        }
    }
    // A destroy request never removes the star.
    ClearFlag(o, FLAG_DESTROY);
    if (HasFlag(o, FLAG_CAPTURED) && o->state == STAR_SHOWN) {
        ClearFlag(o, FLAG_CAPTURED);
        o->state = STAR_CAPTURED;
        CountKill(CapturingPlayer(o), 1);
        StartCapture(o);
    }
}

// Leans to its edge, takes a touching player, flashes at a shot (true), turns
// its pitch and registers its box.
bool StepShown(LevelObject* o, StarData* d) {
    EdgePointBlock edge;
    QueryEdgePoint(o, &edge);
    o->target_pitch = edge.slope;  // the star stays where it was placed
    if (o->player_bits != 0) CollectBy(o, d, 0);
    bool hit = false;
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (h) {
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, 7, 0x8000);
        PlaySoundAt(o, StarHitSound);
        SetFlag(h, FLAG_DESTROY);
        hit = true;
    }
    StepPitch(o);
    RegisterHitVolume(o);  // without one the star only goes without a box
    return hit;
}

}  // namespace

void LoadWildWestStarBonusAssets() {
    StarBonusModel = LoadModel("x10Star.3d0", 0, 0, 0x80000000u);
    StarBonusSound = LoadSound("AUDIO\\WILDWEST\\BONUS1.WAV", 0);
    StarHitSound = LoadSound("AUDIO\\WILDWEST\\STARHIT8.WAV", 0);
}

i32 WildWestStarBonusBehaviour(LevelObject* o) {
    StarData* d = TypeData<StarData>(o);
    if (HasFlag(o, FLAG_INIT)) {
        if (StarBonusModel < 0) {
            FreeObject(o);
            return 0;
        }
        ClearFlag(o, FLAG_INIT);
        o->state = STAR_SHOWN;
        o->targetable = 1;
        o->hit_points = 100;
        FitBoxToModel(o, StarBonusModel);
        o->extent_x = o->extent_z;
        d->star_player = -1;
    }
    StepEvents(o, d);
    i32 flash = 0;  // the star flashes in the frame it is shot only
    switch (o->state) {
    case STAR_CAPTURED: StepCapturedModel(o, StarBonusModel); return 0;
    case STAR_SHOWN:
        o->yaw += kStarSpin;
        if (StepShown(o, d)) flash = 1;
        break;
    case STAR_COLLECTED: {
        PlayerRecord* player = GetPlayer(d->star_player);
        if (player) player->star_count = (u8)(player->star_count + 10);
        o->state = STAR_MARKER;
        PlaySoundAt(o, StarBonusSound);
        break;
    }
    case STAR_MARKER:
        SpawnBonus10Popup(o);
        o->state = STAR_REMOVE;
        break;
    case STAR_REMOVE: FreeObject(o); return 0;
    default: break;
    }
    const DrawParams draw = {&flash, true, false, 2};
    DrawItem* item = StepDrawing(o, StarBonusModel, draw);
    if (item) item->pos_y = Add32(o->pos_y, kDrawLift);
    return 0;
}
