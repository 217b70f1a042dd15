// Clam and sea mine on a shared walking core: turn on the spot, then creep
// along the edge; a player or another object in the way sends them back.
#include "worlds/oceanic/clam_mine.h"

#include "framework/behaviour.h"

namespace {

// Runs two route-following hazards that share one walking routine, StepCrawler. Both behaviours
// keep their state in the object's type data and, when walking, build a Crawler that points into
// that data and supplies the ranges and reactions in which the two differ. A call goes through
// first-frame setup, then kill, destruction and capture handling, then walking, shots and drawing;
// a destroyed or captured object leaves before the walking part. The load functions have to run
// first, since setup fits the box to a loaded model.
i32 ClamModels[3] = {0};
i32 ClamSnapSound = 0;
i32 ClamHitSound = 0;
i32 ClamBlowSound = 0;
// mine1, mine2, mine3, mine2 again, then the debris mine4, mine5, mine6.
i32 MineModels[7] = {0};
i32 MineExplodeSound = 0;

enum { CRAWLER_CAPTURED = 1 };

// Laid over the object's type data, which begins at byte 116. The TYPE_DATA_AT lines repeat the
// offsets, so a field and its line must be changed together.
struct ClamData {
    i32 clam_speed;         // 116
    u16 clam_branch;        // 120
    i16 clam_branch_count;  // 122
    u8 unused_124[4];       // 124
    i32 clam_swell;         // 128
    u32 clam_tick;          // 132
    i32 clam_flash;         // 136
};
TYPE_DATA_AT(ClamData, clam_speed, 116);
TYPE_DATA_AT(ClamData, clam_branch, 120);
TYPE_DATA_AT(ClamData, clam_branch_count, 122);
TYPE_DATA_AT(ClamData, clam_swell, 128);
TYPE_DATA_AT(ClamData, clam_tick, 132);
TYPE_DATA_AT(ClamData, clam_flash, 136);
TYPE_DATA_SIZE(ClamData);

struct MineData {
    u8 unused_116[4];       // 116
    i32 mine_speed;         // 120
    u16 mine_branch;        // 124
    i16 mine_branch_count;  // 126
    u32 mine_tick;          // 128
    i32 mine_flash;         // 132
};
TYPE_DATA_AT(MineData, mine_speed, 120);
TYPE_DATA_AT(MineData, mine_branch, 124);
TYPE_DATA_AT(MineData, mine_branch_count, 126);
TYPE_DATA_AT(MineData, mine_tick, 128);
TYPE_DATA_AT(MineData, mine_flash, 132);
TYPE_DATA_SIZE(MineData);

// What differs between the two crawlers on the shared core.
struct Crawler {
    // Pointers, because clam and mine keep these values at different offsets; what StepCrawler
    // writes through them stays in the object for the next call.
    i32* speed;
    u16* branch;
    i16* branch_count;
    i32 speed_bonus;  // added to the drawn speed (the mine's tag)
    i32 branch_mask;  // (Random & mask) + 1 speed changes until a new branch
    i32 step_unit;    // edge advance per unit of speed (16.16)
    i32 route_mask;   // PickRouteStep mask
    void (*player_reaction)(LevelObject* o, i32 p);
    void (*blocked_reaction)(LevelObject* o, Crawler* c);
};

// A call either turns or advances: while yaw differs from target_yaw the crawler turns in place
// and returns. The speed timer runs in both cases.
void StepCrawler(LevelObject* o, Crawler* c) {
    SavedRoute saved;
    SaveRoute(o, &saved);
    o->timer -= 1;
    if (o->timer <= 0) {
        o->timer = (Random() & 255) + 1;
        *c->speed = (Random() & 3) + c->speed_bonus;
        // A standstill lasts about half the drawn time: 200 becomes 101. The + 1 keeps the timer
        // above 0.
        if (*c->speed == 0) o->timer = o->timer / 2 + 1;
        *c->branch_count -= 1;
        // Needs a count that starts at 1 or more. Setup puts both timer and count at 1, so the
        // first call draws speed, branch and count together.
        if (*c->branch_count == 0) {
            *c->branch_count = (i16)((Random() & c->branch_mask) + 1);
            *c->branch = (u16)(Random() & 3);
        }
    }
    if (o->yaw != o->target_yaw) {
        o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
        PlaceOnEdge(o);
        return;
    }
    RouteChoice choice = {RouteChoice::PICK, *c->branch, c->route_mask, 1, 0};
    // The step wraps like the 32-bit product it is (the mine's speed carries its tag).
    StepRouteFollowing(o, (i32)((u32)*c->speed * (u32)c->step_unit), EDGE_RESTART, choice);
    const i32 p = PlayerInBox(o);
    if (p != -1) {
        // The step is undone before the reaction runs, so a turn back starts from the place held
        // before the contact.
        RestoreRoute(o, &saved);
        c->player_reaction(o, p);
    }
    if (StepObjectContact(o)) {
        RestoreRoute(o, &saved);
        c->blocked_reaction(o, c);
    }
}

void ClamSnaps(LevelObject* o, i32 p) {
    ReverseOnEdge(o);
    PlaySoundAt(o, ClamSnapSound);
    HitPlayer(p, -0xA0000);
    KnockPlayer(p, 2, -0x2000);
}

// Three times in four the clam stops until the timer brings a new speed, otherwise it turns back.
// While the contact lasts, the choice is drawn again in the next advancing call.
void ClamBlocked(LevelObject* o, Crawler* c) {
    if ((Random() & 3) != 0)
        *c->speed = 0;
    else
        ReverseOnEdge(o);
}

void MineTouches(LevelObject* o, i32 p) {
    o->status = STATUS_DESTROY;  // explodes in its next frame
    HitPlayer(p, -0xA0000);
}

void MineBlocked(LevelObject* o, Crawler*) { ReverseOnEdge(o); }

i32 Debris(i32 model) { return (i32)((u32)model | 0x80000000u); }

// True when the hit destroyed the clam.
bool StepClamHit(LevelObject* o, ClamData* c) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return false;
    // A hitter worth 9 swells the clam by an eighth of its size instead of flashing it. Its value
    // is cut to 2 before the subtraction below, so it does 2 damage.
    if (h->hit_points == 9) {
        c->clam_swell += 0x2000;
        h->hit_points = 2;
    } else {
        PlaySoundAt(o, ClamHitSound);
        c->clam_flash = 2;
    }
    const i32 shooter = HitterPlayer(h);
    AddScore(shooter, 1);
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 7, 0x8000);
    // Exactly 0 is survived. From 25, twelve hits of 2 leave 1 and the thirteenth gives -1.
    if (o->hit_points < 0) {
        // The blow-up waits for the next call, where ClamBehaviour finds this flag. With the 1
        // point above, the killing shot earns 1000.
        SetFlag(o, FLAG_DESTROY);
        AddScore(shooter, 999);
        CountKill(shooter, 1);
        SetFlag(h, FLAG_DESTROY);
        return true;
    }
    SetFlag(h, FLAG_DESTROY);
    return false;
}

void DrawClam(LevelObject* o, ClamData* c) {
    // Setup does not set the tick, so it is brought into range before it picks one of three
    // models, four drawn frames each.
    if (c->clam_tick >= 12) c->clam_tick = 0;
    DrawParams params = {&c->clam_flash, true, false, 2};
    DrawItem* d = StepDrawing(o, ClamModels[c->clam_tick >> 2], params);
    if (!d) return;
    c->clam_tick += 1;
    if (c->clam_tick == 12) c->clam_tick = 0;
    StepWobble(o);
    const i32 scale = 0x10000 + c->clam_swell - o->wobble;
    d->scale_x = scale;
    d->scale_y = scale;
    d->scale_z = scale;
    // One swell of 0x2000 lasts 16 drawn frames. Amounts added must be multiples of 0x200, or the
    // value would step past 0 and keep falling.
    if (c->clam_swell != 0) c->clam_swell -= 0x200;
}

// The kill event step: kill marks (and destroy requests) are ignored once
// captured, and a crawler already destroyed scores nothing more.
void StepCrawlerKillEvent(LevelObject* o) {
    // Byte 62 keeps the capturing player's index unless a kill mark came.
    const bool captured = o->state == CRAWLER_CAPTURED;
    StepKillEventInPlay(o, captured, 1000);
    // Has to happen before the behaviours test FLAG_DESTROY, or a captured crawler would be blown
    // up.
    if (captured) ClearFlag(o, FLAG_DESTROY);
}

}  // namespace

void LoadClamAssets() {
    ClamModels[0] = LoadModel("clam01.3d0", 0, 0, 0);
    ClamModels[1] = LoadModel("clam02.3d0", 0, 0, 0);
    ClamModels[2] = LoadModel("clam03.3d0", 0, 0, 0);
    ClamSnapSound = LoadSound("AUDIO\\OCEANIC\\CLAMC.WAV", 0);
    ClamHitSound = LoadSound("AUDIO\\OCEANIC\\CLAMHIT.WAV", 0);
    ClamBlowSound = LoadSound("AUDIO\\OCEANIC\\CLAMBLOW.WAV", 0);
}

i32 ClamBodyModel() { return ClamModels[0]; }

void LoadSeaMineAssets() {
    MineModels[0] = LoadModel("mine1.3d0", 0, 0, 0);
    MineModels[1] = LoadModel("mine2.3d0", 0, 0, 0);
    MineModels[2] = LoadModel("mine3.3d0", 0, 0, 0);
    MineModels[3] = MineModels[1];
    MineModels[4] = LoadModel("mine4.3d0", 0, 0, 0);
    MineModels[5] = LoadModel("mine5.3d0", 0, 0, 0);
    MineModels[6] = LoadModel("mine6.3d0", 0, 0, 0);
    MineExplodeSound = LoadSound("AUDIO\\OCEANIC\\MINEEXPL.WAV", 0);
}

i32 SeaMineSecondModel() { return MineModels[1]; }

i32 ClamBehaviour(LevelObject* o) {
    ClamData* c = TypeData<ClamData>(o);
    if (TakeInitFlag(o)) {
        o->wobble = 0;
        o->wobble_speed = 512;
        FitBox(o, ClamModels[0], true);
        o->targetable = 1;
        o->hit_points = 25;
        o->timer = 1;
        c->clam_branch_count = 1;
        c->clam_flash = 0;
    }
    StepCrawlerKillEvent(o);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        for (i32 k = 0; k < 10; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 4, 7, 0x10000);
        PlaySoundAt(o, ClamBlowSound);
        FreeObject(o);
        return 0;
    }
    if (HasFlag(o, FLAG_CAPTURED) && o->state != CRAWLER_CAPTURED) {
        // The clam hands itself to the capture first, then credits the player.
        ClearFlag(o, FLAG_CAPTURED);
        o->state = CRAWLER_CAPTURED;
        StartCapture(o);
        const i32 p = CapturingPlayer(o);
        AddScore(p, 1000);
        CountKill(p, 1);
    }
    if (o->state == CRAWLER_CAPTURED) {
        StepCaptured(o);
        DrawClam(o, c);
        return 0;
    }
    Crawler crawler = {&c->clam_speed, &c->clam_branch, &c->clam_branch_count, 0, 7, 5 << 16, 63,
                       &ClamSnaps,     &ClamBlocked};
    StepCrawler(o, &crawler);
    StepBumpedByPlayers(o, -0x10000);
    if (StepClamHit(o, c)) return 0;
    StepPitch(o);
    StepHitVolume(o);
    DrawClam(o, c);
    return 0;
}

i32 SeaMineBehaviour(LevelObject* o) {
    MineData* m = TypeData<MineData>(o);
    if (TakeInitFlag(o)) {
        o->wobble = 0;
        o->wobble_speed = 512;
        FitBox(o, MineModels[0], true);
        o->targetable = 1;
        o->hit_points = 25;
        o->timer = 1;
        m->mine_branch_count = 1;
        m->mine_flash = 0;
    }
    StepCrawlerKillEvent(o);
    if (HasFlag(o, FLAG_DESTROY)) {
        const i32 x = o->pos_x, y = o->pos_y, z = o->pos_z;
        for (i32 k = 0; k < 10; ++k) SpawnParticles(x, y, z, 4, Debris(MineModels[4]), 0x10000);
        // These pieces start 20 units higher (0x140000 in 16.16) than the first ten.
        for (i32 k = 0; k < 20; ++k) SpawnParticles(x, y + 0x140000, z, 4, Debris(MineModels[5]), 0x10000);
        for (i32 k = 0; k < 20; ++k) SpawnParticles(x, y + 0x140000, z, 5, Debris(MineModels[6]), 0x20000);
        PlaySoundAt(o, MineExplodeSound);
        FreeObject(o);
        return 0;
    }
    StepCapture(o, 1000, CRAWLER_CAPTURED);
    if (o->state == CRAWLER_CAPTURED) {
        StepCapturedModel(o, MineModels[0]);
        return 0;
    }
    // The tag is added to the drawn speed of 0 to 3, so a mine with tag 1 has no standstills. At 1
    // unit per speed step it is slower than a clam of equal speed, which covers 5.
    Crawler crawler = {&m->mine_speed, &m->mine_branch, &m->mine_branch_count, (i32)o->tag, 15, 1 << 16, 255,
                       &MineTouches,   &MineBlocked};
    StepCrawler(o, &crawler);
    HitParams hit = {&m->mine_flash, 999, 7, 0, false};
    if (StepBeingHit(o, hit) == HIT_DESTROYED) return 0;
    StepPitch(o);
    DrawParams draw = {&m->mine_flash, true, true, 2};
    // Bits 2 and 3 of the tick select index 0 to 3, four drawn frames each, which keeps the debris
    // models from index 4 on out of the walk cycle.
    if (StepDrawing(o, MineModels[(m->mine_tick & 12) >> 2], draw)) m->mine_tick += 1;
    return 0;
}
