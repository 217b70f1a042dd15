// Level 09, the bonus stage: stars, coloured keys and their barriers, and the
// extra-life, clock, speed and missile pick-ups. The level keeps its own object
// walk (the frame parity the stars use) and shows the held keys and missiles
// of the display player; it hands out three missiles to everyone on the first
// frame and scatters the keys of a player who has lost them.
#include "framework/framework.h"
#include "worlds/bonus/bonus_key.h"
#include "worlds/bonus/bonus_pickup.h"
#include "worlds/bonus/bonus_round.h"
#include "worlds/bonus/round_star.h"

namespace {

enum {
    TYPE_SCENERY = 1,
    TYPE_ROUND_STAR = 2,
    TYPE_KEY = 3,
    TYPE_ONE_UP = 4,
    TYPE_CLOCK = 5,
    TYPE_SPEED = 6,
    TYPE_KEY_BARRIER = 7,
    TYPE_MISSILE = 8,
};
static_assert(TYPE_KEY == BONUS_KEY_TYPE, "dropped keys are created as type 3");

enum : i32 {
    kStartMissiles = 3,
    kHudKeyX = 172,       // whole units, 32 apart
    kHudMissileX = -268,  // whole units, 32 apart
    kHudSpacing = 32,
    kHudY = 188,
    kHudScale = 0x8000,
    kMaxDropPoints = 8,
};
enum : u32 { kHudSpin = 0x2222220u };  // 3 degrees a frame

i32 MissilesGiven = 0;
u32 FrameParity = 0;
u32 VisitCounter = 0;
i32 HeldKeyTable[kKeyColours][kPlayerCount] = {{0}};
u32 HudSpinAngle = 0;
AnimatedTexture Spotlight = {0, {0}};

const char* const kDiscoFrames[4] = {"discob1.bmp", "discob2.bmp", "discob3.bmp", "discob4.bmp"};

// LevelStart's loaders. The round's variables are reset first; the reset makes
// no host call, so it comes out the same as a reset before the directories are set.
void LoadBonusLevel() {
    MissilesGiven = 0;
    FrameParity = 0;
    ZeroBytes(HeldKeyTable, sizeof HeldKeyTable);
    LoadRoundStarAssets();
    LoadBonusKeyAssets();
    LoadOneUpPickupAssets();
    LoadClockPickupAssets();
    LoadSpeedPickupAssets();
    LoadKeyBarrierAssets();
    LoadMissilePickupAssets();
}

void BindSpotlight() { BindAnimatedTexture(&Spotlight, "SPECTI1.BMP", LevelModelHandle, kDiscoFrames, 4); }

// A display item of the held keys or missiles; null when the host had none.
DrawItem* DrawHudItem(i32 model, i32 x) {
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    d->model = model;
    d->draw_flags = DRAW_DISPLAY;
    d->pos_x = (i32)((u32)x << 16);
    d->pos_y = kHudY << 16;
    d->render_mode = 2;
    d->yaw = (i32)HudSpinAngle;
    d->scale_x = kHudScale;
    d->scale_y = kHudScale;
    d->scale_z = kHudScale;
    return d;
}

// The held keys and missiles of player h; false when the draw items ran out.
bool DrawHeldItems(i32 h) {
    i32 n = 0;
    for (i32 c = 0; c < kKeyColours; ++c) {
        if (!HeldKeyTable[c][h]) continue;
        if (!DrawHudItem(HudKeyModel(c), kHudSpacing * n + kHudKeyX)) return false;
        n += 1;
    }
    const PlayerRecord* player = GetPlayer(h);
    const i32 missiles = player ? (player->inventory & INVENTORY_MISSILES) : 0;
    for (i32 i = 0; i < missiles; ++i) {
        if (!DrawHudItem(HudMissileModel(), kHudSpacing * i + kHudMissileX)) return false;
    }
    return true;
}

struct DropPoints {
    i32 count;
    u16 ids[kMaxDropPoints];
};

void AddDropPoint(DropPoints* list, u16 id) {
    if (list->count < kMaxDropPoints) list->ids[list->count++] = id;
}

void AddNeighbours(DropPoints* list, u16 point, u16 except) {
    const RoutePoint* r = GetRoutePoint(point);
    // neighbour_count entries follow from byte 56, however many the host keeps.
    const RouteNeighbour* neighbours = r->neighbours;
    for (u32 j = 0; j < r->neighbour_count && list->count < kMaxDropPoints; ++j) {
        if (neighbours[j].point != except) AddDropPoint(list, neighbours[j].point);
    }
}

// The route points around the player's edge that his keys fly to.
void GatherDropPoints(const PlayerRecord* q, DropPoints* list) {
    list->count = 0;
    const RouteEdge* e = GetRouteEdge(q->edge_id);
    const u16 from = e->point_from;
    const u16 to = e->point_to;
    AddNeighbours(list, from, to);
    AddNeighbours(list, to, from);
    if (list->count < 4) {
        AddDropPoint(list, from);
        AddDropPoint(list, to);
    }
}

void DropKeys(i32 q) {
    const PlayerRecord* player = GetPlayer(q);
    if (!player || player->condition != CONDITION_KEYS_LOST) return;
    DropPoints list;
    GatherDropPoints(player, &list);
    i32 k = 0;
    for (i32 c = 0; c < kKeyColours; ++c) {
        if (!HeldKeyTable[c][q]) continue;
        HeldKeyTable[c][q] = 0;
        LevelObject* o = NewObject(0);
        if (!o) continue;  // that key is lost
        // With fewer than four points the keys share them in turn.
        SetUpDroppedKey(o, c, player, list.ids[k % list.count]);
        k += 1;
    }
}

i32 UpdateBonusRound() {
    if (MissilesGiven == 0) {
        for (i32 p = 0; p < kPlayerCount; ++p) {
            PlayerRecord* player = GetPlayer(p);
            if (player) player->inventory = kStartMissiles;
        }
        MissilesGiven = 1;
    }
    const i32 h = GetHudPlayer() >> 16;
    if (PlayerIndex(h) >= 0 && !DrawHeldItems(h)) return 0;
    for (i32 q = 0; q < kPlayerCount; ++q) DropKeys(q);
    HudSpinAngle -= kHudSpin;
    return 0;
}

i32 SceneryBehaviour(LevelObject* o) {
    (void)o;
    SceneryFrameCounter += 1;
    ShowTextureFrame(&Spotlight, LevelModelHandle, (SceneryFrameCounter >> 2) & 3);
    UpdateBonusRound();
    SubmitLevelModel();
    return 0;
}

// The walk with the visit counter: bit 0 flips from record to record and
// from frame to frame.
i32 UpdateBonusLevelObjects(LevelObject* base) {
    VisitCounter = FrameParity;
    for (i32 i = kFirstLevelRecord; i <= kLastLevelRecord; ++i) {
        LevelObject* o = base + i;
        if (o->type != 0) DispatchLevelObject(o);
        VisitCounter += 1;
    }
    FrameParity ^= 1;
    return EndObjectUpdate();
}

}  // namespace

bool HoldsKey(i32 colour, i32 player) {
    return PlayerIndex(player) >= 0 && HeldKeyTable[KeyColour(colour)][player] != 0;
}

void GiveKey(i32 colour, i32 player) {
    if (PlayerIndex(player) >= 0) HeldKeyTable[KeyColour(colour)][player] = 1;
}

bool VisitParitySet() { return (VisitCounter & 1) != 0; }

void GetBonusSpot(const LevelObject* o, EdgePointBlock* block) {
    ZeroBytes(block, sizeof *block);
    if (o->point_from == o->point_to) {
        GetEdgePoint(o->point_from, o->point_to, 0, 0, 0, block);
        return;
    }
    const RouteEdge* e = GetRouteEdge(o->edge_id);
    GetEdgePoint(e->point_from, e->point_to, o->edge_id, 0x1000000, 0x800000, block);
}

const LevelDescription ThisLevel = {
    "BONUSLEV",       // directory
    "LEVEL09.LEV",    // level file
    false,            // stop_on_missing_level_file
    &LoadBonusLevel,  // loaders
    false,            // pickups
    0,                // world_item
    false,            // pear_items
    &BindSpotlight,   // after_pickups
    0,                // before_lights
    LIGHTS_A,
    kLightsA5500,
    PLACE_P3,
    0,  // tail
    END_BONUS,
    0,  // frame_prologue
    &UpdateBonusLevelObjects,
};

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case TYPE_SCENERY: return SceneryBehaviour(o);
    case TYPE_ROUND_STAR: return RoundStarBehaviour(o);
    case TYPE_KEY: return BonusKeyBehaviour(o);
    case TYPE_ONE_UP: return OneUpPickupBehaviour(o);
    case TYPE_CLOCK: return ClockPickupBehaviour(o);
    case TYPE_SPEED: return SpeedPickupBehaviour(o);
    case TYPE_KEY_BARRIER: return KeyBarrierBehaviour(o);
    case TYPE_MISSILE: return MissilePickupBehaviour(o);
    default: return DispatchDefault(o, DEFAULT_UNTOUCHED);
    }
}
