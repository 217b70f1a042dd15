// The haunted tree and its two arms.
#include "worlds/spooky/haunted_tree.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

// Runs an enemy that stays in one place: a body and two arms, drawn as separate models. On its
// first frame it takes its position from its trigger point and works out the arm offsets, which it
// keeps in pitch, roll, edge_pos and edge_len. The arms and the shot test work whether or not the
// trigger has fired; firing only adds one burst of sprays. A fatal shot sets the destroy flag, and
// the next frame turns the tree into a stump for good.
i32 TreeBodyModels[2] = {0, 0};
i32 TreeLeftArmModel = 0;
i32 TreeRightArmModel = 0;
i32 TreeSpareModel = 0;  // loaded, never drawn
i32 TreeStumpModel = 0;
i32 TreeHitSound = 0;
i32 TreeDieSound = 0;

enum { TREE_DORMANT = 0, TREE_AWAKE = 1, TREE_DESTROYED = 2 };
enum { ARM_RESTING = 0, ARM_SWINGING = 1, ARM_RETURNING = 2 };

struct TreeData {
    i32 arm_state[2];  // 116, 120
    i32 arm_bend[2];   // 124, 128: bend of the arm's draw item, 0 at rest
    // Used only while the bend is not 0; a resting arm holds 0 here and is drawn without it.
    i32 arm_scale[2];  // 132, 136: x scale of the arm while it moves
};
TYPE_DATA_AT(TreeData, arm_state, 116);
TYPE_DATA_AT(TreeData, arm_bend, 124);
TYPE_DATA_AT(TreeData, arm_scale, 132);
TYPE_DATA_SIZE(TreeData);

// Arcs of arm 0 as a player's bearing minus the tree's yaw, both bounds
// exclusive; arm 1's lie half a turn round.
const u32 kReachFrom = 0xAAAAAAC0u, kReachTo = 0xD5555540u;    // 240 to 300 degrees
const u32 kStrikeFrom = 0xB5555560u, kStrikeTo = 0xCAAAAAA0u;  // 255 to 285 degrees
const i32 kReachDistance = 0xA00000;                           // 160 units
const i32 kArmHeight = 178 * FIX_ONE;

bool InArc(const LevelObject* o, i32 arm, i32 p, u32 from, u32 to) {
    u32 bearing = 0;
    i32 distance = 0;
    GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
    const u32 turn = arm == 0 ? 0u : ANGLE_HALF;
    // The unsigned subtraction wraps, so bearings on either side of zero work alike. For arm 1
    // both bounds wrap as well: 240 + 180 and 300 + 180 become 60 and 120 degrees, still in rising
    // order, which the two comparisons need.
    const u32 r = bearing - o->yaw;
    return distance < kReachDistance && r > from + turn && r < to + turn;
}

void Initialise(LevelObject* o, TreeData* d) {
    o->timer = 60;
    o->hit_points = 50;
    o->targetable = 0;
    o->extent_x = 20;
    o->extent_y = 2000;
    o->extent_z = 20;
    TriggerPositionBlock at = {0, 0, 0};
    GetTriggerPosition(o->point_to, &at);
    o->pos_x = at.x;
    o->pos_y = at.y;
    o->pos_z = at.z;
    i32 s = 0, c = 0;
    // At yaw 0 the sine is 0 and the cosine 1, so the left arm sits at x +40 and the right at x
    // -47, both at z 0. The offsets are worked out once and do not follow a later change of yaw.
    SinCos(0u - o->yaw, &s, &c);
    // The left arm 40 units to one side, the right arm 47 to the other.
    o->pitch = Mul32(c, 40);
    o->roll = Mul32(s, 40);
    o->edge_pos = Mul32(c, -47);
    o->edge_len = Mul32(s, -47);
    for (i32 i = 0; i < 2; ++i) {
        d->arm_state[i] = ARM_RESTING;
        d->arm_bend[i] = 0;
        d->arm_scale[i] = 0;
    }
    o->state = TREE_DORMANT;
}

void Destroy(LevelObject* o) {
    // A further destroy mark on a stump must not repeat the burst and the sound.
    if (o->state == TREE_DESTROYED) return;
    o->state = TREE_DESTROYED;
    // 250 is added to the 16.16 height as it stands.
    const i32 y = Add32(o->pos_y, 250);
    for (i32 k = 0; k < 16; ++k) SpawnParticles(o->pos_x, y, o->pos_z, 4, 11, 0x30D40);
    for (i32 k = 0; k < 8; ++k) SpawnParticles(o->pos_x, y, o->pos_z, 4, 0, 0x30D40);
    o->targetable = 0;
    PlaySoundAt(o, TreeDieSound);
}

void StepArm(LevelObject* o, TreeData* d, i32 i) {
    switch (d->arm_state[i]) {
    case ARM_RESTING:
        for (i32 p = 0; p < kPlayerCount; ++p) {
            if (InArc(o, i, p, kReachFrom, kReachTo)) {
                d->arm_state[i] = ARM_SWINGING;
                // Starts at 1 because DrawArm takes a bend of 0 for an arm at rest.
                d->arm_bend[i] = 1;
                d->arm_scale[i] = 0x10000;
            }
        }
        break;
    case ARM_SWINGING:
        // The swing lasts three frames: the bend goes 27001, 54001, 81001 and passes 80000 on the
        // third, with the scale down to 32536. The blow falls once, at that moment and in the
        // narrower arc, so a player who has moved aside escapes it.
        d->arm_bend[i] += 27000;
        d->arm_scale[i] -= 11000;
        if (d->arm_bend[i] > 80000) {
            d->arm_state[i] = ARM_RETURNING;
            for (i32 p = 0; p < kPlayerCount; ++p) {
                if (!InArc(o, i, p, kStrikeFrom, kStrikeTo)) continue;
                SetPlayerCondition(p, 4);
                HitPlayer(p, -0xA0000);
                PlaySoundAt(o, TreeHitSound);
            }
        }
        break;
    case ARM_RETURNING:
        // The return is slow: from 81001 the bend is down to 1 after 81 frames and negative on the
        // 82nd, when the scale is back near 0x10000. The arm cannot swing again before that.
        d->arm_bend[i] -= 1000;
        d->arm_scale[i] += 407;
        if (d->arm_bend[i] < 0) {
            d->arm_state[i] = ARM_RESTING;
            d->arm_bend[i] = 0;
            d->arm_scale[i] = 0;
        }
        break;
    default: break;
    }
}

void StepHit(LevelObject* o) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return;
    const i32 owner = HitterPlayer(h);
    // The shot's own hit points are its damage. The tree dies only below 0, so from 50 it survives
    // exactly 50 damage and falls at 51. The fatal hit scores 10 + 2490 = 2500.
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, 11, 0x10000);
    AddScore(owner, 10);
    if (o->state != TREE_DESTROYED && o->hit_points < 0) {
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner, 2490);
        CountKill(owner, 1);
    }
    SetFlag(h, FLAG_DESTROY);
}

// An arm's item; a moving arm is bent by `bend` and narrowed to `scale`.
bool DrawArm(const LevelObject* o, i32 model, i32 dx, i32 dz, i32 bend, i32 scale) {
    DrawItem* d = DrawModelAt(model, Add32(o->pos_x, dx), Add32(o->pos_y, kArmHeight), Add32(o->pos_z, dz));
    if (!d) return false;
    if (bend != 0) {
        d->draw_arg = bend;
        d->scale_x = scale;
        d->draw_flags |= DRAW_ARG_B;
        d->scale_y = d->scale_z = 0x10000;
    }
    d->render_mode = 1;
    d->yaw = (i32)o->yaw;
    return true;
}

void Draw(LevelObject* o, const TreeData* t) {
    // The second body shows while the timer is 3, 2, 1 and 0, four frames, after which the timer
    // restarts at 30 to 93. If a draw item is refused, the early return leaves the timer where it
    // was.
    DrawItem* d = DrawModelAt(TreeBodyModels[o->timer > 3 ? 0 : 1], o->pos_x, o->pos_y, o->pos_z);
    if (!d) return;
    d->render_mode = 1;
    d->yaw = (i32)o->yaw;
    // The left arm moves with arm 1, the right arm with arm 0.
    if (!DrawArm(o, TreeLeftArmModel, o->pitch, o->roll, t->arm_bend[1], t->arm_scale[1])) return;
    if (!DrawArm(o, TreeRightArmModel, o->edge_pos, o->edge_len, Neg32(t->arm_bend[0]), t->arm_scale[0]))
        return;
    if (o->timer == 0) o->timer = (Random() & 0x3F) + 30;
    o->timer -= 1;
}

}  // namespace

void LoadHauntedTreeAssets() {
    TreeLeftArmModel = LoadModel("trevilla.3d0", 0, 0, 0);
    TreeRightArmModel = LoadModel("trevilra.3d0", 0, 0, 0);
    TreeBodyModels[0] = LoadModel("trevil1.3d0", 0, 0, 0);
    TreeBodyModels[1] = LoadModel("trevil4.3d0", 0, 0, 0);
    TreeSpareModel = LoadModel("trevil2.3d0", 0, 0, 0);
    TreeStumpModel = LoadModel("trevil3.3d0", 0, 0, 0);
    TreeHitSound = LoadSound("AUDIO\\SPOOKY\\L10L11\\HTREEHIT.WAV", 0);
    TreeDieSound = LoadSound("AUDIO\\SPOOKY\\L10L11\\HTREEDIE.WAV", 0);
}

i32 HauntedTreeBehaviour(LevelObject* o) {
    TreeData* d = TypeData<TreeData>(o);
    if (TakeInitFlag(o)) Initialise(o, d);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        Destroy(o);
    }
    // Tested after the destroy flag, so the stump appears in the same frame as the burst.
    // Returning here ends the arms and the shot test.
    if (o->state == TREE_DESTROYED) {
        DrawItem* s = DrawModelAt(TreeStumpModel, o->pos_x, o->pos_y, o->pos_z);
        if (!s) return 0;
        s->render_mode = 1;
        s->yaw = (i32)o->yaw;
        return 0;
    }
    if (o->state == TREE_DORMANT) {
        TriggerBlock t = {0, {0, 0, 0}};
        PollTrigger(o->point_to, &t);
        if (t.fired != 0) {
            o->state = TREE_AWAKE;
            for (i32 k = 0; k < 4; ++k)
                EmitSpray(o->pos_x, Add32(o->pos_y, 300 * FIX_ONE), o->pos_z, o->point_to, 0, 24, 70, 20);
        }
    }
    StepArm(o, d, 0);
    StepArm(o, d, 1);
    StepHit(o);
    Draw(o, d);
    return 0;
}
