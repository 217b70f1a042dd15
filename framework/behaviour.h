// The common behaviour frame: the steps most object types run each frame,
// each once, with the type's own parameters.
#pragma once

#include "framework.h"

// Initialisation: tests and clears FLAG_INIT; true when the first update is due.
bool TakeInitFlag(LevelObject* o);
// FitBoxToModel, and with square set both horizontal extents to the smaller one.
void FitBox(LevelObject* o, i32 model, bool square);
// Pulsing types start their oscillator: wobble 0, wobble_speed 0x200.
void StartWobble(LevelObject* o);

// Kill event: when the host's kill mark is set, clears it, sets FLAG_DESTROY,
// calls popup (if any) with the object, credits every player in player_bits with
// AddScore(p, kill_value) and CountKill(p, 1), and clears player_bits.
// True when there was a kill mark.
bool StepKillEvent(LevelObject* o, i32 kill_value, void (*popup)(LevelObject*) = 0);
// Clears a kill mark without crediting anyone (objects already dying or captured).
void DropKillEvent(LevelObject* o);
// The kill event of an object that can be out of play (dying, split, captured):
// a kill mark on it, or on one whose destruction is already pending, is dropped
// without crediting anyone; otherwise StepKillEvent. True when players were credited.
bool StepKillEventInPlay(LevelObject* o, bool out_of_play, i32 kill_value, void (*popup)(LevelObject*) = 0);
// The kill event of a walker that shows one marker per credited player: as
// StepKillEventInPlay, with popup called before each credited player's
// AddScore and CountKill. True when players were credited.
bool StepKillEventInPlayEach(LevelObject* o, bool out_of_play, i32 kill_value, void (*popup)(LevelObject*));
inline bool HasKillEvent(const LevelObject* o) { return (o->status_bytes[1] & KILL_EVENT_MASK) != 0; }
inline bool HasFlag(const LevelObject* o, u8 flag) { return (o->flags & flag) != 0; }
inline void SetFlag(LevelObject* o, u8 flag) { o->flags |= flag; }
inline void ClearFlag(LevelObject* o, u8 flag) { o->flags &= (u8)~flag; }

// Capture: when FLAG_CAPTURED is set and state is not captured_state: clears it,
// byte 62 is the capturing player's index, AddScore(p, capture_value),
// CountKill(p, 1), state = captured_state, StartCapture(o). True when captured now.
bool StepCapture(LevelObject* o, i32 capture_value, i32 captured_state);
// The capturing player's index (byte 62), clamped to 0..3.
i32 CapturingPlayer(const LevelObject* o);

// Turning: yaw = TurnAngle(yaw, target_yaw, rate). True when yaw reached target_yaw.
bool StepTurning(LevelObject* o, i32 rate);
// Pitch: pitch = TurnAngle(pitch, target_pitch, 2).
void StepPitch(LevelObject* o);

// Route following.
struct RouteChoice {
    enum Kind { PICK, NEXT } kind;
    i32 choice;  // PICK: branch or player index
    i32 mask;    // PICK
    i32 flag;    // PICK
    i32 mode;    // NEXT
};
enum EdgeOverrun { EDGE_CARRY_OVER, EDGE_RESTART };
// Takes a route step's edge: target_yaw, edge_len (<< 16), point_to, edge_id.
void TakeRouteStep(LevelObject* o, const RouteStep* step);
// Asks for the next step from point_from (PickRouteStep or NextRouteStep) and takes it.
const RouteStep* AskNextRouteStep(LevelObject* o, const RouteChoice& choice, i32* next_out = 0);
// edge_pos += speed; past the end (strictly greater): carry over or restart,
// point_from = point_to and the next step. Then PlaceOnEdge. True when a new edge was taken.
bool StepRouteFollowing(LevelObject* o, i32 speed, EdgeOverrun overrun, const RouteChoice& choice);
// GetEdgePoint with a cleared block: position from words 0 to 2, target_pitch from word 3.
void PlaceOnEdge(LevelObject* o, EdgePointBlock* block = 0);
// Edge point of the object's current edge into a cleared block.
void QueryEdgePoint(const LevelObject* o, EdgePointBlock* block);
// The hopping types' edge point: pos_x and pos_z from it (pos_y too with
// `with_height`); returns its height, the ground under the object.
i32 FollowEdgeGround(LevelObject* o, bool with_height);
// Reversing on the spot: target_yaw += half a turn, edge_pos = edge_len - edge_pos,
// point_to and point_from swapped.
void ReverseOnEdge(LevelObject* o);
// A gait change counted against the branch choice: *count -= 1, and at 0 a
// new count of 1 to 8 (Random() & 7, + 1), then a new branch 0 to 3 (Random() & 3).
void CountDownBranch(i16* count, u16* branch);

// The route state kept at the start of a frame, restored after a bump.
struct SavedRoute {
    i32 pos_x, pos_y, pos_z;
    i16 point_to, point_from, edge_id;
    i32 edge_len, edge_pos;
    u32 target_yaw;
};
void SaveRoute(const LevelObject* o, SavedRoute* s);
void RestoreRoute(LevelObject* o, const SavedRoute* s);

// Player contact: a player in the object's box gets HitPlayer(p, amount) and
// KnockPlayer(p, 2, -0x2000). Returns the player or -1.
i32 StepPlayerContact(LevelObject* o, i32 amount);
// A player in the object's box (its own position, extents and yaw), or -1.
i32 PlayerInBox(const LevelObject* o);
// Object contact: another object in the box, or null.
LevelObject* StepObjectContact(LevelObject* o);

// Perching fliers (parrot, crow).
// The player nearest the object, when nearer than limit (GetPlayerBearing for
// each player in turn, distances compared unsigned); otherwise *watched stays.
void WatchNearestPlayer(const LevelObject* o, u32 limit, u16* watched);
// The head turns toward the watched player while he is within 90 degrees of
// the object's front (91 on one side, 1 degree further when nearly straight
// ahead), else back to the object's yaw, at TurnAngle rate 2.
void StepHeadTowardPlayer(const LevelObject* o, i32 player, u32* head_yaw, u32* head_target);

// Being hit by a player's shot.
struct HitParams {
    i32* flash;                        // the type's flash counter (set to 2 on a hit), or null
    i32 shot_kill_value;               // points for the shot that takes hit_points below 0
    i32 hit_look;                      // particle look of SpawnParticles(kind 3, scale 0x8000)
    i32 hit_sound;                     // one-shot at the object, 0: none
    bool effects_only_when_surviving;  // point, particles and sound only for a hit that does not destroy
    bool killing_shot_kept;            // the shot that destroys is left unflagged (it flies on)
    u32* hitter_status;                // receives the hitter's status word on a hit, or null
};
enum HitResult { HIT_NONE, HIT_SURVIVED, HIT_DESTROYED };
HitResult StepBeingHit(LevelObject* o, const HitParams& params);
// The shooter of a host hitter (its status word, 0 to 3).
i32 HitterPlayer(const LevelObject* hitter);

// Being hit, in the form that scores 10 at once: while hit_points >= 0, a
// hitter in the box gives its shooter 10 points, sets the flash counter to 2,
// takes its damage and throws SpawnParticles(position, 3, look(), 0x10000).
// Below 0 hit points the object's whole status word becomes a bare destroy
// request, the shooter gets kill_value and a kill, and HIT_DESTROYED comes
// back; the hitter is flagged FLAG_DESTROY in either case.
struct StruckParams {
    i32* flash;
    i32 kill_value;
    i32 (*look)();  // the particle look, asked right before the particles
};
HitResult StepStruckForTen(LevelObject* o, const StruckParams& params);

// Bumped by players: every player whose bit is set gets HitPlayer(p, amount)
// and KnockPlayer(p, 2, knock), then `each` (if any) with the object; then
// player_bits = 0.
void StepBumpedByPlayers(LevelObject* o, i32 amount, void (*each)(LevelObject*) = 0, i32 knock = -0x2000);
// Bumped by players, knock only: KnockPlayer(p, 2, -0x2000) for every player
// whose bit is set; then player_bits = 0.
void StepKnockBumpingPlayers(LevelObject* o);

// Hit volume: registered from the object's position and extents; without one
// the object sets its own FLAG_DESTROY. False when none was given.
bool StepHitVolume(LevelObject* o);
// The same with the box centred elsewhere than the object's position.
bool StepHitVolumeAt(LevelObject* o, i32 x, i32 y, i32 z);
// The same without the self-destruction: false when the host had none.
bool RegisterHitVolume(LevelObject* o);
bool RegisterHitVolumeAt(LevelObject* o, i32 x, i32 y, i32 z);

// Squash spring of the hopping types (16-bit param_a, speed param_b): while
// either is not 0, param_b -= param_a >> 3, param_b -= param_b >> 3,
// param_a += param_b, param_a held within +-0x5FFC (param_b 0 at the stop).
void StepSquashSpring(LevelObject* o);

// Knocked away (the hopping types): pos_y += 10.0, vel_x and vel_z -8 to +7
// whole units a frame by two draws, vel_y 40.0, and the extents become the
// pitch, yaw and roll spin rates, -32 to +31 degrees a frame by three draws.
void StartTumbling(LevelObject* o);
// One frame of it: position += velocity, vel_y -= 2.0, the angles turned by
// the spin rates. True once the object is below height 0.
bool StepTumbling(LevelObject* o);

// Drawing.
void StepWobble(LevelObject* o);  // wobble_speed -= wobble >> 4; wobble += wobble_speed
struct DrawParams {
    i32* flash;         // flash counter: while not 0, decremented and DRAW_FLASH written
    bool negate_pitch;  // route followers draw minus their pitch
    bool wobble;        // step the oscillator and scale by 0x10000 - wobble
    i16 render_mode;    // 2 for most solid models
};
// NewDrawItem(0) filled with model, position, pitch, yaw, roll, render_mode,
// flash and wobble. Null when the host had none (nothing else happens then).
DrawItem* StepDrawing(LevelObject* o, i32 model, const DrawParams& params);
// A split walker's two halves (ocean and Space splitters): SinCos(yaw + 90
// degrees), then half_models[0] at minus and [1] at plus `spread` whole units
// along that direction, rolled by plus and minus `spin`, at `half_scale`,
// pitch negated, render mode 2. Without a draw item nothing advances;
// otherwise spin += 20 degrees, spread += 60, from a spread above 2500 the
// scale shrinks by 0x600 a frame, and at a scale of 0 or below the object is
// freed. Result 0.
i32 StepSplitHalves(LevelObject* o, const i32 half_models[2], i32* spread, u32* spin, i32* half_scale);
// Eight bonus items thrown from (x, y, z) at a random heading (-1) and 36
// degrees up; for each, Random() gives the variant (& 31), then the kind (& 3),
// then the speed (<< 19, wrapping).
void ThrowBonusBurst(i32 x, i32 y, i32 z);
// A fresh draw item with only model and position written, or null.
DrawItem* DrawModelAt(i32 model, i32 x, i32 y, i32 z);
