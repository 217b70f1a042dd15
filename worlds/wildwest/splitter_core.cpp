// The splitter walker core, its voices and the saved route state.
#include "worlds/wildwest/splitter_core.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/splitter_half.h"
#include "worlds/wildwest/wildwest_popup500.h"

// Runs walkers that wander along the route, react to players, objects and shots, and split into
// two halves when they die. A look's wrapper copies its assets into this shared skin and then
// calls the core, which reads only from here. The core saves the route state before moving, so
// that a blocked step can be taken back. The skin, saved route and voice index are shared by all
// walkers, so a walker may rely on the first two only within its own call.
SplitterSkinSlots SplitterSkin = {0, 0, 0, 0, 0, 0, {0, 0, 0, 0}};

namespace {

SavedRoute SavedRouteState = {0, 0, 0, 0, 0, 0, 0, 0, 0};
// Carried from walker to walker, so successive voices go round the four clips whoever speaks.
u32 SplitterVoiceIndex = 0;

enum { WALKER_WALKING = 0, WALKER_DYING = 1, WALKER_CAPTURED = 2 };

struct WalkerData {
    i32 walker_speed;         // 116: 0..3, walks speed x 5 units a frame
    u16 walker_branch;        // 120: 0..3, branch choice for PickRouteStep
    i16 walker_branch_count;  // 122: gait changes left before a new branch
    i16 voice_gap;            // 124: frames before another voice may play
    u8 unused_126[2];         // 126
    i16 walker_sway;          // 128: 0..63, 32 is straight ahead
    i16 walker_sway_rate;     // 130: added to walker_sway every walking frame
    i32 walker_flash;         // 132: frames of hit flash left
};
TYPE_DATA_AT(WalkerData, walker_speed, 116);
TYPE_DATA_AT(WalkerData, walker_branch, 120);
TYPE_DATA_AT(WalkerData, walker_branch_count, 122);
TYPE_DATA_AT(WalkerData, voice_gap, 124);
TYPE_DATA_AT(WalkerData, walker_sway, 128);
TYPE_DATA_AT(WalkerData, walker_sway_rate, 130);
TYPE_DATA_AT(WalkerData, walker_flash, 132);
TYPE_DATA_SIZE(WalkerData);

const i32 kBumpAmount = -0x10000;  // -1.0
const i32 kStepUnit = 0x50000;     // 5 units per speed step
const i32 kSwayCentre = 32;
const i16 kVoiceGap = 30;

void SpawnPopup(LevelObject* o) { SpawnWildWestPopup500(o); }

// Tests the timer before the decrement, so a drawn value of 10 lasts 11 frames. Each change picks
// a new speed, and less often a new branch choice.
void StepGait(LevelObject* o, WalkerData* d) {
    const i32 was = o->timer;
    o->timer = (i32)((u32)was - 1u);
    if (was != 0) return;
    o->timer = Random() & 255;
    d->walker_speed = Random() & 3;
    // Sway follows speed: a standing walker does not sway, and speed 3 sways 6 a frame.
    d->walker_sway_rate = (i16)(2 * d->walker_speed);
    // Halves the wait when standing, to at most 127.
    if (d->walker_speed == 0) o->timer >>= 1;
    const i16 count = d->walker_branch_count;
    d->walker_branch_count = (i16)(count - 1);
    // Also tested before the decrement: a drawn count of 1 keeps the branch until the second gait
    // change after this one.
    if (count == 0) {
        d->walker_branch_count = (i16)((Random() & 7) + 1);
        d->walker_branch = (u16)(Random() & 3);
    }
}

void StepWalking(LevelObject* o, WalkerData* d) {
    StepGait(o, d);
    o->edge_pos = (i32)((u32)o->edge_pos + (u32)(d->walker_speed * kStepUnit));
    // The overshoot, at most 15 units at speed 3, is dropped and the next edge starts at 0.
    if (o->edge_pos > o->edge_len) {
        o->edge_pos = 0;
        o->point_from = o->point_to;
        const RouteChoice choice = {RouteChoice::PICK, d->walker_branch, 63, 1, 0};
        AskNextRouteStep(o, choice);
    }
    // Bounces between 0 and 63: from 60 at rate 6 it is held at 63 and the rate becomes -6, so the
    // next frame gives 57.
    i32 sway = d->walker_sway + d->walker_sway_rate;
    if (sway > 63) {
        sway = 63;
        d->walker_sway_rate = (i16)-d->walker_sway_rate;
    } else if (sway < 0) {
        sway = 0;
        d->walker_sway_rate = (i16)-d->walker_sway_rate;
    }
    d->walker_sway = (i16)sway;
}

// Back to the start-of-frame position, turned round along the edge.
void TurnBack(LevelObject* o) {
    // Restoring has to come first; done last, it would put the saved route back over the reversed
    // one.
    RestoreSplitterState(o);
    ReverseOnEdge(o);
}

// True when the shot killed the walker (nothing more happens this frame).
bool StepShot(LevelObject* o, WalkerData* d) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    SetFlag(h, FLAG_DESTROY);
    const i32 owner = HitterPlayer(h);
    // Zero is enough to kill here: 25 hit points against shots of 10 go 15, 5, -5, so the third
    // hit kills. The flag is turned into the dying state on the next call, which spawns the
    // halves.
    if (o->hit_points <= 0) {
        SpawnWildWestPopup500(o);
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner, 500);
        CountKill(owner, 1);
        return true;
    }
    d->walker_flash = 2;
    PlaySoundAt(o, SplitterSkin.hit_sound);
    AddScore(owner, 1);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 6, 0x8000);
    return false;
}

// Handles the players marked in player_bits, then clears the marks so that one touch is not
// charged again next frame. With several players only one voice plays, as the first starts the
// gap.
void StepPlayersTouching(LevelObject* o) {
    if (o->player_bits == 0) return;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        if (o->player_bits & (1u << p)) {
            HitPlayer(p, kBumpAmount);
            KnockPlayer(p, 2, -0x2000);
            PlaySplitterVoice(o);
        }
    }
    o->player_bits = 0;
}

}  // namespace

void LoadSplitterSkinModels(SplitterSkinAssets* skin, const char* body, const char* left, const char* right) {
    skin->slots.body = LoadModel(body, 0, 0, 0);
    skin->slots.left_half = LoadModel(left, 0, 0, 0);
    skin->slots.right_half = LoadModel(right, 0, 0, 0);
}

void LoadSplitterSkinSounds(SplitterSkinAssets* skin, const char* const voices[4]) {
    skin->slots.hit_sound = LoadSound("AUDIO\\WILDWEST\\SIDHIT.WAV", 0);
    skin->slots.die_sound = LoadSound("AUDIO\\WILDWEST\\SIDDIE.WAV", 0);
    skin->slots.step_sound = LoadSound("AUDIO\\WILDWEST\\DIT2.WAV", 0);
    for (i32 k = 0; k < 4; ++k) skin->slots.voices[k] = LoadSound(voices[k], 0);
}

void LoadSplitterSkinBlink(SplitterSkinAssets* skin, const char* eyes_open, const char* eyes_shut) {
    skin->eyes_open = LoadTexture(eyes_open);
    skin->eyes_shut = LoadTexture(eyes_shut);
    // The open-eye file name also serves as the key that finds the material, so the body must
    // already be loaded.
    skin->eyes_material = FindMaterial(eyes_open, skin->slots.body);
}

// The copy is needed on every call: other looks share the skin, and the core's init overwrites its
// sounds with -1. The look's own assets are left untouched.
i32 RunSplitterSkin(const SplitterSkinAssets* skin, SkinBlink blink, LevelObject* o) {
    SplitterSkin.body = skin->slots.body;
    SplitterSkin.left_half = skin->slots.left_half;
    SplitterSkin.right_half = skin->slots.right_half;
    if (blink == SKIN_BLINKS) {
        // The eyes are shut for one in 32 random values, drawn afresh on each call.
        const i32 texture = (Random() & 0x1F) != 0 ? skin->eyes_open : skin->eyes_shut;
        SetMaterial(skin->slots.body, skin->eyes_material, 0xF8F8F8, texture);
    }
    SplitterSkin.step_sound = skin->slots.step_sound;
    SplitterSkin.hit_sound = skin->slots.hit_sound;
    SplitterSkin.die_sound = skin->slots.die_sound;
    for (i32 k = 0; k < 4; ++k) SplitterSkin.voices[k] = skin->slots.voices[k];
    SplitterCoreBehaviour(o);
    return 0;
}

void LoadDefaultSplitterSkin() {
    SplitterSkin.body = LoadModel("rcsid01.3d0", 0, 0, 0);
    SplitterSkin.left_half = LoadModel("rcsid02.3d0", 0, 0, 0);
    SplitterSkin.right_half = LoadModel("rcsid03.3d0", 0, 0, 0);
    SplitterSkin.step_sound = LoadSound("AUDIO\\WILDWEST\\DIT2.WAV", 0);
    SplitterSkin.hit_sound = LoadSound("AUDIO\\OCEANIC\\SIDHIT.WAV", 0);
    SplitterSkin.die_sound = LoadSound("AUDIO\\OCEANIC\\SIDDIE.WAV", 0);
    for (i32 k = 0; k < 4; ++k) SplitterSkin.voices[k] = -1;
}

void SaveSplitterState(LevelObject* o) { SaveRoute(o, &SavedRouteState); }

void RestoreSplitterState(LevelObject* o) { RestoreRoute(o, &SavedRouteState); }

void PlaySplitterVoice(LevelObject* o) {
    WalkerData* d = TypeData<WalkerData>(o);
    // Returns before the index moves, so a suppressed request does not skip a clip.
    if (d->voice_gap != 0) return;
    SplitterVoiceIndex = (SplitterVoiceIndex + 1) & 3;
    const i32 voice = SplitterSkin.voices[SplitterVoiceIndex];
    // As unsigned, -1 becomes 0xFFFFFFFF and fails the test, so one comparison rejects all
    // negative handles; the gap then does not start either.
    if ((u32)voice <= 0x7FFFu) {
        PlaySoundAt(o, voice);
        d->voice_gap = kVoiceGap;
    }
}

// The order matters: requests and end states first, then movement and placing, then contacts and
// shots at the new position, and drawing last.
i32 SplitterCoreBehaviour(LevelObject* o) {
    WalkerData* d = TypeData<WalkerData>(o);
    SaveSplitterState(o);
    if (d->voice_gap != 0) d->voice_gap = (i16)(d->voice_gap - 1);

    if (TakeInitFlag(o)) {
        // No voice on the first frame: the wrapper refills them next call.
        SplitterSkin.step_sound = -1;
        for (i32 k = 0; k < 4; ++k) SplitterSkin.voices[k] = -1;
        FitBoxToModel(o, SplitterSkin.body);
        o->extent_x = o->extent_z;
        o->state = WALKER_WALKING;
        o->targetable = 1;
        o->hit_points = 25;
        StartWobble(o);
        d->walker_sway = kSwayCentre;
    }

    // A dying or captured walker takes no further kill mark, destroy request
    // or capture mark.
    const bool out_of_play = o->state == WALKER_DYING || o->state == WALKER_CAPTURED;
    StepKillEventInPlayEach(o, out_of_play, 500, &SpawnPopup);
    // Dying lasts no longer than this call: the branch below spawns the halves and frees the
    // object.
    if (!out_of_play && HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->state = WALKER_DYING;
        o->targetable = 0;
    }
    // A destroy request in the same frame wins over a capture, because the state is already dying
    // here.
    if (o->state != WALKER_DYING && StepCapture(o, 1000, WALKER_CAPTURED)) o->targetable = 0;

    if (o->state == WALKER_CAPTURED) {
        StepCapturedModel(o, SplitterSkin.body);
        return 0;
    }
    if (o->state == WALKER_DYING) {
        PlaySoundAt(o, SplitterSkin.die_sound);
        SpawnSplitterHalf(o, SplitterSkin.left_half);
        SpawnSplitterHalf(o, SplitterSkin.right_half);
        // The sound and both halves take the object as argument, so it is freed after them and not
        // used again.
        FreeObject(o);
        return 0;
    }
    if (o->state == WALKER_WALKING) StepWalking(o, d);

    if (o->yaw != o->target_yaw) {
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
        // Discards the sway just worked out, so the body faces straight along its heading while it
        // turns.
        d->walker_sway = kSwayCentre;
    }
    PlaceOnEdge(o);
    StepPitch(o);

    const i32 p = PlayerInBox(o);
    if (p != -1) {
        TurnBack(o);
        HitPlayer(p, kBumpAmount);
        KnockPlayer(p, 2, -0x2000);
    }
    if (StepObjectContact(o)) {
        RestoreSplitterState(o);
        // After stepping back, the walker stops in one case out of eight and turns round in the
        // other seven.
        if ((Random() & 7) == 0) {
            // Stands until its next gait change.
            d->walker_speed = 0;
            d->walker_sway_rate = 0;
        } else {
            ReverseOnEdge(o);
        }
    }
    // A killed walker is not drawn in this frame.
    if (StepShot(o, d)) return 0;
    StepPlayersTouching(o);
    StepHitVolume(o);

    const DrawParams draw = {&d->walker_flash, true, true, 2};
    DrawItem* item = StepDrawing(o, SplitterSkin.body, draw);
    // Only walkers with bit 0 of param_a show the sway, at one degree per step from the centre: 40
    // turns the drawn body by 8 degrees, 0 by -32. The object's own yaw stays as it is.
    if (item && (o->param_a & 1))
        item->yaw = (i32)(o->yaw + (u32)(d->walker_sway - kSwayCentre) * ANGLE_DEGREE);
    return 0;
}
