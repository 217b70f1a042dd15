// The shared Spooky level code: the lightning controller, the dispatcher
// default and the animated textures of the scenery behaviours.
#include "worlds/spooky/spooky_level.h"

// Creates the lightning object, handles object types that a level's switch has no case for, and
// steps texture cycles on the level model. A cycle has to be bound before it is stepped, since
// stepping shows the textures that binding looked up. The cycles are module state, not object
// state, so two step calls in one frame would run a cycle at double speed.
bool CreateLightningController(i32 type) {
    LevelObject* o = NewObject(0);
    if (!o) return false;
    o->type = type;
    o->status = STATUS_FRESH;
    o->timer = 0;
    SetLevelOption(8);
    return true;
}

i32 DispatchSpookyDefault(LevelObject* o, bool host_result, DefaultCase form) {
    if (o->type == -1) {
        i32 r = RunHostObject(o);
        // The host object runs either way; host_result only decides whether its answer reaches the
        // caller.
        return host_result ? r : 0;
    }
    return DispatchDefault(o, form);
}

namespace {

// A texture cycle that pauses between runs of steps.
struct PausedCycle {
    AnimatedTexture texture;
    i32 wait;
    i32 step;
};

const char* const kHeadoffNames[4] = {"HEADOFF1.BMP", "HEADOFF2.BMP", "HEADOFF3.BMP", 0};
const char* const kDustyNames[4] = {"DUSTY1.BMP", "DUSTY2.BMP", "DUSTY3.BMP", 0};
const char* const kLampOneNames[4] = {"LAMPTO1A.BMP", "LAMPTO1B.BMP", "LAMPTO1C.BMP", 0};
const char* const kLampTwoNames[4] = {"LAMPTO2A.BMP", "LAMPTO2B.BMP", "LAMPTO2C.BMP", 0};
const char* const kMonkNames[4] = {"MONK1.BMP", "MONK2.BMP", "MONK3.BMP", 0};
const char* const kLanternNames[2] = {"LANTERN1.BMP", "LANTERN2.BMP"};

// The values at load; nothing resets them afterwards.
PausedCycle Headoff = {{0, {0}}, 90, 0};
PausedCycle Dusty = {{0, {0}}, 45, 0};
PausedCycle LampOne = {{0, {0}}, 1, 0};
PausedCycle LampTwo = {{0, {0}}, 2, 0};
AnimatedTexture Monk = {0, {0}};
AnimatedTexture Lantern = {0, {0}};
u32 MonkCounter = 0;
u32 LanternCounter = 0;

void Bind(AnimatedTexture* t, const char* const* names, i32 count) {
    BindAnimatedTexture(t, names[0], LevelModelHandle, names, count);
}

// A wait, then steps up to `steps`, where the step goes back to 0 and a new
// wait begins.
void StepPaused(PausedCycle* c, i32 steps, i32 (*next_wait)()) {
    if (c->wait != 0) {
        c->wait -= 1;
    } else {
        c->step += 1;
        if (c->step == steps) {
            c->step = 0;
            c->wait = next_wait();
        }
    }
    // Each texture lasts four steps, and step 0 shows the first one throughout the wait. Steps 4
    // to 7 show the second, 12 to 15 the fourth, and 16 wraps round to the first, so a run ends on
    // the picture it waits with.
    ShowTextureFrame(&c->texture, LevelModelHandle, (u32)(c->step >> 2) & 3);
}

i32 HeadoffWait() { return (Random() >> 2) + 32; }
i32 DustyWait() { return (Random() >> 3) + 2; }

void StepFlicker(PausedCycle* c) {
    if (c->wait != 0) {
        c->wait -= 1;
    } else {
        c->step += 1;
        // Here every step is a new texture. The frame that returns to step 0 shows the first
        // texture as well, so a wait of 1 holds it for two frames and a wait of 4 for five.
        if (c->step >= 4) {
            c->step = 0;
            c->wait = (Random() & 3) + 1;
        }
    }
    ShowTextureFrame(&c->texture, LevelModelHandle, (u32)c->step & 3);
}

}  // namespace

void BindHeadoffTextures() { Bind(&Headoff.texture, kHeadoffNames, 4); }
void BindDustyTextures() { Bind(&Dusty.texture, kDustyNames, 4); }

void BindLampTextures() {
    Bind(&LampOne.texture, kLampOneNames, 4);
    Bind(&LampTwo.texture, kLampTwoNames, 4);
}

void BindMonkLanternTextures() {
    Bind(&Monk, kMonkNames, 4);
    Bind(&Lantern, kLanternNames, 2);
}

void StepHeadoffCycle() { StepPaused(&Headoff, 17, &HeadoffWait); }
void StepDustyCycle() { StepPaused(&Dusty, 20, &DustyWait); }

void StepLampFlicker() {
    StepFlicker(&LampOne);
    StepFlicker(&LampTwo);
}

void StepMonkLanternCycles() {
    ShowTextureFrame(&Monk, LevelModelHandle, MonkCounter & 3);
    // The counter may wrap at 32 bits without a jump in the cycle, because the frame count is a
    // power of two.
    MonkCounter += 1;
    ShowTextureFrame(&Lantern, LevelModelHandle, (LanternCounter >> 1) & 1);
    LanternCounter += 1;
}
