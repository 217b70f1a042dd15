// The shark.
#include "worlds/oceanic/shark.h"

#include "framework/behaviour.h"

namespace {

// Moves a fin along the route network, hurts players it meets and reacts to contact, shots, kills
// and capture. SharkBehaviour settles capture and destruction first, so a shark that is gone or
// caught neither moves nor bites. SwimAlongRoute then advances it, and the contact, hit and
// drawing steps work from the new position. Contact drives a fin level kept in SharkData, which
// picks one of five fin models; the separate shark model is used only once it is captured.
enum { kFinModels = 5 };
i32 fin_models[kFinModels] = {0, 0, 0, 0, 0};
i32 shark_model = 0;
i32 shark_sound = 0;

enum { SHARK_SWIMMING = 0, SHARK_CAPTURED = 1 };
enum { kSharkSpeed = 0xC0000, kFinTop = 8 };

struct SharkData {
    i32 shark_fin_level;  // 116: 0..9, fin model = level / 2
    i32 shark_flash;      // 120: frames of hit flash left
};
TYPE_DATA_AT(SharkData, shark_fin_level, 116);
TYPE_DATA_AT(SharkData, shark_flash, 120);

void SwimAlongRoute(LevelObject* o) {
    o->edge_pos += kSharkSpeed;
    if (o->edge_pos > o->edge_len) {
        // Carries the overshoot into the next edge, so the speed stays even across route points.
        o->edge_pos -= o->edge_len;
        o->point_from = o->point_to;
        const RouteStep* step;
        // One value in 32 takes the PickRouteStep path; otherwise NextRouteStep chooses from the
        // point and the current yaw.
        if ((Random() & 31) == 0) {
            step = PickRouteStep(o->point_from, 0, 0x7FFFFFFF, 0, 1, o->yaw);
        } else {
            i32 scratch = 0;
            step = NextRouteStep(o->point_from, o->yaw, 0, &scratch);
        }
        if (step) TakeRouteStep(o, step);
    }
    PlaceOnEdge(o);
}

}  // namespace

void LoadSharkAssets() {
    fin_models[0] = LoadModel("sff1.3d0", 0, 0, 0);
    fin_models[1] = LoadModel("sff2.3d0", 0, 0, 0);
    fin_models[2] = LoadModel("sff3.3d0", 0, 0, 0);
    fin_models[3] = LoadModel("sff4.3d0", 0, 0, 0);
    fin_models[4] = LoadModel("sff5.3d0", 0, 0, 0);
    shark_model = LoadModel("sharko.3d0", 0, 0, 0);
    shark_sound = LoadSound("AUDIO\\OCEANIC\\SHARK.WAV", 0);
}

i32 SharkBehaviour(LevelObject* o) {
    SharkData* data = TypeData<SharkData>(o);
    if (TakeInitFlag(o)) {
        FitBoxToModel(o, fin_models[0]);
        // Gives the box a square base, whatever the fin model's depth.
        o->extent_z = o->extent_x;
        o->targetable = 1;
        o->hit_points = 40;
        data->shark_fin_level = 0;
        data->shark_flash = 0;
    }
    if (o->state == SHARK_CAPTURED) {
        // A captured shark belongs to the host: kill marks and destroy
        // requests no longer count. Byte 62 is left alone unless a kill
        // mark came with it.
        if (HasKillEvent(o)) DropKillEvent(o);
        StepCapturedModel(o, shark_model);
        return 0;
    }
    StepKillEvent(o, 1000);
    if (HasFlag(o, FLAG_DESTROY)) {
        ClearFlag(o, FLAG_DESTROY);
        for (i32 k = 0; k < 16; ++k) SpawnParticles(o->pos_x, o->pos_y, o->pos_z, 3, 0, 0x20000);
        FreeObject(o);
        return 0;
    }
    // A capture is drawn in the same frame; later frames leave through the captured branch above.
    if (StepCapture(o, 1000, SHARK_CAPTURED)) {
        StepCapturedModel(o, shark_model);
        return 0;
    }
    if (o->yaw != o->target_yaw) o->yaw = TurnAngle(o->yaw, o->target_yaw, 2);
    SwimAlongRoute(o);

    const i32 p = PlayerInBox(o);
    // The -1 test must come first, as p is used as a player index. The bite of 25 units and its
    // sound happen only when the call returns 0.
    if (p != -1 && SetPlayerCondition(p, 4) == 0) {
        HitPlayer(p, (i32)0xFFE70000u);
        PlaySoundAt(o, shark_sound);
    }

    if (StepObjectContact(o)) {
        // Contact raises the level by 2 a frame and its absence lowers it by 1. From 7 it reaches
        // 9 and further contact sets it back to 8; both halve to model 4, so the index stays in
        // the table.
        if (data->shark_fin_level < kFinTop)
            data->shark_fin_level += 2;
        else
            data->shark_fin_level = kFinTop;
    } else {
        if (data->shark_fin_level > 0)
            data->shark_fin_level -= 1;
        else
            data->shark_fin_level = 0;
    }

    if (o->player_bits != 0) {
        for (i32 q = 0; q < kPlayerCount; ++q)
            if (o->player_bits & (1u << q)) HitPlayer(q, -0x10000);
        // Cleared once the bumps are paid for, so that the same bits do not cost the players again
        // next frame.
        o->player_bits = 0;
    }

    HitParams hit = {&data->shark_flash, 999, 0, 0, false};
    if (StepBeingHit(o, hit) == HIT_DESTROYED) return 0;

    StepPitch(o);
    StepHitVolume(o);

    DrawItem* d =
        DrawModelAt(fin_models[((u32)data->shark_fin_level >> 1) % kFinModels], o->pos_x, o->pos_y, o->pos_z);
    // Without a draw item the flash count is not used up either.
    if (!d) return 0;
    d->yaw = (i32)o->yaw;
    d->render_mode = 2;
    if (data->shark_flash != 0) {
        data->shark_flash -= 1;
        d->draw_flags = DRAW_FLASH;
    }
    return 0;
}
