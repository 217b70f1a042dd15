// The Indian camps' shared dispatch.
#include "worlds/wildwest/camp_level.h"

#include "worlds/oceanic/bonus10.h"
#include "worlds/wildwest/chief.h"
#include "worlds/wildwest/fire.h"
#include "worlds/wildwest/indian.h"
#include "worlds/wildwest/scenery.h"
#include "worlds/wildwest/smoke_puff.h"
#include "worlds/wildwest/splitter_half.h"
#include "worlds/wildwest/wigwam.h"
#include "worlds/wildwest/wildwest_barrel.h"
#include "worlds/wildwest/wildwest_level.h"
#include "worlds/wildwest/wildwest_popup500.h"
#include "worlds/wildwest/wildwest_star_bonus.h"

// Picks the behaviour for an object by its type and passes that behaviour's result straight back,
// keeping no state of its own; a type listed here never reaches DispatchWildWestDefault, so adding
// a case takes that type away from the default.
i32 DispatchCampObject(LevelObject* o) {
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 2: return SceneryFromTableBehaviour(o);
    case 3: return WildWestBarrelBehaviour(o);
    case 4: return WildWestBarrelLidBehaviour(o);
    case 9: return TotemBehaviour(o);
    case 10: return WigwamBehaviour(o);
    case 11: return FireBehaviour(o);
    case 12: return SmokePuffBehaviour(o);
    case 15: return ChiefBehaviour(o);
    case 16: return IndianBehaviour(o);
    // The named types get their values from included headers. They must differ from each other and
    // from the literal cases, or the switch does not compile.
    case WILDWEST_POPUP500_TYPE: return WildWestPopup500Behaviour(o);
    case 37: return WildWestStarBonusBehaviour(o);
    case BONUS10_POPUP_TYPE: return Bonus10PopupBehaviour(o);
    case SPLITTER_HALF_TYPE: return SplitterHalfBehaviour(o);
    default: return DispatchWildWestDefault(o);
    }
}
