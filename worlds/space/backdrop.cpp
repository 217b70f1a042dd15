// The Space sky backdrops and the satellite's solar cells.
#include "worlds/space/backdrop.h"

#include "framework/behaviour.h"

namespace {

// Draws a level's sky as two models and, in the satellite set, animates the top one. A loader must
// fill the shared handles before any behaviour runs; each frame BackdropBehaviour then draws top
// and bottom from them. SatelliteCellsModel doubles as the switch for the texture swap, and
// SatelliteCellsBehaviour draws that same model at its own objects.
i32 BackdropModels[2] = {0, 0};  // sky top, sky bottom
i32 SatelliteCellsModel = 0;     // stays 0 unless the satellite set is loaded
i32 SatelliteMaterials[2] = {0, 0};
i32 SatelliteTextures[2] = {0, 0};
u32 BackdropFrameCounter = 0;

void LoadSky(const char* top, const char* bottom) {
    BackdropModels[0] = LoadModel(top, 0, 0, 0);
    BackdropModels[1] = LoadModel(bottom, 0, 0, 0);
}

// The sky model at the origin, unrotated; false when the host had no item.
bool DrawSky(i32 model) {
    DrawItem* d = DrawModelAt(model, 0, 0, 0);
    if (!d) return false;
    d->pitch = 0;
    d->yaw = 0;
    d->roll = 0;
    d->render_mode = 0;
    d->draw_flags = DRAW_FIXED;
    return true;
}

}  // namespace

void LoadL20BackdropAssets() { LoadSky("l20top.3d0", "l20bot.3d0"); }
void LoadAsterBackdropAssets() { LoadSky("astert.3d0", "asterb.3d0"); }
void LoadDstarBackdropAssets() { LoadSky("dstart.3d0", "dstarb.3d0"); }

void LoadSatelliteBackdropAssets() {
    LoadSky("sattop.3d0", "satbot.3d0");
    SatelliteCellsModel = LoadModel("satcels.3d0", 0, 0, 0);
    // Both materials are looked up in the top model, so LoadSky has to run first.
    SatelliteMaterials[0] = FindMaterial("SAT07.BMP", BackdropModels[0]);
    SatelliteMaterials[1] = FindMaterial("SAT08.BMP", BackdropModels[0]);
    SatelliteTextures[0] = LoadTexture("sat07.bmp");
    SatelliteTextures[1] = LoadTexture("sat08.bmp");
}

i32 BackdropBehaviour(LevelObject* o) {
    TakeInitFlag(o);
    if (SatelliteCellsModel != 0) {
        BackdropFrameCounter += 1;
        // c goes up once per 64 calls: counts 1 to 63 give 0, 64 gives 1 and the two materials
        // exchange textures. Its low bit picks one texture and c + 1 the other, so they never
        // match.
        const u32 c = BackdropFrameCounter >> 6;
        SetMaterial(BackdropModels[0], SatelliteMaterials[0], 0xF8F8F8, SatelliteTextures[c & 1]);
        SetMaterial(BackdropModels[0], SatelliteMaterials[1], 0xF8F8F8, SatelliteTextures[(c + 1) & 1]);
    }
    if (!DrawSky(BackdropModels[0])) return 0;
    DrawSky(BackdropModels[1]);
    return 0;
}

i32 SatelliteCellsBehaviour(LevelObject* o) {
    TakeInitFlag(o);
    const DrawParams draw = {nullptr, true, false, 0};
    StepDrawing(o, SatelliteCellsModel, draw);
    return 0;
}
