// Bonus pick-ups: each sits 10 units above its route spot and spins; the first
// player to touch it gets its effect, and it then rises, spins faster, shrinks
// and is removed. One shape for the four kinds; the table holds what differs.
#include "worlds/bonus/bonus_pickup.h"

#include "framework/behaviour.h"
#include "worlds/bonus/bonus_round.h"

namespace {

// Runs all four bonus pick-ups through one per-frame routine, with a table row supplying what
// differs. The load functions fill the model and sound handles, shared by every object of a kind,
// and must run before the first update. An update places a new record, then either tests for a
// touch or advances the float-away, and finally spins and draws it. Motion state lives in the
// object and its type data.
enum { PICKUP_WAITING = 0, PICKUP_TAKEN = 1 };

enum PickupKind { KIND_ONE_UP, KIND_CLOCK, KIND_SPEED, KIND_MISSILE, kPickupKinds };
enum PickupEffect { EFFECT_LIFE, EFFECT_TIME, EFFECT_SPEED, EFFECT_MISSILE };

enum : i32 {
    kScaleStep = 0x400,
    kRiseSpeed = 0x80000,
    kRiseGain = 0x8000,
    kFloatFrames = 64,
    kHeightAboveSpot = 0xA0000,  // 10 units
    kPulseSpeed = 0x400,
    kClockSeconds = 15,
};
enum : u32 {
    kSpinStep = 0x2222220u,  // 3 degrees
    kSpinGain = 0x4444440u,  // 6 degrees
    kMaxSpin = 0x40000000u,  // 90 degrees
};

// Scales are 16.16 fixed point, 0x10000 being the model's own size. start_scale also sets how long
// the shrinking lasts: at kScaleStep a frame, 0x10000 takes 64 frames and 0x20000 takes 128.
struct PickupKindInfo {
    const char* model;
    const char* sound;  // null: none
    i32 start_scale;
    i32 score;
    PickupEffect effect;
    bool sound_after_effect;  // the clock sounds after its effect, the others before
    i16 render_mode;
    bool pulse;
};

// Rows are indexed by PickupKind, so they must stay in the enum's order.
const PickupKindInfo kPickupTable[kPickupKinds] = {
    {"1up.3d0", 0, 0x20000, 1000, EFFECT_LIFE, false, 2, true},
    {"clock.3d0", "AUDIO\\BONUSLEV\\TIME.WAV", 0x10000, 500, EFFECT_TIME, true, 2, false},
    {"speed.3d0", "AUDIO\\BONUSLEV\\SPEED.WAV", 0x10000, 500, EFFECT_SPEED, false, 1, false},
    {"missile.3d0", "AUDIO\\BONUSLEV\\MISSILE.WAV", 0x10000, 500, EFFECT_MISSILE, false, 1, false},
};

i32 PickupModels[kPickupKinds] = {0};
i32 PickupSounds[kPickupKinds] = {0};

struct PickupData {
    u8 unused_116[4];  // 116
    u32 spin_step;     // 120
    i32 rise_speed;    // 124
    i32 draw_scale;    // 128
    i32 boost_player;  // 132: speed pick-up only
};
TYPE_DATA_AT(PickupData, spin_step, 120);
TYPE_DATA_AT(PickupData, rise_speed, 124);
TYPE_DATA_AT(PickupData, draw_scale, 128);
TYPE_DATA_AT(PickupData, boost_player, 132);
TYPE_DATA_SIZE(PickupData);

void LoadPickupKind(PickupKind kind) {
    const PickupKindInfo& info = kPickupTable[kind];
    PickupModels[kind] = LoadModel(info.model, 0, 0, 0);
    // A kind without a sound keeps handle 0, which is not played because the touch test checks
    // info.sound as well.
    if (info.sound) PickupSounds[kind] = LoadSound(info.sound, 0);
}

void SetSpeedBoost(i32 player, u8 value) {
    if (player < 0) return;
    PlayerRecord* r = GetPlayer(player);
    if (r) r->speed_boost = value;
}

// Leaves state alone, so a fresh record must arrive with state 0 to count as waiting.
void PlacePickup(LevelObject* o, PickupData* d, PickupKind kind) {
    FitBoxToModel(o, PickupModels[kind]);
    o->extent_z = o->extent_x;
    o->wobble = 0;
    o->wobble_speed = kPulseSpeed;
    o->targetable = 0;
    o->timer = 0;
    d->draw_scale = kPickupTable[kind].start_scale;
    d->spin_step = kSpinStep;
    d->rise_speed = kRiseSpeed;
    EdgePointBlock block;
    GetBonusSpot(o, &block);
    o->pos_x = block.x;
    o->pos_y = Wrapped(block.y, kHeightAboveSpot);
    o->pos_z = block.z;
    o->pitch = block.slope;
}

void ApplyEffect(LevelObject* o, PickupData* d, PickupEffect effect, i32 p) {
    switch (effect) {
    case EFFECT_LIFE: AddLife(p); break;
    case EFFECT_TIME: AddTime(kClockSeconds); break;
    case EFFECT_SPEED:
        SetSpeedBoost(p, 1);
        d->boost_player = p;
        break;
    case EFFECT_MISSILE: {
        // One more missile, never past 15: the count keeps to the low four bits.
        PlayerRecord* r = GetPlayer(p);
        if (r && (r->inventory & INVENTORY_MISSILES) < INVENTORY_MISSILES) r->inventory += 1;
        break;
    }
    }
    (void)o;
}

void TestPickupTouch(LevelObject* o, PickupData* d, PickupKind kind) {
    i32 p = PlayerIndex(
        FindPlayerInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o->yaw));
    if (p < 0) return;
    const PickupKindInfo& info = kPickupTable[kind];
    AddScore(p, info.score);
    if (info.sound && !info.sound_after_effect) PlaySoundAt(o, PickupSounds[kind]);
    // From the next update on this state skips the touch test, so score and effect are given once.
    o->state = PICKUP_TAKEN;
    ApplyEffect(o, d, info.effect, p);
    if (info.sound && info.sound_after_effect) PlaySoundAt(o, PickupSounds[kind]);
}

// True when the pick-up has shrunk away and was given back.
bool FloatAway(LevelObject* o, PickupData* d, PickupKind kind) {
    // The limit is tested before adding, so the step ends above it: 3 degrees plus 15 gains of 6
    // makes 93.
    if (d->spin_step < kMaxSpin) d->spin_step += kSpinGain;
    o->pos_y = Wrapped(o->pos_y, d->rise_speed);
    d->rise_speed += kRiseGain;
    o->timer += 1;
    // Frames 1 to 64 leave draw_scale alone; shrinking starts on frame 65, so a pick-up of scale
    // 0x10000 is freed on frame 128.
    if (o->timer <= kFloatFrames) return false;
    d->draw_scale -= kScaleStep;
    if (d->draw_scale > 0) return false;
    // PickupBehaviour renews the boost before calling this, so the clear comes last. If the same
    // player has another speed pick-up still floating, that one sets the boost again at its next
    // update.
    if (kPickupTable[kind].effect == EFFECT_SPEED) SetSpeedBoost(PlayerIndex(d->boost_player), 0);
    FreeObject(o);
    return true;
}

i32 PickupBehaviour(LevelObject* o, PickupKind kind) {
    PickupData* d = TypeData<PickupData>(o);
    const PickupKindInfo& info = kPickupTable[kind];
    // The speed boost lasts while the pick-up floats away.
    if (info.effect == EFFECT_SPEED && o->state == PICKUP_TAKEN)
        SetSpeedBoost(PlayerIndex(d->boost_player), 1);
    if (TakeInitFlag(o)) PlacePickup(o, d, kind);

    if (o->state == PICKUP_WAITING) {
        TestPickupTouch(o, d, kind);
    } else if (o->state == PICKUP_TAKEN) {
        // The object has been given back by now, so it must not be spun or drawn.
        if (FloatAway(o, d, kind)) return 0;
    }
    o->yaw += d->spin_step;
    if (info.pulse) {
        // Acts as a spring: the pull back is 1/64 of the displacement, so from speed 0x400 wobble
        // swings to about 0x2000 either way, in roughly 50 frames a cycle. Times 8 that is
        // 0x10000, which takes a scale of 0x20000 between about one and three times model size.
        o->wobble_speed = (i16)(o->wobble_speed - (o->wobble >> 6));
        o->wobble = (i16)(o->wobble + o->wobble_speed);
    }

    DrawItem* item = NewDrawItem(0);
    if (!item) return 0;
    const i32 scale = info.pulse ? d->draw_scale + o->wobble * 8 : d->draw_scale;
    item->model = PickupModels[kind];
    item->pos_x = o->pos_x;
    item->pos_y = o->pos_y;
    item->pos_z = o->pos_z;
    item->render_mode = info.render_mode;
    item->pitch = o->pitch;
    item->yaw = (i32)o->yaw;
    item->roll = o->roll;
    item->scale_x = scale;
    item->scale_y = scale;
    item->scale_z = scale;
    return 0;
}

}  // namespace

void LoadOneUpPickupAssets() { LoadPickupKind(KIND_ONE_UP); }
void LoadClockPickupAssets() { LoadPickupKind(KIND_CLOCK); }
void LoadSpeedPickupAssets() { LoadPickupKind(KIND_SPEED); }
void LoadMissilePickupAssets() { LoadPickupKind(KIND_MISSILE); }

// The kind is not stored in the object: the level's dispatcher picks the wrapper by object type,
// and the wrapper fixes the table row.
i32 OneUpPickupBehaviour(LevelObject* o) { return PickupBehaviour(o, KIND_ONE_UP); }
i32 ClockPickupBehaviour(LevelObject* o) { return PickupBehaviour(o, KIND_CLOCK); }
i32 SpeedPickupBehaviour(LevelObject* o) { return PickupBehaviour(o, KIND_SPEED); }
i32 MissilePickupBehaviour(LevelObject* o) { return PickupBehaviour(o, KIND_MISSILE); }
