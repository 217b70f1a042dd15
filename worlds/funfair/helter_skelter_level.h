// What the two helter-skelter levels (31 and 37) share: the tower's animated
// texture on the level model, their scenery behaviour and their dispatcher.
#pragma once

#include "worlds/funfair/funfair_level.h"

// The level description with a step between the lights and the scenery object.
constexpr LevelDescription WithAfterLights(LevelDescription d, void (*after_lights)()) {
    d.after_lights = after_lights;
    return d;
}

// A fixed item of the tower scenery: at the origin, angles 0, draw flags
// 0x4000, render mode 0.
constexpr FunFairSceneryItem TowerItem(const i32* model) {
    return WithDrawFlags(SceneryItem(model, 0, 0, 0), DRAW_FIXED);
}

// FindMaterial of the first name on the level model, then the four frames.
void BindHeltTextures(const char* const frame_names[4]);

// SceneryFrameCounter += 1, the texture frame (n >> 1) & 3 on the level
// model, then the level model's draw. Result 0.
i32 HelterSkelterScenery(LevelObject* o);

// -1 and 0: 1; 1 the scenery; 2 the mat; 3 to 5: 0 (untouched); any other: 1.
i32 DispatchHelterSkelterLevel(LevelObject* o);
