// The Jacob's ladder and its arc.
#include "worlds/spooky/jacobs_ladder.h"

#include "framework/behaviour.h"
#include "worlds/spooky/wrap.h"

namespace {

// Waits for its trigger, then repeats a burn, a squash, a rest and a stretch back to full height.
// Two values work together: state drives the ladder and arc_phase the arc, and the ladder leaves
// burning only once the arc has reached its end. AnimateJacobsLadderArc runs the burn and draws
// the arc, while StepBounce changes the height the ladder is drawn with. If a ladder or arc model
// failed to load, the object frees itself on its first frame.
enum { LADDER_LOOKS = 4, ARC_FRAMES = 3 };
// [0] JacobL3 .. [3] JacobL0: the loader counts the name's digit up as the
// index counts down.
i32 JacobLadderModels[LADDER_LOOKS] = {0};
i32 ArcModels[ARC_FRAMES] = {0};
i32 ArcLeftModels[ARC_FRAMES] = {0};   // required, never drawn
i32 ArcRightModels[ARC_FRAMES] = {0};  // required, never drawn
i32 JacobStarSound = 0;
i32 JacobHumSounds[LADDER_LOOKS] = {0};

// Nothing returns to LADDER_WAITING, so the trigger counts once. The loop is BURNING, TO_SQUASH,
// SQUASH_START, SQUASHING, RESTING, STRETCH_START, STRETCHING and BURNING again.
enum {
    LADDER_WAITING = 0,
    LADDER_BURNING = 1,
    LADDER_RESTING = 2,
    LADDER_TO_SQUASH = 3,
    LADDER_STRETCH_START = 4,
    LADDER_STRETCHING = 5,
    LADDER_TO_SQUASH_TOO = 6,
    LADDER_SQUASH_START = 7,
    LADDER_SQUASHING = 8
};
enum { ARC_STARTS = 9, ARC_BURNING = 10, ARC_OVER = 11 };

struct LadderData {
    i32 arc_frames;     // 116: burn frames left
    i32 arc_phase;      // 120
    i32 arc_glow;       // 124: 0..0xFF0000
    i32 arc_glow_step;  // 128
    i32 arc_frame;      // 132: 0..2, index into ArcModels
    i32 arc_voice;      // 136: the looped hum
    // Holds the gap that keeps squash_count at 144.
    u8 unused_140[4];   // 140
    i32 squash_count;   // 144: bounces so far
    i32 squash_jerk;    // 148
    i32 squash_accel;   // 152
    i32 squash_speed;   // 156
    i32 squash_scale;   // 160: 16.16 height scale
};
TYPE_DATA_AT(LadderData, arc_frames, 116);
TYPE_DATA_AT(LadderData, arc_phase, 120);
TYPE_DATA_AT(LadderData, arc_glow, 124);
TYPE_DATA_AT(LadderData, arc_glow_step, 128);
TYPE_DATA_AT(LadderData, arc_frame, 132);
TYPE_DATA_AT(LadderData, arc_voice, 136);
TYPE_DATA_AT(LadderData, squash_count, 144);
TYPE_DATA_AT(LadderData, squash_jerk, 148);
TYPE_DATA_AT(LadderData, squash_accel, 152);
TYPE_DATA_AT(LadderData, squash_speed, 156);
TYPE_DATA_AT(LadderData, squash_scale, 160);
TYPE_DATA_SIZE(LadderData);

const i32 kGlowTop = 0xFF0000;
const i32 kFullHeight = 0x10000;
const i32 kSquashed = 0xC000;  // 0.75
const i32 kBounces = 16;
const i32 kSprayHeight = 0x12C0000;  // 300.0
const u32 kLoadFailed = 0x7FFFFFFF;  // a handle above this is a failed load

// The mask works because LADDER_LOOKS is a power of two; it brings any param_a, even a negative
// one, into 0 to 3.
i32 Look(const LevelObject* o) { return o->param_a & (LADDER_LOOKS - 1); }

// The cast turns a negative handle such as -1 into a large unsigned value, which then counts as
// failed.
bool AllLoaded() {
    for (i32 k = 0; k < LADDER_LOOKS; ++k)
        if ((u32)JacobLadderModels[k] > kLoadFailed) return false;
    for (i32 k = 0; k < ARC_FRAMES; ++k)
        if ((u32)ArcModels[k] > kLoadFailed || (u32)ArcLeftModels[k] > kLoadFailed ||
            (u32)ArcRightModels[k] > kLoadFailed)
            return false;
    return true;
}

void StartBounces(LadderData* d, i32 scale) {
    d->squash_jerk = 0x40;
    d->squash_accel = 0;
    d->squash_speed = 0;
    d->squash_scale = scale;
    d->squash_count = 0;
}

// One frame of a bouncing squash (direction -1) or stretch (+1) toward
// `limit`; true at the 16th bounce.
bool StepBounce(LadderData* d, i32 direction, i32 limit) {
    // The jerk feeds the acceleration, that the speed, and that the scale. With a jerk of 64 the
    // scale has moved 64 * 286 = 18304 by frame 11, the first to exceed the 0x4000 between the two
    // heights. The bounce reverses the speed but not the acceleration, which pulls the scale back
    // to the limit.
    d->squash_accel = Add32(d->squash_accel, d->squash_jerk);
    d->squash_speed = Add32(d->squash_speed, d->squash_accel);
    d->squash_scale =
        direction > 0 ? Add32(d->squash_scale, d->squash_speed) : Sub32(d->squash_scale, d->squash_speed);
    const bool past = direction > 0 ? d->squash_scale > limit : d->squash_scale < limit;
    if (past) {
        // Clamped in the same frame the bounce is counted, so the 16th leaves the scale exactly on
        // the limit.
        d->squash_scale = limit;
        d->squash_speed = Neg32(d->squash_speed);
        d->squash_count += 1;
    }
    return d->squash_count >= kBounces;
}

// The burn ends: the hum stops and the ladder's tint goes back to yellow.
void EndBurn(LevelObject* o, LadderData* d) {
    // The hum is looped and would play on, so it is stopped through the voice kept when the burn
    // began.
    StopSound(d->arc_voice);
    d->arc_phase = ARC_OVER;
    SetMaterial(JacobLadderModels[Look(o)], 4, 0xFFFF00, 0);
    d->arc_glow = kGlowTop;
}

void StepGlow(LevelObject* o, LadderData* d) {
    d->arc_glow = Sub32(d->arc_glow, d->arc_glow_step);
    if (d->arc_glow < 0) {
        d->arc_glow = 0;
        d->arc_glow_step = Neg32(d->arc_glow_step);
    } else if (d->arc_glow > kGlowTop) {
        d->arc_glow = kGlowTop;
        d->arc_glow_step = Neg32(d->arc_glow_step);
    }
    // The glow becomes the green part of the tint: 0xFF0000 gives 0xFFFF00, yellow; 0x800000 gives
    // 0xFF8000, orange; 0 gives 0xFF0000, red.
    SetMaterial(JacobLadderModels[Look(o)], 4, 0xFF0000u + (u32)((d->arc_glow >> 8) & 0xFF00), 0);
}

// One burn frame. The arc takes a draw item first; without one the burn
// does not advance. The frame the burn ends takes none.
void AnimateJacobsLadderArc(LevelObject* o, LadderData* d) {
    if (d->arc_phase != ARC_STARTS && d->arc_phase != ARC_BURNING) return;
    if (d->arc_phase == ARC_BURNING && d->arc_frames == 0) {
        d->arc_frames = -1;
        EndBurn(o, d);
        return;
    }
    DrawItem* item = NewDrawItem(0);
    if (!item) return;
    if (d->arc_phase == ARC_STARTS) {
        d->arc_voice = PlaySound(JacobHumSounds[Look(o)], 1, o->pos_x, o->pos_y, o->pos_z);
        d->arc_phase = ARC_BURNING;
        // The masked bit is 0 or 2, so a burn lasts 30 or 90 frames and never 60.
        d->arc_frames = ((Random() & 2) + 1) * 30;
        d->arc_glow = kGlowTop;
        // With Random() at 0, an odd param_a gives a step of 0x80000 and the glow falls at once.
        // An even one gives -0x80000: the first step overshoots the top, is clamped and reversed,
        // and the fall begins a frame later.
        if (o->param_a & 1)
            d->arc_glow_step = Add32(Shl32(Random(), 8), 0x80000);
        else
            d->arc_glow_step = Sub32(-0x80000, Shl32(Random(), 8));
    } else {
        d->arc_frames -= 1;
        StepGlow(o, d);
    }
    d->arc_frame = d->arc_frame >= ARC_FRAMES - 1 ? 0 : d->arc_frame + 1;
    const i32 m = ArcModels[d->arc_frame];
    SetMaterial(m, 1, 0xFFFFFF, 0);
    item->model = m;
    item->pos_x = o->pos_x;
    item->pos_y = o->pos_y;
    item->pos_z = o->pos_z;
    item->render_mode = 0;
    item->yaw = (i32)o->yaw;
}

// The trigger fires: a star sound, four sprays and the first burn.
void Fire(LevelObject* o, LadderData* d) {
    PlaySoundAt(o, JacobStarSound);
    static const i32 kSprays[4] = {0, 2, 1, 3};
    for (i32 k = 0; k < 4; ++k)
        EmitSpray(o->pos_x, Add32(o->pos_y, kSprayHeight), o->pos_z, o->point_to, kSprays[k], 1, 70, 10);
    o->state = LADDER_BURNING;
    d->arc_phase = ARC_STARTS;
    // Runs the first burn frame at once. Without a draw item the phase stays ARC_STARTS, and
    // LADDER_BURNING tries again on the next frame.
    AnimateJacobsLadderArc(o, d);
}

}  // namespace

void LoadJacobsLadderAssets() {
    // A writable copy of exactly 11 characters and the terminator; name[6] is the digit that the
    // loop counts up.
    char name[12] = "JacobL0.3d0";
    JacobStarSound = LoadSound("AUDIO\\SPOOKY\\L1617\\STARSPT3.WAV", 0);
    for (i32 i = LADDER_LOOKS - 1; i >= 0; --i) {
        JacobHumSounds[i] = LoadSound("AUDIO\\SPOOKY\\L1617\\JACOB2_1.WAV", 0);
        JacobLadderModels[i] = LoadModel(name, 0, 0, 0x80000000u);
        name[6] += 1;
    }
    static const char* const kArcs[ARC_FRAMES] = {"br4f1.3d0", "br4f2.3d0", "br4f3.3d0"};
    static const char* const kLefts[ARC_FRAMES] = {"f1left.3d0", "f2left.3d0", "f3left.3d0"};
    static const char* const kRights[ARC_FRAMES] = {"f1rght.3d0", "f2rght.3d0", "f3rght.3d0"};
    for (i32 k = 0; k < ARC_FRAMES; ++k) ArcModels[k] = LoadModel(kArcs[k], 0, 0, 0);
    for (i32 k = 0; k < ARC_FRAMES; ++k) ArcLeftModels[k] = LoadModel(kLefts[k], 0, 0, 0);
    for (i32 k = 0; k < ARC_FRAMES; ++k) ArcRightModels[k] = LoadModel(kRights[k], 0, 0, 0);
    static const char* const kBatteries[4] = {"batd15v.3d0", "batd9v.3d0", "bate15v.3d0", "bate9v.3d0"};
    for (i32 k = 0; k < 4; ++k) LoadModel(kBatteries[k], 0, 147 + k, 0x80000000u);
}

i32 JacobsLadderBehaviour(LevelObject* o) {
    LadderData* d = TypeData<LadderData>(o);
    if (HasFlag(o, FLAG_INIT)) {
        if (!AllLoaded()) {
            // Once freed, the object must not be touched again, so the function returns before
            // clearing the flag or drawing.
            FreeObject(o);
            return 0;
        }
        ClearFlag(o, FLAG_INIT);
        FitBoxToModel(o, JacobLadderModels[Look(o)]);
        o->state = LADDER_WAITING;
        d->squash_scale = kFullHeight;
    }

    switch (o->state) {
    case LADDER_WAITING: {
        TriggerBlock t;
        ZeroBytes(&t, sizeof t);
        PollTrigger(o->point_to, &t);
        if (t.fired != 0) Fire(o, d);
        break;
    }
    case LADDER_BURNING:
        AnimateJacobsLadderArc(o, d);
        if (d->arc_phase == ARC_OVER) o->state = LADDER_TO_SQUASH;
        break;
    case LADDER_RESTING: {
        // The old value is tested, so a timer of 60 rests for 61 frames.
        const i32 was = o->timer;
        o->timer = Sub32(was, 1);
        if (was == 0) o->state = LADDER_STRETCH_START;
        break;
    }
    case LADDER_TO_SQUASH:
    case LADDER_TO_SQUASH_TOO: o->state = LADDER_SQUASH_START; break;
    case LADDER_STRETCH_START:
        StartBounces(d, kSquashed);
        o->state = LADDER_STRETCHING;
        break;
    case LADDER_STRETCHING:
        if (StepBounce(d, 1, kFullHeight)) {
            o->state = LADDER_BURNING;
            // Needed for a new burn: with the phase still ARC_OVER the arc would do nothing and
            // the ladder would go straight on to the squash.
            d->arc_phase = ARC_STARTS;
        }
        break;
    case LADDER_SQUASH_START:
        StartBounces(d, kFullHeight);
        o->state = LADDER_SQUASHING;
        break;
    case LADDER_SQUASHING:
        if (StepBounce(d, -1, kSquashed)) {
            // Gives 60 to 165 in steps of 15.
            o->timer = (Random() & 7) * 15 + 60;
            o->state = LADDER_RESTING;
        }
        break;
    default: break;
    }

    // Reached from every state, so the ladder is drawn while it waits and rests too; only its
    // height follows the bounces.
    DrawItem* item = DrawModelAt(JacobLadderModels[Look(o)], o->pos_x, o->pos_y, o->pos_z);
    if (!item) return 0;
    item->render_mode = 2;
    item->yaw = (i32)o->yaw;
    item->scale_x = kFullHeight;
    item->scale_y = d->squash_scale;
    return 0;
}
