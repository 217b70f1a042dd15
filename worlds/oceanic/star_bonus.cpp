// The star bonus.
#include "worlds/oceanic/star_bonus.h"

#include "framework/behaviour.h"
#include "worlds/oceanic/bonus10.h"

namespace {

// Spins a star in place until a player gets it, then pays out over successive frames. A kill mark
// and a player's touch both store the player and lead to STAR_COLLECTED, but only the kill mark
// adds 1000 points. From there one call adds the stars and plays the sound, the next leaves the
// marker, and the one after frees the object. A state change is made along with each payout, so
// none is repeated.
i32 StarBonusModel = 0;
i32 StarBonusCollectSound = 0;
i32 StarBonusHitSound = 0;

enum StarState {
    STAR_CAPTURED = 0,
    STAR_SPINNING = 2,
    STAR_COLLECTED = 3,
    STAR_MARKER_MADE = 5,
    STAR_REMOVAL = 6,
};

struct StarData {
    i32 player;         // 116: the collecting player 0..3, -1 until collected
    // Fills bytes 120 to 135 so that flash lands at 136.
    u8 unused_120[16];  // 120
    i32 flash;          // 136: frames of hit flash left
};
TYPE_DATA_AT(StarData, player, 116);
TYPE_DATA_AT(StarData, flash, 136);

// A full turn is the whole 32-bit range, so yaw simply wraps, after about 36 frames.
const u32 kStarSpin = 0x71C71C0;  // 10 degrees a frame

// The lowest player whose bit is set, or -1.
i32 FirstPlayer(u8 bits) {
    for (i32 p = 0; p < kPlayerCount; ++p)
        if (bits & (1u << p)) return p;
    return -1;
}

}  // namespace

void LoadStarBonusAssets() {
    StarBonusModel = LoadModel("x10Star.3d0", 0, 0, 0x80000000u);
    StarBonusCollectSound = LoadSound("AUDIO\\OCEANIC\\BONUS1.WAV", 0);
    StarBonusHitSound = LoadSound("AUDIO\\OCEANIC\\STARHIT8.WAV", 0);
}

i32 StarBonusBehaviour(LevelObject* o) {
    StarData* d = TypeData<StarData>(o);
    if (HasFlag(o, FLAG_INIT)) {
        // Without a model the star removes itself before any other setup, and must return at once
        // because the object is gone.
        if (StarBonusModel < 0) {
            FreeObject(o);
            return 0;
        }
        ClearFlag(o, FLAG_INIT);
        // This must be set explicitly, since state 0 means captured here.
        o->state = STAR_SPINNING;
        o->targetable = 1;
        o->hit_points = 100;
        FitBoxToModel(o, StarBonusModel);
        o->extent_x = o->extent_z;
        d->player = -1;
        d->flash = 0;
    }
    // A kill mark counts only while the star is still out there to be had.
    if (HasKillEvent(o) && o->state == STAR_SPINNING) {
        // Only the kill bits are cleared; other bits in that byte survive. The mark is used up
        // even when no player is found, and the star then keeps spinning.
        KillEventByte(o) &= (u8)~KILL_EVENT_MASK;
        const i32 p = FirstPlayer(o->player_bits);
        if (p != -1) {
            AddScore(p, 1000);
            d->player = p;
            o->state = STAR_COLLECTED;
        }
        o->player_bits = 0;
    }
    // The star is never destroyed by a request.
    ClearFlag(o, FLAG_DESTROY);
    // Once collected the star ignores a capture mark.
    if (HasFlag(o, FLAG_CAPTURED) && o->state == STAR_SPINNING) {
        ClearFlag(o, FLAG_CAPTURED);
        o->state = STAR_CAPTURED;
        StartCapture(o);
    }
    bool live = true;  // false: straight to the draw
    switch (o->state) {
    case STAR_CAPTURED: StepCapturedModel(o, StarBonusModel); return 0;
    case STAR_SPINNING: o->yaw += kStarSpin; break;
    case STAR_COLLECTED: {
        PlayerRecord* player = (d->player >= 0 && d->player < kPlayerCount) ? GetPlayer(d->player) : 0;
        if (player) player->star_count = (u8)(player->star_count + 10);
        o->state = STAR_MARKER_MADE;
        PlaySoundAt(o, StarBonusCollectSound);
        live = false;
        break;
    }
    case STAR_MARKER_MADE:
        SpawnBonus10Popup(o);
        o->state = STAR_REMOVAL;
        live = false;
        break;
    case STAR_REMOVAL: FreeObject(o); return 0;
    default: break;
    }
    if (live) {
        EdgePointBlock edge;
        QueryEdgePoint(o, &edge);
        o->target_pitch = edge.slope;  // the star stays where it was placed
        // A touch takes effect on the next call, as this frame's switch has already run.
        if (o->player_bits != 0) {
            const i32 p = FirstPlayer(o->player_bits);
            if (p != -1) {
                d->player = p;
                o->state = STAR_COLLECTED;
            }
            o->player_bits = 0;
        }
        LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
        // A shot is used up and makes the star flash, but its hit points are never reduced.
        if (h) {
            d->flash = 2;
            SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, 7, 0x8000);
            PlaySoundAt(o, StarBonusHitSound);
            SetFlag(h, FLAG_DESTROY);
        }
        StepPitch(o);
        StepHitVolume(o);
    }
    const DrawParams draw = {&d->flash, true, false, 2};
    DrawItem* item = StepDrawing(o, StarBonusModel, draw);
    // Only the drawn star is shifted, by 70 units; the object and its hit box stay put. The item
    // can be null.
    if (item) item->pos_y = o->pos_y + 0x460000;
    return 0;
}
