// The gunman.
#include "worlds/wildwest/gunman.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/gunman_bonus.h"
#include "worlds/wildwest/wrap32.h"

namespace {

// The dress a loader filled.
struct GunmanAssets {
    i32 body;
    i32 spare_1;  // loaded, never drawn
    i32 spare_2;
    i32 gun;
    i32 eyes_open;
    i32 eyes_shut;
    i32 material;  // of the eyes-open texture on the body
    i32 shot_sound;
    i32 die_sound;
    i32 hit_sound;
    i32 step_sound;  // loaded, never played
    i32 voices[4];
};
GunmanAssets Gunman = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}};
// Shared by all gunmen, so the voices rotate across the whole group and not per gunman.
u32 GunmanVoiceIndex = 0;
// One slot serves every gunman. That works because GunmanBehaviour refills it at the start of each
// call, before any contact can restore from it; its content means nothing outside that call.
SavedRoute GunmanSavedRoute = {0, 0, 0, 0, 0, 0, 0, 0, 0};

enum { BULLET_TYPE = 35 };

// The normal round is WALKING, FIRING, TURNING_ABOUT, BACKING_OFF, RECOVERING and back to WALKING.
// DESTROYED and SHOT_DEAD are two ways into DYING, which ends with the object freed.
enum {
    GUNMAN_CAPTURED = 0,
    GUNMAN_DESTROYED = 1,
    GUNMAN_WALKING = 2,
    GUNMAN_FIRING = 3,
    GUNMAN_TURNING_ABOUT = 4,
    GUNMAN_BACKING_OFF = 5,
    GUNMAN_RECOVERING = 6,
    GUNMAN_SHOT_DEAD = 7,
    GUNMAN_DYING = 8,
};
enum { BLOCKED_NONE = 0, BLOCKED_BY_PLAYER = 1, BLOCKED_BY_OBJECT = 2 };

struct GunmanData {
    u32 death_spin;           // 116: added to yaw every dying frame
    i32 death_frames;         // 120
    u32 gun_pitch;            // 124: 0xC0000000 holstered, 0 aimed
    i32 gunman_speed;         // 128: 0..3, x 5 units a frame
    u16 gunman_branch;        // 132: branch choice for PickRouteStep
    i16 gunman_branch_count;  // 134: gait changes left before a new branch
    u16 backoff_speed;        // 136: whole units a frame while backing off
    // Set by the contact step at the end of one frame and acted on by the state step of the next.
    i16 blocked_by;           // 138
    i16 gunman_sway;          // 140: 0..63, drawn as (sway - 32) degrees
    i16 gunman_sway_rate;     // 142
    i16 voice_gap;            // 144: frames before another voice may play
    u8 unused_146[2];         // 146
    i32 gunman_flash;         // 148: frames of hit flash left
};
TYPE_DATA_AT(GunmanData, death_spin, 116);
TYPE_DATA_AT(GunmanData, death_frames, 120);
TYPE_DATA_AT(GunmanData, gun_pitch, 124);
TYPE_DATA_AT(GunmanData, gunman_speed, 128);
TYPE_DATA_AT(GunmanData, gunman_branch, 132);
TYPE_DATA_AT(GunmanData, gunman_branch_count, 134);
TYPE_DATA_AT(GunmanData, backoff_speed, 136);
TYPE_DATA_AT(GunmanData, blocked_by, 138);
TYPE_DATA_AT(GunmanData, gunman_sway, 140);
TYPE_DATA_AT(GunmanData, gunman_sway_rate, 142);
TYPE_DATA_AT(GunmanData, voice_gap, 144);
TYPE_DATA_AT(GunmanData, gunman_flash, 148);
TYPE_DATA_SIZE(GunmanData);

const u32 kHolstered = 0xC0000000u;
const i32 kBumpAmount = -0x10000;

i32 Model(const char* name) { return LoadModel(name, 0, 0, 0); }

void LoadDress(const char* body, const char* spare_1, const char* spare_2, const char* eyes_open,
               const char* eyes_shut, const char* die_sound) {
    // Loaded here so that a level with a gunman gets the bonus sprite and sound without a loader
    // call of its own.
    LoadGunmanBonusAssets();
    // All dresses go into the same variables, so a second loader call changes the look of every
    // gunman.
    Gunman.body = Model(body);
    Gunman.spare_1 = Model(spare_1);
    Gunman.spare_2 = Model(spare_2);
    Gunman.gun = Model("6shoot.3d0");
    Gunman.eyes_open = LoadTexture(eyes_open);
    Gunman.eyes_shut = LoadTexture(eyes_shut);
    // Looked up on the body just loaded, so this has to follow the body's load.
    Gunman.material = FindMaterial(eyes_open, Gunman.body);
    Gunman.shot_sound = LoadSound("AUDIO\\WILDWEST\\cowboy3.WAV", 0);
    Gunman.die_sound = LoadSound(die_sound, 0);
    Gunman.hit_sound = LoadSound("AUDIO\\WILDWEST\\SIDHIT.WAV", 0);
    Gunman.step_sound = LoadSound("AUDIO\\WILDWEST\\DIT2.WAV", 0);
    Gunman.voices[0] = LoadSound("AUDIO\\WILDWEST\\SHERIF01.WAV", 0);
    Gunman.voices[1] = LoadSound("AUDIO\\WILDWEST\\SHERIF02.WAV", 0);
    Gunman.voices[2] = LoadSound("AUDIO\\WILDWEST\\SHERIF03.WAV", 0);
    Gunman.voices[3] = LoadSound("AUDIO\\WILDWEST\\SHERIF04.WAV", 0);
}

void Initialise(LevelObject* o, GunmanData* d) {
    FitBoxToModel(o, Gunman.body);
    // Makes the box as wide as it is deep; it must follow the fit, which sets the extents.
    o->extent_x = o->extent_z;
    o->state = GUNMAN_WALKING;
    o->targetable = 1;
    o->hit_points = 200;
    StartWobble(o);
    // A count of 1 reaches 0 at the first gait change, so a branch is drawn right then.
    d->gunman_branch_count = 1;
    d->gun_pitch = kHolstered;
    // The middle of 0..63, which Draw turns into no sway at all.
    d->gunman_sway = 32;
}

// Keeps StepEvents away from a gunman that is already finished, so one death isn't handled as a
// second kill or a capture.
bool IsDeadOrCaptured(i32 state) {
    return state == GUNMAN_CAPTURED || state == GUNMAN_DESTROYED || state == GUNMAN_SHOT_DEAD ||
           state == GUNMAN_DYING;
}

// Kill mark (a bonus sprite per credited player), destroy request and
// capture mark. A gunman destroyed by this frame's request takes no capture
// mark as well.
void StepEvents(LevelObject* o) {
    StepKillEventInPlayEach(o, false, 1000, &SpawnGunmanBonus);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        o->state = GUNMAN_DESTROYED;
    }
    if (o->state != GUNMAN_DESTROYED) StepCapture(o, 2000, GUNMAN_CAPTURED);
}

void StepBreathing(LevelObject* o) {
    StepWobble(o);
    // The vel fields hold the drawn scale here, not a speed; Draw copies them to both items. With
    // a wobble of 0x400 they become 0xFC00, 0xFF00 and 0xF000. States that don't call this keep
    // the last values, apart from dying, which sets its own.
    o->vel_x = 0x10000 - o->wobble;
    o->vel_y = 0x10000 - (o->wobble >> 2);
    o->vel_z = 0x10000 - o->wobble * 4;
}

// The gait changes when the countdown had run out; the branch is drawn anew
// every few gait changes.
void StepGait(LevelObject* o, GunmanData* d) {
    // The old value is tested, so a reload of n lasts n + 1 frames, and a timer of 0 changes the
    // gait at once. StepRecovering relies on that.
    const i32 was = o->timer;
    o->timer = Sub32(o->timer, 1);
    if (was != 0) return;
    o->timer = (Random() & 255) + 1;
    d->gunman_speed = Random() & 3;
    // Faster walking sways faster: speeds 0..3 give 0, 2, 4 or 6 degrees a frame.
    d->gunman_sway_rate = (i16)(2 * d->gunman_speed);
    // Standing still is kept short, 16 frames, where a walking gait may last up to 257.
    if (d->gunman_speed == 0) o->timer = 15;
    d->gunman_branch_count -= 1;
    if (d->gunman_branch_count == 0) {
        d->gunman_branch_count = (i16)((Random() & 7) + 1);
        d->gunman_branch = (u16)(Random() & 3);
    }
}

void StepSway(GunmanData* d) {
    d->gunman_sway = (i16)(d->gunman_sway + d->gunman_sway_rate);
    // Clamping before the flip keeps the sway in range: 62 with a rate of 4 gives 66, is cut to
    // 63, and then runs back at -4.
    if (d->gunman_sway > 63) {
        d->gunman_sway = 63;
        d->gunman_sway_rate = (i16)-d->gunman_sway_rate;
    } else if (d->gunman_sway < 0) {
        d->gunman_sway = 0;
        d->gunman_sway_rate = (i16)-d->gunman_sway_rate;
    }
}

void StepWalking(LevelObject* o, GunmanData* d) {
    StepBreathing(o);
    // The last frame's contact already put the route back. Now one time in eight the gunman stands
    // still until the next gait change, and otherwise reverses.
    if (d->blocked_by != BLOCKED_NONE) {
        d->blocked_by = BLOCKED_NONE;
        if ((Random() & 7) == 0) {
            d->gunman_speed = 0;
            d->gunman_sway_rate = 0;
        } else {
            ReverseOnEdge(o);
            // Saved again so that a contact later in this frame restores the reversed route and
            // doesn't undo the reversal.
            SaveGunmanRouteState(o);
        }
    }
    StepGait(o, d);
    // While turning, the gunman neither advances nor looks for a player; the gait countdown still
    // runs.
    if (o->yaw != o->target_yaw) {
        d->gunman_sway = 32;
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
        return;
    }
    if (IsPlayerInLineOfFire(o)) {
        o->state = GUNMAN_FIRING;
        return;
    }
    // Speed 3 advances 15 units. The sighting test comes before this, so a frame that spots a
    // player takes no step.
    o->edge_pos = Add32(o->edge_pos, Mul32(d->gunman_speed, 0x50000));
    if (o->edge_pos > o->edge_len) {
        // The distance beyond the end is dropped and the next edge starts at 0; StepBackingOff
        // carries it over instead.
        o->edge_pos = 0;
        o->point_from = o->point_to;
        const RouteChoice choice = {RouteChoice::PICK, d->gunman_branch, 63, 1, 0};
        AskNextRouteStep(o, choice);
    }
    StepSway(d);
}

void StepFiring(LevelObject* o, GunmanData* d) {
    LevelObject* b = NewObject(0);
    if (!b) return;  // tried again next frame
    SetFlag(b, FLAG_INIT);
    b->type = BULLET_TYPE;
    b->param_a = 1;
    b->state = 0;
    // The bullet starts from the gunman's own place on the same edge. The copy must be made before
    // StepTurningAbout swaps the end points, or the bullet would get the reversed route.
    b->point_to = o->point_to;
    b->point_from = o->point_from;
    b->edge_id = o->edge_id;
    b->edge_len = o->edge_len;
    b->edge_pos = o->edge_pos;
    b->yaw = o->yaw;
    b->pitch = o->pitch;
    PlaySoundAt(o, Gunman.shot_sound);
    d->gun_pitch = 0;
    o->state = GUNMAN_TURNING_ABOUT;
}

void StepTurningAbout(LevelObject* o, GunmanData* d) {
    // The same spot measured from the other end: 30 along an edge of 100 becomes 70.
    o->edge_pos = Sub32(o->edge_len, o->edge_pos);
    const i16 t = o->point_to;
    o->point_to = o->point_from;
    o->point_from = t;
    // Only the target turns. The gunman keeps facing the player while backing off, and StepWalking
    // does the actual turn afterwards.
    o->target_yaw = o->yaw + ANGLE_HALF;
    SaveGunmanRouteState(o);
    d->backoff_speed = 96;
    o->state = GUNMAN_BACKING_OFF;
}

// Backs away along the reversed edge, slowing by a quarter a frame, the gun
// spinning; a dead end ends it.
void StepBackingOff(LevelObject* o, GunmanData* d) {
    if (d->blocked_by != BLOCKED_NONE) {
        o->state = GUNMAN_RECOVERING;
        return;
    }
    // Half plus a quarter, each rounded down, so 96 runs 72, 54, 40, 30, 22, 16, 12, 9, 6, 4, 3, 1
    // and then 0. The retreat thus covers at most 269 units in 12 moves.
    d->backoff_speed = (u16)((d->backoff_speed >> 1) + (d->backoff_speed >> 2));
    if (d->backoff_speed == 0) {
        o->state = GUNMAN_RECOVERING;
        return;
    }
    // 40 degrees a frame, wrapping freely as a binary angle.
    d->gun_pitch += 0x1C71C700u;
    o->edge_pos = Add32(o->edge_pos, WholeToFixed(d->backoff_speed));
    if (o->edge_pos > o->edge_len) {
        o->edge_pos = Sub32(o->edge_pos, o->edge_len);
        o->point_from = o->point_to;
        i32 out = 0;
        // The gunman moves opposite to the way he faces, so the heading for the route search is
        // half a turn from yaw.
        const RouteStep* step = NextRouteStep(o->point_from, o->yaw + ANGLE_HALF, 0, &out);
        if (out != 0) {
            // With both at 0, the first walking step with a speed above 0 passes the end of the
            // edge and asks for a new route step.
            o->edge_pos = 0;
            o->edge_len = 0;
            o->state = GUNMAN_RECOVERING;
        } else {
            TakeRouteStep(o, step);
        }
    }
}

void StepRecovering(LevelObject* o, GunmanData* d) {
    // Cleared so that the bump which ended the retreat isn't answered again by StepWalking.
    d->blocked_by = BLOCKED_NONE;
    d->gun_pitch = kHolstered;
    o->state = GUNMAN_WALKING;
    o->timer = 0;
}

// Spins, tips over and shrinks; false once the gunman is gone.
bool StepDying(LevelObject* o, GunmanData* d) {
    // Runs once, on arrival from DESTROYED or SHOT_DEAD; the state change keeps later frames out.
    if (o->state != GUNMAN_DYING) {
        PlaySoundAt(o, Gunman.die_sound);
        o->targetable = 0;
        o->state = GUNMAN_DYING;
        d->death_spin = 0x2B60B5E0u;
        d->death_frames = 0;
    }
    // Shrinks by 1/32 a frame: 0xFFFF at first and 0x7FF on the 32nd frame. The 33rd would give
    // -1, but the object is freed on that call and not drawn.
    const i32 scale = 0xFFFF - d->death_frames * 0x800;
    o->vel_x = scale;
    o->vel_y = scale;
    o->vel_z = scale;
    // 2.8125 degrees a frame, a quarter turn over 32 frames.
    o->pitch = Add32(o->pitch, 0x2000000);
    d->gun_pitch = ANGLE_HALF - (u32)o->pitch;
    d->death_frames += 1;
    o->yaw += d->death_spin;
    const u32 s = d->death_spin;
    // Keeps about 15/16 of the spin, which starts at 61 degrees a frame, so the turning slows
    // down.
    d->death_spin = (s >> 1) + (s >> 2) + (s >> 3) + (s >> 4);
    if (d->death_frames > 32) {
        FreeObject(o);
        return false;
    }
    return true;
}

void ShowEyes() {
    // Shut on average in one frame of 32. The material belongs to the shared body model, not to a
    // single gunman.
    const i32 texture = (Random() & 0x1F) != 0 ? Gunman.eyes_open : Gunman.eyes_shut;
    SetMaterial(Gunman.body, Gunman.material, 0xF8F8F8, texture);
}

// Route position, blink, bumps and shots. False when a shot killed the
// gunman (the rest of the frame is the draw).
bool StepPositionAndContact(LevelObject* o, GunmanData* d) {
    // The position must be worked out from the route first, since the contact and hit tests below
    // use it.
    PlaceOnEdge(o);
    ShowEyes();
    if (StepPlayerContact(o, kBumpAmount) != -1) {
        // Takes back this frame's advance along the route; blocked_by leaves the reaction to the
        // next frame.
        RestoreRoute(o, &GunmanSavedRoute);
        d->blocked_by = BLOCKED_BY_PLAYER;
    }
    if (StepObjectContact(o)) {
        RestoreRoute(o, &GunmanSavedRoute);
        d->blocked_by = BLOCKED_BY_OBJECT;
    }
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (h) {
        d->gunman_flash = 2;
        // Marks the hitter for destruction so that it is used up by this hit.
        SetFlag(h, FLAG_DESTROY);
        o->hit_points = (i16)(o->hit_points - h->hit_points);
        const i32 owner = HitterPlayer(h);
        // Exactly 0 is still alive: two hits of 100 leave the gunman standing and the next one
        // kills.
        if (o->hit_points < 0) {
            SpawnGunmanBonus(o);
            AddScore(owner, 1000);
            CountKill(owner, 1);
            o->state = GUNMAN_SHOT_DEAD;
            // This frame still draws the gunman; StepDying takes over on the next.
            return false;
        }
        SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 6, 0x8000);
        PlaySoundAt(o, Gunman.hit_sound);
        AddScore(owner, 1);
    }
    StepBumpedByPlayers(o, kBumpAmount, &PlayGunmanVoice);
    return true;
}

void Draw(LevelObject* o, GunmanData* d) {
    DrawItem* body = NewDrawItem(0);
    if (!body) return;
    body->model = Gunman.body;
    body->pos_x = o->pos_x;
    body->pos_y = o->pos_y;
    body->pos_z = o->pos_z;
    body->pitch = -o->pitch;
    // Leans a further 30 degrees while backing off.
    if (o->state == GUNMAN_BACKING_OFF) body->pitch = Sub32(body->pitch, 0x15555540);
    // The sway becomes -32..31 degrees; the unsigned product lets a negative angle wrap correctly.
    body->yaw = (i32)(o->yaw + (u32)(d->gunman_sway - 32) * ANGLE_DEGREE);
    body->roll = o->roll;
    body->scale_x = o->vel_x;
    body->scale_y = o->vel_y;
    body->scale_z = o->vel_z;
    body->render_mode = 2;
    if (d->gunman_flash != 0) body->draw_flags = DRAW_FLASH;

    DrawItem* gun = NewDrawItem(0);
    if (!gun) return;
    gun->model = Gunman.gun;
    // Fixed offsets of 56 and 40 units, not the gunman's position.
    gun->pos_x = 0x380000;
    gun->pos_y = 0x280000;
    gun->pitch = (i32)d->gun_pitch;
    gun->scale_x = o->vel_x;
    gun->scale_y = o->vel_y;
    gun->scale_z = o->vel_z;
    gun->aux_mode = 1;
    gun->render_mode = 2;
    if (d->gunman_flash != 0) {
        // Counted down after both items have tested it, so body and gun flash in the same frames.
        // Without a draw item the count waits.
        d->gunman_flash -= 1;
        gun->draw_flags = DRAW_FLASH;
    }
}

}  // namespace

void LoadCavalryGunmanAssets() {
    LoadDress("calvsd01.3d0", "calvsd03.3d0", "calvsd02.3d0", "CALVSD01.BMP", "CALVSD03.BMP",
              "AUDIO\\WILDWEST\\cdie.WAV");
}

void LoadCowboyGunmanAssets() {
    LoadDress("cowsid.3d0", "cowsidl.3d0", "cowsidr.3d0", "COWSID01.BMP", "COWSID03.BMP",
              "AUDIO\\WILDWEST\\cdie3.WAV");
}

void LoadSheriffGunmanAssets() {
    LoadDress("shersd.3d0", "shersdl.3d0", "shersdr.3d0", "SHERSD01.BMP", "SHERSD03.BMP",
              "AUDIO\\WILDWEST\\cdie3.WAV");
}

i32 GunmanBodyModel() { return Gunman.body; }

void SaveGunmanRouteState(LevelObject* o) {
    EdgePointBlock at;
    QueryEdgePoint(o, &at);
    SaveRoute(o, &GunmanSavedRoute);
    // SaveRoute fills the whole record first; these then replace its position with the point that
    // the edge gives, which also holds just after a reversal.
    GunmanSavedRoute.pos_x = at.x;
    GunmanSavedRoute.pos_y = at.y;
    GunmanSavedRoute.pos_z = at.z;
}

i32 IsPlayerInLineOfFire(LevelObject* o) {
    for (i32 p = 0; p < kPlayerCount; ++p) {
        u32 bearing = 0;
        i32 distance = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
        // Compares sectors, not the angle between them: 0x10FFFFFF and 0x11000000 are neighbours
        // but don't match.
        if ((o->yaw >> 24) == (bearing >> 24) && distance < 0x4010000) return 1;
    }
    return 0;
}

void PlayGunmanVoice(LevelObject* o) {
    GunmanData* d = TypeData<GunmanData>(o);
    if (d->voice_gap != 0) return;
    // Moves on before playing, so the first voice heard is number 1, and a voice that failed to
    // load is passed over at the next call.
    GunmanVoiceIndex = (GunmanVoiceIndex + 1) & 3;
    const i32 voice = Gunman.voices[GunmanVoiceIndex];
    // As unsigned, a negative id becomes huge, so one test rejects both ends. A rejected voice
    // starts no gap.
    if ((u32)voice <= 0x7FFF) {
        PlaySoundAt(o, voice);
        d->voice_gap = 30;
    }
}

i32 GunmanBehaviour(LevelObject* o) {
    GunmanData* d = TypeData<GunmanData>(o);
    // Has to come before any movement, as a contact later in the call returns to this route.
    SaveGunmanRouteState(o);
    if (d->voice_gap != 0) d->voice_gap -= 1;
    if (TakeInitFlag(o)) Initialise(o, d);
    // Events come before the switch, so a gunman they destroy starts dying in this same frame.
    if (!IsDeadOrCaptured(o->state)) StepEvents(o);

    bool contact = true;
    switch (o->state) {
    case GUNMAN_CAPTURED: StepCapturedModel(o, Gunman.body); return 0;
    case GUNMAN_WALKING: StepWalking(o, d); break;
    case GUNMAN_FIRING: StepFiring(o, d); break;
    case GUNMAN_TURNING_ABOUT: StepTurningAbout(o, d); break;
    case GUNMAN_BACKING_OFF: StepBackingOff(o, d); break;
    case GUNMAN_RECOVERING: StepRecovering(o, d); break;
    case GUNMAN_DESTROYED:
    case GUNMAN_SHOT_DEAD:
    case GUNMAN_DYING:
        // The object has been freed when this is false, so it must not be drawn or touched again.
        if (!StepDying(o, d)) return 0;
        Draw(o, d);
        return 0;
    // A state outside the list skips movement and contact but is still drawn.
    default: contact = false; break;
    }
    if (contact && !StepPositionAndContact(o, d)) {
        Draw(o, d);
        return 0;
    }
    StepPitch(o);
    StepHitVolume(o);
    Draw(o, d);
    return 0;
}
