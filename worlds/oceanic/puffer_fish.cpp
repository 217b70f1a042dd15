// Puffer fish: one core run by the three colour behaviours.
#include "worlds/oceanic/puffer_fish.h"

#include "framework/behaviour.h"
#include "worlds/oceanic/bubbles.h"

#ifndef PUFFER_INFLATE_SWITCH
#error "PUFFER_INFLATE_SWITCH must be defined (1: puffers inflate, 0: they never do)"
#endif

namespace {

// Runs a fish that swims the route network, swells up, drifts back while deflating, and can be
// shot, killed or captured. The three colour behaviours pass a table offset to
// PufferFishBehaviour, which stores it on the first frame and works from the stored copy
// afterwards. Each frame settles kills, destroy requests and captures first, then steps the state,
// the movement, the hits and the drawing, which share the PufferData kept in the object.
// LoadPufferFishAssets must run before the first fish does, since the first frame fits the box to
// a loaded model.
enum { kPufferModelCount = 18, kFrameModels = 4, kFragment = 4, kSpike = 5 };

// Six handles per colour: swim frames 0, 1, 2, 1 again, fragment, spike.
i32 PufferModels[kPufferModelCount] = {0};
i32 PufferDefSounds[2] = {0};
i32 PufferInfSounds[2] = {0};
i32 PufferExplodeSound = 0;
i32 PufferHitSound = 0;
// Both counters belong to the file, not to a fish, so all puffers draw on the same sequence; the
// callers' "& 1" keeps the index inside the two-sound tables.
u32 PufferDefSoundCounter = 0;
u32 PufferInfSoundCounter = 0;
const i16 PufferInflateSwitch = PUFFER_INFLATE_SWITCH;

// The cycle is swimming, blowing up, blown up, recovering, swimming. Capture can interrupt it at
// any point, and no code here leads back out of PUFFER_CAPTURED.
enum {
    PUFFER_SWIMMING = 0,
    PUFFER_BLOWING_UP = 1,
    PUFFER_BLOWN_UP = 2,
    PUFFER_RECOVERING = 3,
    PUFFER_CAPTURED = 4,
};

enum : i32 {
    kInflateStep = 4056,
    kDeflateStep = 512,
    kInflateLimit = 0x50000,
    kRiseStep = 0x8000,
    kRiseTop = 0xA0000,
    kSwellStep = 0x2000,
    kSwellShrink = 0x200,
};

struct PufferData {
    // Half the units moved per frame: the drawn speeds 1 to 4 move the fish 2 to 8 units, and the
    // 7 set for blowing up moves it 14 once it drifts.
    i32 puffer_speed;         // 116
    u16 puffer_branch;        // 120
    // Timer run-outs left until a new branch is drawn, 1 to 8.
    i16 puffer_branch_count;  // 122
    // Added to the course to get the facing: half a turn while blown up, so the fish faces against
    // its travel, otherwise 0.
    u32 puffer_yaw_offset;    // 124
    // Extra scale in 16.16 on top of 1.0.
    i32 puffer_inflation;     // 128
    i32 puffer_colour;        // 132
    i32 puffer_swell;         // 136
    i32 puffer_rise;          // 140
    i32 puffer_flash;         // 144
    // Counts drawn frames. Each swim model lasts 4 ticks and the cycle 16, which divides 65536, so
    // the 16-bit wrap causes no jump.
    u16 puffer_tick;          // 148
};
TYPE_DATA_AT(PufferData, puffer_speed, 116);
TYPE_DATA_AT(PufferData, puffer_branch, 120);
TYPE_DATA_AT(PufferData, puffer_branch_count, 122);
TYPE_DATA_AT(PufferData, puffer_yaw_offset, 124);
TYPE_DATA_AT(PufferData, puffer_inflation, 128);
TYPE_DATA_AT(PufferData, puffer_colour, 132);
TYPE_DATA_AT(PufferData, puffer_swell, 136);
TYPE_DATA_AT(PufferData, puffer_rise, 140);
TYPE_DATA_AT(PufferData, puffer_flash, 144);
TYPE_DATA_AT(PufferData, puffer_tick, 148);
TYPE_DATA_SIZE(PufferData);

// Any offset other than pink or orange becomes green, so the highest index reached is 12 + 5 = 17,
// the last of the 18 table entries.
i32 ColourBase(i32 colour) {
    return colour == PUFFER_PINK || colour == PUFFER_ORANGE ? colour : PUFFER_GREEN;
}

i32 R8() { return Random() & 255; }

// Flip and reverse: turn the course round and run the edge the other way.
void FlipAndReverse(LevelObject* o) {
    o->target_yaw += ANGLE_HALF;
    // Measured from the other end, the same spot is the rest of the edge: 30 along an edge of 100
    // becomes 70. The end points must be swapped with it, or the fish would jump.
    o->edge_pos = o->edge_len - o->edge_pos;
    i16 t = o->point_to;
    o->point_to = o->point_from;
    o->point_from = t;
}

void BlowBubble(LevelObject* o, const PufferData* f) {
    LevelObject* b = NewObject(0);
    if (!b) return;
    b->type = BUBBLE_TYPE;
    i32 s = 0, c = 0;
    SinCos(o->yaw, &s, &c);
    b->pos_x = o->pos_x + 20 * s;
    // The bubble's start rises with the inflation: 40 units higher at 0x10000, 20 at 0x8000.
    b->pos_y = o->pos_y + 40 * f->puffer_inflation + 0x50;
    b->pos_z = o->pos_z + 20 * c;
    b->status = STATUS_FRESH_TAG1;
    b->vel_y = ((Random() & 3) + 1) * 10;
}

// The order of the blocks matters: recovering falls through into swimming, and swimming into
// blowing up, within one call. Blowing up returns early, so deflating starts a frame after the
// peak.
void StepStates(LevelObject* o, PufferData* f) {
    if (o->state == PUFFER_RECOVERING) {
        o->state = PUFFER_SWIMMING;
        o->timer = R8() + 1;
        f->puffer_speed = 1;
    }
    if (o->state == PUFFER_SWIMMING) {
        o->timer -= 1;
        if (o->timer > 0) return;
        o->timer = R8() + 1;
        f->puffer_speed = (Random() & 3) + 1;
        f->puffer_branch_count -= 1;
        if (f->puffer_branch_count == 0) {
            f->puffer_branch_count = (i16)((Random() & 7) + 1);
            f->puffer_branch = (u16)(Random() & 3);
        }
        // Just one of the four speed draws, 3, starts the inflation, and param_a of 0 rules it out
        // altogether.
        if (f->puffer_speed != 3 || o->param_a == 0) return;
        o->state = PUFFER_BLOWING_UP;
        f->puffer_speed = 7;
        PlaySoundAt(o, PufferInfSounds[NextRoundRobin(&PufferInfSoundCounter) & 1]);
        // Blowing up starts in this same frame.
    }
    if (o->state == PUFFER_BLOWING_UP) {
        // From 0 it takes 17 steps to reach 0x10000: 16 give 64896, the 17th 68952. The fish does
        // not move along its route until that last step changes the state.
        f->puffer_inflation += kInflateStep;
        if (f->puffer_inflation >= 0x10000) {
            o->state = PUFFER_BLOWN_UP;
            PlaySoundAt(o, PufferDefSounds[NextRoundRobin(&PufferDefSoundCounter) & 1]);
            // The half turn here and the one in FlipAndReverse cancel out, so the fish keeps its
            // facing while its course reverses. Recovering undoes both together for the same
            // reason; changing only one would spin the fish round.
            f->puffer_yaw_offset = ANGLE_HALF;
            FlipAndReverse(o);
        }
        return;
    }
    if (o->state == PUFFER_BLOWN_UP) {
        if (f->puffer_inflation != 0 && (u32)f->puffer_inflation < (u32)kInflateLimit) {
            // The peak of 68952 needs 135 steps: 134 leave 344, and the last is clamped to 0. The
            // frame after that takes the other branch and starts recovering.
            f->puffer_inflation -= kDeflateStep;
            if (f->puffer_inflation < 0) f->puffer_inflation = 0;
            if ((Random() & 7) == 0) BlowBubble(o, f);
        } else {
            f->puffer_inflation = 0;
            o->timer = R8() + 1;
            o->state = PUFFER_RECOVERING;
            f->puffer_yaw_offset = 0;
            FlipAndReverse(o);
        }
    }
}

void StepMovement(LevelObject* o, PufferData* f, const SavedRoute* saved) {
    const u32 t = o->target_yaw + f->puffer_yaw_offset;
    if (o->yaw != t) o->yaw = TurnAngle(o->yaw, t, 2);
    o->edge_pos += (2 * f->puffer_speed) << 16;
    if (o->edge_pos > o->edge_len) {
        // Keeps the overshoot for the next edge: 105 on an edge of 100 becomes 5.
        o->edge_pos -= o->edge_len;
        o->point_from = o->point_to;
        const RouteStep* s = PickRouteStep(o->point_to, f->puffer_branch, 0x7FFFFFFF, 63, 1, o->target_yaw);
        TakeRouteStep(o, s);
    }
    PlaceOnEdge(o);
    o->pos_y += f->puffer_rise;

    const i32 p = PlayerInBox(o);
    if (p != -1) {
        // Takes back this frame's move, using the route saved before anything was stepped.
        RestoreRoute(o, saved);
        HitPlayer(p, -0x50000);
        // Only a fish that has finished turning reverses. One still turning keeps its course, so a
        // lasting touch does not flip it every frame.
        if (o->state == PUFFER_SWIMMING && o->yaw == t) FlipAndReverse(o);
        HitPlayer(p, -0x10000);
        KnockPlayer(p, 2, -0x2000);
    }
    if (StepObjectContact(o)) {
        RestoreRoute(o, saved);
        FlipAndReverse(o);
    }
}

// True when the hit destroyed the fish.
bool StepPufferHit(LevelObject* o, PufferData* f, i32 colour) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    const i32 shooter = HitterPlayer(h);
    AddScore(shooter, 1);
    // A hitter with 9 hit points swells the fish by an eighth instead of flashing it, and its
    // damage is cut to 2 before the subtraction below.
    if (h->hit_points == 9) {
        f->puffer_swell += kSwellStep;
        h->hit_points = 2;
        PlaySoundAt(o, PufferInfSounds[NextRoundRobin(&PufferInfSoundCounter) & 1]);
    } else {
        PlaySoundAt(o, PufferHitSound);
        f->puffer_flash = 2;
    }
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3,
                   (i32)((u32)PufferModels[colour + kFragment] | 0x80000000u), 0x8000);
    // The fish dies below 0, not at 0: from 25, twelve hits of 2 leave 1 and the thirteenth kills.
    if (o->hit_points < 0) {
        // Only marks the fish. The explosion and the freeing happen at the top of its next frame,
        // where the flag is tested.
        SetFlag(o, FLAG_DESTROY);
        // With the point given for the hit itself this makes 500, the same as for a capture.
        AddScore(shooter, 499);
        CountKill(shooter, 1);
        SetFlag(h, FLAG_DESTROY);
        return true;
    }
    SetFlag(h, FLAG_DESTROY);
    return false;
}

void DrawPuffer(LevelObject* o, PufferData* f, i32 colour) {
    const i32 model = PufferModels[colour + ((f->puffer_tick >> 2) & 3)];
    DrawParams params = {&f->puffer_flash, true, false, 2};
    DrawItem* d = StepDrawing(o, model, params);
    // Without a draw item the animation tick and the swell stand still for this frame.
    if (!d) return;
    f->puffer_tick += 1;
    StepWobble(o);
    // For example, inflation 0x8000 with no swell or wobble draws the fish at 1.5 times its size.
    const i32 scale = 0x10000 + f->puffer_inflation + f->puffer_swell - o->wobble;
    d->scale_x = scale;
    d->scale_y = scale;
    d->scale_z = scale;
    // One swell of 0x2000 shrinks away in 16 steps of 0x200 and lands exactly on 0. Keep
    // kSwellStep a multiple of kSwellShrink, or the value would step past 0 and go on shrinking.
    if (f->puffer_swell != 0) f->puffer_swell -= kSwellShrink;
}

}  // namespace

void LoadPufferFishAssets() {
    static const char* const kNames[3][5] = {
        {"pufferg0.3d0", "pufferg1.3d0", "pufferg2.3d0", "pufgfr.3d0", "pufgsp.3d0"},
        {"pufferp0.3d0", "pufferp1.3d0", "pufferp2.3d0", "pufpfr.3d0", "pufpsp.3d0"},
        {"puffero0.3d0", "puffero1.3d0", "puffero2.3d0", "pufofr.3d0", "pufosp.3d0"},
    };
    for (i32 c = 0; c < 3; ++c) {
        i32* m = &PufferModels[c * 6];
        m[0] = LoadModel(kNames[c][0], 0, 0, 0);
        m[1] = LoadModel(kNames[c][1], 0, 0, 0);
        m[2] = LoadModel(kNames[c][2], 0, 0, 0);
        m[3] = m[1];
        m[kFragment] = LoadModel(kNames[c][3], 0, 0, 0);
        m[kSpike] = LoadModel(kNames[c][4], 0, 0, 0);
    }
    PufferDefSounds[0] = LoadSound("AUDIO\\OCEANIC\\PUFDEF1.WAV", 0);
    PufferDefSounds[1] = LoadSound("AUDIO\\OCEANIC\\PUFDEF2.WAV", 0);
    PufferInfSounds[0] = LoadSound("AUDIO\\OCEANIC\\PUFINF1.WAV", 0);
    PufferInfSounds[1] = LoadSound("AUDIO\\OCEANIC\\PUFINF2.WAV", 0);
    PufferExplodeSound = LoadSound("AUDIO\\OCEANIC\\PUFEXPLO.WAV", 0);
    PufferHitSound = LoadSound("AUDIO\\OCEANIC\\PUFHIT.WAV", 0);
}

i32 PufferFirstModel(i32 colour) { return PufferModels[ColourBase(colour)]; }

i32 PufferFishBehaviour(LevelObject* o, i32 colour_offset) {
    PufferData* f = TypeData<PufferData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);
    if (TakeInitFlag(o)) {
        o->wobble = 0;
        o->wobble_speed = 512;
        // All colours take their box from the green model.
        FitBox(o, PufferModels[PUFFER_GREEN], true);
        o->targetable = 1;
        o->hit_points = 25;
        // A timer and a branch count of 1 run out in the first swimming step, which then draws the
        // speed, the branch and the next timer. That is why the speed is not set here.
        o->timer = 1;
        f->puffer_branch_count = 1;
        f->puffer_inflation = 0;
        f->puffer_yaw_offset = 0;
        f->puffer_colour = ColourBase(colour_offset);
        o->param_a = PufferInflateSwitch;
        f->puffer_rise = 0;
        f->puffer_flash = 0;
    }
    const i32 colour = ColourBase(f->puffer_colour);
    // A captured fish ignores kill marks and destroy requests (byte 62 keeps
    // the capturing player's index unless a kill mark came); one already shot
    // down last frame scores nothing more for a kill mark.
    const bool captured = o->state == PUFFER_CAPTURED;
    StepKillEventInPlay(o, captured, 500);
    if (captured) ClearFlag(o, FLAG_DESTROY);
    if (HasFlag(o, FLAG_DESTROY)) {
        const i32 fragment = (i32)((u32)PufferModels[colour + kFragment] | 0x80000000u);
        const i32 spike = (i32)((u32)PufferModels[colour + kSpike] | 0x80000000u);
        for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, fragment, 0x10000);
        for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, spike, 0x10000);
        PlaySoundAt(o, PufferExplodeSound);
        FreeObject(o);
        return 0;
    }
    if (HasFlag(o, FLAG_CAPTURED) && o->state != PUFFER_CAPTURED) {
        ClearFlag(o, FLAG_CAPTURED);
        o->state = PUFFER_CAPTURED;
        StartCapture(o);
        const i32 p = CapturingPlayer(o);
        AddScore(p, 500);
        CountKill(p, 1);
    }
    // Also entered in the very frame of the capture, so a captured fish no longer swims or takes
    // shots.
    if (o->state == PUFFER_CAPTURED) {
        StepCaptured(o);
        DrawPuffer(o, f, colour);
        return 0;
    }
    StepStates(o, f);
    // Lifts the fish off its route by half a unit a frame, reaching 10 units after 20 frames.
    if (f->puffer_rise < kRiseTop) f->puffer_rise += kRiseStep;
    if (o->state == PUFFER_SWIMMING || o->state == PUFFER_BLOWN_UP) StepMovement(o, f, &saved);
    StepBumpedByPlayers(o, -0x10000);
    // A destroyed fish is not drawn in this frame; its flag is handled in the next one.
    if (StepPufferHit(o, f, colour)) return 0;
    StepPitch(o);
    StepHitVolume(o);
    DrawPuffer(o, f, colour);
    return 0;
}

i32 GreenPufferFishBehaviour(LevelObject* o) {
    PufferFishBehaviour(o, PUFFER_GREEN);
    return 0;
}
i32 PinkPufferFishBehaviour(LevelObject* o) {
    PufferFishBehaviour(o, PUFFER_PINK);
    return 0;
}
i32 OrangePufferFishBehaviour(LevelObject* o) {
    PufferFishBehaviour(o, PUFFER_ORANGE);
    return 0;
}
