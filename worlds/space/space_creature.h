// The Space creature frame: the steps that the route creatures of the Space
// levels (pogo hopper, bug-eye, UFO, splitter, robot, green slug, rover, blue
// creature) build their frame from, each in its own order and with its own
// values. Where a step is the common behaviour frame's, the creature calls the
// framework's step directly:
//   snapshot and restore   SaveRoute / RestoreRoute
//   reverse                ReverseOnEdge
//   player bumps           StepBumpedByPlayers(o, kSpaceBumpAmount)
//   pitch                  StepPitch
//   hit volume             StepHitVolume (or StepHitVolumeAt)
//   wobble                 StepWobble
//   drawing                StepDrawing(o, model, {&flash, ...})
#pragma once

#include "framework/behaviour.h"

// Points of a kill event, to each credited player.
const i32 kSpaceKillValue = 1000;
// What a host-reported bump (player_bits) does to each player: HitPlayer(p, -1.0).
const i32 kSpaceBumpAmount = -0x10000;

// Initialisation, when FLAG_INIT is set: clears it, wobble 0 and
// wobble_speed 0x200, FitBoxToModel(o, first_model) with both horizontal
// extents made the smaller one, targetable 1, hit_points. True when it ran;
// the creature then sets its own fields.
bool StartSpaceCreature(LevelObject* o, i32 first_model, i16 hit_points);

// The kill event (1000 points and a kill to every credited player, then
// FLAG_DESTROY) and the destroy request. A creature out of play (dying,
// split or captured) drops both marks without effect. True when a destroy
// request is to be acted on now (the flag is already cleared).
bool TakeSpaceDestroyRequest(LevelObject* o, bool out_of_play);

// Capture, when FLAG_CAPTURED is set and state is neither captured_state nor
// dying_state: AddScore(p, capture_value), CountKill(p, 1), state =
// captured_state, StartCapture(o). A dying creature clears the mark without
// effect. True when captured now.
bool StepSpaceCapture(LevelObject* o, i32 capture_value, i32 captured_state, i32 dying_state);

// Route step from the point the creature stands on (point_from):
// PickRouteStep(point_from, branch, 0x7FFFFFFF, mask, 1, yaw), then
// target_yaw, edge_len, point_to and edge_id from the step.
const RouteStep* TakeSpaceRouteStep(LevelObject* o, i32 branch, i32 mask = 63);

// Being hit by a player's shot.
struct SpaceHit {
    i32* flash;                        // the creature's flash counter, set to 2
    i32 hit_look;                      // SpawnParticles(kind 3, look, scale 0x8000)
    i32 hit_sound;                     // one-shot right after the flash is set; 0: none
    void (*reaction)(LevelObject* o);  // or null: runs where the hit sound plays
};
// FindHitterInBox on the creature's box; a hitter takes its damage from
// hit_points, sets the flash, plays the hit sound (or the reaction), gives its
// shooter 1 point, sparks, and is flagged FLAG_DESTROY. A hit that takes
// hit_points below 0 (not to exactly 0) also gives the shooter 999 points and
// a kill and sets the creature's FLAG_DESTROY: true then, and the creature's
// frame ends at once (its death follows next frame).
bool StepSpaceBeingHit(LevelObject* o, const SpaceHit& hit);

// The blink of the blinking creatures (hopper, blue creature): when the count
// was 0 before this frame's decrement, the blink (0/1) toggles and the count
// becomes 2 after a toggle to 1 (a blink of 3 frames) or (Random() & 31) + 15
// after a toggle to 0; otherwise the count runs down by 1.
void StepBlink(i32* count, i32* blink);

// 32-bit words that wrap, as positions, speeds and angles do.
inline i32 Add32(i32 a, i32 b) { return (i32)((u32)a + (u32)b); }
inline i32 Sub32(i32 a, i32 b) { return (i32)((u32)a - (u32)b); }
