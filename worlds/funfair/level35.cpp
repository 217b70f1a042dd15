// Level 35: the pirate-ship ride with rolling cannon balls and pogo pirates.
#include "worlds/funfair/funfair_level.h"
#include "worlds/funfair/pirate_ship.h"
#include "worlds/funfair/rolling_cannonball.h"
#include "worlds/oceanic/pogo_pirate.h"

namespace {

i32 PshhorModel = 0;
i32 PshplaModel = 0;
u32 RockPhase = 0;
u32 RockAmplitude = 0;

const u32 kRockStep = 0x2222220u;  // 3 degrees a frame
const i32 kSwingUnits = 6625;

void Loaders() {
    LoadPirateShipAssets();
    LoadRollingCannonballAssets();
    SelectAssetDirectory("Oceanic");
    LoadPogoPirateAssets();
    SelectAssetDirectory(FUNFAIR_DIRECTORY);
    PshhorModel = LoadModel("pshhor.3d0", 0, 0, 0);
    PshplaModel = LoadModel("pshpla.3d0", 0, 0, 0);
    RockPhase = 0;
    RockAmplitude = 0x2B60B600u;  // 61 degrees
}

void Tail() { RegisterObjectType(3, 3, CannonballRegisterModel(), 1, 0, 100); }

// The swinging ride: both parts swing +-6625 units across x and roll +-61
// degrees with the rock phase.
FunFairSceneryItem Rows[2] = {
    WithDrawFlags(WithSortKey(SceneryItem(&PshhorModel, 0, -200, 0), 0x1FFF), DRAW_FIXED),
    WithDrawFlags(SceneryItem(&PshplaModel, 0, -200, 0), DRAW_FIXED),
};

void RockRows() {
    i32 s = 0, c = 0;
    SinCos(RockPhase, &s, &c);
    for (FunFairSceneryItem& row : Rows) {
        row.x = MulWrap(s, kSwingUnits);
        row.roll = MulWrap(-s, (i32)(RockAmplitude >> 16));
    }
}

// The first item is taken before the phase is read; a missing second one
// keeps the first as filled and the phase where it was.
bool FixedScenery() {
    DrawItem* d = NewDrawItem(0);
    if (!d) return false;
    RockRows();
    FillSceneryItem(d, Rows[0]);
    d = NewDrawItem(0);
    if (!d) return false;
    FillSceneryItem(d, Rows[1]);
    RockPhase += kRockStep;
    return true;
}

}  // namespace

const LevelDescription ThisLevel =
    FunFairLevel("LEVEL35.LEV", &Loaders, false, LIGHTS_A, PLACE_P1, &Tail, &FixedScenery);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return PirateShipBehaviour(o);
    case 3: return RollingCannonballBehaviour(o);
    case 4: return PogoPirateBehaviour(o);
    default: return DispatchFunFairHostDefault(o);
    }
}
