// The lava bomb: flies on the path LaunchObject gave it and bursts into
// sprites when it lands, meets a player or is shot apart.
#include "worlds/oceanic/lavabomb.h"

#include "framework/behaviour.h"

namespace {

// Moves a thrown bomb until its timer runs out, a player touches it or hits use up its hit points,
// then replaces it with a burst of sprites. Each frame runs movement, contacts, hits, the burst
// test and drawing in that order, so a bomb landing this frame still knocks a player and destroys
// an object it touches.
i32 bomb_sprites[4] = {0, 0, 0, 0};
i32 burst_sprites[4] = {0, 0, 0, 0};
i32 lava_launch_sounds[2] = {0, 0};
i32 lava_burst_sounds[2] = {0, 0};
// Both counters are shared by all bombs, so successive launches, and likewise successive bursts,
// take their sounds in turn.
u32 LavaLaunchCounter = 0;
u32 LavaBurstCounter = 0;

const i32 kGravity = 0x20000;  // 2 units a frame per frame

}  // namespace

void LoadLavaBombAssets() {
    static const char* const kBomb[4] = {"lava56a.bmp", "lava56b.bmp", "lava56c.bmp", "lava56d.bmp"};
    static const char* const kBurst[4] = {"lava24a.bmp", "lava24b.bmp", "lava24c.bmp", "lava24d.bmp"};
    for (i32 i = 0; i < 4; ++i) bomb_sprites[i] = LoadSprite(kBomb[i], 0, 0);
    for (i32 i = 0; i < 4; ++i) burst_sprites[i] = LoadSprite(kBurst[i], 0, 0);
    lava_launch_sounds[0] = LoadSound("AUDIO\\OCEANIC\\LAVA1.WAV", 0);
    lava_launch_sounds[1] = LoadSound("AUDIO\\OCEANIC\\LAVA2.WAV", 0);
    lava_burst_sounds[0] = LoadSound("AUDIO\\OCEANIC\\LAVAHIT1.WAV", 0);
    lava_burst_sounds[1] = LoadSound("AUDIO\\OCEANIC\\LAVAHIT2.WAV", 0);
}

i32 LavaBombBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->extent_x = 100;
        o->extent_y = 100;
        o->extent_z = 100;
        o->targetable = 1;
        o->hit_points = 50;
        PlaySoundAt(o, lava_launch_sounds[NextRoundRobin(&LavaLaunchCounter) & 1]);
    }

    // A flight time the host left at or below 0 counts as landed.
    bool landed = false;
    if (o->timer > 0) {
        o->timer -= 1;
        // 32-bit wrap-around, whatever flight time the host gave.
        o->pos_x = (i32)((u32)o->pos_x + (u32)o->vel_x);
        // Position moves before gravity acts: a vel_y of 0x60000 adds 6 units this frame, then 4,
        // then 2.
        o->pos_y = (i32)((u32)o->pos_y + (u32)o->vel_y);
        o->pos_z = (i32)((u32)o->pos_z + (u32)o->vel_z);
        o->vel_y = (i32)((u32)o->vel_y - (u32)kGravity);
    }
    // Tested apart from the flight step because that step may just have brought the timer to 0.
    if (o->timer <= 0) {
        SignalImpact(30);
        landed = true;
    }

    const i32 p = PlayerInBox(o);
    if (p != -1) KnockPlayer(p, 1, -0x2000);
    LevelObject* met = StepObjectContact(o);
    // Meeting an object marks that object for destruction but does not burst the bomb.
    if (met) met->status = STATUS_DESTROY;

    bool shot_apart = false;
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (h) {
        o->hit_points = (i16)(o->hit_points - h->hit_points);
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 2, 0x8000);
        // Exactly 0 is not enough: hits totalling 50 leave the bomb flying, and the next point
        // bursts it.
        shot_apart = o->hit_points < 0;
    }

    if (p != -1 || landed || shot_apart) {
        // Gives 6 to 9 pieces, each with its own random sprite.
        const i32 pieces = (Random() & 3) + 6;
        for (i32 i = 0; i < pieces; ++i)
            SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, burst_sprites[Random() & 3] + (i32)0x80000000,
                           0x10000);
        PlaySoundAt(o, lava_burst_sounds[NextRoundRobin(&LavaBurstCounter) & 1]);
        FreeObject(o);
        // The object has been freed, so nothing below may touch it.
        return 0;
    }

    DrawItem* item = DrawModelAt(bomb_sprites[(o->timer >> 1) & 3], o->pos_x, o->pos_y, o->pos_z);
    if (item) item->draw_flags = DRAW_PROJECTILE;
    return 0;
}
