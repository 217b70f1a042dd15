// The shared steps of the haunted room's rats and books.
#include "worlds/spooky/room_creature.h"

// Turns kill marks and shots into score, kill counts and a destroy request. Neither function frees
// the creature: both raise FLAG_DESTROY and leave the rest to the caller.
void StepRoomKillEvent(LevelObject* o, bool captured) {
    if (!HasKillEvent(o)) return;
    // Once destruction is pending, for instance after a fatal StepRoomShot, the shooter has been
    // paid, so a late kill mark must not pay again.
    if (captured || HasFlag(o, FLAG_DESTROY)) {
        DropKillEvent(o);
        return;
    }
    KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
    SetFlag(o, FLAG_DESTROY);
    for (i32 p = 0; p < kPlayerCount; ++p) {
        if (o->player_bits & (1u << p)) {
            CountKill(p, 1);
            AddScore(p, 1000);
        }
    }
    o->player_bits = 0;
}

HitResult StepRoomShot(LevelObject* o, i32* flash) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return HIT_NONE;
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    *flash = 2;
    const i32 shooter = HitterPlayer(h);
    AddScore(shooter, 1);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 0, 0x8000);
    SetFlag(h, FLAG_DESTROY);
    if (o->hit_points > 0) return HIT_SURVIVED;
    SetFlag(o, FLAG_DESTROY);
    AddScore(shooter, 999);
    CountKill(shooter, 1);
    return HIT_DESTROYED;
}
