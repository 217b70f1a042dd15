// The shared Space level code: the loaders and registrations, the materials
// and textures of the level model, the dispatcher table and the scenery.
#include "worlds/space/space_level.h"

i32 StarMaterials[8] = {0};
i32 StarFrameTables[2][8] = {{0}};
i32 Ros1Material = 0;
i32 Ros1Frames[4] = {0};
i32 RoskckMaterial = 0;
i32 RoskckFrames[8] = {0};
i32 ArrowMaterials[2] = {0};
i32 ArrowFrames[2][5] = {{0}};

void RunSpaceLoaders() {
    const SpaceLevel& level = ThisSpaceLevel;
    for (i32 k = 0; k < level.loaders.count; ++k) level.loaders.rows[k]();
    for (i32 k = 0; k < level.registrations.count; ++k) {
        const SpaceRegistration& r = level.registrations.rows[k];
        RegisterObjectType(r.type, r.count, r.model(), r.mode, r.group, r.frames);
    }
}

namespace {

// The frames shown again are the earlier handles copied; nothing is loaded twice.
void CopyRepeatedFrames() {
    for (i32 t = 0; t < 2; ++t) {
        for (i32 k = 0; k < 4; ++k) StarFrameTables[t][4 + k] = StarFrameTables[t][3 - k];
    }
    Ros1Frames[3] = Ros1Frames[1];
    RoskckFrames[3] = RoskckFrames[1];
    for (i32 k = 4; k < 8; ++k) RoskckFrames[k] = RoskckFrames[0];
}

}  // namespace

void BindSpaceTextures() {
    const SpaceLevel& level = ThisSpaceLevel;
    if (level.before_materials) level.before_materials();
    for (i32 k = 0; k < level.materials.count; ++k) {
        const SpaceAssetRow& r = level.materials.rows[k];
        *r.slot = FindMaterial(r.name, LevelModelHandle);
    }
    for (i32 k = 0; k < level.textures.count; ++k) {
        const SpaceAssetRow& r = level.textures.rows[k];
        *r.slot = LoadTexture(r.name);
    }
    CopyRepeatedFrames();
}

i32 SpaceHostCell(LevelObject* o) {
    RunHostObject(o);
    return 0;
}

i32 SpaceNothingCell(LevelObject* o) {
    (void)o;
    return 0;
}

i32 SpaceSceneryBehaviour(LevelObject* o) {
    (void)o;
    const SpaceLevel& level = ThisSpaceLevel;
    SceneryFrameCounter += 1;
    const u32 c = SceneryFrameCounter;
    for (i32 k = 0; k < level.scenery.count; ++k) {
        const SceneryRow& r = level.scenery.rows[k];
        SetMaterial(LevelModelHandle, *r.material, 0xF8F8F8, r.frames[((c + r.add) >> r.shift) % r.period]);
    }
    DrawItem* d = NewDrawItem(0);
    if (d) {
        d->model = LevelModelHandle;
        d->draw_flags = DRAW_LEVEL_MODEL;
        if (level.sort_key != 0) d->sort_key = level.sort_key;
    }
    return 0;
}

i32 DispatchLevelObject(LevelObject* o) {
    const SpaceList<SpaceCell>& table = ThisSpaceLevel.dispatch;
    // Type -1 is cell 0; every type beyond the row, and an empty cell, is the default.
    const u32 cell = (u32)o->type + 1u;
    if (cell >= (u32)table.count || !table.rows[cell]) return DispatchDefault(o, DEFAULT_UNTOUCHED);
    return table.rows[cell](o);
}
