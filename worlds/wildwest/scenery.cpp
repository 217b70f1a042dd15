// Destructible scenery: the core and its two table wrappers.
#include "worlds/wildwest/scenery.h"

#include "framework/behaviour.h"
#include "worlds/wildwest/wrap32.h"

namespace {

// The look the core draws from, filled by a wrapper before each call.
struct ScenerySkin {
    i32 intact_model;  // the standing piece
    i32 stump_model;   // drawn after destruction
    i32 debris_a;      // 16 pieces on destruction
    i32 debris_b;      // 8 pieces on destruction; one chip on every hit
    i32 spray_sound;   // when the linked trigger fires
    i32 blast_sound;   // on destruction
};
// One skin serves every piece, so it is only good for the current call. The model a piece shows is
// therefore copied into the object, at init and again in Burst.
ScenerySkin Skin = {0, 0, 0, 0, 0, 0};

// The totem and telegraph-pole table: one standing model per variant, the
// rest shared. variant_count is set by the loader that filled it.
enum { kMaxVariants = 5 };
struct VariantTable {
    i32 intact[kMaxVariants];
    i32 variant_count;
    ScenerySkin shared;  // intact_model unused
};
VariantTable VariantSceneryTable = {{0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 0}};
// The cactus or pine-tree table.
ScenerySkin FixedSceneryTable = {0, 0, 0, 0, 0, 0};

// A piece can go from standing straight to stump; the sprayed state only records that the trigger
// has had its effect.
enum { SCENERY_STANDING = 0, SCENERY_SPRAYED = 1, SCENERY_STUMP = 2 };

struct SceneryData {
    i32 scenery_flash;  // 116: frames of hit flash left
};
TYPE_DATA_AT(SceneryData, scenery_flash, 116);
TYPE_DATA_SIZE(SceneryData);

const i32 kDebrisFlag = (i32)0x80000000u;

i32 Model(const char* name) { return LoadModel(name, 0, 0, 0); }

void LoadSharedSounds(ScenerySkin* s) {
    s->spray_sound = LoadSound("AUDIO\\STARSPT3.WAV", 0);
    s->blast_sound = LoadSound("AUDIO\\EXPLO3.WAV", 0);
}

// Moving to the stump state here stops StepSpray and makes StepShots skip the flash and the kill
// score from now on.
void Burst(LevelObject* o) {
    for (i32 k = 0; k < 16; ++k)
        SpawnParticles(o->pos_x, Add32(o->pos_y, 0xFA), o->pos_z, 4, Add32(Skin.debris_a, kDebrisFlag),
                       0x10000);
    for (i32 k = 0; k < 8; ++k)
        SpawnParticles(o->pos_x, Add32(o->pos_y, 0x96), o->pos_z, 2, Add32(Skin.debris_b, kDebrisFlag),
                       0x10000);
    PlaySoundAt(o, Skin.blast_sound);
    o->model = Skin.stump_model;
    o->state = SCENERY_STUMP;
    o->targetable = 0;
}

// Polls the trigger linked through point_to. Leaving the standing state on the first firing means
// the sound and the four sprays happen once per piece.
void StepSpray(LevelObject* o) {
    TriggerBlock fired;
    ZeroBytes(&fired, sizeof(fired));
    PollTrigger(o->point_to, &fired);
    if (fired.fired == 0) return;
    o->state = SCENERY_SPRAYED;
    PlaySoundAt(o, Skin.spray_sound);
    for (i32 i = 3; i >= 0; --i)
        EmitSpray(o->pos_x, Add32(o->pos_y, 0x12C0000), o->pos_z, o->point_to, i, 24, 70, 20);
}

// Each hit uses up the shot, throws a chip and pays 10 points, even on a stump. The breaking shot
// pays 10 + 2490 = 2500.
void StepShots(LevelObject* o, SceneryData* d) {
    LevelObject* h = FindHitterInBox(o->pos_x, o->pos_y, o->pos_z, o->extent_x, o->extent_y, o->extent_z);
    if (!h) return;
    o->hit_points = (i16)(o->hit_points - h->hit_points);
    SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 2, Add32(Skin.debris_b, kDebrisFlag), 0x8000);
    const i32 owner = HitterPlayer(h);
    AddScore(owner, 10);
    SetFlag(h, FLAG_DESTROY);
    if (o->state == SCENERY_STUMP) return;
    d->scenery_flash = 2;
    // Zero still stands: with 30 hit points and shots of 10, the third hit leaves 0 and the fourth
    // breaks the piece. The flag set here is acted on in the next call, where Burst runs before
    // StepShots, so the kill is counted once.
    if (o->hit_points < 0) {
        SetFlag(o, FLAG_DESTROY);
        AddScore(owner, 2490);
        CountKill(owner, 1);
    }
}

}  // namespace

void LoadTotemAssets() {
    VariantTable& t = VariantSceneryTable;
    t.intact[0] = Model("totem.3d0");
    t.intact[1] = Model("totem1.3d0");
    t.intact[2] = Model("totem2.3d0");
    t.intact[3] = Model("totem4.3d0");
    // The fifth slot is not filled; this count keeps TotemBehaviour from reaching it.
    t.variant_count = 4;
    t.shared.stump_model = Model("totem3.3d0");
    t.shared.debris_a = Model("totbark1.3d0");
    t.shared.debris_b = Model("totbark2.3d0");
    LoadSharedSounds(&t.shared);
}

// Writes the same table as LoadTotemAssets, so the later of the two calls decides the look. The
// bark models swap roles: here Totbark2 makes the 16 pieces and Totbark1 the chips.
void LoadTelegraphPoleAssets() {
    VariantTable& t = VariantSceneryTable;
    t.intact[0] = Model("TelPol01.3d0");
    t.intact[1] = Model("TelPol02.3d0");
    t.intact[2] = Model("TelPol03.3d0");
    t.intact[3] = Model("TelPol04.3d0");
    t.intact[4] = Model("TelPol05.3d0");
    t.variant_count = 5;
    t.shared.stump_model = Model("Telstu.3d0");
    t.shared.debris_b = Model("Totbark1.3d0");
    t.shared.debris_a = Model("Totbark2.3d0");
    LoadSharedSounds(&t.shared);
}

void LoadCactusAssets() {
    ScenerySkin& t = FixedSceneryTable;
    t.intact_model = LoadModel("cactus1.3d0", 0, 0, 0x80000000u);
    t.stump_model = Model("cacstump.3d0");
    t.debris_b = Model("cacbark1.3d0");
    t.debris_a = Model("cacbark2.3d0");
    LoadSharedSounds(&t);
}

// Overwrites every field that LoadCactusAssets sets, so a level can have cacti or pines through
// this table, but not both.
void LoadPineTreeAssets() {
    ScenerySkin& t = FixedSceneryTable;
    t.intact_model = Model("pintr2.3d0");
    t.stump_model = Model("pintr202.3d0");
    t.debris_b = Model("pintr203.3d0");
    t.debris_a = Model("pintr204.3d0");
    LoadSharedSounds(&t);
}

void LoadDefaultScenerySkin() {
    Skin.intact_model = Model("palmtree.3d0");
    Skin.stump_model = Model("palm02.3d0");
    Skin.debris_a = Model("palm03.3d0");
    Skin.debris_b = Model("palm04.3d0");
    LoadSharedSounds(&Skin);
}

i32 TotemBehaviour(LevelObject* o) {
    const VariantTable& t = VariantSceneryTable;
    // A param_a outside the table takes its nearest entry.
    i32 variant = o->param_a;
    // The upper bound comes first: with an empty table it gives -1, which the next line lifts to
    // 0. With four totems, 7 becomes 3 and -2 becomes 0.
    if (variant >= t.variant_count) variant = t.variant_count - 1;
    if (variant < 0) variant = 0;
    // The whole struct is copied first; doing it after the next line would wipe out the chosen
    // variant.
    Skin = t.shared;
    Skin.intact_model = t.intact[variant];
    return DestructibleSceneryBehaviour(o);
}

i32 SceneryFromTableBehaviour(LevelObject* o) {
    Skin = FixedSceneryTable;
    return DestructibleSceneryBehaviour(o);
}

i32 DestructibleSceneryBehaviour(LevelObject* o) {
    SceneryData* d = TypeData<SceneryData>(o);
    if (TakeInitFlag(o)) {
        o->extent_x = 50;
        o->extent_y = 50;
        o->extent_z = 50;
        o->targetable = 1;
        o->hit_points = 30;
        o->model = Skin.intact_model;
    }
    // A stump bursts again on a further request (it scores nothing).
    if (HasFlag(o, FLAG_DESTROY)) {
        // The object lives on as a stump, so the request has to be cleared or it would burst again
        // every frame.
        ClearFlag(o, FLAG_DESTROY);
        Burst(o);
    }
    if (o->state == SCENERY_STANDING) StepSpray(o);
    StepShots(o, d);

    DrawItem* item = NewDrawItem(0);
    // Leaving here keeps the flash count, so a frame without a draw item does not use up any of
    // the flash.
    if (!item) return 0;
    item->model = o->model;
    item->pos_x = o->pos_x;
    item->pos_y = o->pos_y;
    item->pos_z = o->pos_z;
    item->yaw = (i32)o->yaw;
    item->render_mode = 1;
    // Runs after StepShots, so a hit shows in the same frame; a count of 2 flashes two drawn
    // frames.
    if (d->scenery_flash != 0) {
        d->scenery_flash -= 1;
        item->draw_flags = DRAW_FLASH;
    }
    return 0;
}
