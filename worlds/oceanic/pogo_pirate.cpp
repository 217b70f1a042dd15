// The pogo pirate.
#include "worlds/oceanic/pogo_pirate.h"

#include "framework/behaviour.h"

// The type of another pogo pirate, which a hop falls back from rather than
// slashing it (3 in the Oceanic levels, 4 in the fair's build).
#ifndef POGO_PIRATE_OTHER_TYPE
#error "POGO_PIRATE_OTHER_TYPE: each build gives the type"
#endif

namespace {

// Runs an enemy that hops along route edges toward the nearest player and slashes what he runs
// into. Standing picks a target and starts a hop or a spin; Hopping ends in standing or, on a
// bump, in a slash or a fall back, which both lead to standing again. PogoPirateBehaviour saves
// the route before the state step so that BounceBack can undo the move, and tests for shots after
// it. A slash takes effect on its first frame, when victim and slashed_object are used and
// cleared. The sound counters are shared by all pirates, and assets have to be loaded before the
// first update.
i32 pirate_models[7] = {0};
i32 pogo_sounds[4] = {0};
i32 slash_sounds[2] = {0};
i32 pirate_lines[2] = {0};

u32 PogoSoundCounter = 0;
u32 SlashSoundCounter = 0;
u32 PirateLineCounter = 0;

// Slash pose per slash frame: the model is pirate_models[1 + entry].
const i16 PogoSlashFrames[19] = {0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 5, 5, 5, 5, 5, 5, 5};

enum PirateState {
    PIRATE_STANDING = 0,
    PIRATE_HOPPING = 1,
    PIRATE_SPINNING = 2,
    PIRATE_FALLING_BACK = 3,
    PIRATE_SLASHING = 4,
    PIRATE_DEAD = 5,
    PIRATE_CAPTURED = 6,
};

struct PirateData {
    i32 target;                   // 116: player index + 1 he hops toward, 0 none
    i32 slashed_type;             // 120: type of the slashed object at the bump
    i32 victim;                   // 124: player the running slash will hurt, -1 none
    i32 last_victim;              // 128: player hurt by the last slash, -1 none
    i32 victim_cooldown;          // 132: frames until last_victim is forgotten
    i32 slash_frame;              // 136: frame 0..13 of the running slash
    LevelObject* slashed_object;  // 140: object the running slash will destroy
    i32 flash;                    // 144: frames of hit flash left
};
TYPE_DATA_AT(PirateData, target, 116);
TYPE_DATA_AT(PirateData, slashed_type, 120);
TYPE_DATA_AT(PirateData, victim, 124);
TYPE_DATA_AT(PirateData, last_victim, 128);
TYPE_DATA_AT(PirateData, victim_cooldown, 132);
TYPE_DATA_AT(PirateData, slash_frame, 136);
TYPE_DATA_AT(PirateData, slashed_object, 140);
TYPE_DATA_AT(PirateData, flash, 144);

const i32 kGravity = 300000;       // while alive
const i32 kDeadGravity = 0x20000;  // the falling body
const i32 kHopFrames = 6;
// The frame steps are 900000, 600000, 300000, 0 and then the same downward, so the peak is 1800000
// (about 27.5 units) and flat ground is met in the 7th frame.
const i32 kTakeOffSpeed = 3 * kGravity;  // G * T / 2
const i32 kTargetRange = 0x4000000;      // 1024 units
const i32 kShotKill = 4999;
const i32 kKillValue = 5000;

// mask has to be the number of sounds minus one, and that number a power of two: 3 for four
// sounds, 1 for two.
i32 NextSound(const i32* sounds, u32* counter, u32 mask) { return sounds[NextRoundRobin(counter) & mask]; }

// The edge point at the pirate's edge_pos; returns the ground height there.
i32 EdgeGround(LevelObject* o, EdgePointBlock* b) {
    QueryEdgePoint(o, b);
    return b->y;
}

void TakeWholePosition(LevelObject* o) {
    EdgePointBlock b;
    QueryEdgePoint(o, &b);
    o->pos_x = b.x;
    o->pos_y = b.y;
    o->pos_z = b.z;
}

// At the end of an edge the pirate stands on its far point.
bool StepOffEdgeEnd(LevelObject* o) {
    if (o->edge_pos < o->edge_len) return false;
    // Moving point_from to the far end and clearing edge_pos makes StartHop pick a new edge, which
    // it does only at edge_pos 0.
    o->point_from = o->point_to;
    o->edge_pos = 0;
    return true;
}

i32 RestTime() { return (Random() >> 4) + 15; }

// Back to standing after a landing.
void LandStanding(LevelObject* o, i32 ground) {
    o->pos_y = ground;
    o->state = PIRATE_STANDING;
    o->timer = RestTime();
    o->param_b = 0x1800;
    // After a bump at the very start of an edge, BounceBack has turned edge_pos 0 into edge_len;
    // this call puts him back on that route point with edge_pos 0.
    StepOffEdgeEnd(o);
}

void FindTarget(LevelObject* o, PirateData* d) {
    d->target = 0;
    i32 best = kTargetRange;
    for (i32 p = 0; p < kPlayerCount; ++p) {
        if (p == d->last_victim) continue;
        u32 bearing = 0;
        i32 distance = 0;
        GetPlayerBearing(o->pos_x, o->pos_z, p, &bearing, &distance);
        // The strict comparison leaves out a player at exactly 1024 units and, at equal distance,
        // keeps the lower index.
        if (distance < best) {
            best = distance;
            d->target = p + 1;
        }
    }
}

void StartHop(LevelObject* o, PirateData* d) {
    // A hop that ended part way along an edge goes on along it; only on a route point is a new
    // step chosen. The third argument is 4 without a target and 5 or more with one, player 0
    // giving 5.
    if (o->edge_pos == 0) {
        i32 scratch = 0;
        TakeRouteStep(o, NextRouteStep(o->point_from, o->yaw, 4 + d->target, &scratch));
    }
    PlaySoundAt(o, NextSound(pogo_sounds, &PogoSoundCounter, 3));
    o->state = PIRATE_HOPPING;
    const i32 left = o->edge_len - o->edge_pos;
    // A hop aims at up to half the edge toward a target and an eighth otherwise. At the start of
    // an edge of length 1200 with a target, the limit is 600 and the advance 100 a frame.
    const i32 limit = d->target ? o->edge_len / 2 : o->edge_len / 8;
    i32 advance = (left < limit ? left : limit) / kHopFrames;
    // A remainder below 6 divides to 0, so a full unit is used instead; without it he would hop on
    // the spot and never reach the end.
    o->vel_z = advance != 0 ? advance : 0x10000;
    o->timer = kHopFrames;
    o->vel_y = kTakeOffSpeed;
    o->param_b = (i16)-0x1800;
}

void Standing(LevelObject* o, PirateData* d) {
    TakeWholePosition(o);
    FindTarget(o, d);
    o->timer -= 1;
    if (o->timer == 0) {
        if ((Random() & 3) == 0 && d->target == 0) {
            o->state = PIRATE_SPINNING;
            // vel_x holds the spin per frame here, 20 degrees one way or the other, not a speed.
            o->vel_x = (Random() & 1) ? 0x0E38E380 : (i32)0xF1C71C80u;
            o->timer = (Random() >> 4) + 15;
        } else {
            StartHop(o, d);
        }
    }
    i32 scratch = 0;
    const RouteStep* step = NextRouteStep(o->point_from, o->yaw, 4, &scratch);
    if (d->target) {
        GetPlayerBearing(o->pos_x, o->pos_z, d->target - 1, &o->target_yaw, &scratch);
    } else {
        o->target_yaw = step->heading;
    }
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 4);
}

// Back to the frame's start after running into something, turned round on the
// edge (the heading to turn to stays the restored one), no further advance.
void BounceBack(LevelObject* o, const SavedRoute* saved) {
    // Hopping has already taken gravity off vel_y this frame; adding it back keeps the speed in
    // step with the restored position.
    o->vel_y += kGravity;
    RestoreRoute(o, saved);
    // The same spot seen from the other end: 30 of 100 becomes 70 of 100 once the points are
    // swapped.
    o->edge_pos = o->edge_len - o->edge_pos;
    const i16 t = o->point_to;
    o->point_to = o->point_from;
    o->point_from = t;
    o->vel_z = 0;
}

void StartSlash(LevelObject* o, PirateData* d) {
    o->state = PIRATE_SLASHING;
    d->slash_frame = 0;
    PlaySoundAt(o, NextSound(slash_sounds, &SlashSoundCounter, 1));
}

void Hopping(LevelObject* o, PirateData* d, const SavedRoute* saved) {
    EdgePointBlock b;
    o->edge_pos += o->vel_z;
    i32 ground = EdgeGround(o, &b);
    o->pos_x = b.x;
    o->pos_z = b.z;
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    o->pos_y += o->vel_y;
    o->vel_y -= kGravity;
    if (o->pos_y <= ground) {
        o->pos_y = ground;
        o->state = PIRATE_STANDING;
        // With a target the timer is 1, so the next Standing call acts at once instead of resting.
        o->timer = d->target ? 1 : (Random() >> 4) + 4;
        o->param_b = 0x1800;
        if (StepOffEdgeEnd(o)) {
            TakeWholePosition(o);
            // Stepping off the end can change the height, so the box tests below use the new
            // ground.
            ground = o->pos_y;
        }
    }
    // The box stands on the ground and is three times as tall, so the test doesn't depend on how
    // high he is in the hop.
    const i32 ey = 3 * o->extent_y;
    const i32 p = FindPlayerInBox(o->pos_x, ground, o->pos_z, o->extent_x, ey, o->extent_z, o->yaw);
    if (p != -1) {
        BounceBack(o, saved);
        // The player he hurt last is bounced off without another slash while the cooldown runs.
        if (p == d->last_victim) {
            o->state = PIRATE_FALLING_BACK;
        } else {
            d->victim = p;
            StartSlash(o, d);
        }
        return;
    }
    LevelObject* other = FindObjectInBox(o->pos_x, ground, o->pos_z, o->extent_x, ey, o->extent_z, o);
    if (other) {
        BounceBack(o, saved);
        // Objects are slashed only while he is after a player; otherwise, or against another
        // pirate, he just drops back.
        if (d->target == 0 || other->type == POGO_PIRATE_OTHER_TYPE) {
            o->state = PIRATE_FALLING_BACK;
        } else {
            d->slashed_object = other;
            d->slashed_type = other->type;
            d->victim = -1;
            StartSlash(o, d);
        }
    }
}

void Spinning(LevelObject* o) {
    TakeWholePosition(o);
    o->target_yaw += (u32)o->vel_x;
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 1);
    o->timer -= 1;
    if (o->timer == 0) {
        o->state = PIRATE_STANDING;
        o->timer = RestTime();
    }
}

void FallingBack(LevelObject* o) {
    EdgePointBlock b;
    const i32 ground = EdgeGround(o, &b);
    o->pos_x = b.x;
    o->pos_z = b.z;
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    o->pos_y += o->vel_y;
    o->vel_y -= kGravity;
    if (o->pos_y <= ground) LandStanding(o, ground);
}

void Slashing(LevelObject* o, PirateData* d) {
    EdgePointBlock b;
    const i32 ground = EdgeGround(o, &b);
    o->pos_x = b.x;
    o->pos_z = b.z;
    o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    // A bump in mid-hop leaves him in the air, so the fall goes on during the slash.
    if (o->pos_y != ground) {
        o->pos_y += o->vel_y;
        o->vel_y -= kGravity;
        if (o->pos_y <= ground) o->pos_y = ground;
    }
    d->slash_frame += 1;
    if (d->slash_frame == 13) {
        if (o->pos_y == ground)
            LandStanding(o, ground);
        else
            d->slash_frame = 12;  // the last pose holds until he is down
    }
    // slash_frame starts at 0 and is raised before this test, so the blow lands once, on the first
    // update after the bump.
    if (d->slash_frame == 1) {
        // The object is slashed only if its record still holds what was bumped.
        LevelObject* s = d->slashed_object;
        if (s && IsLiveObject(s, d->slashed_type) && s->targetable != 0) s->status = STATUS_DESTROY;
        d->slashed_object = 0;
        if (d->victim != -1) {
            HitPlayer(d->victim, (i32)0xFFEC0000u);
            SetPlayerCondition(d->victim, 4);
            PlaySoundAt(o, NextSound(pirate_lines, &PirateLineCounter, 1));
            d->last_victim = d->victim;
            // PogoPirateBehaviour lowers this before the state step, so the player can be chosen
            // or slashed again 60 updates later.
            d->victim_cooldown = 60;
            d->victim = -1;
        }
    }
}

i32 Dead(LevelObject* o) {
    o->pos_x += o->vel_x;
    o->pos_y += o->vel_y;
    o->pos_z += o->vel_z;
    o->vel_y -= kDeadGravity;
    // Angles wrap.
    o->pitch = (i32)((u32)o->pitch + (u32)o->extent_x);
    o->yaw += (u32)o->extent_y;
    o->roll = (i32)((u32)o->roll + (u32)o->extent_z);
    // The fall ends at height 0, not at the route's ground. The speed drops by 2 units every
    // frame, so the body gets there from any height.
    if (o->pos_y < 0) {
        for (i32 k = 0; k < 12; ++k) {
            SpawnParticles(o->pos_x, 0, o->pos_z, 4, 8, 0x10000);
            SpawnParticles(o->pos_x, 0, o->pos_z, 4, 11, 0x10000);
        }
        FreeObject(o);
        return 0;
    }
    DrawItem* item = NewDrawItem(0);
    if (!item) return 0;
    item->model = pirate_models[0];
    item->pos_x = o->pos_x;
    item->pos_y = o->pos_y;
    item->pos_z = o->pos_z;
    item->pitch = o->pitch;
    item->yaw = (i32)o->yaw;
    item->roll = o->roll;
    item->render_mode = 1;
    return 0;
}

void Die(LevelObject* o) {
    ClearFlag(o, FLAG_DESTROY);
    o->pos_y += 0xA0000;
    o->vel_x = ((Random() & 15) - 8) * FIX_ONE;
    o->vel_z = ((Random() & 15) - 8) * FIX_ONE;
    // The body rises 40 units in the first frame, then 38 and so on, gaining 420 before it starts
    // to fall.
    o->vel_y = 0x280000;
    // The extents become the tumbling rates of the body.
    o->extent_x = ((Random() & 63) - 32) * (i32)ANGLE_DEGREE;
    o->extent_y = ((Random() & 63) - 32) * (i32)ANGLE_DEGREE;
    o->extent_z = ((Random() & 63) - 32) * (i32)ANGLE_DEGREE;
    o->state = PIRATE_DEAD;
    o->targetable = 0;
}

// Being hit, while he still has hit points; true when the shot killed him.
bool TakeShot(LevelObject* o, PirateData* d) {
    if (o->hit_points < 0) return false;
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    const i32 shooter = HitterPlayer(h);
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    // Set before the draw, so the flash shows in this frame and the next.
    d->flash = 2;
    AddScore(shooter, 1);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 0, 0x8000);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 0, 0x8000);
    SetFlag(h, FLAG_DESTROY);
    if (o->hit_points >= 0) return false;
    // With the 1 point for the hit this equals kKillValue. Death itself waits for the next update,
    // where the flag set below leads to Die.
    AddScore(shooter, kShotKill);
    CountKill(shooter, 1);
    SetFlag(o, FLAG_DESTROY);
    return true;
}

i32 PoseModel(const LevelObject* o, const PirateData* d) {
    if (o->state != PIRATE_SLASHING) return pirate_models[0];
    i32 k = d->slash_frame;
    if (k < 0) k = 0;
    // Slash frames reach the draw as 0 to 12, which select models 1 to 6; the clamps keep other
    // values inside the table.
    if (k > 18) k = 18;
    return pirate_models[1 + PogoSlashFrames[k]];
}

}  // namespace

void LoadPogoPirateAssets() {
    pirate_models[0] = LoadModel("capsid0.3d0", 0, 0, 0);
    pirate_models[1] = LoadModel("capsidl1.3d0", 0, 0, 0);
    pirate_models[2] = LoadModel("capsidl2.3d0", 0, 0, 0);
    pirate_models[3] = LoadModel("capsidl3.3d0", 0, 0, 0);
    pirate_models[4] = LoadModel("capsidl4.3d0", 0, 0, 0);
    pirate_models[5] = LoadModel("capsidl5.3d0", 0, 0, 0);
    pirate_models[6] = LoadModel("capsidl6.3d0", 0, 0, 0);
    pogo_sounds[0] = LoadSound("AUDIO\\OCEANIC\\PIRPOGO1.WAV", 0);
    pogo_sounds[1] = LoadSound("AUDIO\\OCEANIC\\PIRPOGO2.WAV", 0);
    pogo_sounds[2] = LoadSound("AUDIO\\OCEANIC\\PIRPOGO3.WAV", 0);
    pogo_sounds[3] = LoadSound("AUDIO\\OCEANIC\\PIRPOGO4.WAV", 0);
    slash_sounds[0] = LoadSound("AUDIO\\OCEANIC\\PIRSLSH1.WAV", 0);
    slash_sounds[1] = LoadSound("AUDIO\\OCEANIC\\PIRSLSH2.WAV", 0);
    pirate_lines[0] = LoadSound("AUDIO\\OCEANIC\\PIRATEL1.WAV", 0);
    pirate_lines[1] = LoadSound("AUDIO\\OCEANIC\\PIRATEL2.WAV", 0);
}

i32 PogoPirateBodyModel() { return pirate_models[0]; }

i32 PogoPirateBehaviour(LevelObject* o) {
    PirateData* d = TypeData<PirateData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);
    if (TakeInitFlag(o)) {
        StartWobble(o);
        FitBox(o, pirate_models[0], true);
        o->targetable = 1;
        o->param_a = 0;
        o->param_b = 0;
        o->hit_points = 50;
        o->timer = (Random() >> 2) + 30;
        o->state = PIRATE_STANDING;
        d->slashed_object = 0;
        d->last_victim = -1;
        d->victim_cooldown = 0;
        d->target = 0;
        d->victim = -1;
        d->flash = 0;
    }
    // A dead or captured pirate ignores further kill marks, destroy requests
    // and capture marks.
    const bool gone = o->state == PIRATE_DEAD || o->state == PIRATE_CAPTURED;
    if (!gone) {
        StepKillEvent(o, kKillValue);
        // Die sets PIRATE_DEAD before the switch below, so the body starts to move in this same
        // update.
        if (HasFlag(o, FLAG_DESTROY))
            Die(o);
        else
            StepCapture(o, kKillValue, PIRATE_CAPTURED);
    }
    if (d->victim_cooldown != 0) {
        d->victim_cooldown -= 1;
        if (d->victim_cooldown == 0) d->last_victim = -1;
    }
    switch (o->state) {
    case PIRATE_STANDING: Standing(o, d); break;
    case PIRATE_HOPPING: Hopping(o, d, &saved); break;
    case PIRATE_SPINNING: Spinning(o); break;
    case PIRATE_FALLING_BACK: FallingBack(o); break;
    case PIRATE_SLASHING: Slashing(o, d); break;
    // Returning here matters because the extents now hold tumbling rates, which the box tests
    // below would misread as sizes.
    case PIRATE_DEAD: return Dead(o);
    case PIRATE_CAPTURED: StepCapturedModel(o, pirate_models[0]); return 0;
    default: break;
    }
    StepBumpedByPlayers(o, (i32)0xFFFC0000u);
    if (TakeShot(o, d)) return 0;
    StepSquashSpring(o);
    StepHitVolume(o);
    StepWobble(o);
    DrawItem* item = NewDrawItem(0);
    if (!item) return 0;
    item->model = PoseModel(o, d);
    item->pos_x = o->pos_x;
    item->pos_y = o->pos_y;
    item->pos_z = o->pos_z;
    item->pitch = o->pitch;
    item->yaw = (i32)o->yaw;
    item->roll = o->roll;
    // A positive param_a widens x and z and flattens y: 0x1000 with no wobble gives 0x12000 across
    // and 0xE000 in height.
    item->scale_x = 0x10000 + 2 * o->param_a + o->wobble;
    item->scale_y = 0x10000 - 2 * o->param_a + o->wobble;
    item->scale_z = 0x10000 + 2 * o->param_a - o->wobble;
    item->render_mode = 1;
    if (d->flash != 0) {
        d->flash -= 1;
        item->draw_flags = DRAW_FLASH;
    }
    return 0;
}
