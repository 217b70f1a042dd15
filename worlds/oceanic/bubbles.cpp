// Bubbles: the emitter counts down a random delay and releases a bubble; a
// bubble plays one of 32 sounds, rises, grows to its size and pops above a
// fixed height.
#include "worlds/oceanic/bubbles.h"

#include "framework/behaviour.h"

namespace {

// Releases bubbles from a fixed point and moves them up until they pop, using sprite and sound
// handles that LoadBubbleAssets must fill first. Emitter and bubble are separate objects: the
// emitter gives a new bubble its position and rise speed, and from then on the bubble's own
// behaviour runs it. The bubble borrows general fields for other jobs: vel_x holds the size step
// it grows to, timer its present size step and vel_z the animation count, so vel_x and vel_z do
// not move it.
enum { kBubbleSoundCount = 32, kPopHeight = 500 };

// bub1, bub2, bub3, bub4, then bub3 and bub2 again.
i32 BubbleSprites[6] = {0};
i32 BubblePopSprites[3] = {0};
i32 BubbleSounds[kBubbleSoundCount] = {0};
u32 BubbleSoundCounter = 0;

const char* const kBubbleSoundPaths[kBubbleSoundCount] = {
    "AUDIO\\OCEANIC\\BUBBLE00.WAV", "AUDIO\\OCEANIC\\BUBBLE01.WAV", "AUDIO\\OCEANIC\\BUBBLE02.WAV",
    "AUDIO\\OCEANIC\\BUBBLE03.WAV", "AUDIO\\OCEANIC\\BUBBLE04.WAV", "AUDIO\\OCEANIC\\BUBBLE05.WAV",
    "AUDIO\\OCEANIC\\BUBBLE06.WAV", "AUDIO\\OCEANIC\\BUBBLE07.WAV", "AUDIO\\OCEANIC\\BUBBLE08.WAV",
    "AUDIO\\OCEANIC\\BUBBLE09.WAV", "AUDIO\\OCEANIC\\BUBBLE10.WAV", "AUDIO\\OCEANIC\\BUBBLE11.WAV",
    "AUDIO\\OCEANIC\\BUBBLE12.WAV", "AUDIO\\OCEANIC\\BUBBLE13.WAV", "AUDIO\\OCEANIC\\BUBBLE14.WAV",
    "AUDIO\\OCEANIC\\BUBBLE15.WAV", "AUDIO\\OCEANIC\\BUBBLE16.WAV", "AUDIO\\OCEANIC\\BUBBLE17.WAV",
    "AUDIO\\OCEANIC\\BUBBLE18.WAV", "AUDIO\\OCEANIC\\BUBBLE19.WAV", "AUDIO\\OCEANIC\\BUBBLE20.WAV",
    "AUDIO\\OCEANIC\\BUBBLE21.WAV", "AUDIO\\OCEANIC\\BUBBLE22.WAV", "AUDIO\\OCEANIC\\BUBBLE23.WAV",
    "AUDIO\\OCEANIC\\BUBBLE24.WAV", "AUDIO\\OCEANIC\\BUBBLE25.WAV", "AUDIO\\OCEANIC\\BUBBLE26.WAV",
    "AUDIO\\OCEANIC\\BUBBLE27.WAV", "AUDIO\\OCEANIC\\BUBBLE28.WAV", "AUDIO\\OCEANIC\\BUBBLE29.WAV",
    "AUDIO\\OCEANIC\\BUBBLE30.WAV", "AUDIO\\OCEANIC\\BUBBLE31.WAV",
};

enum { BUBBLE_RISING = 0, BUBBLE_POPPING = 1 };

}  // namespace

void LoadBubbleAssets() {
    BubbleSprites[0] = LoadSprite("bub1.bmp", 0, 0);
    BubbleSprites[1] = LoadSprite("bub2.bmp", 0, 0);
    BubbleSprites[2] = LoadSprite("bub3.bmp", 0, 0);
    BubbleSprites[3] = LoadSprite("bub4.bmp", 0, 0);
    BubbleSprites[4] = BubbleSprites[2];
    BubbleSprites[5] = BubbleSprites[1];
    BubblePopSprites[0] = LoadSprite("bubpop1.bmp", 0, 0);
    BubblePopSprites[1] = LoadSprite("bubpop2.bmp", 0, 0);
    BubblePopSprites[2] = LoadSprite("bubpop3.bmp", 0, 0);
    for (i32 k = 0; k < kBubbleSoundCount; ++k) BubbleSounds[k] = LoadSound(kBubbleSoundPaths[k], 0);
}

i32 BubbleEmitterBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        // Gives 3 to 10. The count already drops in this call, so the first bubble is due on call
        // 3 to 10.
        o->timer = (Random() & 7) + 3;
    }
    o->timer -= 1;
    if (o->timer <= 0) {
        LevelObject* b = NewObject(0);
        if (b) {
            b->type = BUBBLE_TYPE;
            b->pos_x = o->pos_x;
            b->pos_y = o->pos_y;
            b->pos_z = o->pos_z;
            b->status = STATUS_FRESH;
            // Gives 10, 20, 30 or 40 whole units a frame; BubbleBehaviour converts this to 16.16
            // when it moves the bubble.
            b->vel_y = ((Random() & 3) + 1) * 10;
        }
        // Re-armed even when the host had no record, so the emitter keeps going.
        o->timer = (Random() & 15) + 2;
    }
    return 0;
}

i32 BubbleBehaviour(LevelObject* o) {
    if (HasFlag(o, FLAG_INIT)) {
        o->param_a = (i16)o->tag;
        ClearFlag(o, FLAG_INIT);
        o->state = BUBBLE_RISING;
        o->timer = 0;
        o->targetable = 0;
        // Final size step: 0 or 1 for a nonzero tag, otherwise 0 to 7. It must not exceed 7,
        // because the scale below masks timer with 7.
        o->vel_x = o->param_a != 0 ? (Random() & 1) : (Random() & 7);
        PlaySoundAt(o, BubbleSounds[NextRoundRobin(&BubbleSoundCounter) & (kBubbleSoundCount - 1)]);
    }
    if (o->state == BUBBLE_POPPING) {
        o->vel_z += 1;
        if ((o->vel_z >> 2) >= 3) {
            FreeObject(o);
            return 0;
        }
    } else {
        o->pos_y = (i32)((u32)o->pos_y + (u32)WholeToFixed(o->vel_y));
        if (o->timer != o->vel_x) o->timer += 1;
        if ((o->pos_y >> 16) > kPopHeight) {
            o->state = BUBBLE_POPPING;
            // Starting at 8 gives sprite index 8 >> 2 = 2 for counts 8 to 11; at 12 the bubble is
            // freed.
            o->vel_z = 8;
        }
    }
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    if (o->state == BUBBLE_POPPING) {
        u32 k = (u32)o->vel_z >> 2;
        d->model = BubblePopSprites[k < 3 ? k : 2];
    } else {
        // Four drawn frames to a sprite, 24 to the whole cycle. The count stands still in a frame
        // without a draw item.
        d->model = BubbleSprites[((u32)o->vel_z >> 2) % 6];
        o->vel_z += 1;
    }
    d->pos_x = o->pos_x;
    d->pos_y = o->pos_y;
    d->pos_z = o->pos_z;
    d->draw_flags = DRAW_PROJECTILE;
    // Half size plus a sixteenth per step: timer 0 gives 0x8000, timer 7 gives 0xF000, just under
    // full size.
    const i32 scale = ((o->timer & 7) << 12) + 0x8000;
    d->scale_x = scale;
    d->scale_y = scale;
    d->scale_z = scale;
    return 0;
}
