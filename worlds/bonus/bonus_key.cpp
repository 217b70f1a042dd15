// Bonus keys and key barriers. A key grows, is collected by touch into the
// held-key table, floats away and comes back (or times out, or is gone for
// good when it was dropped by a player). A barrier of the key's colour opens
// for a player who holds that key and closes again once nobody stands in
// either of its two side boxes.
#include "worlds/bonus/bonus_key.h"

#include "framework/behaviour.h"
#include "worlds/bonus/bonus_round.h"
#include "worlds/bonus/round_star.h"

#ifndef BONUS_KEY_TYPE
#error "BONUS_KEY_TYPE must be defined by the level build"
#endif

namespace {

// A placed key goes from waiting through growing to shown. Only KEY_TIMES_OUT keys go on to
// shrinking and back to waiting. Collection can happen while growing, shown or shrinking, and a
// dropped key joins the cycle at shown once it lands.
enum {
    KEY_WAITING = 0,
    KEY_GROWING = 1,
    KEY_SHOWN = 2,
    KEY_SHRINKING = 3,
    KEY_COLLECTED = 4,
    KEY_DROPPED = 5,
};
// param_b of a key.
enum { KEY_RETURNS = 0, KEY_RETURNS_RANDOM = 1, KEY_TIMES_OUT = 2, KEY_ONE_SHOT = 3 };

// These values also index the second dimension of BarrierModels, so they must stay 0 and 1.
enum { BARRIER_CLOSED = 0, BARRIER_OPEN = 1 };

enum : i32 {
    kReturnDelay = 150,
    kRandomKeyDelay = 60,
    kKeyScore = 500,
    kDropGrowth = 5120,
    kDropGravity = 150000,
    kDropFrames = 45,
    kDropLift = 151875000,  // kDropGravity * 45 * 45 / 2
    kBarrierScore = 100,
    kBarrierOpenFrames = 60,
    kSideOffsetShift = 7,  // side boxes 128 units across the heading
    kSideExtentX = 40,
    kSideExtentY = 100,
    kSideExtentZ = 40,
};
// Indexed by a barrier's param_b, and only when that is 1 or 2; with other values the barrier
// keeps its own pitch.
const i32 kBarrierTilts[3] = {0, 0x3E93E90, 0xC16C160};  // none, 5.5 and 17 degrees

i32 KeyModels[kKeyColours] = {0};
i32 HudKeyModels[kKeyColours] = {0};
i32 HudMissile = 0;
i32 KeySound = 0;
i32 BarrierModels[kKeyColours][2] = {{0}};
i32 BarrierOpenSound = 0;
i32 BarrierCloseSound = 0;
i32 BarrierRefuseSound = 0;

struct KeyData {
    BonusLook look;  // 116: spin_step, 120: rise_speed, 124: draw_scale
};
TYPE_DATA_AT(KeyData, look.spin_step, 116);
TYPE_DATA_AT(KeyData, look.rise_speed, 120);
TYPE_DATA_AT(KeyData, look.draw_scale, 124);
TYPE_DATA_SIZE(KeyData);

// The side offsets are worked out once at init from the yaw, so turning a barrier later would not
// move its side boxes. refuse_sounded keeps the refusal sound from repeating while players keep
// pushing.
struct BarrierData {
    i32 refuse_sounded;  // 116
    i32 side_x;          // 120
    i32 side_z;          // 124
};
TYPE_DATA_AT(BarrierData, refuse_sounded, 116);
TYPE_DATA_AT(BarrierData, side_x, 120);
TYPE_DATA_AT(BarrierData, side_z, 124);
TYPE_DATA_SIZE(BarrierData);

// Writes position and pitch from either the key's bonus spot or, for a dropped key, distance 0 of
// the edge from point_from to point_to, which is the route point itself.
void SettleOnSpot(LevelObject* o, bool route_point_only) {
    EdgePointBlock block;
    if (route_point_only) {
        ZeroBytes(&block, sizeof block);
        GetEdgePoint(o->point_from, o->point_to, 0, 0, 0, &block);
    } else {
        GetBonusSpot(o, &block);
    }
    o->pos_x = block.x;
    o->pos_y = block.y;
    o->pos_z = block.z;
    o->pitch = block.slope;
}

// Runs on each init, both for a new key and for a collected one that comes back. It leaves the key
// waiting and sets how long.
void PlaceKey(LevelObject* o, KeyData* k) {
    FitBoxToModel(o, StarBoxModel());
    o->extent_z = o->extent_x;
    o->targetable = 0;
    ResetBonusLook(&k->look);
    SettleOnSpot(o, false);
    o->timer = 1;
    // Must be read before the state is overwritten below: KEY_COLLECTED is the only sign that the
    // key is returning. It then waits 151 frames instead of 1.
    if (o->state == KEY_COLLECTED) o->timer += kReturnDelay;
    o->state = KEY_WAITING;
    // Any nonzero param_b gets a new random colour from 0 to 3, and the 60-frame wait replaces the
    // one just computed, even after a collection.
    if (o->param_b != 0) {
        o->param_a = (i16)(Random() & 3);
        o->timer = kRandomKeyDelay;
    }
}

// The collect test, every frame; `sized` adds the size condition.
void TestKeyCollect(LevelObject* o, const KeyData* k, bool sized) {
    i32 p = PlayerIndex(
        FindPlayerInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o->yaw));
    // The search yields one player, so two who touch the key in the same frame cannot both collect
    // it.
    if (p < 0) return;
    if (sized && k->look.draw_scale <= kLookCollectableScale) return;
    AddScore(p, kKeyScore);
    o->state = KEY_COLLECTED;
    GiveKey(KeyColour(o->param_a), p);
    PlayerRecord* player = GetPlayer(p);
    if (player) player->inventory |= INVENTORY_KEY;
    PlaySoundAt(o, KeySound);
}

// When no hit volume is to be had, the box is left out for this frame; the boxes are registered
// afresh each frame they are needed.
void RegisterSideBox(LevelObject* o, i32 x, i32 z) {
    HitVolume* v = AddHitVolume();
    if (!v) return;
    v->pos_x = x;
    v->pos_y = o->pos_y;
    v->pos_z = z;
    v->owner = o;
    v->extent_x = kSideExtentX;
    v->extent_y = kSideExtentY;
    v->extent_z = kSideExtentZ;
}

// The two boxes mirror each other about the barrier's centre. BarrierOpenFrame searches the same
// two places, so a change of offset or extent has to reach both.
void RegisterSideBoxes(LevelObject* o, const BarrierData* b) {
    RegisterSideBox(o, Wrapped(o->pos_x, b->side_x), Wrapped(o->pos_z, b->side_z));
    RegisterSideBox(o, WrappedSub(o->pos_x, b->side_x), WrappedSub(o->pos_z, b->side_z));
}

// Handles every player in player_bits, without stopping at the first holder. If player 0 holds the
// key and player 1 does not, the barrier opens and may still play the refusal sound in the same
// frame.
void BarrierClosedFrame(LevelObject* o, BarrierData* b) {
    if (o->player_bits == 0) {
        // Re-armed only by a frame without contact, so steady pushing sounds once and a new
        // attempt sounds again.
        b->refuse_sounded = 0;
        return;
    }
    const i32 colour = KeyColour(o->param_a);
    for (i32 p = 0; p < kPlayerCount; ++p) {
        if (!(o->player_bits & (1u << p))) continue;
        if (HoldsKey(colour, p)) {
            AddScore(p, kBarrierScore);
            o->state = BARRIER_OPEN;
            PlaySoundAt(o, BarrierOpenSound);
            o->timer = kBarrierOpenFrames;
            PlayerRecord* player = GetPlayer(p);
            if (player) player->barrier_flag = 0;
        } else {
            if (b->refuse_sounded == 0) PlaySoundAt(o, BarrierRefuseSound);
            b->refuse_sounded = 1;
        }
    }
    // The contacts are used up here, otherwise the same touch would be handled again in the next
    // frame.
    o->player_bits = 0;
}

// For the first 60 frames the barrier stays open without looking for anyone. After that the timer
// rests at 0 and both boxes are searched each frame until neither holds a player.
void BarrierOpenFrame(LevelObject* o, const BarrierData* b) {
    if (o->timer > 0) {
        o->timer -= 1;
        return;
    }
    i32 a = FindPlayerInBox(Wrapped(o->pos_x, b->side_x), o->pos_y, Wrapped(o->pos_z, b->side_z),
                            kSideExtentX, kSideExtentY, kSideExtentZ, o->yaw);
    i32 c = FindPlayerInBox(WrappedSub(o->pos_x, b->side_x), o->pos_y, WrappedSub(o->pos_z, b->side_z),
                            kSideExtentX, kSideExtentY, kSideExtentZ, o->yaw);
    if (a == -1 && c == -1) {
        o->state = BARRIER_CLOSED;
        PlaySoundAt(o, BarrierCloseSound);
    }
}

}  // namespace

// The colour index runs R, G, B, Y in this order through the key, HUD and barrier tables alike, so
// one colour number picks matching models in all three.
void LoadBonusKeyAssets() {
    KeyModels[0] = LoadModel("keyR.3d0", 0, 0, 0);
    KeyModels[1] = LoadModel("keyG.3d0", 0, 0, 0);
    KeyModels[2] = LoadModel("keyB.3d0", 0, 0, 0);
    KeyModels[3] = LoadModel("keyY.3d0", 0, 0, 0);
    HudKeyModels[0] = LoadModel("vkeyR.3d0", 0, 0, 0);
    HudKeyModels[1] = LoadModel("vkeyG.3d0", 0, 0, 0);
    HudKeyModels[2] = LoadModel("vkeyB.3d0", 0, 0, 0);
    HudKeyModels[3] = LoadModel("vkeyY.3d0", 0, 0, 0);
    HudMissile = LoadModel("rocbon.3d0", 0, 0, 0);
    KeySound = LoadSound("AUDIO\\BONUSLEV\\KEY.WAV", 0);
}

// The second index is the barrier state: 0 the closed model, 1 the open one.
void LoadKeyBarrierAssets() {
    BarrierModels[0][0] = LoadModel("spbarR.3d0", 0, 0, 0);
    BarrierModels[1][0] = LoadModel("spbarG.3d0", 0, 0, 0);
    BarrierModels[2][0] = LoadModel("spbarB.3d0", 0, 0, 0);
    BarrierModels[3][0] = LoadModel("spbarY.3d0", 0, 0, 0);
    BarrierModels[0][1] = LoadModel("spbarR2.3d0", 0, 0, 0);
    BarrierModels[1][1] = LoadModel("spbarG2.3d0", 0, 0, 0);
    BarrierModels[2][1] = LoadModel("spbarB2.3d0", 0, 0, 0);
    BarrierModels[3][1] = LoadModel("spbarY2.3d0", 0, 0, 0);
    BarrierOpenSound = LoadSound("AUDIO\\BONUSLEV\\BARRIER.WAV", 0);
    BarrierCloseSound = LoadSound("AUDIO\\BONUSLEV\\DOWN.WAV", 0);
    BarrierRefuseSound = LoadSound("AUDIO\\BONUSLEV\\THUNK.WAV", 0);
}

i32 HudKeyModel(i32 colour) { return HudKeyModels[KeyColour(colour)]; }
i32 HudMissileModel() { return HudMissile; }

// Throws a key from the player's position to a route point in 45 frames. It fits the box and
// resets the look itself, because an init through PlaceKey would move the key to its bonus spot
// and make it wait.
void SetUpDroppedKey(LevelObject* o, i32 colour, const PlayerRecord* q, i32 point) {
    const RoutePoint* p = GetRoutePoint(point);
    o->type = BONUS_KEY_TYPE;
    o->state = KEY_DROPPED;
    o->param_a = (i16)colour;
    o->param_b = KEY_ONE_SHOT;
    o->status = 0;
    o->pos_x = q->pos_x;
    o->pos_y = q->pos_y;
    o->pos_z = q->pos_z;
    // 32-bit arithmetic as the host's positions wrap; the division rounds toward zero.
    const u32 target_x = (u32)p->pos_x << 16;
    const u32 target_y = (u32)p->pos_y << 16;
    const u32 target_z = (u32)p->pos_z << 16;
    o->vel_x = (i32)(target_x - (u32)q->pos_x) / kDropFrames;
    o->vel_z = (i32)(target_z - (u32)q->pos_z) / kDropFrames;
    // The lift adds 151875000 / 45 = 3375000 to the starting speed to offset gravity. As
    // BonusKeyBehaviour moves before it applies gravity, the fall sums to 990 steps of 150000,
    // leaving the key about 51 units above the target in the last frame; SettleOnSpot then puts it
    // on the point.
    o->vel_y = (i32)(target_y - (u32)q->pos_y + (u32)kDropLift) / kDropFrames;
    o->timer = kDropFrames;
    // Both ends name the same point so that SettleOnSpot lands the key there.
    o->point_to = (i16)point;
    o->point_from = (i16)point;
    FitBoxToModel(o, StarBoxModel());
    o->extent_z = o->extent_x;
    ResetBonusLook(&TypeData<KeyData>(o)->look);
}

// Runs one state a frame, then draws unless the key is waiting. TestKeyCollect may change the
// state in the middle of a case, so the code after it checks the state again before moving it on.
i32 BonusKeyBehaviour(LevelObject* o) {
    KeyData* k = TypeData<KeyData>(o);
    if (TakeInitFlag(o)) PlaceKey(o, k);
    o->yaw += k->look.spin_step;

    switch (o->state) {
    case KEY_WAITING:
        // A new KEY_RETURNS key has a timer of 1, so it starts growing in the very frame it is
        // placed.
        o->timer -= 1;
        if (o->timer <= 0) o->state = KEY_GROWING;
        break;
    case KEY_GROWING:
        k->look.draw_scale += kLookScaleStep;
        if (k->look.draw_scale >= kLookFullScale) {
            o->state = KEY_SHOWN;
            // This timer counts only for KEY_TIMES_OUT; other keys stay shown until collected. A
            // random 50 gives (50 + 30) >> 3 = 10 frames.
            o->timer = (Random() + 30) >> 3;
        }
        // Tested after the switch to shown, so a collection in this frame has the last word on the
        // state.
        TestKeyCollect(o, k, true);
        break;
    case KEY_SHOWN:
        TestKeyCollect(o, k, false);
        if (o->param_b == KEY_TIMES_OUT) {
            o->timer -= 1;
            // A key collected in this frame floats away; it does not go on shrinking.
            if (o->timer <= 0 && o->state == KEY_SHOWN) o->state = KEY_SHRINKING;
        }
        break;
    case KEY_SHRINKING:
        TestKeyCollect(o, k, true);
        k->look.draw_scale -= kLookScaleStep;
        // The state check keeps a key collected just above from being sent back to waiting.
        if (o->state == KEY_SHRINKING && k->look.draw_scale <= 0) {
            k->look.draw_scale = kLookScaleStep;
            o->state = KEY_WAITING;
            o->timer = (Random() + 2) / 2;
            // A key that timed out waits 60 frames and grows again in the same place and colour,
            // since PlaceKey does not run for it.
            if (o->param_b == KEY_TIMES_OUT) o->timer = kRandomKeyDelay;
        }
        break;
    case KEY_COLLECTED:
        // The state is left at KEY_COLLECTED when the init flag is set, which is how PlaceKey
        // knows to add the return delay. A one-shot key is freed instead.
        if (StepFloatAway(o, &k->look)) {
            if (o->param_b == KEY_ONE_SHOT) {
                FreeObject(o);
            } else {
                SetFlag(o, FLAG_INIT);  // placed again in its next frame
            }
            return 0;
        }
        break;
    // There is no collect test in flight, so the key cannot be picked up before it lands.
    case KEY_DROPPED:
        k->look.draw_scale += kDropGrowth;
        if (k->look.draw_scale > kLookFullScale) k->look.draw_scale = kLookFullScale;
        o->pos_x = Wrapped(o->pos_x, o->vel_x);
        o->pos_y = Wrapped(o->pos_y, o->vel_y);
        o->pos_z = Wrapped(o->pos_z, o->vel_z);
        o->vel_y = WrappedSub(o->vel_y, kDropGravity);
        o->timer -= 1;
        if (o->timer <= 0) {
            o->state = KEY_SHOWN;
            o->timer = (Random() + 30) >> 3;
            // Replaces the position reached by the throw, removing rounding and the leftover
            // height.
            SettleOnSpot(o, true);
        }
        break;
    default: break;
    }

    if (o->state == KEY_WAITING) return 0;
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    d->model = KeyModels[KeyColour(o->param_a)];
    d->render_mode = 2;
    DrawBonusLook(d, o, &k->look);
    return 0;
}

i32 KeyBarrierBehaviour(LevelObject* o) {
    BarrierData* b = TypeData<BarrierData>(o);
    if (TakeInitFlag(o)) {
        b->refuse_sounded = 0;
        // The direction a quarter turn from the heading is scaled by 128 to give the offset of the
        // side boxes. The shifts go through unsigned because the components may be negative.
        SinCos(o->yaw + ANGLE_QUARTER, &b->side_x, &b->side_z);
        b->side_x = (i32)((u32)b->side_x << kSideOffsetShift);
        b->side_z = (i32)((u32)b->side_z << kSideOffsetShift);
    }
    // One state handler a frame; the closed barrier is solid through its side
    // boxes, also in the frame it opens and in the frame it closes again.
    if (o->state == BARRIER_CLOSED) {
        BarrierClosedFrame(o, b);
        RegisterSideBoxes(o, b);
    } else if (o->state == BARRIER_OPEN) {
        BarrierOpenFrame(o, b);
        if (o->state == BARRIER_CLOSED) RegisterSideBoxes(o, b);
    }

    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    // Clamps the state to 0 or 1 so that it cannot index outside BarrierModels.
    const i32 look = o->state < BARRIER_CLOSED ? BARRIER_CLOSED
                     : o->state > BARRIER_OPEN ? BARRIER_OPEN
                                               : o->state;
    d->model = BarrierModels[KeyColour(o->param_a)][look];
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->render_mode = 1;
    d->pitch = o->pitch;
    d->yaw = (i32)o->yaw;
    d->roll = o->roll;
    // Changes only the drawn pitch; the object's own pitch is kept.
    if (o->param_b == 1 || o->param_b == 2) d->pitch = kBarrierTilts[o->param_b];
    return 0;
}
