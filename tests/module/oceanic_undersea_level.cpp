// A test-only underwater level: the bubble, puffer fish, kelp, anchor, clam
// and sea mine modules under level 06's type numbers, without the types of
// other modules (crab 4, chest 8). Its puffers inflate.
#include "worlds/oceanic/anchor.h"
#include "worlds/oceanic/bubbles.h"
#include "worlds/oceanic/clam_mine.h"
#include "worlds/oceanic/kelp.h"
#include "worlds/oceanic/oceanic_level.h"
#include "worlds/oceanic/puffer_fish.h"

namespace {

void Loaders() {
    LoadBubbleAssets();
    LoadPufferFishAssets();
    LoadKelpAssets();
    LoadAnchorAssets();
    LoadClamAssets();
    LoadSeaMineAssets();
}

}  // namespace

const LevelDescription ThisLevel =
    OceanicLevel("LEVELT6.LEV", &Loaders, &BindWeedTextures, PLACE_P0, END_RESET, OCEANIC_WEED_ITEM);

i32 DispatchLevelObject(LevelObject* o) {
    switch (o->type) {
    case 1: return WeedSceneryDrawFirst(o);
    case 2: return BubbleEmitterBehaviour(o);
    case 3: return BubbleBehaviour(o);
    case 5: return GreenPufferFishBehaviour(o);
    case 6: return KelpBehaviour(o);
    case 7: return AnchorBehaviour(o);
    case 9: return ClamBehaviour(o);
    case 10: return SeaMineBehaviour(o);
    case 11: return PinkPufferFishBehaviour(o);
    case 12: return OrangePufferFishBehaviour(o);
    default: return DispatchOceanicDefault(o);
    }
}
