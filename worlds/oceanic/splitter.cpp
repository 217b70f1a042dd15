// The ocean splitter: a route walker with a random gait that splits into two
// flying halves when it dies.
#include "worlds/oceanic/splitter.h"

#include "framework/behaviour.h"
#include "worlds/oceanic/popup500.h"

namespace {

// Walks an object along the route at a random gait until it is captured or killed, then hands it
// to the captured drawing or to the flying halves. Each call saves the route position, settles
// kill, destroy and capture marks, and only then moves, tests for shots and draws. A fatal shot
// merely raises FLAG_DESTROY; the next call turns that flag into the split, so scoring and
// splitting fall in different frames. The model and sound handles are shared by every splitter and
// must be loaded before the first one runs.
i32 body_model = 0;
i32 blink_model = 0;
i32 half_models[2] = {0, 0};
i32 hit_sound = 0;
i32 die_sound = 0;
i32 sailor_lines[2] = {0, 0};
u32 SailorLineCounter = 0;

enum { SPLITTER_WALKING = 0, SPLITTER_SPLIT = 1, SPLITTER_CAPTURED = 2 };

struct SplitterData {
    i32 gait;          // 116: walks gait * 5 units a frame
    u16 branch;        // 120: branch choice for PickRouteStep
    i16 branch_count;  // 122: gait changes left before a new branch
    i32 spread;        // 124: split: sideways distance of each half, whole units
    u32 spin;          // 128: split: roll of the halves
    i32 half_scale;    // 132: split: draw scale of the halves, 16.16
    i32 blink_count;   // 136: frames until the blink toggles
    i32 blink;         // 140: 1 while the eyes are shut
    i32 flash;         // 144: frames of hit flash left
};
TYPE_DATA_AT(SplitterData, gait, 116);
TYPE_DATA_AT(SplitterData, branch, 120);
TYPE_DATA_AT(SplitterData, branch_count, 122);
TYPE_DATA_AT(SplitterData, spread, 124);
TYPE_DATA_AT(SplitterData, spin, 128);
TYPE_DATA_AT(SplitterData, half_scale, 132);
TYPE_DATA_AT(SplitterData, blink_count, 136);
TYPE_DATA_AT(SplitterData, blink, 140);
TYPE_DATA_AT(SplitterData, flash, 144);
TYPE_DATA_SIZE(SplitterData);

const i32 kBumpAmount = -0x10000;

void LoadCommonSounds() {
    hit_sound = LoadSound("AUDIO\\OCEANIC\\SIDHIT.WAV", 0);
    die_sound = LoadSound("AUDIO\\OCEANIC\\SIDDIE.WAV", 0);
}

// Counts down to the next gait change, 1 to 256 frames away. A standing gait (0) gets about half
// the time: a draw of 100 gives 101 frames, cut to 51. A new branch choice is drawn after 1 to 8
// gait changes.
void StepGait(LevelObject* o, SplitterData* d) {
    o->timer -= 1;
    if (o->timer != 0) return;
    o->timer = (Random() & 255) + 1;
    d->gait = Random() & 3;
    if (d->gait == 0) o->timer = (o->timer >> 1) + 1;
    d->branch_count -= 1;
    if (d->branch_count == 0) {
        d->branch_count = (i16)((Random() & 7) + 1);
        d->branch = (u16)(Random() & 3);
    }
}

void StepMovement(LevelObject* o, SplitterData* d, const SavedRoute* saved) {
    // While turning it stays in place and returns early, so neither player nor object contact is
    // tested in those frames.
    if (o->yaw != o->target_yaw) {
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
        PlaceOnEdge(o);
        return;
    }
    const RouteChoice choice = {RouteChoice::PICK, d->branch, 63, 1, 0};
    // The step is 16.16, so gait 3 moves 15 units (0xF0000) and gait 0 moves nothing.
    StepRouteFollowing(o, (d->gait * 5) << 16, EDGE_RESTART, choice);

    const i32 p = PlayerInBox(o);
    if (p != -1) {
        // Going back to the position saved at the start of the frame undoes the overlapping step
        // before the walk is reversed.
        RestoreRoute(o, saved);
        ReverseOnEdge(o);
        // The handles stay 0 unless the sailor look was loaded, which keeps the default look
        // silent.
        if (sailor_lines[0] != 0) PlaySoundAt(o, sailor_lines[NextRoundRobin(&SailorLineCounter) & 1]);
        HitPlayer(p, kBumpAmount);
        KnockPlayer(p, 2, -0x2000);
    }
    if (StepObjectContact(o)) {
        RestoreRoute(o, saved);
        // One contact in eight makes it stand still until the gait timer runs out instead of
        // turning back.
        if ((Random() & 7) == 0)
            d->gait = 0;
        else
            ReverseOnEdge(o);
    }
}

// True when the shot took the splitter below 0 hit points.
bool StepShot(LevelObject* o, SplitterData* d) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    // The shot's own hit points are the damage. Exactly 0 survives: with shots of 5, the 25 points
    // reach 0 on the fifth and the sixth kills.
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    d->flash = 2;
    const i32 owner = HitterPlayer(h);
    AddScore(owner, 1);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 6, 0x8000);
    PlaySoundAt(o, hit_sound);
    if (o->hit_points < 0) {
        SetFlag(o, FLAG_DESTROY);
        SpawnPopup500(o);
        AddScore(owner, 500);
        CountKill(owner, 1);
        SetFlag(h, FLAG_DESTROY);
        return true;
    }
    SetFlag(h, FLAG_DESTROY);
    return false;
}

// The toggle frame counts too, so a count of 2 keeps the eyes shut for 3 frames, and 15 to 46
// keeps them open for 16 to 47.
void StepBlink(SplitterData* d) {
    if (d->blink_count == 0) {
        d->blink ^= 1;
        d->blink_count = d->blink ? 2 : (Random() & 31) + 15;
    } else {
        d->blink_count -= 1;
    }
}

void SpawnSplitterPopup(LevelObject* o) { SpawnPopup500(o); }

}  // namespace

void LoadDefaultSplitterAssets() {
    body_model = LoadModel("rcsid01.3d0", 0, 0, 0);
    blink_model = LoadModel("rcsid01B.3d0", 0, 0, 0);
    half_models[0] = LoadModel("rcsid02.3d0", 0, 0, 0);
    half_models[1] = LoadModel("rcsid03.3d0", 0, 0, 0);
    LoadCommonSounds();
}

void LoadSailorSplitterAssets() {
    body_model = LoadModel("saisid.3d0", 0, 0, 0);
    // With both handles equal, neither a blink nor a hit changes the sailor's model.
    blink_model = body_model;
    half_models[0] = LoadModel("saisid01.3d0", 0, 0, 0);
    half_models[1] = LoadModel("saisid02.3d0", 0, 0, 0);
    LoadCommonSounds();
    sailor_lines[0] = LoadSound("AUDIO\\OCEANIC\\SAILORL1.WAV", 0);
    sailor_lines[1] = LoadSound("AUDIO\\OCEANIC\\SAILORL2.WAV", 0);
}

i32 SplitterBodyModel() { return body_model; }

i32 OceanSplitterBehaviour(LevelObject* o) {
    SplitterData* d = TypeData<SplitterData>(o);
    SavedRoute saved;
    // This has to come before any movement, because contacts later in the frame rewind to it.
    SaveRoute(o, &saved);

    if (TakeInitFlag(o)) {
        StartWobble(o);
        FitBox(o, body_model, true);
        o->targetable = 1;
        o->hit_points = 25;
        // With both counters at 1, the first StepGait draws a gait and a branch before the first
        // step.
        o->timer = 1;
        d->branch_count = 1;
        d->blink_count = 1;
        d->flash = 0;
    }

    // A splitter already split, captured or with its death pending takes no
    // further kill mark, destroy request or capture mark.
    const bool out_of_play = o->state == SPLITTER_SPLIT || o->state == SPLITTER_CAPTURED;
    StepKillEventInPlay(o, out_of_play, 500, &SpawnSplitterPopup);
    if (HasFlag(o, FLAG_DESTROY)) {
        if (out_of_play) {
            ClearFlag(o, FLAG_DESTROY);
        } else {
            PlaySoundAt(o, die_sound);
            ClearFlag(o, FLAG_DESTROY);
            o->targetable = 0;
            o->state = SPLITTER_SPLIT;
            // These start values must be set here because StepSplitHalves already runs in this
            // same call: 20 units apart, scale 1.5, lifted by 60 units.
            d->spread = 20;
            d->spin = 0;
            d->half_scale = 0x18000;
            o->pos_y += 0x3C0000;
        }
    }
    // The state is read afresh since out_of_play predates a split made just above. Dropping the
    // mark before StepCapture keeps the halves from being captured.
    if (o->state == SPLITTER_SPLIT && HasFlag(o, FLAG_CAPTURED)) ClearFlag(o, FLAG_CAPTURED);
    StepCapture(o, 1000, SPLITTER_CAPTURED);

    if (o->state == SPLITTER_CAPTURED) {
        StepCapturedModel(o, body_model);
        return 0;
    }
    if (o->state == SPLITTER_SPLIT) return StepSplitHalves(o, half_models, &d->spread, &d->spin, &d->half_scale);
    if (o->state == SPLITTER_WALKING) StepGait(o, d);
    StepMovement(o, d, &saved);

    // A killed splitter is not drawn this frame; the halves appear on the next call.
    if (StepShot(o, d)) return 0;
    StepBumpedByPlayers(o, kBumpAmount);
    StepPitch(o);
    StepHitVolume(o);
    StepBlink(d);

    // The shut-eyed model also serves as the hit look while the flash lasts.
    const i32 model = (d->blink != 0 || d->flash != 0) ? blink_model : body_model;
    const DrawParams draw = {&d->flash, true, true, 2};
    StepDrawing(o, model, draw);
    return 0;
}
