// Level 12: the haunted house with the Tudor lady.
#include "worlds/spooky/chandelier.h"
#include "worlds/spooky/house_level.h"
#include "worlds/spooky/spooky_level.h"
#include "worlds/spooky/tudor_lady.h"

namespace {

// Builds a level on the shared house modules and adds one character of its own. The hooks load and
// register the house types first and the lady after them, and dispatch follows the same order.
enum { TUDOR_LADY_TYPE = 9 };

void Loaders() {
    LoadHouseModules();
    LoadTudorLadyAssets();
}

void Registrations() {
    RegisterHouseTypes();
    // Needs the model handle, so LoadTudorLadyAssets must have run.
    RegisterObjectType(TUDOR_LADY_TYPE, 2, TudorLadyModel(), 2, -1, 15);
}

constexpr LevelDescription Describe() {
    LevelDescription d = SpookyLevel("LEVEL12.LEV", PLACE_P5);
    d.loaders = &Loaders;
    d.before_lights = &ResetHostBeforeLights;
    d.tail = &Registrations;
    return d;
}

}  // namespace

const LevelDescription ThisLevel = Describe();

i32 DispatchLevelObject(LevelObject* o) {
    i32 result = 0;
    // The house modules get first claim on every object; a type they handle never reaches the
    // switch, and result counts only when they return true.
    if (DispatchHouseObject(o, &result)) return result;
    switch (o->type) {
    case 1: return DrawLevelScenery(o);
    case 7: return 0;  // placed, with no behaviour
    case 8: return ChandelierBehaviour(o);
    case TUDOR_LADY_TYPE: return TudorLadyBehaviour(o);
    default: return DispatchSpookyDefault(o, false);
    }
}
