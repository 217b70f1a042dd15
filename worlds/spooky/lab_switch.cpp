// The lab switch and its bolt.
#include "worlds/spooky/lab_switch.h"

#include "framework/behaviour.h"

#ifndef LAB_SWITCH_SLAB_TYPE
#error "LAB_SWITCH_SLAB_TYPE: the type of the slab monster the switches power"
#endif

namespace {

// Runs a switch that is thrown once by its trigger and then drives a flickering bolt.
// LabSwitchBehaviour polls the trigger while the switch is off; afterwards PowerLabSwitchBolt
// counts down the bolt's phase and ChooseBolt picks the next one. Two totals shared by all
// switches, the thrown count and the powered mask, are read through the accessors at the end.
// Loading the assets clears both.
i32 LabSwitchSound = 0;
i32 BoltPostModel = 0;
i32 BoltSparkModels[2] = {0};
i32 SwitchOnModel = 0;
i32 SwitchOffModel = 0;
u32 ThrownSwitches = 0;
u32 PoweredBolts = 0;

enum { SWITCH_OFF = 0, SWITCH_THROWN = 1 };
// A throw starts at BOLT_THROWN; from then on the bolt moves between powered and off.
enum { BOLT_THROWN = 3, BOLT_POWERED = 4, BOLT_OFF = 5 };

struct SwitchData {
    // Frames left in the current phase; not used until BOLT_THROWN has set it to 30.
    i32 bolt_timer;    // 116
    u8 unused_120[4];  // 120
    i32 bolt_phase;    // 124
};
TYPE_DATA_AT(SwitchData, bolt_timer, 116);
TYPE_DATA_AT(SwitchData, bolt_phase, 124);
TYPE_DATA_SIZE(SwitchData);

// Compared as unsigned, so a negative handle counts as failed.
const u32 kLoadFailed = 0x7FFFFFFF;  // a handle above this is a failed load

bool AllLoaded() {
    const i32 models[5] = {BoltPostModel, BoltSparkModels[0], BoltSparkModels[1], SwitchOnModel,
                           SwitchOffModel};
    for (i32 k = 0; k < 5; ++k)
        if ((u32)models[k] > kLoadFailed) return false;
    return true;
}

// param_a is the mask itself, not a shift count: 4 means bit 2. Switches sharing a value would
// share a bit, and either one going off would clear it for both.
u32 Bit(const LevelObject* o) { return (u32)(i32)o->param_a; }

// The bolt in a random spark model and random colours.
void DrawBolt(const LevelObject* o, DrawItem* item) {
    const i32 m = (Random() & 1) ? BoltSparkModels[0] : BoltSparkModels[1];
    item->model = m;
    item->pos_x = o->pos_x;
    item->pos_y = o->pos_y;
    item->pos_z = o->pos_z;
    item->render_mode = 0;
    item->yaw = (i32)o->yaw;
    const u32 r = (u32)Random() & 0xFF;
    const u32 g = (u32)Random() & 0xFF;
    const u32 b = (u32)Random() & 0xFF;
    // The colour is packed as red, green, blue from the high byte down, and set on the chosen
    // spark model's material rather than on the draw item.
    SetMaterial(m, 1, (r << 16) + (g << 8) + b, 0);
}

// Three times in four the bolt goes on for 15..142 frames, else off for 30..157.
void ChooseBolt(LevelObject* o, SwitchData* d) {
    // One random byte decides both phase and length. 0x05 has low bits set, so the bolt is on for
    // 5 + 15 = 20 frames; 0x84 has none, so it is off for 4 + 30 = 34.
    const i32 r = Random() & 0xFF;
    if ((r & 3) != 0) {
        DrawItem* item = NewDrawItem(0);
        PoweredBolts |= Bit(o);
        d->bolt_phase = BOLT_POWERED;
        d->bolt_timer = (r & 0x7F) + 15;
        // The phase has already changed by now, so a missing draw item costs only this frame's
        // picture.
        if (item) DrawBolt(o, item);
    } else {
        PoweredBolts &= ~Bit(o);
        d->bolt_phase = BOLT_OFF;
        d->bolt_timer = (r & 0x7F) + 30;
    }
}

// One frame of a thrown switch's bolt. A frame that keeps the bolt on takes
// its draw item first; without one nothing happens that frame.
void PowerLabSwitchBolt(LevelObject* o, SwitchData* d) {
    switch (d->bolt_phase) {
    case BOLT_THROWN: {
        DrawItem* item = NewDrawItem(0);
        if (!item) return;
        PoweredBolts |= Bit(o);
        d->bolt_phase = BOLT_POWERED;
        d->bolt_timer = 30;
        DrawBolt(o, item);
        return;
    }
    case BOLT_POWERED:
        // Tested before counting down so that a frame without a draw item leaves the timer as it
        // was. A timer of 30 gives 29 more drawn frames, and the next one goes on to ChooseBolt.
        if (d->bolt_timer - 1 != 0) {
            DrawItem* item = NewDrawItem(0);
            if (!item) return;
            d->bolt_timer -= 1;
            DrawBolt(o, item);
            return;
        }
        d->bolt_timer -= 1;
        break;
    case BOLT_OFF:
        d->bolt_timer -= 1;
        if (d->bolt_timer != 0) return;
        break;
    default: break;
    }
    ChooseBolt(o, d);
}

// The lowest player whose bit is set gets the throw's 101 points.
void CreditThrow(const LevelObject* o) {
    // With no player bit set nobody scores, though the caller still counts the switch as thrown.
    for (i32 p = 0; p < kPlayerCount; ++p) {
        if (o->player_bits & (1u << p)) {
            AddScore(p, 101);
            return;
        }
    }
}

}  // namespace

void LoadLabSwitchAssets() {
    // These totals are globals and would otherwise carry over from an earlier load.
    ThrownSwitches = 0;
    PoweredBolts = 0;
    LabSwitchSound = LoadSound("AUDIO\\SPOOKY\\L1617\\SNTHRASP.WAV", 0);
    BoltPostModel = LoadModel("bolpgs.3d0", 0, 0, 0x80000000u);
    BoltSparkModels[0] = LoadModel("bolsp1.3d0", 0, 0, 0);
    BoltSparkModels[1] = LoadModel("bolsp2.3d0", 0, 0, 0);
    SwitchOnModel = LoadModel("switon.3d0", 0, 0, 0);
    SwitchOffModel = LoadModel("swioff.3d0", 0, 0, 0);
}

u32 ThrownSwitchCount() { return ThrownSwitches; }
u32 PoweredBoltMask() { return PoweredBolts; }

i32 LabSwitchBehaviour(LevelObject* o) {
    SwitchData* d = TypeData<SwitchData>(o);
    if (HasFlag(o, FLAG_INIT)) {
        // Without every model the object removes itself; the sound is not part of the test.
        if (!AllLoaded()) {
            FreeObject(o);
            return 0;
        }
        ClearFlag(o, FLAG_INIT);
        FitBoxToModel(o, BoltPostModel);
        o->state = SWITCH_OFF;
    }

    if (o->state == SWITCH_OFF) {
        TriggerBlock t;
        // Zeroed first so that fired reads 0 unless the poll sets it.
        ZeroBytes(&t, sizeof t);
        PollTrigger(o->point_to, &t);
        if (t.fired != 0) {
            // Nothing sets the state back to off, so the sound, score and count happen once. The
            // bolt starts on the next frame.
            o->state = SWITCH_THROWN;
            d->bolt_phase = BOLT_THROWN;
            PlaySoundAt(o, LabSwitchSound);
            CreditThrow(o);
            ThrownSwitches += 1;
        }
    } else if (o->state == SWITCH_THROWN) {
        // With no slab monster about, the bolt is frozen and undrawn: its timer stops and its bit
        // in the mask stays as it was.
        if (CountObjectsOfType(LAB_SWITCH_SLAB_TYPE) != 0) PowerLabSwitchBolt(o, d);
    }

    DrawItem* post = DrawModelAt(BoltPostModel, o->pos_x, o->pos_y, o->pos_z);
    if (!post) return 0;
    post->render_mode = 2;
    post->yaw = (i32)o->yaw;
    DrawItem* lever =
        DrawModelAt(o->state == SWITCH_THROWN ? SwitchOnModel : SwitchOffModel, o->pos_x, o->pos_y, o->pos_z);
    if (!lever) return 0;
    lever->render_mode = 1;
    lever->yaw = (i32)o->yaw;
    return 0;
}
