// The green slug, on the bug-eye's frame.
#include "worlds/space/green_slug.h"

#include "worlds/space/bug_eye.h"

namespace {

i32 GreenSlugWalkFrames[4] = {0};  // green201, 202, 203, 202 again
i32 GreenSlugHurtModel = 0;
i32 GreenSlugDebrisModels[3] = {0};  // antennae, eyes, fragments
i32 GreenSlugSounds[4] = {0};
i32 GreenSlugDieSound = 0;
u32 GreenSlugSoundCounter = 0;

// It moves in two 4-frame blocks of its 16-frame cycle and stands in the other two.
bool GreenSlugMoves(u32 phase) { return phase == 3 || phase == 0; }

void GreenSlugBurst(LevelObject* o) {
    SpawnDebris(o, 2, 4, GreenSlugDebrisModels[0]);
    SpawnDebris(o, 2, 4, GreenSlugDebrisModels[1]);
    SpawnDebris(o, 10, 3, GreenSlugDebrisModels[2]);
    PlaySoundAt(o, GreenSlugDieSound);
}

// A shot slug flinches into its hurt pose, with a slither sound unless it is
// in that pose already.
void GreenSlugHurt(LevelObject* o) {
    BugEyeData* d = TypeData<BugEyeData>(o);
    if (d->model != GreenSlugHurtModel)
        PlaySoundAt(o, GreenSlugSounds[NextRoundRobin(&GreenSlugSoundCounter) & 3]);
    d->model = GreenSlugHurtModel;
}

const BugWalker kGreenSlug = {GreenSlugWalkFrames, 3, &GreenSlugMoves, nullptr, nullptr,
                              &GreenSlugBurst,     4, &GreenSlugHurt};

}  // namespace

void LoadGreenSlugAssets() {
    GreenSlugWalkFrames[0] = LoadModel("green201.3d0", 0, 0, 0);
    GreenSlugWalkFrames[1] = LoadModel("green202.3d0", 0, 0, 0);
    GreenSlugWalkFrames[2] = LoadModel("green203.3d0", 0, 0, 0);
    GreenSlugWalkFrames[3] = GreenSlugWalkFrames[1];
    GreenSlugHurtModel = LoadModel("green204.3d0", 0, 0, 0);
    GreenSlugDebrisModels[0] = LoadModel("gr2ant.3d0", 0, 0, 0);
    GreenSlugDebrisModels[1] = LoadModel("gr2eye.3d0", 0, 0, 0);
    GreenSlugDebrisModels[2] = LoadModel("gr2fra.3d0", 0, 0, 0);
    static const char* const sounds[4] = {"AUDIO\\SPACE\\SLITH1.WAV", "AUDIO\\SPACE\\SLITH2.WAV",
                                          "AUDIO\\SPACE\\SLITH3.WAV", "AUDIO\\SPACE\\SLITH4.WAV"};
    for (i32 k = 0; k < 4; ++k) GreenSlugSounds[k] = LoadSound(sounds[k], 0);
    GreenSlugDieSound = LoadSound("AUDIO\\SPACE\\SLUGDIE.WAV", 0);
}

i32 GreenSlugFirstModel() { return GreenSlugWalkFrames[0]; }

i32 GreenSlugBehaviour(LevelObject* o) { return BugWalkerBehaviour(o, kGreenSlug); }
