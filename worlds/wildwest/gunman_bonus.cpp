// The gunman bonus.
#include "worlds/wildwest/gunman_bonus.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/wrap32.h"

namespace {

// Shows a short-lived sprite with a sound where a gunman fell. SpawnGunmanBonus only places a
// flagged object; GunmanBonusBehaviour starts the sound on its first frame, then scales the sprite
// by a sine until half a turn has passed and frees the object. LoadGunmanBonusAssets must have run
// before that.
i32 bonus_sprite = 0;
i32 bonus_sound = 0;

enum { GUNMAN_BONUS_TYPE = 41 };

struct BonusData {
    u32 bonus_phase;  // 116: binary angle
    i32 bonus_sin;    // 120
    i32 bonus_cos;    // 124
};
TYPE_DATA_AT(BonusData, bonus_phase, 116);
TYPE_DATA_AT(BonusData, bonus_sin, 120);
TYPE_DATA_AT(BonusData, bonus_cos, 124);
TYPE_DATA_SIZE(BonusData);

}  // namespace

void LoadGunmanBonusAssets() {
    bonus_sprite = LoadSprite("sherbons.bmp", 0, 0);
    bonus_sound = LoadSound("AUDIO\\WILDWEST\\sherbon1.WAV", 0);
}

void SpawnGunmanBonus(LevelObject* at) {
    LevelObject* n = NewObject(0);
    if (!n) return;
    SetFlag(n, FLAG_INIT);
    n->type = GUNMAN_BONUS_TYPE;
    n->pos_x = at->pos_x;
    n->pos_y = at->pos_y;
    n->pos_z = at->pos_z;
}

i32 GunmanBonusBehaviour(LevelObject* o) {
    BonusData* d = TypeData<BonusData>(o);
    if (HasFlag(o, FLAG_INIT)) {
        // Either asset missing drops the bonus before anything is shown or played.
        if (bonus_sprite < 0 || bonus_sound < 0) {
            FreeObject(o);
            return 0;
        }
        ClearFlag(o, FLAG_INIT);
        d->bonus_phase = 0;
        PlaySoundAt(o, bonus_sound);
    }
    d->bonus_phase += 0x04000000u;  // 5.625 degrees, in the top byte
    // Reached on the 32nd call, so the sprite gets 31 frames.
    if (d->bonus_phase >= ANGLE_HALF) {
        FreeObject(o);
        return 0;
    }
    SinCos(d->bonus_phase, &d->bonus_sin, &d->bonus_cos);
    DrawItem* item = DrawModelAt(bonus_sprite, o->pos_x, Add32(o->pos_y, 0x200000), o->pos_z);
    if (!item) return 0;
    item->render_mode = 0;
    // Twice the sine: largest on frame 16, at a quarter turn, and small at both ends.
    const i32 scale = Mul32(d->bonus_sin, 2);
    item->scale_x = scale;
    item->scale_y = scale;
    item->scale_z = scale;
    return 0;
}
