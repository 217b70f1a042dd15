// The planet.
#include "worlds/space/planet.h"

#include "framework/behaviour.h"

namespace {

i32 PlanetModel = 0;
i32 PlanetFlameModels[4] = {0};  // flame1, flame2, flame3, flame2 again
i32 PlanetFlagMaterial = 0;
i32 PlanetFlagTextures[4] = {0};  // flag1, flag2, flag3, flag2 again

// At the origin, with the planet's angles.
bool DrawAtOrigin(const LevelObject* o, i32 model) {
    DrawItem* d = DrawModelAt(model, 0, 0, 0);
    if (!d) return false;
    d->pitch = -o->pitch;
    d->yaw = (i32)o->yaw;
    d->roll = o->roll;
    d->render_mode = 0;
    return true;
}

}  // namespace

void LoadPlanetAssets() {
    PlanetModel = LoadModel("planet.3d0", 0, 0, 0);
    PlanetFlameModels[0] = LoadModel("flame1.3d0", 0, 0, 0);
    PlanetFlameModels[1] = LoadModel("flame2.3d0", 0, 0, 0);
    PlanetFlameModels[2] = LoadModel("flame3.3d0", 0, 0, 0);
    PlanetFlameModels[3] = PlanetFlameModels[1];
    PlanetFlagMaterial = FindMaterial("FLAG1.BMP", PlanetModel);
    PlanetFlagTextures[0] = LoadTexture("flag1.bmp");
    PlanetFlagTextures[1] = LoadTexture("flag2.bmp");
    PlanetFlagTextures[2] = LoadTexture("flag3.bmp");
    PlanetFlagTextures[3] = PlanetFlagTextures[1];
}

// The timer counts the frames: the flag steps every 8, the flame every 2.
i32 PlanetBehaviour(LevelObject* o) {
    TakeInitFlag(o);
    const u32 t = (u32)o->timer;
    o->timer = (i32)(t + 1);
    SetMaterial(PlanetModel, PlanetFlagMaterial, 0xF8F8F8, PlanetFlagTextures[(t >> 3) & 3]);
    o->yaw += ANGLE_DEGREE;
    if (!DrawAtOrigin(o, PlanetModel)) return 0;
    DrawAtOrigin(o, PlanetFlameModels[((t + 1) >> 1) & 3]);
    return 0;
}
