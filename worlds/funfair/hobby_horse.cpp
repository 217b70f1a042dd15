// The hobby horse.
#include "worlds/funfair/hobby_horse.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"

namespace {

// The pole, then the two horses.
i32 HobbyHorseModels[3] = {0, 0, 0};
i32 HobbyHorseBumpSound = 0;
i32 HobbyHorseNeighSounds[2] = {0, 0};
i32 HobbyHorseBurstSound = 0;
u32 HobbyHorseNeighCounter = 0;

enum { HORSE_RIDING = 0, HORSE_BURSTING = 1, HORSE_GONE = 2 };

enum : i32 {
    kBobCentre = 0xFA0000,  // 250.0 above the base
    kBobHeight = 230,       // whole units either way
    kBobStep = 0x5B05B00,   // 8 degrees a frame
    kPoleRise = 0x50000,    // 5.0
    kKickHurt = -0x140000,  // 20.0
};

struct HorseData {
    u32 horse_phase;    // 116: binary angle of the bob
    i32 horse_bumping;  // 120: 1 while a player was in the box last frame
    i32 horse_base_y;   // 124: pos_y at initialisation
    i32 unused_128;     // 128
    i32 horse_flash;    // 132: frames of hit flash left
};
TYPE_DATA_AT(HorseData, horse_phase, 116);
TYPE_DATA_AT(HorseData, horse_bumping, 120);
TYPE_DATA_AT(HorseData, horse_base_y, 124);
TYPE_DATA_AT(HorseData, horse_flash, 132);
TYPE_DATA_SIZE(HorseData);

void Initialise(LevelObject* o, HorseData* h) {
    o->extent_x = o->extent_z;
    o->targetable = 1;
    o->hit_points = 30;
    o->model = o->param_a != 0 ? HobbyHorseModels[2] : HobbyHorseModels[1];
    h->horse_phase = (u32)o->param_a << 29;
    h->horse_bumping = 0;
    h->horse_base_y = o->pos_y;
    o->timer = MulWrap(Random(), 2);
    o->state = HORSE_RIDING;
    h->horse_flash = 0;
}

// A shot scores 10 and flashes the horse; one that takes the hit points below
// 0 brings it down. Every hitting shot is spent.
void BeingHit(LevelObject* o, HorseData* h) {
    LevelObject* shot = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!shot) return;
    o->hit_points = (i16)(o->hit_points - shot->hit_points);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, o->param_a != 0 ? 4 : 11, 0x8000);
    h->horse_flash = 2;
    const i32 shooter = HitterPlayer(shot);
    AddScore(shooter, 10);
    if (o->hit_points < 0) {
        SetFlag(o, FLAG_DESTROY);
        AddScore(shooter, 2490);
        CountKill(shooter, 1);
    }
    SetFlag(shot, FLAG_DESTROY);
}

// A player in the box is hurt once per contact and knocked up every frame.
void Kick(LevelObject* o, HorseData* h) {
    const i32 p = PlayerInBox(o);
    if (p < 0 || p >= kPlayerCount) {
        h->horse_bumping = 0;
        return;
    }
    if (h->horse_bumping == 0) {
        HitPlayer(p, kKickHurt);
        PlaySoundAt(o, HobbyHorseBumpSound);
    }
    KnockPlayer(p, 1, -0x20000000);
    h->horse_bumping = 1;
}

void Bob(LevelObject* o, HorseData* h) {
    i32 s = 0, c = 0;
    SinCos(h->horse_phase, &s, &c);
    o->pos_y = AddWrap(AddWrap(h->horse_base_y, kBobCentre), MulWrap(s, kBobHeight));
    h->horse_phase += kBobStep;
}

void Neigh(LevelObject* o) {
    const i32 old = o->timer;
    o->timer = SubWrap(o->timer, 1);
    if (old != 0) return;
    PlaySoundAt(o, HobbyHorseNeighSounds[HobbyHorseNeighCounter & 1]);
    HobbyHorseNeighCounter += 1;
    o->timer = AddWrap(Random(), 10);
}

void Burst(LevelObject* o, HorseData* h) {
    i32 s = 0, c = 0;
    SinCos((u32)o->pitch - ANGLE_QUARTER, &s, &c);
    const i32 z = SubWrap(o->pos_z, MulWrap(c, o->extent_y - 60));
    for (i32 k = 0; k < 20; ++k) SpawnParticles(o->pos_x, o->pos_y, z, 3, 4, 0x10000);
    for (i32 k = 0; k < 20; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 2, 0x10000);
    o->state = HORSE_GONE;
    // The pole that stays does not go on flashing.
    h->horse_flash = 0;
}

void Draw(LevelObject* o, HorseData* h) {
    DrawItem* pole = DrawPosed(HobbyHorseModels[0], o->pos_x, AddWrap(h->horse_base_y, kPoleRise), o->pos_z,
                               o->pitch, o->yaw, o->roll, 0);
    if (!pole) return;
    if (h->horse_flash != 0) pole->draw_flags = DRAW_FLASH;
    if (o->state != HORSE_RIDING) return;
    const DrawParams draw = {&h->horse_flash, false, false, 0};
    StepDrawing(o, o->model, draw);
}

}  // namespace

void LoadHobbyHorseAssets() {
    HobbyHorseModels[0] = LoadModel("horses01.3d0", 0, 0, 0);
    HobbyHorseModels[1] = LoadModel("horses02.3d0", 0, 0, 0);
    HobbyHorseModels[2] = LoadModel("horses03.3d0", 0, 0, 0);
    HobbyHorseBumpSound = LoadSound("AUDIO\\FunFair\\HrsePogo.WAV", 0);
    HobbyHorseNeighSounds[0] = LoadSound("AUDIO\\FunFair\\HrseWny2.WAV", 0);
    HobbyHorseNeighSounds[1] = LoadSound("AUDIO\\FunFair\\HrseWny3.WAV", 0);
    HobbyHorseBurstSound = LoadSound("AUDIO\\FunFair\\HrseExpl.WAV", 0);
}

i32 HobbyHorseBehaviour(LevelObject* o) {
    HorseData* h = TypeData<HorseData>(o);
    if (HasFlag(o, FLAG_INIT)) {
        FitBoxToModel(o, HobbyHorseModels[1]);
        ClearFlag(o, FLAG_INIT);
        Initialise(o, h);
    }
    // The horse ignores the host's kill event; it cannot be captured.
    KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        // A gone horse has nothing left to burst.
        if (o->state != HORSE_GONE) {
            o->state = HORSE_BURSTING;
            PlaySoundAt(o, HobbyHorseBurstSound);
            o->targetable = 0;
        }
    }
    if (o->state == HORSE_RIDING) {
        BeingHit(o, h);
        Kick(o, h);
        Bob(o, h);
        Neigh(o);
    } else if (o->state == HORSE_BURSTING) {
        Burst(o, h);
    }
    Draw(o, h);
    return 0;
}
