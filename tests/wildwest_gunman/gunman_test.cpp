// The gunman: walk, aim and fire, back-off and recovery, bumps, shots, kill
// event, capture and death; its bonus sprite.
#include "fixture.h"

using namespace gunman;

namespace {

// A view laid over the object's type_data, so the order and widths of the fields must stay equal
// to what the module keeps there. The fields up to voice_gap fill 30 bytes, and pad brings flash
// to offset 32, where a four-byte integer is aligned.
struct GunmanData {
    u32 death_spin;
    i32 death_frames;
    u32 gun_pitch;
    i32 speed;
    u16 branch;
    i16 branch_count;
    u16 backoff_speed;
    i16 blocked_by;
    i16 sway, sway_rate, voice_gap;
    u8 pad[2];
    i32 flash;
};
GunmanData* Data(LevelObject* o) { return reinterpret_cast<GunmanData*>(o->type_data); }

// Timer 100, speed 2 (10 units a frame), branch count 1, branch 1.
const std::vector<i32> kGait2 = {99, 2, 0, 1};

// Counts from the end of the list: the gunman sits in record 100, draws after the lower records
// and adds its body before its gun. This holds only when the gun item was made; without it the
// second last item belongs to something else.
const DrawItem& BodyItem(const Host& host, u32 frame) {
    const std::vector<DrawItem>& items = host.DrawItems(frame);
    return items[items.size() - 2];
}
const DrawItem& GunItem(const Host& host, u32 frame) { return host.DrawItems(frame).back(); }

}  // namespace

TEST(gunman_dress_loaders_load_bonus_models_textures_and_sounds_in_order) {
    // The test level calls the cavalry loader; the levels' own dresses are
    // checked with their starts.
    Level level;
    // The host is started directly because Level::Start would clear the calls of frame 0 that are
    // read below.
    level.host.SetPlacements({});
    level.host.Start();
    std::string loads;
    // Collecting begins at the bonus sprite and ends with the fourth voice, so loads made before
    // or after this stretch do not affect the comparison.
    bool on = false;
    for (const Call& c : level.host.CallsInFrame(0)) {
        if (c.name == "LoadSprite" && c.strings[0] == "sherbons.bmp") on = true;
        if (!on) continue;
        loads += Token(c) + " ";
        if (c.name == "LoadSound" && c.strings[0] == "AUDIO\\WILDWEST\\SHERIF04.WAV") break;
    }
    const std::string body = Dec(level.Handle("calvsd01.3d0"));
    CHECK_EQ(loads,
             "LoadSprite(sherbons.bmp,0,0) LoadSound(AUDIO\\WILDWEST\\sherbon1.WAV,0) "
             "LoadModel(calvsd01.3d0,0,0,0) LoadModel(calvsd03.3d0,0,0,0) LoadModel(calvsd02.3d0,0,0,0) "
             "LoadModel(6shoot.3d0,0,0,0) LoadTexture(CALVSD01.BMP) LoadTexture(CALVSD03.BMP) "
             "FindMaterial(CALVSD01.BMP," +
                 body +
                 ") LoadSound(AUDIO\\WILDWEST\\cowboy3.WAV,0) LoadSound(AUDIO\\WILDWEST\\cdie.WAV,0) "
                 "LoadSound(AUDIO\\WILDWEST\\SIDHIT.WAV,0) LoadSound(AUDIO\\WILDWEST\\DIT2.WAV,0) "
                 "LoadSound(AUDIO\\WILDWEST\\SHERIF01.WAV,0) LoadSound(AUDIO\\WILDWEST\\SHERIF02.WAV,0) "
                 "LoadSound(AUDIO\\WILDWEST\\SHERIF03.WAV,0) LoadSound(AUDIO\\WILDWEST\\SHERIF04.WAV,0) ");
}

TEST(gunman_walks_at_its_gait_swaying_breathing_and_blinking) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 500);
    std::vector<i32> randoms = kGait2;
    randoms.push_back(0);  // eyes shut in the first frame
    level.host.QueueRandom(randoms);
    level.Run(1);
    GunmanData* d = Data(o);
    CHECK_EQ(o->hit_points, 200);
    CHECK_EQ(o->state, 2);
    CHECK_EQ(o->targetable, 1);
    // The timer is the first draw plus one: 99 gives 100. It still holds 100 after the frame that
    // drew it and reads 93 seven frames later.
    CHECK_EQ(o->timer, 100);
    CHECK_EQ(d->speed, 2);
    CHECK_EQ(d->branch, 1);
    CHECK_EQ(o->pos_x, 510 * kUnit);
    const std::string body = Dec(level.Handle("calvsd01.3d0"));
    const std::string material = Dec(level.Handle("CALVSD03.BMP") + 1);  // FindMaterial follows the textures
    CHECK_EQ(Tokens(level.host, 1, {"SetMaterial"}),
             "SetMaterial(" + body + "," + material + ",16316664," + Dec(level.Handle("CALVSD03.BMP")) + ")");
    const DrawItem& b = BodyItem(level.host, 1);
    CHECK_EQ(b.model, level.Handle("calvsd01.3d0"));
    CHECK_EQ(b.yaw, (i32)(ANGLE_QUARTER + 4 * ANGLE_DEGREE));  // sway 36
    CHECK_EQ(b.scale_x, 0x10000 - 0x200);
    CHECK_EQ(b.scale_y, 0x10000 - 0x80);
    CHECK_EQ(b.scale_z, 0x10000 - 0x800);
    CHECK_EQ(b.render_mode, 2);
    const DrawItem& g = GunItem(level.host, 1);
    CHECK_EQ(g.model, level.Handle("6shoot.3d0"));
    // The gunman stands at x 510 while its gun is expected at 56, so this item's position is not a
    // world position like the body's.
    CHECK_EQ(g.pos_x, 56 * kUnit);
    CHECK_EQ(g.pos_y, 40 * kUnit);
    CHECK_EQ(g.pos_z, 0);
    CHECK_EQ(g.pitch, (i32)0xC0000000u);
    CHECK_EQ(g.aux_mode, 1);
    CHECK_EQ(g.scale_y, 0x10000 - 0x80);
    CHECK_EQ(level.host.HitVolumes(1).size(), 1u);
    level.Run(7);
    CHECK_EQ(o->pos_x, 580 * kUnit);
    CHECK_EQ(d->sway, 63);  // 36 + 7 x 4 = 64, held at 63 with the rate reversed
    CHECK_EQ(d->sway_rate, -4);
    CHECK_EQ(o->timer, 93);

    // Speed 0 stands for 15 frames; the branch count runs down at each gait change only.
    Level still;
    still.Start();
    LevelObject* s = still.PutOnEdge(100, T_GUNMAN, 500);
    // The draws are taken as timer, speed, branch count and branch. Speed 0 overrules the drawn
    // timer: 7 would have given 8, but 15 is expected. The branch count is its draw plus one, so 2
    // gives 3.
    still.host.QueueRandom({7, 0, 2, 3});
    still.Run(1);
    CHECK_EQ(s->timer, 15);
    CHECK_EQ(Data(s)->branch_count, 3);
    CHECK_EQ(Data(s)->branch, 3);
    // Eleven frames in all stay inside the 15 of the stand, so no new gait is drawn and the count
    // must still be 3.
    still.Run(10);
    CHECK_EQ(s->pos_x, 500 * kUnit);
    CHECK_EQ(Data(s)->branch_count, 3);
    CHECK(level.Clean() && still.Clean());
}

TEST(gunman_fires_only_at_a_player_straight_ahead_within_1024_units) {
    struct Case {
        i32 x, z;
        bool fires;
    };
    // The gunman stands at 500 facing +x. The cases are a player at exactly 1024 units, one unit
    // too far, one 300 ahead but also 300 to the side, and one 300 units behind.
    const Case cases[] = {
        {500 + 1024, 0, true}, {500 + 1025, 0, false}, {500 + 300, 300, false}, {200, 0, false}};
    for (const Case& c : cases) {
        Level level;
        level.Start();
        LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 500);
        level.ShowPlayer(1, c.x, 0, c.z);
        level.host.QueueRandom(kGait2);
        level.Run(1);
        CHECK_EQ(o->state, c.fires ? 3 : 2);
        // Aiming takes the place of the step: a gunman that goes to state 3 stays at 500, while
        // one that sees nobody walks its 10 units.
        CHECK_EQ(o->pos_x, (c.fires ? 500 : 510) * kUnit);
    }
}

TEST(gunman_fires_a_bullet_then_turns_about_backs_off_and_recovers) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 500);
    // A pitch other than zero makes the body check in the back-off loop meaningful, since that
    // check expects the pitch with its sign turned.
    o->pitch = 0x100;
    level.ShowPlayer(0, 1524, 0, 0);
    level.host.QueueRandom(kGait2);
    level.Run(1);
    REQUIRE(o->state == 3);
    // The player leaves between the aim and the shot, so the bullet has to come from state 3 alone
    // and not from a target still in view.
    level.host.SetPlayerPresent(0, false);
    level.Run(1);
    // LevelStart's own object holds record 68, so the first object made afterwards lands in 69.
    // That record comes before the gunman's 100, so the bullet does not run in the frame that
    // makes it and still has FLAG_INIT.
    LevelObject* b = level.Obj(69);
    CHECK_EQ(b->type, T_BULLET);
    CHECK_EQ(b->flags, FLAG_INIT);
    CHECK_EQ(b->param_a, 1);
    CHECK_EQ(b->point_from, 0);
    CHECK_EQ(b->point_to, 1);
    CHECK_EQ(b->edge_pos, 500 * kUnit);
    CHECK_EQ(b->edge_len, 1000 * kUnit);
    CHECK_EQ(b->yaw, ANGLE_QUARTER);
    CHECK_EQ(
        Tokens(level.host, 2, {"NewObject", "PlaySound"}),
        "NewObject() PlaySound(" + Dec(level.Handle("AUDIO\\WILDWEST\\cowboy3.WAV")) + ",0,32768000,0,0)");
    CHECK_EQ(GunItem(level.host, 2).pitch, 0);  // aimed
    CHECK_EQ(o->state, 4);
    level.Run(1);
    CHECK_EQ(o->state, 5);
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->point_to, 0);
    // Turning about swaps the ends of the edge and measures from the other one: 1000 - 500 is
    // again 500, and the gunman has not moved.
    CHECK_EQ(o->edge_pos, 500 * kUnit);
    CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
    // Each step is half plus a quarter of the one before, both rounded down: 54 gives 27 + 13 =
    // 40, and 3 gives 1 + 0 = 1. After 1 comes 0, which ends the back-off. The twelve steps add up
    // to 269.
    const i32 steps[] = {72, 54, 40, 30, 22, 16, 12, 9, 6, 4, 3, 1};
    i32 x = 500;
    u32 gun = 0;
    for (i32 step : steps) {
        level.Run(1);
        x -= step;
        // The gun turns by about a ninth of the 32-bit range each step, so the sum runs past that
        // range on the tenth step. It is kept unsigned so that it wraps in a defined way, as the
        // angle does.
        gun += 0x1C71C700u;
        const u32 f = level.host.FrameNumber();
        CHECK_EQ(o->pos_x, x * kUnit);
        CHECK_EQ(GunItem(level.host, f).pitch, (i32)gun);
        CHECK_EQ(BodyItem(level.host, f).pitch, -o->pitch - 0x15555540);
        CHECK_EQ(o->yaw, ANGLE_QUARTER);  // backs away facing the player
    }
    CHECK_EQ(x, 500 - 269);
    // No distance is left, so this frame only moves on to state 6, and the next one returns to
    // walking with the gun down again.
    level.Run(1);
    CHECK_EQ(o->state, 6);
    level.Run(1);
    CHECK_EQ(o->state, 2);
    CHECK_EQ(o->timer, 0);
    CHECK_EQ(GunItem(level.host, level.host.FrameNumber()).pitch, (i32)0xC0000000u);
    CHECK(level.Clean());
}

TEST(gunman_backing_into_a_dead_end_stops_on_the_route_point) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 100);
    level.ShowPlayer(0, 1124, 0, 0);
    level.host.QueueRandom(kGait2);
    level.Run(3);  // aims, fires, turns about
    level.host.SetPlayerPresent(0, false);
    level.Run(1);
    // The first back-off step is 72, so 100 becomes 28. The next would be 54, more than is left,
    // and point 0 has no edge but the one just walked. The gunman therefore stops on the point
    // with an edge length of 0.
    CHECK_EQ(o->pos_x, 28 * kUnit);
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 5, {"NextRouteStep"}),
             "NextRouteStep(0," + Dec((i32)(ANGLE_QUARTER + ANGLE_HALF)) + ",0,-1)");
    CHECK_EQ(o->state, 6);
    CHECK_EQ(o->edge_pos, 0);
    CHECK_EQ(o->edge_len, 0);
    CHECK_EQ(o->pos_x, 0);
}

TEST(gunman_bumps_players_and_turns_back_or_stops) {
    struct Case {
        i32 random;  // the draw after the bump
        bool turns_back;
    };
    for (const Case c : {Case{0, false}, Case{5, true}}) {
        Level level;
        level.Start();
        LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 500);
        std::vector<i32> randoms = kGait2;
        // The fifth draw goes to the eyes. Without it the value meant for the choice after the
        // bump would be used up a step too early.
        randoms.push_back(1);  // blink
        randoms.push_back(c.random);
        level.host.QueueRandom(randoms);
        level.host.Script("FindPlayerInBox", {2});
        level.Run(1);
        CHECK_EQ(Tokens(level.host, 1, {"HitPlayer", "KnockPlayer"}),
                 "HitPlayer(2,-65536) KnockPlayer(2,2,-8192)");
        // The 10 units walked this frame are taken back, and blocked_by carries the bump over to
        // the next frame, where the draw decides between standing and turning.
        CHECK_EQ(o->pos_x, 500 * kUnit);  // back where it stood
        CHECK_EQ(Data(o)->blocked_by, 1);
        level.Run(1);
        CHECK_EQ(Data(o)->blocked_by, 0);
        if (c.turns_back) {
            CHECK_EQ(o->target_yaw, ANGLE_QUARTER + ANGLE_HALF);
            CHECK_EQ(o->point_to, 0);
            CHECK_EQ(o->edge_pos, 500 * kUnit);
        } else {
            CHECK_EQ(Data(o)->speed, 0);
            CHECK_EQ(o->pos_x, 500 * kUnit);
        }
    }
}

TEST(gunman_touched_by_players_hurts_them_with_a_voice_at_most_every_30_frames) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 500);
    level.host.QueueRandom(kGait2);
    level.Run(1);
    // The bits name players 0 and 2. Both are hurt in the same frame, but the voice sounds only
    // for the first, because that one already starts the gap.
    o->player_bits = 0x5;
    level.Run(1);
    const std::string voice1 = Dec(level.Handle("AUDIO\\WILDWEST\\SHERIF02.WAV"));
    CHECK_EQ(Tokens(level.host, 2, {"HitPlayer", "KnockPlayer", "PlaySound"}),
             "HitPlayer(0,-65536) KnockPlayer(0,2,-8192) PlaySound(" + voice1 + ",0," + Dec(o->pos_x) +
                 ",0,0) HitPlayer(2,-65536) KnockPlayer(2,2,-8192)");
    CHECK_EQ(o->player_bits, 0);
    // The gunman clears the bits each time it handles them, so they are set again for every frame.
    // The voice of frame 2 keeps frames 3 to 31 silent, and frame 32 is the first that may speak,
    // with the next voice.
    for (i32 f = 0; f < 29; ++f) {
        o->player_bits = 0x2;
        level.Run(1);
        CHECK_EQ(CountIn(level.host, level.host.FrameNumber(), "PlaySound"), 0);
    }
    o->player_bits = 0x2;
    level.Run(1);
    CHECK_EQ(
        Tokens(level.host, 32, {"PlaySound"}),
        "PlaySound(" + Dec(level.Handle("AUDIO\\WILDWEST\\SHERIF03.WAV")) + ",0," + Dec(o->pos_x) + ",0,0)");
}

TEST(gunman_shots_hurt_and_the_killing_shot_spins_it_away_leaving_a_bonus) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 500);
    level.host.QueueRandom(kGait2);
    level.Run(1);
    // The gunman walks its 10 units before the shot is answered, so the particles and the sound
    // are expected at the position it will have after the coming frame.
    const std::string at = Dec(o->pos_x + 10 * kUnit) + ",0,0";
    level.Shoot(3, 100);
    level.Run(1);
    const std::vector<std::string> among = {"SpawnParticles", "PlaySound", "AddScore", "CountKill",
                                            "NewObject"};
    CHECK_EQ(Tokens(level.host, 2, among), "SpawnParticles(" + at + ",3,6,32768) PlaySound(" +
                                               Dec(level.Handle("AUDIO\\WILDWEST\\SIDHIT.WAV")) + ",0," + at +
                                               ") AddScore(3,1)");
    CHECK_EQ(BodyItem(level.host, 2).draw_flags, DRAW_FLASH);
    CHECK_EQ(GunItem(level.host, 2).draw_flags, DRAW_FLASH);
    level.Shoot(3, 100);
    level.Run(1);
    CHECK_EQ(o->hit_points, 0);  // lives
    CHECK_EQ(o->state, 2);
    // Hit points have gone from 200 to 100 to 0, and 0 is not yet dead. One more point of damage
    // takes them below zero. The killing shot earns 1000 without the single point of an ordinary
    // hit, which makes 1002 in total.
    level.Shoot(3, 1);
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 4, among), "NewObject() AddScore(3,1000) CountKill(3,1)");
    CHECK_EQ(o->state, 7);
    CHECK_EQ(CountIn(level.host, 4, "AddHitVolume"), 0);
    LevelObject* bonus = level.Obj(69);
    CHECK_EQ(bonus->type, T_BONUS);
    CHECK_EQ(bonus->pos_x, o->pos_x);
    CHECK_EQ(bonus->flags, FLAG_INIT);
    CHECK_EQ(level.host.DrawItems(4).size(), 3u);  // still drawn that frame

    const u32 yaw = o->yaw;
    const i32 pitch = o->pitch;
    level.Run(1);
    // The bonus (a lower record) plays its sound first.
    CHECK_EQ(Tokens(level.host, 5, {"PlaySound"}),
             "PlaySound(" + Dec(level.Handle("AUDIO\\WILDWEST\\sherbon1.WAV")) + ",0," + Dec(o->pos_x) +
                 ",0,0) PlaySound(" + Dec(level.Handle("AUDIO\\WILDWEST\\cdie.WAV")) + ",0," + Dec(o->pos_x) +
                 ",0,0)");
    CHECK_EQ(o->state, 8);
    CHECK_EQ(o->targetable, 0);
    CHECK_EQ(o->yaw, yaw + 0x2B60B5E0u);
    CHECK_EQ(o->pitch, pitch + 0x2000000);
    CHECK_EQ(BodyItem(level.host, 5).scale_x, 0xFFFF);
    CHECK_EQ(GunItem(level.host, 5).pitch, (i32)(ANGLE_HALF - (u32)o->pitch));
    // The spin kept for the next frame is the sum of four shifted parts, about fifteen sixteenths
    // of the present one. Writing the shifts out matters, as each rounds down by itself.
    CHECK_EQ(Data(o)->death_spin,
             (0x2B60B5E0u >> 1) + (0x2B60B5E0u >> 2) + (0x2B60B5E0u >> 3) + (0x2B60B5E0u >> 4));
    // A kill mark while dying credits nobody.
    MarkKill(o, 0x1);
    // The scale starts at 0xFFFF and loses 2048 a frame. After 31 more frames it is 65535 - 63488
    // = 2047, still drawable; one step further would be negative, and there the object is freed.
    level.Run(31);
    CHECK_EQ(o->type, T_GUNMAN);
    CHECK_EQ(BodyItem(level.host, 36).scale_x, 0xFFFF - (31 << 11));
    level.Run(1);
    CHECK_EQ(o->type, 0);  // freed on its 33rd dying frame
    CHECK_EQ(level.host.Score(0), 0);
    CHECK_EQ(level.host.Score(3), 1002);
    CHECK(level.Clean());
}

TEST(gunman_kill_event_gives_every_credited_player_a_bonus_and_dies_at_once) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 500);
    level.host.QueueRandom(kGait2);
    level.Run(1);
    // The mask credits players 0 and 2, and each gets a bonus object, a score and a kill. Unlike a
    // killing shot, which waits in state 7 for a frame, the event reaches state 8 with its sound
    // in the same frame.
    MarkKill(o, 0x5);
    level.Run(1);
    CHECK_EQ(
        Tokens(level.host, 2, {"NewObject", "AddScore", "CountKill", "PlaySound"}),
        "NewObject() AddScore(0,1000) CountKill(0,1) NewObject() AddScore(2,1000) CountKill(2,1) PlaySound(" +
            Dec(level.Handle("AUDIO\\WILDWEST\\cdie.WAV")) + ",0," + Dec(o->pos_x) + ",0,0)");
    CHECK_EQ(level.host.LiveCount(T_BONUS), 2);
    CHECK_EQ(o->state, 8);
    CHECK_EQ(o->player_bits, 0);
}

TEST(gunman_capture_scores_2000_once_and_hands_it_to_the_host) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 500);
    level.host.QueueRandom(kGait2);
    level.Run(1);
    // For a capture the byte holds the player's index, so 3 means player 3 and not players 0 and
    // 1.
    MarkCapture(o, 3);
    level.Run(1);
    const std::string body = Dec(level.Handle("calvsd01.3d0"));
    // The single NewDrawItem is the scenery's. The gunman adds no body or gun of its own, since
    // StepCapturedModel takes over from the frame of the capture.
    CHECK_EQ(
        Tokens(level.host, 2, {"AddScore", "CountKill", "StartCapture", "StepCapturedModel", "NewDrawItem"}),
        "NewDrawItem(0) AddScore(3,2000) CountKill(3,1) StartCapture(-1) StepCapturedModel(-1," + body + ")");
    CHECK_EQ(o->state, 0);
    // State 0 must ignore both marks: neither a second capture nor a kill may score again, and
    // only the model step goes on. MarkKill also overwrites the index that MarkCapture has just
    // written.
    MarkCapture(o, 1);
    MarkKill(o, 0x2);
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 3, {"AddScore", "CountKill", "StartCapture", "StepCapturedModel"}),
             "StepCapturedModel(-1," + body + ")");
}

TEST(gunman_bonus_grows_and_shrinks_over_31_frames_with_its_sound) {
    Level level;
    level.Start();
    LevelObject* o = level.Put(100, T_BONUS, 30, 40);
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 1, {"PlaySound"}),
             "PlaySound(" + Dec(level.Handle("AUDIO\\WILDWEST\\sherbon1.WAV")) + ",0,1966080,0,2621440)");
    const DrawItem& first = level.host.DrawItems(1).back();
    CHECK_EQ(first.model, level.Handle("sherbons.bmp"));
    // The object itself lies at height 0, so the sprite is raised by 32 units when drawn.
    CHECK_EQ(first.pos_y, 32 * kUnit);
    CHECK_EQ(first.render_mode, 0);
    level.Run(15);
    // At a quarter turn the sine is exactly 1.0: scale 2.0.
    CHECK_EQ(level.host.DrawItems(16).back().scale_x, 0x20000);
    level.Run(15);
    CHECK_EQ(o->type, T_BONUS);
    level.Run(1);
    CHECK_EQ(o->type, 0);
    CHECK_EQ(level.host.DrawItems(32).size(), 1u);

    Level missing;
    // The failure has to be set before Start, because the sprite is loaded there. Without its
    // sprite the bonus frees itself on its first frame and makes no sound.
    missing.host.SetLoadFails("sherbons.bmp");
    missing.Start();
    LevelObject* m = missing.Put(100, T_BONUS);
    missing.Run(1);
    CHECK_EQ(m->type, 0);
    CHECK_EQ(missing.host.CallsNamed("PlaySound").size(), 0u);
}

TEST(gunman_flash_runs_down_at_the_gun_item_only) {
    for (bool gun_drawn : {true, false}) {
        Level level;
        level.Start();
        LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 500);
        level.host.QueueRandom(kGait2);
        level.Run(1);
        // Items of a frame: the scenery, the body, the gun.
        if (!gun_drawn) level.host.SetDrawItemFailAt(3);
        level.Shoot(0, 10);
        level.Run(4);
        std::string flags;
        // The body is taken by its index from the front. BodyItem would return the scenery in the
        // case where the gun item is missing.
        for (u32 f = 2; f <= 5; ++f) flags += level.host.DrawItems(f)[1].draw_flags == DRAW_FLASH ? "F" : "-";
        // A hit sets the count to 2 and drawing the gun takes one off, so the body flashes in
        // frames 2 and 3 only. When the gun's item fails nothing counts down, and the body flashes
        // on with the count still at 2.
        CHECK_EQ(flags, gun_drawn ? "FF--" : "FFFF");
        CHECK_EQ(Data(o)->flash, gun_drawn ? 0 : 2);
    }
}

TEST(gunman_takes_a_new_edge_at_a_route_point_and_a_bump_ends_its_back_off) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 995);
    level.host.QueueRandom(kGait2);
    level.Run(1);
    // The overshoot is dropped: it stands on point 1 at the start of the new edge.
    CHECK_EQ(Tokens(level.host, 1, {"PickRouteStep"}),
             "PickRouteStep(1,1,2147483647,63,1," + Dec(ANGLE_QUARTER) + ")");
    // A step of 10 from 995 would end at 1005. The 5 units beyond the point are not carried over
    // to the new edge.
    CHECK_EQ(o->point_from, 1);
    CHECK_EQ(o->edge_pos, 0);
    CHECK_EQ(o->pos_x, 1000 * kUnit);

    Level bumped;
    bumped.Start();
    LevelObject* g = bumped.PutOnEdge(100, T_GUNMAN, 500);
    bumped.ShowPlayer(0, 1524, 0, 0);
    bumped.host.QueueRandom(kGait2);
    bumped.Run(3);  // aims, fires, turns about
    REQUIRE(g->state == 5);
    bumped.host.SetPlayerPresent(0, false);
    bumped.host.Script("FindPlayerInBox", {-1, 1});  // the bullet (a lower record) asks first
    bumped.Run(1);
    CHECK_EQ(Tokens(bumped.host, 4, {"HitPlayer", "KnockPlayer"}),
             "HitPlayer(1,-65536) KnockPlayer(1,2,-8192)");
    CHECK_EQ(g->pos_x, 500 * kUnit);  // the first back-off step taken back
    CHECK_EQ(Data(g)->blocked_by, 1);
    // The bump cuts the back-off short: the gunman goes to state 6 after a single step instead of
    // twelve, and walking again clears blocked_by.
    bumped.Run(1);
    CHECK_EQ(g->state, 6);
    CHECK_EQ(g->pos_x, 500 * kUnit);
    bumped.Run(1);
    CHECK_EQ(g->state, 2);
    CHECK_EQ(Data(g)->blocked_by, 0);
    CHECK(level.Clean() && bumped.Clean());
}

TEST(gunman_retries_a_shot_without_a_free_object_and_dies_without_a_hit_volume) {
    Level level;
    level.Start();
    LevelObject* o = level.PutOnEdge(100, T_GUNMAN, 500);
    level.ShowPlayer(0, 1524, 0, 0);
    level.host.QueueRandom(kGait2);
    level.Run(1);
    REQUIRE(o->state == 3);
    // With no object to be had, the shot stays pending: there is no sound, the gun is not raised,
    // and state 3 is kept so that the next frame tries again. The limit of -1 below lifts the
    // restriction.
    level.host.SetObjectLimit(0);
    level.Run(1);
    CHECK_EQ(Tokens(level.host, 2, {"NewObject", "PlaySound"}), "NewObject()");
    CHECK_EQ(o->state, 3);
    CHECK_EQ(GunItem(level.host, 2).pitch, (i32)0xC0000000u);  // still holstered
    level.host.SetObjectLimit(-1);
    level.Run(1);
    CHECK_EQ(level.Obj(69)->type, T_BULLET);
    CHECK_EQ(o->state, 4);

    Level bare;
    bare.Start();
    LevelObject* g = bare.PutOnEdge(100, T_GUNMAN, 500);
    bare.host.QueueRandom(kGait2);
    // The gunman's first volume of the frame is refused. It answers by flagging itself for
    // destruction but finishes the frame as usual; the death follows one frame later, with its
    // sound and no score for anybody.
    bare.host.SetHitVolumeFailAt(1);
    bare.Run(1);
    CHECK(HasFlag(g, FLAG_DESTROY));
    CHECK_EQ(g->state, 2);
    CHECK_EQ(bare.host.DrawItems(1).size(), 3u);  // drawn all the same
    bare.Run(1);
    CHECK_EQ(Tokens(bare.host, 2, {"PlaySound", "AddScore"}),
             "PlaySound(" + Dec(bare.Handle("AUDIO\\WILDWEST\\cdie.WAV")) + ",0," + Dec(g->pos_x) + ",0,0)");
    CHECK_EQ(g->state, 8);
    CHECK_EQ(g->targetable, 0);
}
