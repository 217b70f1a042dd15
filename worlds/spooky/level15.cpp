// Level 15: the haunted room. Rats come out of rat holes and books fly from
// the shelves, rationed by the dispatcher; a clock ticks and a chiming clock
// strikes.
#include "worlds/spooky/flying_book.h"
#include "worlds/spooky/rat.h"
#include "worlds/spooky/spooky_level.h"

namespace {

enum {
    TYPE_SCENERY = 1,
    TYPE_RAT_HOLE = 2,
    TYPE_BOOK_SHELF = 3,
    TYPE_RAT = RAT_HOLE_RAT_TYPE,
    TYPE_FLYING_BOOK = BOOK_SHELF_BOOK_TYPE,
};
static_assert(TYPE_RAT == 4 && TYPE_FLYING_BOOK == 5, "level 15 runs rats as 4 and books as 5");

const u32 kMaxRats = 4;
const u32 kMaxBooks = 5;
const i32 kFreedItself = 99;

// Rats and books out, counted up when a waiting hole or shelf is admitted
// and down when one of them frees itself.
u32 LiveRatCount = 0;
u32 LiveBookCount = 0;
// The mouse-hole animation a walking hole plays: 0..4, -1 idle.
i32 MouseHoleFrame = 0;

AnimatedTexture MouseHole = {0, {0}};  // 15MHOLE1, 2, 3, 2, 1
AnimatedTexture Clock = {0, {0}};      // 15CLOC04, 05, 06, 05
AnimatedTexture Chime = {0, {0}};      // 15CLOC10, 11
i32 TickSound = 0;
i32 TockSound = 0;
i32 ChimeSound = 0;

const i32 kClockX = 0x2E80000;         // 744.0
const i32 kChimeX = (i32)0xFCE00000u;  // -800.0
const i32 kClockY = 0x1900000;         // 400.0
const i32 kClockZ = (i32)0xF8800000u;  // -1920.0

void Loaders() {
    InitRatModule();
    InitBookModule();
}

void TexturesAndSounds() {
    static const char* const kHole[3] = {"15MHOLE1.BMP", "15MHOLE2.BMP", "15MHOLE3.BMP"};
    static const char* const kClock[4] = {"15CLOC04.BMP", "15CLOC05.BMP", "15CLOC06.BMP", 0};
    static const char* const kChime[2] = {"15CLOC10.BMP", "15CLOC11.BMP"};
    BindAnimatedTexture(&MouseHole, kHole[0], LevelModelHandle, kHole, 3);
    MouseHole.frames[3] = MouseHole.frames[1];
    MouseHole.frames[4] = MouseHole.frames[0];
    BindAnimatedTexture(&Clock, kClock[0], LevelModelHandle, kClock, 4);
    BindAnimatedTexture(&Chime, kChime[0], LevelModelHandle, kChime, 2);
    LiveRatCount = 0;
    LiveBookCount = 0;
    MouseHoleFrame = -1;
    SceneryFrameCounter = 0;
    TickSound = LoadSound("AUDIO\\Spooky\\L14L15\\Tick2.wav", 0);
    TockSound = LoadSound("AUDIO\\Spooky\\L14L15\\Tock2.wav", 0);
    ChimeSound = LoadSound("AUDIO\\Spooky\\L14L15\\Chime.wav", 0);
}

constexpr LevelDescription Describe() {
    LevelDescription d = SpookyLevel("level15.lev", PLACE_P6);
    d.directory = SPOOKY_L14L15_DIRECTORY;
    d.loaders = &Loaders;
    d.world_item = nullptr;
    d.after_pickups = &TexturesAndSounds;
    d.light_table = kLightsB15;
    return d;
}

// A new clock face every 8 frames, a tick or tock every 16; the chiming
// clock strikes 8 times, 16 frames apart, in 128 frames of every 256.
i32 SceneryBehaviour(LevelObject* o) {
    (void)o;
    const u32 n = ++SceneryFrameCounter;
    ShowTextureFrame(&Clock, LevelModelHandle, (n >> 3) & 3);
    if ((n & 15) == 8) PlaySound((n & 16) ? TockSound : TickSound, 0, kClockX, kClockY, kClockZ);
    const u32 m = n + 64;
    if (m & 0x80) {
        ShowTextureFrame(&Chime, LevelModelHandle, (m >> 4) & 1);
        if ((m & 15) == 0) PlaySound(ChimeSound, 0, kChimeX, kClockY, kClockZ);
    }
    SubmitLevelModel();
    return 0;
}

// One fewer; a count at 0 stays 0.
void CountGone(u32* count) {
    if (*count != 0) *count -= 1;
}

i32 DispatchRatHole(LevelObject* o) {
    if (o->state != 0) {
        if (MouseHoleFrame >= 0 && MouseHoleFrame <= 4)
            ShowTextureFrame(&MouseHole, LevelModelHandle, (u32)MouseHoleFrame);
        if (MouseHoleFrame == 4)
            MouseHoleFrame = -1;
        else if (MouseHoleFrame != -1)
            MouseHoleFrame += 1;
        return RatHoleBehaviour(o);
    }
    if (LiveRatCount >= kMaxRats) return 0;  // waits, undrawn
    MouseHoleFrame = 0;
    const i32 r = RatHoleBehaviour(o);
    LiveRatCount += 1;
    return r;
}

i32 DispatchBookShelf(LevelObject* o) {
    if (o->state != 0) return BookShelfBehaviour(o);
    if (LiveBookCount >= kMaxBooks) return 0;
    const i32 r = BookShelfBehaviour(o);
    LiveBookCount += 1;
    return r;
}

}  // namespace

const LevelDescription ThisLevel = Describe();

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case TYPE_SCENERY: return SceneryBehaviour(o);
    case TYPE_RAT_HOLE: return DispatchRatHole(o);
    case TYPE_BOOK_SHELF: return DispatchBookShelf(o);
    case TYPE_RAT: {
        const i32 r = RatBehaviour(o);
        if (r != kFreedItself) return r;
        CountGone(&LiveRatCount);
        return 0;
    }
    case TYPE_FLYING_BOOK: {
        const i32 r = FlyingBookBehaviour(o);
        if (r != kFreedItself) return r;
        CountGone(&LiveBookCount);
        return 0;
    }
    default: return 1;  // type -1 included: nothing goes to the host
    }
}
