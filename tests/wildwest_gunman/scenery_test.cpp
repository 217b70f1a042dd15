// Destructible scenery: the trigger spray, shots and chips, the burst into a
// stump, and each loader's looks and debris.
#include "fixture.h"

using namespace gunman;

namespace {

// Finds the first frame-0 load whose token contains "(first," and joins up to n load tokens from
// there, each followed by one space. Other calls between the loads are dropped, so only the order
// of the loads counts. With no match the result is an empty string, which fails the comparison.
std::string Loads(const Host& host, const std::string& first, size_t n) {
    std::vector<std::string> all;
    for (const Call& c : host.CallsInFrame(0))
        if (c.name == "LoadModel" || c.name == "LoadSound") all.push_back(Token(c));
    std::string out;
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].find("(" + first + ",") == std::string::npos) continue;
        for (size_t k = i; k < all.size() && k < i + n; ++k) out += all[k] + " ";
        break;
    }
    return out;
}

// Puts the space between copies only, so the result has no trailing space and can be joined to
// another run with an explicit " ". An n of 0 gives an empty string.
std::string Repeat(const std::string& s, i32 n) {
    std::string out;
    for (i32 i = 0; i < n; ++i) out += (i ? " " : "") + s;
    return out;
}

// The effects a shot may cause. Comparing the whole token string against this list also catches an
// extra call of one of these four, not just a lacking one.
const std::vector<std::string> kEffects = {"SpawnParticles", "PlaySound", "AddScore", "CountKill"};

}  // namespace

// Each table must load as one unbroken run: its models in table order, then the two shared sounds.
// The four tables are spread over two modules because the totem and cactus replace the poles and
// pine tree in one build.
TEST(scenery_loaders_load_their_tables_in_order) {
    struct Case {
        const char* module;
        const char* first;
        const char* loads;
    };
    // The trailing space matters, because the number of tokens to compare is counted from the
    // spaces.
    const std::string sounds = "LoadSound(AUDIO\\STARSPT3.WAV,0) LoadSound(AUDIO\\EXPLO3.WAV,0) ";
    const Case cases[] = {
        {kObjects, "totem.3d0",
         "LoadModel(totem.3d0,0,0,0) LoadModel(totem1.3d0,0,0,0) LoadModel(totem2.3d0,0,0,0) "
         "LoadModel(totem4.3d0,0,0,0) LoadModel(totem3.3d0,0,0,0) LoadModel(totbark1.3d0,0,0,0) "
         "LoadModel(totbark2.3d0,0,0,0) "},
        {kObjects, "cactus1.3d0",
         "LoadModel(cactus1.3d0,0,0,-2147483648) LoadModel(cacstump.3d0,0,0,0) LoadModel(cacbark1.3d0,0,0,0) "
         "LoadModel(cacbark2.3d0,0,0,0) "},
        {kPoles, "TelPol01.3d0",
         "LoadModel(TelPol01.3d0,0,0,0) LoadModel(TelPol02.3d0,0,0,0) LoadModel(TelPol03.3d0,0,0,0) "
         "LoadModel(TelPol04.3d0,0,0,0) LoadModel(TelPol05.3d0,0,0,0) LoadModel(Telstu.3d0,0,0,0) "
         "LoadModel(Totbark1.3d0,0,0,0) LoadModel(Totbark2.3d0,0,0,0) "},
        {kPoles, "pintr2.3d0",
         "LoadModel(pintr2.3d0,0,0,0) LoadModel(pintr202.3d0,0,0,0) LoadModel(pintr203.3d0,0,0,0) "
         "LoadModel(pintr204.3d0,0,0,0) "},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        level.host.SetPlacements({});
        level.host.Start();
        const std::string expected = std::string(c.loads) + sounds;
        // Each expected token ends in one space and holds none inside, so the spaces give the
        // token count: the totem table has 7 models and 2 sounds, so n is 9.
        const size_t n = (size_t)std::count(expected.begin(), expected.end(), ' ');
        CHECK_EQ(Loads(level.host, c.first, n), expected);
    }
}

// Frame 1 must draw the intact model chosen by param_a, frame 2 the burst and the stump. A param_a
// outside the table is clamped to its ends: 7 draws totem4.3d0 just as 3 does, and -2 draws
// totem.3d0 as 0 does. The cactus has one look whatever its param_a.
TEST(scenery_variants_and_debris_by_table) {
    struct Case {
        const char* module;
        i32 type;
        i32 param_a;
        const char* intact;
        const char* stump;
        const char* debris_a;  // 16 pieces
        const char* debris_b;  // 8 pieces and the chips
    };
    const Case cases[] = {
        {kObjects, T_TOTEM, 0, "totem.3d0", "totem3.3d0", "totbark1.3d0", "totbark2.3d0"},
        {kObjects, T_TOTEM, 3, "totem4.3d0", "totem3.3d0", "totbark1.3d0", "totbark2.3d0"},
        {kObjects, T_TOTEM, 7, "totem4.3d0", "totem3.3d0", "totbark1.3d0", "totbark2.3d0"},
        {kObjects, T_TOTEM, -2, "totem.3d0", "totem3.3d0", "totbark1.3d0", "totbark2.3d0"},
        {kPoles, T_TOTEM, 4, "TelPol05.3d0", "Telstu.3d0", "Totbark2.3d0", "Totbark1.3d0"},
        {kPoles, T_TOTEM, 9, "TelPol05.3d0", "Telstu.3d0", "Totbark2.3d0", "Totbark1.3d0"},
        {kPoles, T_TOTEM, 1, "TelPol02.3d0", "Telstu.3d0", "Totbark2.3d0", "Totbark1.3d0"},
        {kObjects, T_CACTUS, 3, "cactus1.3d0", "cacstump.3d0", "cacbark2.3d0", "cacbark1.3d0"},
        {kPoles, T_CACTUS, 0, "pintr2.3d0", "pintr202.3d0", "pintr204.3d0", "pintr203.3d0"},
    };
    for (const Case& c : cases) {
        Level level(c.module);
        level.Start();
        LevelObject* o = level.Put(100, c.type, 10, 20);
        o->param_a = (i16)c.param_a;
        level.Run(1);
        CHECK_EQ(level.host.DrawItems(1).back().model, level.Handle(c.intact));
        // The destroy request is set between two frames, so the burst belongs to frame 2 without
        // any shot or score being involved.
        SetFlag(o, FLAG_DESTROY);
        level.Run(1);
        // The sum is formed in 64 bits so that it cannot overflow. It is the handle with its top
        // bit set, read as a signed number: a handle of 5 is expected as -2147483643.
        const std::string a = Dec(level.Handle(c.debris_a) + (i64)(i32)0x80000000u);
        const std::string b = Dec(level.Handle(c.debris_b) + (i64)(i32)0x80000000u);
        // 655360 and 1310720 are the placement's 10 and 20 units times 65536. All 16 pieces of
        // debris_a must come before the 8 of debris_b, since the string is compared as a whole.
        CHECK_EQ(Tokens(level.host, 2, {"SpawnParticles"}),
                 Repeat("SpawnParticles(655360,250,1310720,4," + a + ",65536)", 16) + " " +
                     Repeat("SpawnParticles(655360,150,1310720,2," + b + ",65536)", 8));
        CHECK_EQ(level.host.DrawItems(2).back().model, level.Handle(c.stump));
    }
}

// Follows one totem through nine frames: setup, three shots down to 0 hit points, a fourth that
// kills, the burst, an idle frame, a shot at the stump and a second burst. Later checks name
// frames by number, so adding a Run anywhere shifts them.
TEST(scenery_shots_chip_flash_and_burst_into_a_stump) {
    Level level;
    level.Start();
    LevelObject* o = level.Put(100, T_TOTEM);
    o->yaw = 0x12345678;
    level.Run(1);
    CHECK_EQ(o->hit_points, 30);
    CHECK_EQ(o->targetable, 1);
    CHECK_EQ(o->extent_x + o->extent_y + o->extent_z, 150);
    const DrawItem first = level.host.DrawItems(1).back();
    CHECK_EQ(first.render_mode, 1);
    CHECK_EQ(first.yaw, 0x12345678);
    CHECK_EQ(first.draw_flags, 0u);
    CHECK_EQ(CountIn(level.host, 1, "AddHitVolume"), 0);

    // A chip uses the debris_b model at 32768, half the 65536 of the pieces in the burst.
    const std::string chip =
        "SpawnParticles(0,0,0,2," + Dec(level.Handle("totbark2.3d0") + (i64)(i32)0x80000000u) + ",32768)";
    // Three shots of 10 use up exactly the 30 hit points, in frames 2 to 4.
    for (i32 k = 1; k <= 3; ++k) {
        LevelObject* shot = level.Shoot(1, 10);
        level.Run(1);
        const u32 f = level.host.FrameNumber();
        CHECK_EQ(Tokens(level.host, f, kEffects), chip + " AddScore(1,10)");
        CHECK_EQ(shot->type, 0);  // flagged and removed
        CHECK_EQ(level.host.DrawItems(f).back().draw_flags, DRAW_FLASH);
    }
    CHECK_EQ(o->hit_points, 0);  // still stands
    CHECK_EQ(o->state, 0);
    // Hit points of 0 do not kill; the next hit does. This fourth shot earns the usual 10 and then
    // 2490 for the kill, so the last shot is worth 2500.
    level.Shoot(1, 10);
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 5, kEffects), chip + " AddScore(1,10) AddScore(1,2490) CountKill(1,1)");
    CHECK(HasFlag(o, FLAG_DESTROY));
    level.Run(1);
    // The totem and cactus tables both load this sound in this module, so its path alone stands
    // for two loads.
    const std::string blast = "PlaySound(" + Dec(level.NthHandle("AUDIO\\EXPLO3.WAV")) + ",0,0,0,0)";
    // The burst comes one frame after the kill sets the destroy flag: 16 pieces of one model and 8
    // of the other.
    CHECK_EQ(CountIn(level.host, 6, "SpawnParticles"), 24);
    CHECK_EQ(Tokens(level.host, 6, {"PlaySound", "AddScore"}), blast);
    CHECK_EQ(o->state, 2);
    CHECK_EQ(o->targetable, 0);
    CHECK_EQ(o->model, level.Handle("totem3.3d0"));
    CHECK_EQ(level.host.DrawItems(6).back().draw_flags, DRAW_FLASH);  // the last hit's second frame
    // Four hits of 10 and the kill's 2490 make 2530.
    CHECK_EQ(level.host.Score(1), 2530);

    // The stump: a chip and 10 points a shot, no flash, no further score.
    level.Run(1);
    // The 50 damage would be more than an intact totem has, yet the stump pays only the 10 points
    // of a hit.
    level.Shoot(2, 50);
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 8, kEffects), chip + " AddScore(2,10)");
    CHECK_EQ(level.host.DrawItems(8).back().draw_flags, 0u);
    // A destroy request bursts it again, scoring nothing.
    SetFlag(o, FLAG_DESTROY);
    level.Run(1);
    CHECK_EQ(CountIn(level.host, 9, "SpawnParticles"), 24);
    CHECK_EQ(Tokens(level.host, 9, {"PlaySound", "AddScore", "CountKill"}), blast);
    CHECK_EQ(o->type, T_TOTEM);  // never freed
    CHECK(level.Clean());
}

// The trigger is due in frame 3, and the four frames leave one before it to see polling without a
// spray and one after it to see that polling has stopped.
TEST(scenery_sprays_once_when_its_trigger_fires_and_not_once_destroyed) {
    for (bool destroyed_first : {false, true}) {
        Level level;
        level.Start();
        LevelObject* o = level.Put(100, T_TOTEM, 100, 200);
        o->point_to = o->point_from = 5;
        level.host.SetTriggerFiresAt(5, 3);
        // Set before the first frame, so the object bursts before it ever polls its trigger.
        if (destroyed_first) SetFlag(o, FLAG_DESTROY);
        level.Run(4);
        if (destroyed_first) {
            CHECK_EQ(level.host.CallsNamed("PollTrigger").size(), 0u);
            CHECK_EQ(level.host.CallsNamed("EmitSpray").size(), 0u);
            continue;
        }
        CHECK_EQ(CountIn(level.host, 2, "PollTrigger"), 1);
        CHECK_EQ(CountIn(level.host, 2, "EmitSpray"), 0);
        // The spray starts at 19660800, which is 300 units up, while the sound is played at height
        // 0. The other two numbers are the placement's 100 and 200 units.
        const std::string at = "6553600,19660800,13107200,5,";
        CHECK_EQ(Tokens(level.host, 3, {"PollTrigger", "PlaySound", "EmitSpray"}),
                 "PollTrigger(5,-1) PlaySound(" + Dec(level.NthHandle("AUDIO\\STARSPT3.WAV")) +
                     ",0,6553600,0,13107200) EmitSpray(" + at + "3,24,70,20) EmitSpray(" + at +
                     "2,24,70,20) EmitSpray(" + at + "1,24,70,20) EmitSpray(" + at + "0,24,70,20)");
        CHECK_EQ(o->state, 1);
        CHECK_EQ(CountIn(level.host, 4, "PollTrigger"), 0);
    }
}
