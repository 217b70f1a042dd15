// Round stars: an ordinary star takes a random colour, waits, grows to double
// size, shows for a while, shrinks and waits again; at most 32 ordinary stars
// are out of their wait at once. A top star (param_a not 0) shows until it is
// collected and is worth five stars. Contact is tested only in the frames the
// walk's parity allows.
#include "worlds/bonus/round_star.h"

#include "framework/behaviour.h"
#include "worlds/bonus/bonus_round.h"

namespace {

enum {
    STAR_WAITING = 0,
    STAR_GROWING = 1,
    STAR_SHOWN = 2,
    STAR_SHRINKING = 3,
    STAR_COLLECTED = 4,
    STAR_REPLACE = 5,
};

enum : i32 {
    kMaxActiveStars = 32,
    kMaxReplacements = 3,
    kStarScore = 100,
    kLateStartFrames = 150,
};

i32 StarModels[4] = {0};
i32 TopStarModel = 0;
i32 StarChimeSounds[4] = {0};
u32 StarChimeCounter = 0;
u32 ActiveStarCount = 0;

struct StarData {
    i32 star_colour;    // 116
    BonusLook look;     // 120: spin_step, 124: rise_speed, 128: draw_scale
    i32 replace_count;  // 132
};
TYPE_DATA_AT(StarData, star_colour, 116);
TYPE_DATA_AT(StarData, look.spin_step, 120);
TYPE_DATA_AT(StarData, look.rise_speed, 124);
TYPE_DATA_AT(StarData, look.draw_scale, 128);
TYPE_DATA_AT(StarData, replace_count, 132);
TYPE_DATA_SIZE(StarData);

bool IsTopStar(const LevelObject* o) { return o->param_a != 0; }

// Placement, at the first update and again after a collection.
void PlaceStar(LevelObject* o, StarData* s) {
    if (TakeInitFlag(o)) s->replace_count = 0;
    FitBoxToModel(o, StarModels[0]);
    o->extent_z = o->extent_x;
    o->targetable = 0;
    o->timer = 0;
    s->star_colour = Random() & 3;
    ResetBonusLook(&s->look);
    EdgePointBlock block;
    GetBonusSpot(o, &block);
    o->pos_x = block.x;
    o->pos_y = block.y;
    o->pos_z = block.z;
    o->pitch = block.slope;
    o->timer = Random() + 1;
    if (o->state == STAR_COLLECTED) o->timer += kLateStartFrames;
    o->state = STAR_WAITING;
}

// The contact test of the parity frames; `sized` adds the size condition.
void TestStarContact(LevelObject* o, const StarData* s, bool sized) {
    if (!VisitParitySet()) return;
    i32 p = PlayerIndex(
        FindPlayerInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z, o->yaw));
    if (p < 0) return;
    if (sized && s->look.draw_scale <= kLookCollectableScale) return;
    AddScore(p, kStarScore);
    o->state = STAR_COLLECTED;
    PlayerRecord* player = GetPlayer(p);
    if (player) player->star_count = (u8)(player->star_count + (o->param_a & 0xFF) * 4 + 1);
    PlaySoundAt(o, StarChimeSounds[NextRoundRobin(&StarChimeCounter) & 3]);
}

void StarOutOfView(const LevelObject* o) {
    if (!IsTopStar(o) && ActiveStarCount > 0) ActiveStarCount -= 1;
}

}  // namespace

void LoadRoundStarAssets() {
    StarModels[0] = LoadModel("bonus1.3d0", 0, 0, 0);
    StarModels[1] = LoadModel("bonus2.3d0", 0, 0, 0);
    StarModels[2] = LoadModel("bonus3.3d0", 0, 0, 0);
    StarModels[3] = LoadModel("bonus4.3d0", 0, 0, 0);
    TopStarModel = LoadModel("topstar.3d0", 0, 0, 0);
    StarChimeSounds[0] = LoadSound("AUDIO\\BONUSLEV\\SDING1.WAV", 0);
    StarChimeSounds[1] = LoadSound("AUDIO\\BONUSLEV\\SDING2.WAV", 0);
    StarChimeSounds[2] = LoadSound("AUDIO\\BONUSLEV\\SDING3.WAV", 0);
    StarChimeSounds[3] = LoadSound("AUDIO\\BONUSLEV\\SDING4.WAV", 0);
    ActiveStarCount = 0;
}

i32 StarBoxModel() { return StarModels[0]; }

i32 RoundStarBehaviour(LevelObject* o) {
    StarData* s = TypeData<StarData>(o);
    if (HasFlag(o, FLAG_INIT) || o->state == STAR_REPLACE) PlaceStar(o, s);
    o->yaw += s->look.spin_step;

    switch (o->state) {
    case STAR_WAITING:
        if (IsTopStar(o)) {
            o->state = STAR_GROWING;
        } else if (ActiveStarCount < kMaxActiveStars) {
            o->timer -= 1;
            if (o->timer <= 0) {
                o->state = STAR_GROWING;
                ActiveStarCount += 1;
            }
        }
        break;
    case STAR_GROWING:
        s->look.draw_scale += kLookScaleStep;
        if (s->look.draw_scale >= kLookFullScale) {
            o->state = STAR_SHOWN;
            o->timer = (Random() + 30) >> 1;
        }
        TestStarContact(o, s, true);
        break;
    case STAR_SHOWN:
        TestStarContact(o, s, false);
        if (!IsTopStar(o)) {
            o->timer -= 1;
            // A star collected in this frame floats away; it does not go on shrinking.
            if (o->timer <= 0 && o->state == STAR_SHOWN) o->state = STAR_SHRINKING;
        }
        break;
    case STAR_SHRINKING:
        TestStarContact(o, s, true);
        s->look.draw_scale -= kLookScaleStep;
        if (o->state == STAR_SHRINKING && s->look.draw_scale <= 0) {
            s->look.draw_scale = kLookScaleStep;
            o->state = STAR_WAITING;
            o->timer = Random() * 2 + 2;
            StarOutOfView(o);
        }
        break;
    case STAR_COLLECTED:
        if (StepFloatAway(o, &s->look)) {
            StarOutOfView(o);
            if (!IsTopStar(o) && s->replace_count < kMaxReplacements) {
                s->replace_count += 1;
                o->state = STAR_REPLACE;
            } else {
                FreeObject(o);
            }
            return 0;
        }
        break;
    default: break;
    }

    if (o->state == STAR_WAITING) return 0;
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    if (IsTopStar(o)) {
        d->model = TopStarModel;
        d->render_mode = 2;
    } else {
        d->model = StarModels[s->star_colour & 3];
        d->render_mode = 1;
    }
    DrawBonusLook(d, o, &s->look);
    return 0;
}
