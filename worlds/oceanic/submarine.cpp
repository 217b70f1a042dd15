// The submarine.
#include "worlds/oceanic/submarine.h"

#include "framework/behaviour.h"

namespace {

// Drives a submarine along the route at a changing speed, ramming players and turning back on
// contact, until it is sunk or captured. Each call saves the route, settles destroy and capture
// marks, advances, tests for shots, then handles contacts and draws the hull and propeller as two
// items. A sinking shot only raises FLAG_DESTROY, and the explosion and removal follow on the next
// call. The object's vel_x is no velocity here but the propeller's frame counter.
i32 SubmarineModels[5] = {0};  // hull, three propeller frames, the registered model
i32 SubEngineSound = 0;
i32 SubHitSound = 0;
i32 SubDieSound = 0;
i32 SonarSounds[2] = {0};

enum { SUB_CRUISING = 0, SUB_CAPTURED = 1 };

struct SubmarineData {
    i32 speed;          // 116: 1 to 4, the edge advances 2 units times this a frame
    u16 branch;         // 120: branch choice for PickRouteStep
    i16 branch_count;   // 122: speed changes left until a new branch choice
    // Keeps depth at byte 136.
    u8 unused_124[12];  // 124
    i32 depth;          // 136: 16.16, added to the drawn height
    i32 flash;          // 140: frames of hit flash left
};
TYPE_DATA_AT(SubmarineData, speed, 116);
TYPE_DATA_AT(SubmarineData, branch, 120);
TYPE_DATA_AT(SubmarineData, branch_count, 122);
TYPE_DATA_AT(SubmarineData, depth, 136);
TYPE_DATA_AT(SubmarineData, flash, 140);

const i32 kMaxDepth = 0x190000;  // 25 units

// Both parts take their pose from here, which keeps the propeller aligned with the hull. The depth
// offset affects only the drawing, and the model is turned half a circle from the travel yaw.
// Returns null when no draw item is available.
DrawItem* DrawSubmarinePart(const LevelObject* o, const SubmarineData* d, i32 model) {
    DrawItem* item = NewDrawItem(0);
    if (!item) return 0;
    item->model = model;
    item->pos_x = o->pos_x;
    item->pos_y = o->pos_y + d->depth;
    item->pos_z = o->pos_z;
    item->pitch = o->pitch;
    item->yaw = (i32)(o->yaw + ANGLE_HALF);
    item->roll = o->roll;
    item->render_mode = 2;
    return item;
}

// A shot; true when it sank the submarine.
bool TakeShot(LevelObject* o, SubmarineData* d) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    const i32 shooter = HitterPlayer(h);
    d->flash = 2;
    PlaySoundAt(o, SubHitSound);
    AddScore(shooter, 1);
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 6, 0x8000);
    // Sinking needs a total below 0: shots of 10 leave 15, 5, then -5. The last shot's 1 point and
    // these 999 make 1000, the same figure passed for a kill mark or a capture.
    if (o->hit_points < 0) {
        AddScore(shooter, 999);
        CountKill(shooter, 1);
        SetFlag(o, FLAG_DESTROY);
        SetFlag(h, FLAG_DESTROY);
        return true;
    }
    SetFlag(h, FLAG_DESTROY);
    return false;
}

}  // namespace

void LoadSubmarineAssets() {
    SubmarineModels[0] = LoadModel("sub01.3d0", 0, 0, 0);
    SubmarineModels[1] = LoadModel("sub02.3d0", 0, 0, 0);
    SubmarineModels[2] = LoadModel("sub03.3d0", 0, 0, 0);
    SubmarineModels[3] = LoadModel("sub04.3d0", 0, 0, 0);
    SubmarineModels[4] = LoadModel("subgen.3d0", 0, 0, 0);
    SubEngineSound = LoadSound("AUDIO\\OCEANIC\\SUBENG.WAV", 0);
    SubHitSound = LoadSound("AUDIO\\OCEANIC\\SUBHIT.WAV", 0);
    SubDieSound = LoadSound("AUDIO\\OCEANIC\\SUBDIE.WAV", 0);
    SonarSounds[0] = LoadSound("AUDIO\\OCEANIC\\SONAR1.WAV", 0);
    SonarSounds[1] = LoadSound("AUDIO\\OCEANIC\\SONAR2.WAV", 0);
}

i32 SubmarineRegisterModel() { return SubmarineModels[4]; }

i32 SubmarineBehaviour(LevelObject* o) {
    SubmarineData* d = TypeData<SubmarineData>(o);
    SavedRoute saved;
    SaveRoute(o, &saved);
    if (TakeInitFlag(o)) {
        FitBox(o, SubmarineModels[0], true);
        o->targetable = 1;
        o->hit_points = 25;
        // Both counters run out in the first cruising frame, so speed and branch are drawn before
        // they are used.
        o->timer = 1;
        d->branch_count = 1;
        d->flash = 0;
    }
    // A captured submarine ignores further kill marks and destroy requests.
    if (o->state != SUB_CAPTURED) {
        StepKillEvent(o, 1000);
        if (HasFlag(o, FLAG_DESTROY)) {
            ClearFlag(o, FLAG_DESTROY);
            // The particles and sound need the object's position, so they come before FreeObject,
            // and nothing may touch the object after it.
            for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, 6, 0x20000);
            for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 5, 6, 0x10000);
            PlaySoundAt(o, SubDieSound);
            FreeObject(o);
            return 0;
        }
    }
    // Being tested after destruction, a capture mark loses when both arrive in the same frame.
    StepCapture(o, 1000, SUB_CAPTURED);
    if (o->state == SUB_CAPTURED) {
        StepCapturedModel(o, SubmarineModels[0]);
        return 0;
    }
    // Half a unit a frame, so the full 25 units take 50 frames from 0.
    if (d->depth < kMaxDepth) d->depth += 0x8000;
    o->timer -= 1;
    if (o->timer == 0) {
        o->timer = (Random() & 255) + 1;
        d->speed = (Random() & 3) + 1;
        d->branch_count = (i16)(d->branch_count - 1);
        if (d->branch_count == 0) {
            d->branch_count = (i16)((Random() & 7) + 1);
            d->branch = (u16)(Random() & 3);
        }
    }
    if (o->yaw != o->target_yaw) o->yaw = TurnAngle(o->yaw, o->target_yaw, 3);
    // Speed 4 advances 8 units. Unlike the splitter, it keeps moving while it turns.
    o->edge_pos += (2 * d->speed) << 16;
    if (o->edge_pos > o->edge_len) {
        // Any overshoot is dropped: at 98 of 100 units, speed 4 reaches 106 and the next edge
        // starts at 0. The point just reached becomes the new start before the next step is taken.
        o->edge_pos = 0;
        o->point_from = o->point_to;
        TakeRouteStep(o, PickRouteStep(o->point_to, d->branch, 0x7FFFFFFF, 63, 1, o->target_yaw));
        // The engine is heard only when the new edge calls for a turn.
        if (o->target_yaw != o->yaw) PlaySoundAt(o, SubEngineSound);
    }
    PlaceOnEdge(o);
    if (TakeShot(o, d)) return 0;
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        // Rewinding first takes the submarine out of the player before it reverses.
        RestoreRoute(o, &saved);
        ReverseOnEdge(o);
        PlaySoundAt(o, SonarSounds[Random() & 1]);
        // Ramming passes five times the amount used for a player's bump below.
        HitPlayer(p, -0x50000);
        KnockPlayer(p, 2, -0x2000);
    }
    if (StepObjectContact(o)) {
        RestoreRoute(o, &saved);
        ReverseOnEdge(o);
    }
    StepBumpedByPlayers(o, -0x10000);
    StepPitch(o);
    StepHitVolume(o);
    DrawItem* hull = DrawSubmarinePart(o, d, SubmarineModels[0]);
    if (!hull) return 0;
    if (d->flash != 0) hull->draw_flags = DRAW_FLASH;
    // Counter values 0 and 1 give model 1, 2 and 3 give model 2, 4 and 5 give model 3, then it
    // repeats. The unsigned cast keeps the index within 1 to 3 even for a negative counter.
    DrawItem* propeller = DrawSubmarinePart(o, d, SubmarineModels[1 + ((u32)o->vel_x >> 1) % 3]);
    if (!propeller) return 0;
    o->vel_x += 1;  // each propeller frame for 2 drawn frames
    if (d->flash != 0) {
        // Counted down only after the hull has read it, so both parts flash in the same frames.
        d->flash -= 1;
        propeller->draw_flags = DRAW_FLASH;
    }
    return 0;
}
