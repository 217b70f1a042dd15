// The bug-eye: scuttles along the route network in bursts, stops at route
// points to look about (an idle animation with a sound), and stops the same
// way when it bumps a player, hurting and pushing the player.
//
// Its stop-and-go scheme is shared: the decision that ends a stop, the pause
// at an edge end, and the stops after meeting a player or an object are steps
// here that the UFO and other walkers of the scheme call with their own
// fields. The bug-eye's whole frame is a core that the green slug runs as well,
// with its own models, sounds and differences (BugWalker).
#pragma once

#include "worlds/space/space_creature.h"

// States of the walkers of the scheme.
enum { BUG_STOP = 0, BUG_WALK = 1, BUG_DYING = 2, BUG_CAPTURED = 3 };

// ---------------------------------------------------------------------------
// The scheme's steps.

// The walking fields of a creature of the scheme.
struct BugSchemeFields {
    i32* gait;
    i32 gait_mask;  // a new gait is Random() & gait_mask
    u16* branch;
    i16* branch_count;
};

// The decision that ends a stop: on a route point (edge_pos 0) the route step
// with the creature's branch, otherwise a turn back three times in four
// (Random() & 3 not 0), or always with `always_reverse` (the draw is made all
// the same). Then state = BUG_WALK; after a stop that lasted (`stopped`) a
// new gait; the branch countdown, and when it runs out a new count
// ((Random() & 7) + 1) and branch (Random() & 3).
void DecideAfterStop(LevelObject* o, const BugSchemeFields& f, bool stopped, bool always_reverse = false);
// Past the edge end: edge_pos 0 (the rest dropped), point_from = point_to,
// state BUG_STOP with timer 1, or one time in two (Random() & 1) a pause of
// (Random() & 31) * 2 + 10 frames: true then.
bool StopAtEdgeEnd(LevelObject* o);
// After meeting a player: the frame-start route state back, state BUG_STOP,
// timer (Random() & 15) * 2 + 10.
void StopForPlayer(LevelObject* o, const SavedRoute* saved);
// After meeting an object: the frame-start route state back; one time in four
// (Random() & 3 = 0), or always with `always_stop` (the draw is made all the
// same), state BUG_STOP with timer (Random() & 31) * 2 + 10: true then;
// otherwise a turn back.
bool StopOrTurnForObject(LevelObject* o, const SavedRoute* saved, bool always_stop = false);

// ---------------------------------------------------------------------------
// The bug-eye's frame, for the walkers that run it.

// The private fields of the bug-eye, also the green slug's.
struct BugEyeData {
    i32 gait;          // 116: 0 or 1; speed (gait + 1) * 3 units a frame
    u32 walk_count;    // 120: walk animation counter
    i32 model;         // 124: model drawn this frame
    u32 idle_count;    // 128: frames of the current stop; 0 when not stopping
    u16 branch;        // 132: branch choice for PickRouteStep
    i16 branch_count;  // 134: decisions left before a new branch
    i32 flash;         // 136: frames of hit flash left
};
TYPE_DATA_AT(BugEyeData, gait, 116);
TYPE_DATA_AT(BugEyeData, walk_count, 120);
TYPE_DATA_AT(BugEyeData, model, 124);
TYPE_DATA_AT(BugEyeData, idle_count, 128);
TYPE_DATA_AT(BugEyeData, branch, 132);
TYPE_DATA_AT(BugEyeData, branch_count, 134);
TYPE_DATA_AT(BugEyeData, flash, 136);
TYPE_DATA_SIZE(BugEyeData);

// What a walker of the bug-eye's frame brings of its own.
struct BugWalker {
    const i32* walk_frames;  // [0] is the first model
    u32 walk_frame_mask;     // the walk frame is walk_frames[(walk_count >> 2) & mask]
    // Whether it moves in this frame of the walk cycle, from (walk_count >> 2) & mask
    // after the counter has stepped.
    bool (*moves)(u32 phase);
    const i32* idle_frames;                // the idle animation's 8 frames, or null: a plain stop
    void (*noise)(LevelObject* o);         // the next sound at a pause or a bump; null: silent
    void (*burst)(LevelObject* o);         // the death: debris and sound (the object is freed after)
    i32 hit_look;                          // particles of a hit
    void (*hit_reaction)(LevelObject* o);  // right after the hit flash is set, or null
};
i32 BugWalkerBehaviour(LevelObject* o, const BugWalker& walker);
// count times SpawnParticles(position, kind, model | 0x80000000, 0x10000): the
// pieces of a model flying from the creature.
void SpawnDebris(LevelObject* o, i32 count, i32 kind, i32 model);

// ---------------------------------------------------------------------------
// The bug-eye itself.

void LoadBugEyeAssets();
i32 BugEyeBehaviour(LevelObject* o);
// "eyeb101.3d0", for RegisterObjectType.
i32 BugEyeFirstModel();
