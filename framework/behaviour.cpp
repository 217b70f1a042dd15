// The shared steps of the common behaviour frame.
#include "behaviour.h"

// Supplies the steps that object behaviours combine frame by frame: kill and hit scoring, capture,
// route following, contact, knock-away motion and drawing. State lives in the LevelObject or in
// counters the caller owns, so the steps keep nothing between calls. A route step fills in the
// current edge, and the edge point then turns edge_pos into a world position. Scoring steps only
// flag an object for destruction; StepSplitHalves frees it. Kill and bump steps both clear
// player_bits, so the one that runs first consumes them.
bool TakeInitFlag(LevelObject* o) {
    if (!HasFlag(o, FLAG_INIT)) return false;
    ClearFlag(o, FLAG_INIT);
    return true;
}

void FitBox(LevelObject* o, i32 model, bool square) {
    FitBoxToModel(o, model);
    if (square) {
        i32 smaller = o->extent_x < o->extent_z ? o->extent_x : o->extent_z;
        o->extent_x = smaller;
        o->extent_z = smaller;
    }
}

void StartWobble(LevelObject* o) {
    o->wobble = 0;
    o->wobble_speed = 0x200;
}

namespace {

// popup_each: the popup comes before every credited player's score; otherwise once, first.
bool CreditKill(LevelObject* o, i32 kill_value, void (*popup)(LevelObject*), bool popup_each) {
    if (!HasKillEvent(o)) return false;
    // The mark is cleared before anything is credited, so a later call finds no event and the kill
    // counts once.
    KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
    SetFlag(o, FLAG_DESTROY);
    if (popup && !popup_each) popup(o);
    for (i32 p = 0; p < kPlayerCount; ++p) {
        // Bits 16 and up of status form a mask here, one bit per player: 0x00050000 credits
        // players 0 and 2. With no bit set nobody scores, yet the object is still flagged for
        // destruction and the result is true.
        if (o->status & (0x10000u << p)) {
            if (popup && popup_each) popup(o);
            AddScore(p, kill_value);
            CountKill(p, 1);
        }
    }
    o->player_bits = 0;
    return true;
}

}  // namespace

bool StepKillEvent(LevelObject* o, i32 kill_value, void (*popup)(LevelObject*)) {
    return CreditKill(o, kill_value, popup, false);
}

void DropKillEvent(LevelObject* o) {
    KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
    o->player_bits = 0;
}

// CreditKill sets FLAG_DESTROY, so a second kill mark on an object already credited is dropped
// here instead of scoring again.
static bool KillEventOutOfPlay(LevelObject* o, bool out_of_play) {
    if (!out_of_play && !HasFlag(o, FLAG_DESTROY)) return false;
    DropKillEvent(o);
    return true;
}

bool StepKillEventInPlay(LevelObject* o, bool out_of_play, i32 kill_value, void (*popup)(LevelObject*)) {
    if (!HasKillEvent(o)) return false;
    if (KillEventOutOfPlay(o, out_of_play)) return false;
    return CreditKill(o, kill_value, popup, false);
}

bool StepKillEventInPlayEach(LevelObject* o, bool out_of_play, i32 kill_value, void (*popup)(LevelObject*)) {
    if (!HasKillEvent(o)) return false;
    if (KillEventOutOfPlay(o, out_of_play)) return false;
    return CreditKill(o, kill_value, popup, true);
}

// The status byte that CreditKill reads as a mask is a plain index here: 0x00020000 means player
// 2, not player 1. An index outside the player range falls back to player 0, not to the last
// player.
i32 CapturingPlayer(const LevelObject* o) {
    i32 p = (i32)((o->status & 0xFF0000u) >> 16);
    return p < kPlayerCount ? p : 0;
}

bool StepCapture(LevelObject* o, i32 capture_value, i32 captured_state) {
    if (!HasFlag(o, FLAG_CAPTURED) || o->state == captured_state) return false;
    ClearFlag(o, FLAG_CAPTURED);
    i32 p = CapturingPlayer(o);
    AddScore(p, capture_value);
    CountKill(p, 1);
    o->state = captured_state;
    StartCapture(o);
    return true;
}

bool StepTurning(LevelObject* o, i32 rate) {
    o->yaw = TurnAngle(o->yaw, o->target_yaw, rate);
    return o->yaw == o->target_yaw;
}

void StepPitch(LevelObject* o) { o->pitch = (i32)TurnAngle((u32)o->pitch, (u32)o->target_pitch, 2); }

void TakeRouteStep(LevelObject* o, const RouteStep* step) {
    o->target_yaw = step->heading;
    o->edge_len = WholeToFixed(step->length);
    o->point_to = step->point_to;
    o->edge_id = step->edge_id;
}

const RouteStep* AskNextRouteStep(LevelObject* o, const RouteChoice& choice, i32* next_out) {
    const RouteStep* step;
    if (choice.kind == RouteChoice::PICK) {
        step = PickRouteStep(o->point_from, choice.choice, 0x7FFFFFFF, choice.mask, choice.flag, o->yaw);
    } else {
        // Gives NextRouteStep a place to write when the caller does not want the value. The PICK
        // branch never writes next_out.
        i32 scratch = 0;
        step = NextRouteStep(o->point_from, o->yaw, choice.mode, next_out ? next_out : &scratch);
    }
    TakeRouteStep(o, step);
    return step;
}

void QueryEdgePoint(const LevelObject* o, EdgePointBlock* block) {
    ZeroBytes(block, sizeof(*block));
    GetEdgePoint(o->point_from, o->point_to, o->edge_id, o->edge_len, o->edge_pos, block);
}

// Unlike PlaceOnEdge this leaves target_pitch alone, and it returns the height even when pos_y is
// not written, so the caller can compare the object's own height with the ground.
i32 FollowEdgeGround(LevelObject* o, bool with_height) {
    EdgePointBlock b;
    QueryEdgePoint(o, &b);
    o->pos_x = b.x;
    o->pos_z = b.z;
    if (with_height) o->pos_y = b.y;
    return b.y;
}

void PlaceOnEdge(LevelObject* o, EdgePointBlock* block) {
    EdgePointBlock local;
    EdgePointBlock* b = block ? block : &local;
    QueryEdgePoint(o, b);
    o->pos_x = b->x;
    o->pos_y = b->y;
    o->pos_z = b->z;
    o->target_pitch = b->slope;
}

bool StepRouteFollowing(LevelObject* o, i32 speed, EdgeOverrun overrun, const RouteChoice& choice) {
    bool new_edge = false;
    o->edge_pos += speed;
    // Strictly greater, so an object exactly at the end stays on this edge for the frame. With
    // edge_len 100, edge_pos 95 and speed 10 the position is 105: carrying over starts the next
    // edge at 5, a restart at 0.
    if (o->edge_pos > o->edge_len) {
        if (overrun == EDGE_CARRY_OVER)
            o->edge_pos -= o->edge_len;
        else
            o->edge_pos = 0;
        // point_from has to move first, because AskNextRouteStep looks up the next step from it.
        o->point_from = o->point_to;
        AskNextRouteStep(o, choice);
        new_edge = true;
    }
    PlaceOnEdge(o);
    return new_edge;
}

void CountDownBranch(i16* count, u16* branch) {
    *count = (i16)(*count - 1);
    // Only an exact 0 triggers the draws, so the count has to start at 1 or more. The count takes
    // the first draw, the branch the second.
    if (*count == 0) {
        *count = (i16)((Random() & 7) + 1);
        *branch = (u16)(Random() & 3);
    }
}

// edge_pos is measured from point_from, so mirroring it while swapping the ends keeps the same
// spot: 30 along an edge of 100 becomes 70 from the other end. The new target is half a turn from
// the current yaw, not from the old target_yaw.
void ReverseOnEdge(LevelObject* o) {
    o->target_yaw = o->yaw + ANGLE_HALF;
    o->edge_pos = o->edge_len - o->edge_pos;
    i16 t = o->point_to;
    o->point_to = o->point_from;
    o->point_from = t;
}

void SaveRoute(const LevelObject* o, SavedRoute* s) {
    s->pos_x = o->pos_x;
    s->pos_y = o->pos_y;
    s->pos_z = o->pos_z;
    s->point_to = o->point_to;
    s->point_from = o->point_from;
    s->edge_id = o->edge_id;
    s->edge_len = o->edge_len;
    s->edge_pos = o->edge_pos;
    s->target_yaw = o->target_yaw;
}

void RestoreRoute(LevelObject* o, const SavedRoute* s) {
    o->pos_x = s->pos_x;
    o->pos_y = s->pos_y;
    o->pos_z = s->pos_z;
    o->point_to = s->point_to;
    o->point_from = s->point_from;
    o->edge_id = s->edge_id;
    o->edge_len = s->edge_len;
    o->edge_pos = s->edge_pos;
    o->target_yaw = s->target_yaw;
}

i32 PlayerInBox(const LevelObject* o) {
    return FindPlayerInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o->yaw);
}

i32 StepPlayerContact(LevelObject* o, i32 amount) {
    i32 p = PlayerInBox(o);
    if (p != -1) {
        HitPlayer(p, amount);
        KnockPlayer(p, 2, -0x2000);
    }
    return p;
}

LevelObject* StepObjectContact(LevelObject* o) {
    return FindObjectInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o);
}

void WatchNearestPlayer(const LevelObject* o, u32 limit, u16* watched) {
    u32 best = limit;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        u32 bearing = 0;
        i32 distance = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
        // The strict comparison makes limit exclusive and lets the lower player index win a tie.
        if ((u32)distance < best) {
            best = (u32)distance;
            *watched = (u16)p;
        }
    }
}

void StepHeadTowardPlayer(const LevelObject* o, i32 player, u32* head_yaw, u32* head_target) {
    u32 bearing = 0;
    i32 distance = 0;
    GetPlayerBearing(o->pos_x, o->pos_z, player, &bearing, &distance);
    // The quarter turn shifts the accepted bearings, from 90 degrees on one side to 91 on the
    // other, to a range starting at 0, so one unsigned comparison checks both ends. A player at
    // -89 degrees gives an offset of 1 degree, under the 2 degree limit 0x16C16C0, and the head
    // aims one degree further, at -88.
    const u32 off = bearing - o->yaw + ANGLE_QUARTER;
    if (off <= 0x80B60B60u)
        *head_target = bearing + (off < 0x16C16C0u ? (u32)ANGLE_DEGREE : 0u);
    else
        *head_target = o->yaw;
    *head_yaw = TurnAngle(*head_yaw, *head_target, 2);
}

i32 HitterPlayer(const LevelObject* hitter) { return (i32)(hitter->status & 7u); }

HitResult StepBeingHit(LevelObject* o, const HitParams& params) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return HIT_NONE;
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    if (params.flash) *params.flash = 2;
    if (params.hitter_status) *params.hitter_status = h->status;
    const i32 shooter = HitterPlayer(h);
    // Destruction needs a value below 0: an object with 3 points survives a hit of 3 at 0 and
    // falls to the next hit of 1 or more.
    const bool destroyed = o->hit_points < 0;
    if (!(params.effects_only_when_surviving && destroyed)) {
        AddScore(shooter, 1);
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, params.hit_look, 0x8000);
        if (params.hit_sound) PlaySoundAt(o, params.hit_sound);
    }
    if (destroyed) {
        SetFlag(o, FLAG_DESTROY);
        AddScore(shooter, params.shot_kill_value);
        CountKill(shooter, 1);
        if (!params.killing_shot_kept) SetFlag(h, FLAG_DESTROY);
        return HIT_DESTROYED;
    }
    SetFlag(h, FLAG_DESTROY);
    return HIT_SURVIVED;
}

HitResult StepStruckForTen(LevelObject* o, const StruckParams& params) {
    // An object already below 0 takes no further hits, so its kill is credited once.
    if (o->hit_points < 0) return HIT_NONE;
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return HIT_NONE;
    const i32 shooter = HitterPlayer(h);
    AddScore(shooter, 10);
    *params.flash = 2;
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, params.look(), 0x10000);
    SetFlag(h, FLAG_DESTROY);
    if (o->hit_points < 0) {
        o->status = STATUS_DESTROY;
        AddScore(shooter, params.kill_value);
        CountKill(shooter, 1);
        return HIT_DESTROYED;
    }
    return HIT_SURVIVED;
}

void StepBumpedByPlayers(LevelObject* o, i32 amount, void (*each)(LevelObject*), i32 knock) {
    if (o->player_bits == 0) return;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        if (o->player_bits & (1u << p)) {
            HitPlayer(p, amount);
            KnockPlayer(p, 2, knock);
            if (each) each(o);
        }
    }
    // Cleared only after the loop, so the callback can still read the full mask.
    o->player_bits = 0;
}

void StepKnockBumpingPlayers(LevelObject* o) {
    if (o->player_bits == 0) return;
    for (i32 p = 0; p < kPlayerCount; ++p)
        if (o->player_bits & (1u << p)) KnockPlayer(p, 2, -0x2000);
    o->player_bits = 0;
}

bool StepHitVolume(LevelObject* o) { return StepHitVolumeAt(o, o->pos_x, o->pos_y, o->pos_z); }

bool StepHitVolumeAt(LevelObject* o, i32 x, i32 y, i32 z) {
    if (RegisterHitVolumeAt(o, x, y, z)) return true;
    SetFlag(o, FLAG_DESTROY);
    return false;
}

bool RegisterHitVolume(LevelObject* o) { return RegisterHitVolumeAt(o, o->pos_x, o->pos_y, o->pos_z); }

bool RegisterHitVolumeAt(LevelObject* o, i32 x, i32 y, i32 z) {
    HitVolume* v = AddHitVolume();
    if (!v) return false;
    v->extent_x = o->extent_x;
    v->extent_y = o->extent_y;
    v->extent_z = o->extent_z;
    v->pos_x = x;
    v->pos_y = y;
    v->pos_z = z;
    v->owner = o;
    return true;
}

void StepSquashSpring(LevelObject* o) {
    if (o->param_a == 0 && o->param_b == 0) return;
    // The pull towards 0 comes first, then damping by an eighth, then the move. From param_a 2048
    // and param_b 0, the speed becomes -256, damping makes it -224, and param_a ends at 1824.
    o->param_b = (i16)(o->param_b - (o->param_a >> 3));
    o->param_b = (i16)(o->param_b - (o->param_b >> 3));
    o->param_a = (i16)(o->param_a + o->param_b);
    if (o->param_a > 0x5FFC) {
        o->param_a = 0x5FFC;
        o->param_b = 0;
    } else if (o->param_a < -0x5FFC) {
        o->param_a = -0x5FFC;
        o->param_b = 0;
    }
}

void StartTumbling(LevelObject* o) {
    o->pos_y = (i32)((u32)o->pos_y + 0xA0000u);
    o->vel_x = WholeToFixed((Random() & 15) - 8);
    o->vel_z = WholeToFixed((Random() & 15) - 8);
    o->vel_y = 0x280000;
    // From here the extents hold spin rates, not a box, so the contact, hit and hit volume steps
    // get no usable size from this object until FitBox runs again.
    o->extent_x = ((Random() & 63) - 32) * (i32)ANGLE_DEGREE;
    o->extent_y = ((Random() & 63) - 32) * (i32)ANGLE_DEGREE;
    o->extent_z = ((Random() & 63) - 32) * (i32)ANGLE_DEGREE;
}

bool StepTumbling(LevelObject* o) {
    o->pos_x = (i32)((u32)o->pos_x + (u32)o->vel_x);
    o->pos_y = (i32)((u32)o->pos_y + (u32)o->vel_y);
    o->pos_z = (i32)((u32)o->pos_z + (u32)o->vel_z);
    // Velocity drops after the move, so the first frame rises by the full 40. The rise shrinks by
    // 2 a frame, 40 + 38 + ... + 2, which makes 420 units over 20 frames before the fall begins.
    o->vel_y = (i32)((u32)o->vel_y - 0x20000u);
    o->pitch = (i32)((u32)o->pitch + (u32)o->extent_x);
    o->yaw += (u32)o->extent_y;
    o->roll = (i32)((u32)o->roll + (u32)o->extent_z);
    return o->pos_y < 0;
}

void StepWobble(LevelObject* o) {
    // The new speed is used at once for the move. After StartWobble, wobble goes 0, 0x200, 0x3E0;
    // there is no damping term like the one in StepSquashSpring.
    o->wobble_speed = (i16)(o->wobble_speed - (o->wobble >> 4));
    o->wobble = (i16)(o->wobble + o->wobble_speed);
}

DrawItem* StepDrawing(LevelObject* o, i32 model, const DrawParams& params) {
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    d->model = model;
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->pitch = params.negate_pitch ? -o->pitch : o->pitch;
    d->yaw = (i32)o->yaw;
    d->roll = o->roll;
    d->render_mode = params.render_mode;
    // The counter falls only when a draw item was obtained, so a value of 2 set by a hit gives two
    // flashed draws even if a frame without an item comes between.
    if (params.flash && *params.flash != 0) {
        *params.flash -= 1;
        d->draw_flags = DRAW_FLASH;
    }
    if (params.wobble) {
        StepWobble(o);
        i32 scale = 0x10000 - o->wobble;
        d->scale_x = scale;
        d->scale_y = scale;
        d->scale_z = scale;
    }
    return d;
}

void ThrowBonusBurst(i32 x, i32 y, i32 z) {
    for (i32 k = 0; k < 8; ++k) {
        // Each draw has its own statement because C++ does not fix the order in which function
        // arguments are evaluated, and the random sequence depends on that order.
        const i32 variant = Random() & 31;
        const i32 kind = Random() & 3;
        const i32 speed = (i32)((u32)Random() << 19);
        ThrowBonus(x, y, z, 0xFFFFFFFFu, 0x19999980u, speed, kind, variant);
    }
}

DrawItem* DrawModelAt(i32 model, i32 x, i32 y, i32 z) {
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    d->model = model;
    d->pos_x = x;
    d->pos_y = y;
    d->pos_z = z;
    return d;
}

i32 StepSplitHalves(LevelObject* o, const i32 half_models[2], i32* spread, u32* spin, i32* half_scale) {
    i32 s = 0, c = 0;
    SinCos(o->yaw + ANGLE_QUARTER, &s, &c);
    for (i32 half = 0; half < 2; ++half) {
        DrawItem* item = NewDrawItem(0);
        // Leaving here holds spin, spread and scale for the frame. If the second item is the one
        // refused, the first half has already been filled in.
        if (!item) return 0;
        // Whole units times a 16.16 sine give a 16.16 offset.
        const u32 side = (u32)(half == 0 ? -*spread : *spread);
        item->model = half_models[half];
        item->pos_x = (i32)((u32)o->pos_x + side * (u32)s);
        item->pos_y = o->pos_y;
        item->pos_z = (i32)((u32)o->pos_z + side * (u32)c);
        item->pitch = -o->pitch;
        item->yaw = (i32)o->yaw;
        item->roll = half == 0 ? (i32)((u32)o->roll + *spin) : (i32)((u32)o->roll - *spin);
        item->render_mode = 2;
        item->scale_x = *half_scale;
        item->scale_y = *half_scale;
        item->scale_z = *half_scale;
    }
    *spin += 0x0E38E380u;  // 20 degrees
    *spread += 60;
    // From 0 the spread first exceeds 2500 at 2520, in frame 42, and shrinking starts in that same
    // frame. A scale of 0x10000 then lasts 43 steps of 0x600.
    if (*spread > 2500) *half_scale -= 0x600;
    // The halves are gone once the scale is used up (never a negative scale).
    if (*half_scale <= 0) FreeObject(o);
    return 0;
}
