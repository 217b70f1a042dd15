// The crater and the box crate.
#include "worlds/space/crater.h"

#include "worlds/space/space_creature.h"

// Shows a prop at its trigger's position and lets it burst once or be captured. One of the loaders
// sets the model, sound and mode that all these objects share. CraterBehaviour places the object
// on its first frame, then checks capture before polling the trigger, so a capture in the frame
// the trigger would fire prevents the burst. A burst prop keeps its model and can still be
// captured.
i32 BoxCrateMode = 0;

namespace {

i32 CraterModel = 0;
i32 CraterSound = 0;

enum { CRATER_WAITING = 0, CRATER_BURST = 1, CRATER_CAPTURED = 3 };

void LoadSet(const char* model, i32 box_crate) {
    CraterModel = LoadModel(model, 0, 0, 0);
    CraterSound = LoadSound("AUDIO\\SPACE\\BARREL01.WAV", 0);
    BoxCrateMode = box_crate;
}

}  // namespace

void LoadCraterAssets() { LoadSet("crater.3d0", 0); }
void LoadBoxCrateAssets() { LoadSet("bcrate.3d0", 1); }

i32 CraterBehaviour(LevelObject* o) {
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        TriggerPositionBlock at;
        ZeroBytes(&at, sizeof(at));
        GetTriggerPosition(o->point_to, &at);
        o->pos_x = at.x;
        o->pos_y = at.y;
        o->pos_z = at.z;
        // Raises the stored position and not just the drawing, so the bonus items also start from
        // the higher point.
        if (BoxCrateMode != 0) o->pos_y = Add32(o->pos_y, 0xA0000);
    }
    // The state test and the cleared flag make the 500 points payable once.
    if (HasFlag(o, FLAG_CAPTURED) && o->state != CRATER_CAPTURED) {
        ClearFlag(o, FLAG_CAPTURED);
        o->state = CRATER_CAPTURED;
        // The capturing player is read before the host takes the crater over.
        const i32 p = CapturingPlayer(o);
        StartCapture(o);
        AddScore(p, 500);
        CountKill(p, 1);
    }
    if (o->state == CRATER_CAPTURED) {
        StepCapturedModel(o, CraterModel);
        return 0;
    }
    // Leaving CRATER_WAITING ends the polling, so a trigger that stays fired throws no second
    // burst.
    if (o->state == CRATER_WAITING) {
        TriggerBlock fired;
        ZeroBytes(&fired, sizeof(fired));
        PollTrigger(o->point_to, &fired);
        if (fired.fired != 0) {
            o->state = CRATER_BURST;
            PlaySoundAt(o, CraterSound);
            ThrowBonusBurst(o->pos_x, o->pos_y, o->pos_z);
        }
    }
    DrawItem* d = DrawModelAt(CraterModel, o->pos_x, o->pos_y, o->pos_z);
    if (!d) return 0;
    d->yaw = (i32)o->yaw;
    d->render_mode = 2;
    return 0;
}
