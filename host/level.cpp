// Level set-up and frame status, assets, sound and effects.
#include "host_impl.h"

namespace standin {

namespace {

// A new handle for an asset, or -1 when the name is set to fail.
i32 LoadAsset(Host::Impl& h, const char* service, const char* name, i32 kind) {
    // The null test has to come first, since the name is then used as a lookup key and stored in
    // both asset records.
    if (!name) {
        h.Error(std::string(service) + " with a null name");
        return -1;
    }
    // A name set to fail gives -1 without an error entry and without using up a handle, unlike the
    // null and out-of-handles cases, which are logged.
    if (h.load_fails.count(name)) return -1;
    // kLastHandle itself can still be given out; the load after it is the first to fail.
    if (h.next_handle > kLastHandle) {
        h.Error(std::string(service) + ": out of handles");
        return -1;
    }
    // There is no search for an earlier load, so loading the same name twice gives two handles.
    i32 handle = h.next_handle++;
    AssetEntry e;
    e.service = service;
    e.name = name;
    // The asset keeps the directory in force at its load; a later SetAssetDirectory affects later
    // loads only.
    e.directory = h.directory;
    e.kind = kind;
    h.assets[handle] = e;
    // A repeated name overwrites its entry here: if "a" loads as 5 and again as 6, handle_of gives
    // 6, while both loads stay in assets and asset_list.
    h.handle_of[name] = handle;
    Asset a;
    a.handle = handle;
    a.service = service;
    a.name = name;
    a.directory = h.directory;
    h.asset_list.push_back(a);
    return handle;
}

}  // namespace

// ---------------------------------------------------------------------------
// Level set-up and frame status.

void ServiceSetLevelOption(i32 n) {
    // The services here share one shape: a Recorder is made for the slot, takes the arguments in
    // call order, and a result, if there is one, goes through it on the way out.
    Recorder r(ActiveHost(), SLOT_SetLevelOption, "SetLevelOption");
    r.Int(n);
}

PlacementList* ServiceGetPlacements() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_GetPlacements, "GetPlacements");
    // The list is a view of the host's own words, not a copy, so the pointer holds only while
    // placement_words keeps its storage in place.
    PlacementList* list = reinterpret_cast<PlacementList*>(h.placement_words.data());
    // The text is built only when the recorder is on; the caller gets the same list either way.
    if (r.on) r.ResultText(list->count, "list(" + Dec(list->count) + ")");
    return list;
}

i32 ServicePollLevelExit() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_PollLevelExit, "PollLevelExit");
    return r.Result((i32)h.Answer("PollLevelExit", 0));
}

void ServiceAddSpecialPlacement(i32 param, i32 id, u32 yaw) {
    Recorder r(ActiveHost(), SLOT_AddSpecialPlacement, "AddSpecialPlacement");
    r.Int(param).Int(id).Hex(yaw);
}

i32 ServiceEndObjectUpdate() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_EndObjectUpdate, "EndObjectUpdate");
    return r.Result((i32)h.Answer("EndObjectUpdate", 0));
}

void ServiceResetHostState() { Recorder r(ActiveHost(), SLOT_ResetHostState, "ResetHostState"); }

void ServiceRegisterObjectType(i32 type, i32 count, i32 model, i32 mode, i32 group, i32 frames) {
    Recorder r(ActiveHost(), SLOT_RegisterObjectType, "RegisterObjectType");
    r.Int(type).Int(count).Int(model).Int(mode).Int(group).Int(frames);
}

void ServiceSetLevelImage(i32 index, const char* name) {
    Recorder r(ActiveHost(), SLOT_SetLevelImage, "SetLevelImage");
    r.Int(index).Str(name);
}

u32 ServiceReadHostCounter() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_ReadHostCounter, "ReadHostCounter");
    // AnswerWord is called before Answer runs, so with random answers on, each call takes one draw
    // whatever Answer does with it. With them off there is no draw and 0 is passed.
    return r.ResultHex((u32)h.Answer("ReadHostCounter", h.random.on ? (i64)h.AnswerWord() : 0));
}

i32 ServiceGetEffectCount() {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_GetEffectCount, "GetEffectCount");
    return r.Result((i32)h.Answer("GetEffectCount", h.random.on ? h.AnswerBelow(32) : 0));
}

// ---------------------------------------------------------------------------
// Assets.

void ServiceSetAssetDirectory(const char* directory) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_SetAssetDirectory, "SetAssetDirectory");
    r.Str(directory);
    // Null is stored as an empty string, after the argument as given has gone to the recorder.
    h.directory = directory ? directory : "";
}

void ServiceSetAssetDirectoryB(const char* directory) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_SetAssetDirectoryB, "SetAssetDirectoryB");
    r.Str(directory);
    // Kept apart from h.directory, which is the one LoadAsset stamps on assets, so this call
    // leaves the directory noted for later loads alone.
    h.directory_b = directory ? directory : "";
}

i32 ServiceLoadModel(const char* name, i32 kind, i32 id, u32 flags) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_LoadModel, "LoadModel");
    r.Str(name).Int(kind).Int(id).Hex(flags);
    i32 handle = LoadAsset(h, "LoadModel", name, kind);
    // A null name or a failed load has given -1 by now, so the name is usable here. An id of 0
    // leaves the table alone, and loading a second model with the same id replaces the first name.
    if (handle > 0 && id != 0) h.fixed_models[id] = name;
    return r.Result(handle);
}

i32 ServiceLoadSprite(const char* name, i32 zero, i32 flag) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_LoadSprite, "LoadSprite");
    r.Str(name).Int(zero).Int(flag);
    return r.Result(LoadAsset(h, "LoadSprite", name, 0));
}

i32 ServiceLoadTexture(const char* name) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_LoadTexture, "LoadTexture");
    r.Str(name);
    return r.Result(LoadAsset(h, "LoadTexture", name, 0));
}

i32 ServiceFindMaterial(const char* texture, i32 model) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_FindMaterial, "FindMaterial");
    r.Str(texture).Int(model);
    // Goes through LoadAsset like a load, so asking twice for one texture gives two handles; the
    // model is recorded but does not affect the answer.
    return r.Result(LoadAsset(h, "FindMaterial", texture, 0));
}

void ServiceSetMaterial(i32 model, i32 material, u32 colour, i32 texture) {
    Recorder r(ActiveHost(), SLOT_SetMaterial, "SetMaterial");
    r.Int(model).Int(material).Hex(colour).Int(texture);
}

// ---------------------------------------------------------------------------
// Sound.

i32 ServiceLoadSound(const char* path, i32 zero) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_LoadSound, "LoadSound");
    r.Str(path).Int(zero);
    // The path takes the place of the name. Since load_fails is shared by the services that use
    // LoadAsset, a path listed there fails here too.
    return r.Result(LoadAsset(h, "LoadSound", path, 0));
}

i32 ServicePlaySound(i32 sound, i32 loop, i32 x, i32 y, i32 z) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_PlaySound, "PlaySound");
    r.Int(sound).Int(loop).Int(x).Int(y).Int(z);
    // Looped and one-shot sounds draw from one counter, and numbers are not reused here; StopSound
    // relies on that to tell an old voice from one that was not given out.
    i32 voice = h.next_voice++;
    if (loop)
        h.live_voices.insert(voice);
    else
        h.one_shot_voices.insert(voice);
    return r.Result(voice);
}

void ServiceStopSound(i32 voice) {
    Host::Impl& h = ActiveHost();
    Recorder r(h, SLOT_StopSound, "StopSound");
    r.Int(voice);
    // erase reports whether the voice was a live loop. A second stop of the same loop finds
    // nothing and goes on to the error below.
    if (h.live_voices.erase(voice)) return;
    // The voice stays in the set, so stopping a one-shot sound repeatedly is accepted.
    if (h.one_shot_voices.count(voice)) return;  // a one-shot sound has ended by itself
    // One-shots have returned already, so a number in range belongs to a loop stopped before. With
    // next_voice at 3 and voice 1 a stopped loop, stopping 1 again gives "already stopped", while
    // 0 or 3 gives "no voice".
    if (voice >= 1 && voice < h.next_voice)
        h.Error("StopSound: voice " + Dec(voice) + " is already stopped");
    else
        h.Error("StopSound: no voice " + Dec(voice));
}

// ---------------------------------------------------------------------------
// Effects.

void ServiceSignalImpact(i32 n) {
    Recorder r(ActiveHost(), SLOT_SignalImpact, "SignalImpact");
    r.Int(n);
}

void ServiceFadeSceneLight(u32 colour0, u32 colour1, u32 colour2, u32 colour3, i32 frames, i32 mode) {
    Recorder r(ActiveHost(), SLOT_FadeSceneLight, "FadeSceneLight");
    r.Hex(colour0).Hex(colour1).Hex(colour2).Hex(colour3).Int(frames).Int(mode);
}

void ServiceThrowBonus(i32 x, i32 y, i32 z, u32 heading, u32 elevation, i32 speed, i32 kind, i32 variant) {
    Recorder r(ActiveHost(), SLOT_ThrowBonus, "ThrowBonus");
    r.Int(x).Int(y).Int(z).Hex(heading).Hex(elevation).Int(speed).Int(kind).Int(variant);
}

void ServiceEmitSpray(i32 x, i32 y, i32 z, i32 id, i32 index, i32 n, i32 c70, i32 m) {
    Recorder r(ActiveHost(), SLOT_EmitSpray, "EmitSpray");
    // The id is recorded as its low 16 bits with sign, so 65535 shows as -1 and higher bits do not
    // reach the trace.
    r.Int(x).Int(y).Int(z).Int((i16)id).Int(index).Int(n).Int(c70).Int(m);
}

void ServiceSpawnParticles(i32 x, i32 y, i32 z, i32 kind, i32 look, i32 scale) {
    Recorder r(ActiveHost(), SLOT_SpawnParticles, "SpawnParticles");
    r.Int(x).Int(y).Int(z).Int(kind).Hex((u32)look).Int(scale);
}

}  // namespace standin
