// The laughing face.
#include "worlds/funfair/laughing_face.h"

#include "framework/behaviour.h"
#include "worlds/funfair/funfair_level.h"
#include "worlds/funfair/trigger_zone.h"

namespace {

// Waits unseen until a player enters the trigger zone, then plays a laugh and moves the face in a
// straight line, growing at first and shrinking at the end. The face never slides back: once its
// scale reaches 0 it is put at its saved home position and waits again. A player still in the zone
// then sets it off once more.
i32 FaceModels[2] = {0, 0};
i32 LaughSounds[2] = {0, 0};

enum { FACE_HIDDEN = 0, FACE_COMING_OUT = 1, FACE_GOING = 2 };

struct FaceData {
    TriggerZone face_zone;  // 116
    i32 face_scale;         // 132: draw scale, 16.16
    i32 face_home_x;        // 136: placed x
    i32 face_home_z;        // 140: placed z
    i32 face_slide;         // 144: distance slid out, 16.16
};
TYPE_DATA_AT(FaceData, face_zone, 116);
TYPE_DATA_AT(FaceData, face_scale, 132);
TYPE_DATA_AT(FaceData, face_home_x, 136);
TYPE_DATA_AT(FaceData, face_home_z, 140);
TYPE_DATA_AT(FaceData, face_slide, 144);
TYPE_DATA_SIZE(FaceData);

const i32 kSlideStep = 30 * FIX_ONE;
const i32 kSlideOut = 1024 * FIX_ONE;

// The placement's param_b picks the face and its laugh (clamped, negative as 0).
i32 Pick(const LevelObject* o) { return o->param_b <= 0 ? 0 : 1; }

// Used in both moving states, so the face keeps going forward while it shrinks. The velocity is
// one slide step along a single axis, which keeps face_slide equal to the distance covered.
void Slide(LevelObject* o, FaceData* d) {
    o->pos_x = AddWrap(o->pos_x, o->vel_x);
    o->pos_z = AddWrap(o->pos_z, o->vel_z);
    d->face_slide = AddWrap(d->face_slide, kSlideStep);
}

}  // namespace

void LoadLaughingFaceAssets() {
    FaceModels[0] = LoadModel("face2.3d0", 0, 0, 0);
    FaceModels[1] = LoadModel("face3.3d0", 0, 0, 0);
    LaughSounds[0] = LoadSound("AUDIO\\FunFair\\laugh.WAV", 0);
    LaughSounds[1] = LoadSound("AUDIO\\FunFair\\laugh3.WAV", 0);
}

i32 LaughingFaceBehaviour(LevelObject* o) {
    FaceData* d = TypeData<FaceData>(o);
    if (TakeInitFlag(o)) {
        o->targetable = 0;
        o->extent_z = 512;
        o->extent_x = 100;
        o->extent_y = 350;
        d->face_scale = 0;
        d->face_home_x = o->pos_x;
        d->face_home_z = o->pos_z;
        d->face_slide = 0;
        o->state = FACE_HIDDEN;
        SetTriggerZone(&d->face_zone, o, o->param_a, 512, 1024, 512);
        // The param_a given to the trigger zone also sets the slide: 0 is +z, 1 is +x, 2 is -z and
        // 3 is -x.
        switch (o->param_a) {
        case 0: o->vel_x = 0, o->vel_z = kSlideStep; break;
        case 1: o->vel_x = kSlideStep, o->vel_z = 0; break;
        case 2: o->vel_x = 0, o->vel_z = -kSlideStep; break;
        case 3: o->vel_x = -kSlideStep, o->vel_z = 0; break;
        default: break;
        }
    }
    switch (o->state) {
    case FACE_HIDDEN:
        if (PlayerInTriggerZone(o, &d->face_zone, o->pos_y) != -1) {
            PlaySoundAt(o, LaughSounds[Pick(o)]);
            o->state = FACE_COMING_OUT;
            d->face_slide = 0;
            d->face_scale = 1;
        }
        break;
    case FACE_COMING_OUT:
        // From 1, sixteen steps of 0x1000 give 0x10001, a hair over full size; the change of state
        // below sets it to exactly 1.0.
        if (d->face_scale < FIX_ONE) d->face_scale += 0x1000;
        // Tested before the slide: 34 steps make 1020, 35 make 1050, so the 36th call changes
        // state and still moves the face.
        if (d->face_slide >= kSlideOut) {
            o->state = FACE_GOING;
            d->face_scale = FIX_ONE;
        }
        Slide(o, d);
        break;
    case FACE_GOING:
        // From 1.0 the scale stays positive for 14 calls; the 15th takes it below 0 and sends the
        // face home while it is not drawn.
        d->face_scale -= 0x1200;
        if (d->face_scale > 0) {
            Slide(o, d);
        } else {
            o->state = FACE_HIDDEN;
            d->face_scale = 0;
            o->pos_x = d->face_home_x;
            o->pos_z = d->face_home_z;
        }
        break;
    default: break;
    }
    if (o->state == FACE_HIDDEN) return 0;
    DrawItem* item =
        DrawPosed(FaceModels[Pick(o)], o->pos_x, o->pos_y, o->pos_z, o->pitch, o->yaw, o->roll, 0);
    if (!item) return 0;
    item->scale_x = d->face_scale;
    item->scale_y = d->face_scale;
    item->scale_z = d->face_scale;
    return 0;
}
