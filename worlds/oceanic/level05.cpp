// Level 05: the first underwater level. Its puffer fish never inflate.
#include "worlds/oceanic/anchor.h"
#include "worlds/oceanic/bubbles.h"
#include "worlds/oceanic/crab.h"
#include "worlds/oceanic/kelp.h"
#include "worlds/oceanic/oceanic_level.h"
#include "worlds/oceanic/puffer_fish.h"
#include "worlds/oceanic/treasure_chest.h"

namespace {

// Loads the underwater assets, registers three puffer fish colours and the crab, and dispatches by
// type number. One loader serves all the puffers: the colour passed to PufferFirstModel picks the
// registered model, and each colour has its own type and behaviour.
void Loaders() {
    LoadBubbleAssets();
    LoadCrabAssets();
    LoadPufferFishAssets();
    LoadKelpAssets();
    LoadAnchorAssets();
    LoadTreasureChestAssets();
    RegisterObjectType(5, 2, PufferFirstModel(PUFFER_GREEN), 2, 0, 300);
    RegisterObjectType(9, 2, PufferFirstModel(PUFFER_PINK), 2, 0, 300);
    // The orange puffer and the crab share the fifth argument 1, while the green and pink puffers
    // share 0.
    RegisterObjectType(10, 2, PufferFirstModel(PUFFER_ORANGE), 2, 1, 300);
    RegisterObjectType(4, 2, CrabStandModel(), 2, 1, 300);
}

}  // namespace

// The weed needs two things here: its texture callback and the extra OCEANIC_WEED_ITEM argument.
const LevelDescription ThisLevel =
    OceanicLevel("LEVEL05.LEV", &Loaders, &BindWeedTextures, PLACE_P0, END_PLAIN, OCEANIC_WEED_ITEM);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return WeedSceneryDrawFirst(o);
    // The emitter and the bubble are separate types served by one loader.
    case 2: return BubbleEmitterBehaviour(o);
    case 3: return BubbleBehaviour(o);
    case 4: return CrabBehaviour(o);
    case 5: return GreenPufferFishBehaviour(o);
    case 6: return KelpBehaviour(o);
    case 7: return AnchorBehaviour(o);
    case 8: return TreasureChestBehaviour(o);
    case 9: return PinkPufferFishBehaviour(o);
    case 10: return OrangePufferFishBehaviour(o);
    default: return DispatchOceanicDefault(o);
    }
}
