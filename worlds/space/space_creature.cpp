// The Space creature frame's own steps.
#include "worlds/space/space_creature.h"

bool StartSpaceCreature(LevelObject* o, i32 first_model, i16 hit_points) {
    if (!TakeInitFlag(o)) return false;
    StartWobble(o);
    FitBox(o, first_model, true);
    o->targetable = 1;
    o->hit_points = hit_points;
    return true;
}

// The kill event goes first so that the FLAG_DESTROY it sets is taken in the same call.
bool TakeSpaceDestroyRequest(LevelObject* o, bool out_of_play) {
    StepKillEventInPlay(o, out_of_play, kSpaceKillValue);
    if (!HasFlag(o, FLAG_DESTROY)) return false;
    ClearFlag(o, FLAG_DESTROY);
    return !out_of_play;
}

bool StepSpaceCapture(LevelObject* o, i32 capture_value, i32 captured_state, i32 dying_state) {
    if (o->state == dying_state) {
        ClearFlag(o, FLAG_CAPTURED);
        return false;
    }
    return StepCapture(o, capture_value, captured_state);
}

const RouteStep* TakeSpaceRouteStep(LevelObject* o, i32 branch, i32 mask) {
    const RouteChoice choice = {RouteChoice::PICK, branch, mask, 1, 0};
    return AskNextRouteStep(o, choice);
}

// Counts of 15 to 46 give 16 to 47 frames between blinks, because the frame that finds 0 is still
// to come.
void StepBlink(i32* count, i32* blink) {
    if (*count == 0) {
        *blink ^= 1;
        *count = *blink == 1 ? 2 : (Random() & 31) + 15;
    } else {
        *count -= 1;
    }
}

bool StepSpaceBeingHit(LevelObject* o, const SpaceHit& hit) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    // With 25 hit points, shots of 10 leave 15, 5 and -5, so the third one kills; a single shot of
    // 25 leaves 0 and does not.
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    *hit.flash = 2;
    if (hit.hit_sound) PlaySoundAt(o, hit.hit_sound);
    if (hit.reaction) hit.reaction(o);
    // The shooter is read before the hitter's flags change.
    const i32 owner = HitterPlayer(h);
    AddScore(owner, 1);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, hit.hit_look, 0x8000);
    SetFlag(h, FLAG_DESTROY);
    if (o->hit_points >= 0) return false;
    // With the point already given above, the killing shot is worth 1000, the same as
    // kSpaceKillValue.
    AddScore(owner, 999);
    CountKill(owner, 1);
    // The creature's next call to TakeSpaceDestroyRequest finds this flag and starts the death.
    SetFlag(o, FLAG_DESTROY);
    return true;
}
