// Level 06: underwater, with clams and sea mines.
#include "worlds/oceanic/anchor.h"
#include "worlds/oceanic/bubbles.h"
#include "worlds/oceanic/clam_mine.h"
#include "worlds/oceanic/crab.h"
#include "worlds/oceanic/kelp.h"
#include "worlds/oceanic/oceanic_level.h"
#include "worlds/oceanic/puffer_fish.h"
#include "worlds/oceanic/treasure_chest.h"

namespace {

// Loads the assets of level 05 plus the clam and the sea mine, registers six types and dispatches
// by type number. Every registration passes -1 as its fifth argument, where level 05 uses 0 and 1.
void Loaders() {
    LoadBubbleAssets();
    LoadCrabAssets();
    LoadPufferFishAssets();
    LoadKelpAssets();
    LoadAnchorAssets();
    LoadTreasureChestAssets();
    LoadClamAssets();
    LoadSeaMineAssets();
    RegisterObjectType(10, 4, SeaMineSecondModel(), 2, -1, 100);
    RegisterObjectType(5, 2, PufferFirstModel(PUFFER_GREEN), 2, -1, 300);
    // Pink and orange puffers are types 11 and 12 here, not 9 and 10 as in level 05, because the
    // clam and mine hold those numbers; cases 9 to 12 below must match.
    RegisterObjectType(11, 1, PufferFirstModel(PUFFER_PINK), 2, -1, 300);
    RegisterObjectType(12, 1, PufferFirstModel(PUFFER_ORANGE), 2, -1, 300);
    RegisterObjectType(4, 2, CrabStandModel(), 2, -1, 300);
    RegisterObjectType(9, 2, ClamBodyModel(), 2, -1, 50);
}

}  // namespace

// Same weed callback and item argument as level 05, but with END_RESET instead of END_PLAIN.
const LevelDescription ThisLevel =
    OceanicLevel("LEVEL06.LEV", &Loaders, &BindWeedTextures, PLACE_P0, END_RESET, OCEANIC_WEED_ITEM);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return WeedSceneryDrawFirst(o);
    case 2: return BubbleEmitterBehaviour(o);
    case 3: return BubbleBehaviour(o);
    case 4: return CrabBehaviour(o);
    case 5: return GreenPufferFishBehaviour(o);
    case 6: return KelpBehaviour(o);
    case 7: return AnchorBehaviour(o);
    case 8: return TreasureChestBehaviour(o);
    case 9: return ClamBehaviour(o);
    case 10: return SeaMineBehaviour(o);
    case 11: return PinkPufferFishBehaviour(o);
    case 12: return OrangePufferFishBehaviour(o);
    default: return DispatchOceanicDefault(o);
    }
}
