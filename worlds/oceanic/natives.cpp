// Natives: route walkers with a random gait that dance and chant. The volcano
// build follows the eruption of the level's volcano.
#include "worlds/oceanic/natives.h"

#include "framework/behaviour.h"
#if NATIVES_VOLCANO_BUILD
#include "worlds/oceanic/volcano.h"
#endif

namespace {

// Moves natives along route edges at a randomly changing gait, reverses or stops them on contact,
// and switches them between walking and dancing. StepNative runs each frame: it saves the route,
// settles death and capture, then steps gait and movement, then hits, then drawing. The saved
// route lets a contact undo the step just made, and the edge point found while moving decides
// whether the native dances when drawn.
i32 walk_models[6] = {0, 0, 0, 0, 0, 0};
i32 native_parts[4] = {0, 0, 0, 0};
i32 native_die_sound = 0;
i32 native_bump_sounds[2] = {0, 0};
i32 native_chant_sound = 0;
// Where dancing natives head: written only by the volcano build.
i32 NativeTargetX = 0;
// One target for all natives, rewritten each frame by those that follow the volcano.
i32 NativeTargetZ = 0;

enum { NATIVE_WALKING = 0, NATIVE_DANCING = 1, NATIVE_CAPTURED = 2 };
// A walking native also dances while the edge point under it carries this attribute.
enum { kDanceAttribute = 9 };

struct NativeData {
    i32 gait;          // 116: walks gait * 5 units a frame
    u16 branch;        // 120: branch choice for PickRouteStep
    i16 branch_count;  // 122: gait changes left before a new branch
    u32 spin;          // 124: added to the drawn yaw
    u16 anim;          // 128: animation counter
    u16 dancing;       // 130: 1 while dancing
    i32 flash;         // 132: frames of hit flash left
};
TYPE_DATA_AT(NativeData, gait, 116);
TYPE_DATA_AT(NativeData, branch, 120);
TYPE_DATA_AT(NativeData, branch_count, 122);
TYPE_DATA_AT(NativeData, spin, 124);
TYPE_DATA_AT(NativeData, anim, 128);
TYPE_DATA_AT(NativeData, dancing, 130);
TYPE_DATA_AT(NativeData, flash, 132);
TYPE_DATA_SIZE(NativeData);

void SpawnDebris(const LevelObject* o, i32 count, i32 kind, i32 part) {
    for (i32 i = 0; i < count; ++i)
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, kind, native_parts[part] + (i32)0x80000000, 0x10000);
}

// Draws a new gait when the timer reaches 0, then waits 1 to 256 frames. Adding the state to a
// random 0 to 3 means a native in state 1 gets 1 to 4 and so does not stand still.
void StepGait(LevelObject* o, NativeData* d) {
    o->timer -= 1;
    if (o->timer != 0) return;
    o->timer = (Random() & 255) + 1;
    d->gait = (i32)((u32)(Random() & 3) + (u32)o->state);
    // Pauses last about half as long: a drawn wait of 200 becomes 101.
    if (d->gait == 0) o->timer = (o->timer >> 1) + 1;
    d->branch_count -= 1;
    if (d->branch_count == 0) {
        // The branch choice is kept for 1 to 8 gait changes.
        d->branch_count = (i16)((Random() & 7) + 1);
        d->branch = (u16)(Random() & 3);
    }
}

// Turning, walking and the contacts; the edge point of this frame goes to `edge`.
void StepMovement(LevelObject* o, NativeData* d, const SavedRoute* saved, EdgePointBlock* edge) {
    // Turning takes the whole frame: until the yaw matches, the native neither advances nor tests
    // contacts, but edge is still filled for the drawing step.
    if (o->yaw != o->target_yaw) {
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
        PlaceOnEdge(o, edge);
        return;
    }
    // Gait 3 moves 15 units, 0xF0000 in 16.16.
    o->edge_pos = (i32)((u32)o->edge_pos + (u32)d->gait * 5u * 0x10000u);
    if (o->edge_pos > o->edge_len) {
        // The overshoot is dropped, so the next edge starts at its very beginning.
        o->edge_pos = 0;
        o->point_from = o->point_to;
        const RouteStep* step =
            o->state != NATIVE_WALKING
                ? PickRouteStepToward(o->point_from, NativeTargetX, NativeTargetZ, 1, o->yaw)
                : PickRouteStep(o->point_from, d->branch, 0x7FFFFFFF, 63, 1, o->yaw);
        TakeRouteStep(o, step);
    }
    PlaceOnEdge(o, edge);

    const i32 p = PlayerInBox(o);
    if (p != -1) {
        // Going back to the route saved at the start of the frame takes the native out of the
        // contact before it turns round.
        RestoreRoute(o, saved);
        ReverseOnEdge(o);
        HitPlayer(p, -0x70000);
        KnockPlayer(p, 2, -0x2000);
        PlaySoundAt(o, native_bump_sounds[(Random() & 1) ? 0 : 1]);
    }
    if (StepObjectContact(o)) {
        RestoreRoute(o, saved);
        // A walker stops in three of four contacts, until the next gait draw; otherwise the native
        // reverses.
        if (o->state == NATIVE_WALKING && (Random() & 3) != 0)
            d->gait = 0;
        else
            ReverseOnEdge(o);
    }
}

i32 StepNative(LevelObject* o, bool follows_volcano) {
    NativeData* d = TypeData<NativeData>(o);
    // Must be saved before any movement, as StepMovement restores it after a contact.
    SavedRoute saved;
    SaveRoute(o, &saved);

    if (TakeInitFlag(o)) {
        StartWobble(o);
        FitBox(o, walk_models[0], true);
        o->targetable = 1;
        o->hit_points = 25;
        // With timer and branch_count at 1, StepGait draws a gait and a branch this same frame;
        // starting at 0 would count to -1 and miss the test for 0.
        o->timer = 1;
        d->branch_count = 1;
        d->flash = 0;
    }

    // A captured native, or one whose death is pending, takes no further kill
    // mark or destroy request.
    const bool captured = o->state == NATIVE_CAPTURED;
    StepKillEventInPlay(o, captured, 1000);
    if (HasFlag(o, FLAG_DESTROY)) {
        // Cleared even for a captured native, so the request does not linger.
        ClearFlag(o, FLAG_DESTROY);
        if (!captured) {
            SpawnDebris(o, 1, 5, 3);
            SpawnDebris(o, 2, 3, 0);
            SpawnDebris(o, 3, 4, 2);
            SpawnDebris(o, 10, 4, 1);
            PlaySoundAt(o, native_die_sound);
            FreeObject(o);
            return 0;
        }
    }
    StepCapture(o, 1000, NATIVE_CAPTURED);
    // The state is read again because StepCapture may have changed it since captured was set.
    if (o->state == NATIVE_CAPTURED) {
        StepCapturedModel(o, walk_models[(d->anim >> 2) & 3]);
        return 0;
    }
#if NATIVES_VOLCANO_BUILD
    if (follows_volcano) {
        const EruptionStateRecord* eruption = EruptionState();
        // Overwrites the state, which is why captured natives must have returned above.
        o->state = eruption->erupting;
        if (o->state == 0) {
            d->spin = 0;
        } else {
            d->spin += (u32)(Random() & 7) * ANGLE_DEGREE;
            // A standing native is set off at 10 units a frame so that it heads for the eruption.
            if (d->gait == 0) d->gait = 2;
        }
        NativeTargetX = eruption->eruption_x;
        NativeTargetZ = eruption->eruption_z;
    }
#else
    (void)follows_volcano;
#endif

    StepGait(o, d);
    EdgePointBlock edge;
    StepMovement(o, d, &saved, &edge);
    StepBumpedByPlayers(o, -0x10000);

    const HitParams hit = {&d->flash, 999, native_parts[1] + (i32)0x80000000, 0, false};
    // The object is gone after this result and must not be used further.
    if (StepBeingHit(o, hit) == HIT_DESTROYED) return 0;
    StepPitch(o);
    StepHitVolume(o);

    const DrawParams draw = {&d->flash, true, true, 2};
    DrawItem* item = StepDrawing(o, 0, draw);
    if (!item) return 0;
    if (o->state != NATIVE_WALKING || edge.attribute == kDanceAttribute) {
        // Dancing alternates models 4 and 5, each for 16 frames.
        item->model = walk_models[4 + ((d->anim >> 4) & 1)];
        d->anim += 1;
        // The chant plays on the first dancing frame alone; a walking frame clears dancing and
        // arms it again.
        if (d->dancing == 0) PlaySoundAt(o, native_chant_sound);
        d->dancing = 1;
    } else {
        item->model = walk_models[(d->anim >> 2) & 3];
        d->anim += 1;
        d->dancing = 0;
    }
    // The spin affects just the drawn yaw, so route following and turning still use o->yaw.
    item->yaw = (i32)(o->yaw + d->spin);
    return 0;
}

}  // namespace

void LoadNativeAssets() {
    walk_models[0] = LoadModel("native1.3d0", 0, 0, 0);
    walk_models[1] = LoadModel("native2.3d0", 0, 0, 0);
    walk_models[2] = LoadModel("native3.3d0", 0, 0, 0);
    // Slots 3 and 5 reuse the second model: the walk runs 1, 2, 3, 2 and the dance alternates 4
    // and 2.
    walk_models[3] = walk_models[1];
    walk_models[4] = LoadModel("native4.3d0", 0, 0, 0);
    walk_models[5] = walk_models[1];
    native_parts[0] = LoadModel("nativea.3d0", 0, 0, 0);
    native_parts[1] = LoadModel("nativeb.3d0", 0, 0, 0);
    native_parts[2] = LoadModel("nativef.3d0", 0, 0, 0);
    native_parts[3] = LoadModel("natives.3d0", 0, 0, 0);
    native_die_sound = LoadSound("AUDIO\\OCEANIC\\NATIVEBL.WAV", 0);
    native_bump_sounds[0] = LoadSound("AUDIO\\OCEANIC\\NATIVE1.WAV", 0);
    native_bump_sounds[1] = LoadSound("AUDIO\\OCEANIC\\NATIVE2.WAV", 0);
    native_chant_sound = LoadSound("AUDIO\\OCEANIC\\NATIVE3.WAV", 0);
}

i32 NativeWalkModel() { return walk_models[0]; }

i32 NativeBehaviour(LevelObject* o) { return StepNative(o, false); }

#if NATIVES_VOLCANO_BUILD
i32 VolcanoNativeBehaviour(LevelObject* o) { return StepNative(o, true); }
#endif
