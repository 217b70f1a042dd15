// Level 13: the haunted house without the Tudor lady; its level model is drawn
// with render mode 4.
#include "worlds/spooky/chandelier.h"
#include "worlds/spooky/house_level.h"
#include "worlds/spooky/spooky_level.h"

namespace {

constexpr LevelDescription Describe() {
    LevelDescription d = SpookyLevel("LEVEL13.LEV", PLACE_P5);
    d.after_pickups = &LoadHouseModules;  // the pick-ups and the skull item come first
    d.before_lights = &ResetHostBeforeLights;
    d.tail = &RegisterHouseTypes;
    return d;
}

i32 SceneryBehaviour(LevelObject* o) {
    (void)o;
    DrawItem* d = NewDrawItem(0);
    if (!d) return 0;
    d->model = LevelModelHandle;
    d->draw_flags = DRAW_LEVEL_MODEL;
    d->render_mode = 4;
    return 0;
}

}  // namespace

const LevelDescription ThisLevel = Describe();

i32 DispatchLevelObject(LevelObject* o) {
    i32 result = 0;
    if (DispatchHouseObject(o, &result)) return result;
    switch (o->type) {
    case 1: return SceneryBehaviour(o);
    case 7: return ChandelierBehaviour(o);
    default: return DispatchSpookyDefault(o, false);
    }
}
