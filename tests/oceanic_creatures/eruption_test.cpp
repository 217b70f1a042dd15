// The volcano's eruption cycle, the natives that follow it, the evil skull and
// the lava bomb.
#include "fixture.h"

using namespace creatures;

namespace {

// View of the volcano's type_data, which has to match the layout the behaviour itself writes.
// bombs counts down by one a launch; a volcano_size of 0 erupts, while 2 stays quiet.
struct EruptionData {
    i32 bombs, volcano_size;
};
EruptionData* Eruption(LevelObject* o) { return reinterpret_cast<EruptionData*>(o->type_data); }

// View of a native's type_data, laid out as in natives_test.cpp; both copies have to change
// together with the behaviour's fields. spin is an angle added when the model is drawn.
struct NativeData {
    i32 gait;
    u16 branch;
    i16 branch_count;
    u32 spin;
    u16 anim, dancing;
    i32 flash;
};
NativeData* Native(LevelObject* o) { return reinterpret_cast<NativeData*>(o->type_data); }

const std::string kStartFade = "FadeSceneLight(16711680,16755200,14114631,14114631,60,0)";
const std::string kEndFade = "FadeSceneLight(0,0,0,0,240,1)";

// Runs until the named call appears (at most `limit` frames); its frame or 0.
u32 RunUntil(Level& level, const std::string& token, u32 limit) {
    for (u32 i = 0; i < limit; ++i) {
        // One frame at a time, and only that frame's calls are searched, so a matching call made
        // earlier is not found and the frame returned is exact.
        const u32 f = level.Run(1);
        for (const std::string& t : Tokens(level.host, f))
            if (t == token) return f;
    }
    return 0;
}

}  // namespace

// With a draw of 0 the cycle runs to fixed frames: rest in 1 to 30, fade and bomb count in 31,
// first launch in 61 once the 30-frame timer is out. Draws are queued just before the frame that
// takes them, so a changed order of draws in the behaviour shows up as wrong values here.
TEST(volcano_rests_erupts_launches_and_fades_back) {
    Level level;
    level.Start();
    // Record 68 holds the scenery; the volcano goes first among the creatures.
    LevelObject* v = level.host.PutObject(69, T_VOLCANO, 300, 0, 700);
    // param_a is the height in whole units: 50 replaces the 0 given to PutObject.
    v->param_a = 50;
    level.host.QueueRandom({0});  // rest 30 frames
    level.Run(1);
    CHECK_EQ(v->pos_y, 50 * kUnit);
    CHECK_EQ(v->targetable, 0);
    CHECK_EQ(v->timer, 29);
    const DrawItem& d = level.host.DrawItems(1).back();
    CHECK_EQ(d.model, level.Handle("volcan.3d0"));
    CHECK_EQ(d.render_mode, 1);
    CHECK_EQ(d.scale_x, 0);  // size 0: it erupts and is drawn at scale 0
    level.Run(29);
    CHECK_EQ(v->state, 1);
    CHECK_EQ(level.host.CallsNamed("FadeSceneLight").size(), 0u);
    // The count is the draw plus ten, and one count passes without a launch: 2 gives 12 and 11
    // bombs, 0 gives 10 and 9.
    level.host.QueueRandom({2});  // 12 launches counted: 11 bombs
    level.Run(1);
    // The fade has to come before the draw. Join ends each token with a space, hence the one after
    // Random().
    CHECK_EQ(Join(Tokens(level.host, 31, {"FadeSceneLight", "Random"})), kStartFade + " Random() ");
    CHECK_EQ(v->state, 2);
    CHECK_EQ(v->timer, 30);
    CHECK_EQ(Eruption(v)->bombs, 12);
    level.Run(29);
    CHECK_EQ(level.host.CallsNamed("LaunchObject").size(), 0u);
    level.host.QueueRandom({100, 1, 0});  // heading 140 degrees, speed 1024, next in 5
    level.Run(1);
    const std::vector<Call> launches = level.host.CallsNamed("LaunchObject");
    REQUIRE(launches.size() == 1u);
    CHECK_EQ(Token(launches[0]), "LaunchObject(" + Dec(300 * kUnit) + "," + Dec(50 * kUnit + 100) + "," +
                                     Dec(700 * kUnit) + "," + Dec((i32)(140u * ANGLE_DEGREE)) + "," +
                                     Dec(0x35555520) + "," + Dec(1024 * kUnit) + ",-1)");
    LevelObject* bomb = level.Obj(70);
    CHECK_EQ(bomb->type, T_LAVA_BOMB);
    // The host's path: one frame of it flown already, the flight one frame longer.
    const std::string& path = launches[0].result_text;  // "vel x, y, z, timer t"
    i32 vx = 0, vy = 0, vz = 0, t = 0;
    REQUIRE(sscanf(path.c_str(), "vel %d, %d, %d, timer %d", &vx, &vy, &vz, &t) == 4);
    // One frame longer and one frame already flown cancel out, so the timer equals the reported t.
    CHECK_EQ(bomb->timer, t);
    CHECK_EQ(bomb->pos_x, 300 * kUnit + vx);
    CHECK_EQ(bomb->pos_y, 50 * kUnit + 100 + vy);
    CHECK_EQ(bomb->pos_z, 700 * kUnit + vz);
    // The bomb moves by the full vy first and then loses 0x20000, two units, of upward speed.
    CHECK_EQ(bomb->vel_y, vy - 0x20000);
    // Launched with FLAG_INIT, the bomb (a later record) starts in this frame.
    CHECK_EQ(bomb->status, 0u);
    const std::string launch = "PlaySound(" + Dec(level.Handle("AUDIO\\OCEANIC\\LAVA1.WAV")) + ",";
    CHECK_EQ(Tokens(level.host, 61, {"PlaySound"})[0].substr(0, launch.size()), launch);
    CHECK_EQ(v->timer, 5);
    CHECK_EQ(Eruption(v)->bombs, 11);
    // The rest of the launches, then the end of the eruption.
    const u32 end = RunUntil(level, kEndFade, 1500);
    REQUIRE(end != 0);
    CHECK_EQ(level.host.CallsNamed("LaunchObject").size(), 11u);
    CHECK_EQ(v->state, 0);
    CHECK(v->timer >= 300 && v->timer <= 810);
    CHECK(level.Clean());
}

TEST(volcano_placed_with_a_size_never_erupts) {
    Level level;
    level.Start();
    LevelObject* v = level.host.PutObject(69, T_VOLCANO, 0, 0, 0);
    // The state given at placement is read as the size and kept in volcano_size; it is not the
    // eruption's state 2.
    v->state = 2;
    level.Run(700);
    CHECK_EQ(level.host.CallsNamed("FadeSceneLight").size(), 0u);
    CHECK_EQ(Eruption(v)->volcano_size, 2);
    CHECK_EQ(level.host.DrawItems(700).back().scale_y, 0x20000);
}

TEST(volcano_launch_without_a_free_object_is_skipped_but_counted) {
    Level level;
    level.Start();
    level.host.PutObject(69, T_VOLCANO, 0, 0, 0);
    level.host.QueueRandom({0});
    level.Run(30);
    level.host.QueueRandom({0});  // 10 counted: 9 launch chances
    // From here NewObject has nothing to give. The count still has to go down, or the eruption
    // would have no end, and LaunchObject must not be called without an object.
    level.host.SetObjectLimit(0);
    const u32 end = RunUntil(level, kEndFade, 1500);
    CHECK(end != 0);
    CHECK_EQ(level.host.CallsNamed("LaunchObject").size(), 0u);
    CHECK_EQ(level.host.CallsNamed("NewObject").size(), 9u);
}

TEST(volcano_natives_dance_and_head_for_the_eruption) {
    Level level;
    level.Start();
    LevelObject* v = level.host.PutObject(69, T_VOLCANO, 300, 0, 700);
    level.host.QueueRandom({0});
    level.Run(30);
    // A volcano native arrives at route point 0 as the eruption starts.
    LevelObject* n = level.PutAtPoint(70, T_VOLCANO_NATIVE);
    // One queue serves both: the volcano in record 69 takes the 2, then the native in record 70
    // takes the other five.
    level.host.QueueRandom({2, 3, 99, 0, 0, 0});  // bombs; spin 3 degrees; timer 100, gait 0 + 1; branch
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 31, {"FadeSceneLight"})[0], kStartFade);
    CHECK_EQ(n->state, 1);
    CHECK_EQ(Native(n)->spin, 3u * ANGLE_DEGREE);
    CHECK_EQ(Native(n)->gait, 1);  // never 0 while it erupts
    // Both services are in the filter, so this also shows that the ordinary PickRouteStep was not
    // used in that frame.
    CHECK_EQ(Join(Tokens(level.host, 31, {"PickRouteStepToward", "PickRouteStep"})),
             "PickRouteStepToward(0," + Dec(300 * kUnit) + "," + Dec(700 * kUnit) + ",1,0) ");
    const std::string chant = "PlaySound(" + Dec(level.Handle("AUDIO\\OCEANIC\\NATIVE3.WAV"));
    const std::vector<DrawItem>& items = level.host.DrawItems(31);
    CHECK_EQ(items.back().model, level.Handle("native4.3d0"));
    // The spin turns the drawn model only; the native's own yaw stays without it.
    CHECK_EQ((u32)items.back().yaw, n->yaw + 3u * ANGLE_DEGREE);
    const u32 end = RunUntil(level, kEndFade, 1500);
    REQUIRE(end != 0);
    // Danced throughout, chanted once, and walks again once it is over.
    i32 chants = 0;
    for (const std::string& t : AllTokens(level.host, {"PlaySound"}))
        if (t.compare(0, chant.size(), chant) == 0) ++chants;
    CHECK_EQ(chants, 1);
    CHECK_EQ(n->state, 0);
    CHECK_EQ(Native(n)->spin, 0u);
    CHECK_EQ(v->state, 0);
    level.Run(1);
    i32 walking = 0, dancing = 0;
    for (const DrawItem& d : level.host.DrawItems(end + 1)) {
        if (d.model == level.Handle("native1.3d0") || d.model == level.Handle("native2.3d0") ||
            d.model == level.Handle("native3.3d0"))
            ++walking;
        // native4 is the telling model, because native2 is shared by the walk and the dance.
        if (d.model == level.Handle("native4.3d0")) ++dancing;
    }
    CHECK_EQ(walking, 1);
    CHECK_EQ(dancing, 0);
}

// Same timing as the volcano, but the phases 0, 1 and 2 are kept in status instead of state.
TEST(evil_skull_runs_the_cycle_in_its_tag_and_launches_untyped_records) {
    Level level;
    level.Start();
    LevelObject* s = level.host.PutObject(69, T_SKULL, 0, 0, 0);
    level.host.QueueRandom({0});
    level.Run(1);
    CHECK_EQ(s->pos_y, 128 * kUnit);
    const DrawItem& d = level.host.DrawItems(1).back();
    CHECK_EQ(d.model, level.Handle("evskul.3d0"));
    CHECK_EQ(d.render_mode, 2);
    CHECK_EQ(d.scale_z, 0x10000);
    level.Run(29);
    CHECK_EQ(s->status, 1u);
    level.host.QueueRandom({0});
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 31, {"FadeSceneLight"})[0], kStartFade);
    CHECK_EQ(s->status, 2u);
    level.Run(30);
    REQUIRE(level.host.CallsNamed("LaunchObject").size() == 1u);
    // With type 0 the record is not set up by the bomb's behaviour, so it keeps its launch status
    // 0x80000000, where the volcano's typed bomb is at 0 after the same frame.
    CHECK_EQ(level.Obj(70)->type, 0);
    CHECK_EQ(level.Obj(70)->status, 0x80000000u);
    const u32 end = RunUntil(level, kEndFade, 1500);
    REQUIRE(end != 0);
    CHECK_EQ(s->status, 0u);
    CHECK_EQ(level.host.CallsNamed("LaunchObject").size(), 9u);
    CHECK(level.Clean());
}

// Upward speeds of 4, 2 and 0 give heights 504, 506 and 506 over three frames, and x gains one
// unit in each. Landing is decided by the timer: b bursts when its 3 runs out, 506 units up, while
// b2 with 50 flies on.
TEST(lava_bomb_flies_lands_and_bursts) {
    Level level;
    level.Start();
    LevelObject* b = level.host.PutObject(100, T_LAVA_BOMB, 0, 500, 0);
    b->vel_x = kUnit;
    b->vel_y = 4 * kUnit;
    b->timer = 3;
    LevelObject* b2 = level.host.PutObject(101, T_LAVA_BOMB, 900, 0, 0);
    b2->timer = 50;
    level.Run(1);
    // The flight sounds take turns across bombs: the first one started gets LAVA1, the next LAVA2.
    const std::string l1 = Dec(level.Handle("AUDIO\\OCEANIC\\LAVA1.WAV"));
    const std::string l2 = Dec(level.Handle("AUDIO\\OCEANIC\\LAVA2.WAV"));
    CHECK_EQ(Join(Tokens(level.host, 1, {"PlaySound"})), "PlaySound(" + l1 + ",0,0," + Dec(500 * kUnit) +
                                                             ",0) PlaySound(" + l2 + ",0," +
                                                             Dec(900 * kUnit) + ",0,0) ");
    CHECK_EQ(b->pos_x, kUnit);
    CHECK_EQ(b->pos_y, 504 * kUnit);
    CHECK_EQ(b->vel_y, 2 * kUnit);
    CHECK_EQ(b->extent_y, 100);
    CHECK_EQ(b->hit_points, 50);
    const DrawItem& d = level.host.DrawItems(1)[1];
    CHECK_EQ(d.model, level.Handle("lava56b.bmp"));  // timer 2
    CHECK_EQ(d.draw_flags, 0x2000000u);
    CHECK_EQ(d.scale_x, 0);
    level.Run(1);
    CHECK_EQ(b->pos_y, 506 * kUnit);
    // The first value sets the number of pieces, here 1 for seven; the other seven pick the
    // sprites in the order listed in picks.
    level.host.QueueRandom({1, 0, 1, 2, 3, 0, 1, 2});  // seven pieces
    level.Run(1);
    CHECK_EQ(b->type, 0);
    const std::string at = Dec(3 * kUnit) + "," + Dec(506 * kUnit) + ",0";
    std::string burst = "SignalImpact(30) ";
    const char* sprites[] = {"lava24a.bmp", "lava24b.bmp", "lava24c.bmp", "lava24d.bmp"};
    const i32 picks[] = {0, 1, 2, 3, 0, 1, 2};
    // The literal 0x80000000 is unsigned, so the sum is too; the cast brings back the signed
    // number that tokens print.
    for (i32 p : picks)
        burst +=
            "SpawnParticles(" + at + ",2," + Dec((i32)(level.Handle(sprites[p]) + 0x80000000)) + ",65536) ";
    burst +=
        "PlaySound(" + Dec(level.Handle("AUDIO\\OCEANIC\\LAVAHIT1.WAV")) + ",0," + at + ") FreeObject(-1) ";
    CHECK_EQ(Join(Tokens(level.host, 3, {"SignalImpact", "SpawnParticles", "PlaySound", "FreeObject"})),
             burst);
    CHECK_EQ(b2->type, T_LAVA_BOMB);
    CHECK(level.Clean());
}

TEST(lava_bomb_knocks_players_destroys_objects_and_can_be_shot_apart) {
    // A player met: knocked in mode 1, not hurt; the bomb bursts.
    {
        Level level;
        level.Start();
        LevelObject* b = level.host.PutObject(100, T_LAVA_BOMB, 0, 0, 0);
        b->timer = 50;
        level.host.Script("FindPlayerInBox", {2});
        level.Run(1);
        CHECK_EQ(Join(Tokens(level.host, 1, {"KnockPlayer", "HitPlayer"})), "KnockPlayer(2,1,-8192) ");
        CHECK_EQ(b->type, 0);
    }
    // An object met gets a bare destroy request; the bomb flies on. A crab so
    // met dies without anyone scoring.
    {
        Level level;
        level.Start();
        LevelObject* crab = level.PutOnEdge(120, T_CRAB, 500);
        level.Run(1);
        LevelObject* b = level.host.PutObject(100, T_LAVA_BOMB, 0, 0, 0);
        b->timer = 50;
        // The bomb in record 100 runs before the crab in 120, so it takes this answer, and the
        // crab acts on the request within the same frame.
        level.host.Script("FindObjectInBox", {120});
        level.Run(1);
        CHECK_EQ(b->type, T_LAVA_BOMB);
        CHECK_EQ(crab->type, 0);
        CHECK_EQ(CountIn(level.host, 2, "AddScore"), 0);
        const std::string cry = "PlaySound(" + Dec(level.Handle("AUDIO\\OCEANIC\\CRABDIE.WAV")) + ",";
        CHECK_EQ(Tokens(level.host, 2, {"PlaySound"}).back().substr(0, cry.size()), cry);
    }
    // Shots: 50 hit points; below 0 it bursts; the shot stays and nobody scores.
    struct Case {
        i32 damage;
        bool bursts;
    };
    // 50 - 30 leaves 20 and 50 - 50 leaves 0, and in both cases the bomb flies on; 50 - 51 leaves
    // -1 and it bursts.
    for (const Case c : {Case{30, false}, Case{50, false}, Case{51, true}}) {
        Level level;
        level.Start();
        LevelObject* b = level.host.PutObject(100, T_LAVA_BOMB, 0, 0, 0);
        b->timer = 50;
        LevelObject* shot = level.Shoot(1, c.damage);
        level.Run(1);
        CHECK_EQ(Tokens(level.host, 1, {"SpawnParticles"})[0], "SpawnParticles(0,0,0,3,2,32768)");
        CHECK_EQ(b->type == 0, c.bursts);
        CHECK_EQ(shot->type != 0, true);
        CHECK_EQ(CountIn(level.host, 1, "AddScore"), 0);
    }
}
