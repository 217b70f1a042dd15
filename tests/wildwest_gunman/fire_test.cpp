// Fire, smoke puff and ember.
#include "fixture.h"

using namespace gunman;

namespace {

// Laid over the object's type_data, so order and size matter: height has to stay the sixth i32, at
// byte 20.
struct SmokeData {
    i32 unused, step, speed, rise, width, height;
};
// Also an overlay on type_data. A field inserted or moved here would make the ember tests read the
// wrong values without any compile error.
struct EmberData {
    i32 frame, origin_x, origin_y, origin_z, vel_x, vel_z, gravity_step, gravity, fall, bounces, height;
};
// Points at the object's own data, not at a copy, so a pointer taken once shows the new values
// after each later Run.
EmberData* Ember(LevelObject* o) { return reinterpret_cast<EmberData*>(o->type_data); }

}  // namespace

TEST(fire_cycles_its_texture_frames_and_a_small_fire_sends_nothing) {
    Level level;
    level.Start();
    LevelObject* o = level.Put(100, T_FIRE, 100, 200);
    level.Run(16);
    const i32 fire = level.Handle("fire.3d0");
    const std::string material = Dec(level.Handle("FIRE02.BMP"));
    // The order is 02, 03, 04, 03, so the flame runs up and back down. The two loads of fire03.bmp
    // have separate handles, told apart by load order.
    const i32 frames[4] = {level.Handle("fire02.bmp"), level.NthHandle("fire03.bmp", 0),
                           level.Handle("fire04.bmp"), level.NthHandle("fire03.bmp", 1)};
    CHECK(frames[1] != frames[3]);  // "fire03.bmp" is loaded twice
    for (u32 f = 1; f <= 16; ++f) {
        // The timer is advanced before it picks the texture. Frames 1 to 3 show entry 0, 4 to 7
        // entry 1, 8 to 11 entry 2, 12 to 15 entry 3, and frame 16 is back at entry 0. The first
        // entry is thus one frame short on the first round.
        CHECK_EQ(Tokens(level.host, f, {"SetMaterial"}), "SetMaterial(" + Dec(fire) + "," + material +
                                                             ",16316664," + Dec(frames[(f >> 2) & 3]) + ")");
        const DrawItem& d = level.host.DrawItems(f).back();
        CHECK_EQ(d.model, fire);
        CHECK_EQ(d.render_mode, 1);
        CHECK_EQ(d.pos_x, 100 * kUnit);
        CHECK_EQ(d.scale_x, 0);
    }
    CHECK_EQ(Tokens(level.host, 1, {"FitBoxToModel"}), "FitBoxToModel(-1," + Dec(fire) + ")");
    CHECK_EQ(level.host.CallsNamed("NewObject").size(), 0u);
    CHECK_EQ(o->timer, 16);
    CHECK(level.Clean());
}

TEST(fire_without_its_model_frees_itself) {
    Level level;
    level.host.SetLoadFails("fire.3d0");
    level.Start();
    LevelObject* o = level.Put(100, T_FIRE);
    level.Run(1);
    CHECK_EQ(o->type, 0);
    // A failed load ends the update at once: neither the material nor the box is touched, since
    // both need the model.
    CHECK_EQ(Tokens(level.host, 1, {"FreeObject", "SetMaterial", "FitBoxToModel"}), "FreeObject(-1)");
    CHECK_EQ(level.host.DrawItems(1).size(), 1u);  // the scenery alone
}

// In level 46 the big fire keeps its schedule though its puffs and embers are
// freed on their first dispatch.
TEST(big_fire_sends_puffs_and_embers_on_its_schedule) {
    // Both waits use the draw n from 0 to 3: 9 + 8n frames for puffs and 5 + 4n for embers.
    // Counted from frame 1, a smoke draw of 1 gives frame 18 and an ember draw of 2 gives frame
    // 14.
    struct Case {
        i32 smoke_random, ember_random;
        u32 second_puff, second_ember;
    };
    const Case cases[] = {{0, 0, 10, 6}, {3, 3, 34, 18}, {1, 2, 18, 14}};
    for (const Case& c : cases) {
        Level level("LEVEL46");
        level.Start();
        LevelObject* o = level.Put(100, T_FIRE, 0, 0);
        // This value makes the fire a big one; the small fire above leaves it unset.
        o->param_a = 1;
        o->yaw = 0x1234;
        // The order matters: the puff is made and its wait drawn before the ember's, as the call
        // list below confirms.
        level.host.QueueRandom({c.smoke_random, c.ember_random});
        level.Run(1);
        CHECK_EQ(Tokens(level.host, 1, {"NewObject", "Random"}), "NewObject() Random() NewObject() Random()");
        LevelObject* puff = level.Obj(69);
        LevelObject* ember = level.Obj(70);
        CHECK_EQ(puff->type, T_SMOKE);
        CHECK_EQ(puff->pos_y, 48 * kUnit);
        CHECK_EQ(puff->yaw, 0x1234u);
        // Still waiting for its first update, because a new object is not run in the frame that
        // makes it.
        CHECK_EQ(puff->flags, FLAG_INIT);
        CHECK_EQ(ember->type, T_EMBER);
        CHECK_EQ(ember->pos_y, 0);
        const DrawItem& d = level.host.DrawItems(1).back();
        CHECK_EQ(d.scale_x, 0x28000);
        CHECK_EQ(d.scale_y, 0x18000);
        CHECK_EQ(d.scale_z, 0x28000);
        level.Run(1);
        CHECK_EQ(puff->type, 0);  // freed by the dispatcher
        CHECK_EQ(ember->type, 0);
        std::vector<u32> puffs, embers;
        level.host.SetDefault("FindObjectInBox", -1);
        // Frame 2 has already been run above, so it is examined without running it again.
        for (u32 f = 2; f <= 40; ++f) {
            if (f > 2) level.Run(1);
            // The types are read straight after each frame. One frame later the new object is
            // freed and its type is 0, which would count a puff as an ember.
            for (const Call& call : level.host.CallsInFrame(f)) {
                if (call.name != "NewObject") continue;
                (level.Obj((i32)call.result)->type == T_SMOKE ? puffs : embers).push_back(f);
            }
        }
        REQUIRE(!puffs.empty() && !embers.empty());
        // Collection starts at frame 2, so entry 0 is the second puff of the fire's life.
        CHECK_EQ(puffs[0], c.second_puff);
        CHECK_EQ(embers[0], c.second_ember);
        CHECK(level.Clean());
    }
}

TEST(smoke_puff_rises_widens_flattens_and_vanishes) {
    Level level;
    level.Start();
    LevelObject* o = level.Put(100, T_SMOKE, 5, 0);
    o->yaw = 0;
    level.Run(1);
    const DrawItem& first = level.host.DrawItems(1).back();
    CHECK_EQ(first.model, level.Handle("smoke.3d0"));
    CHECK_EQ(first.pos_y, 0x1000);
    CHECK_EQ(first.yaw, 0x0AAAAAA0);
    // The width after k updates is 0x800 + k x 0xC00, which is 0x1400 for k = 1.
    CHECK_EQ(first.scale_x, 0x1400);
    CHECK_EQ(first.scale_z, 0x1400);
    CHECK_EQ(first.scale_y, 0x30000 - 0xF00);
    CHECK_EQ(first.render_mode, 2);
    // Brings the count to 42 updates, the last one drawn. The height is then 0x30000 - 42 x 0xF00
    // = 0x8A00, still above zero, so the puff does not end by being flattened to nothing.
    level.Run(41);
    // The rise grows cubically: after k frames pos_y = 0x1000 k (k + 1) (k + 2) / 6.
    CHECK_EQ(o->pos_y, 0x1000 * 42 * 43 * 44 / 6);
    CHECK_EQ(level.host.DrawItems(42).back().scale_x, 0x800 + 42 * 0xC00);
    CHECK_EQ(reinterpret_cast<SmokeData*>(o->type_data)->height, 0x30000 - 42 * 0xF00);
    level.Run(1);
    CHECK_EQ(o->type, 0);
    CHECK_EQ(level.host.DrawItems(43).size(), 1u);  // the scenery alone
    Level fresh;
    // With nothing placed, the smoke model must still be loaded at the start, since puffs are made
    // while the level runs.
    fresh.host.SetPlacements({});
    fresh.host.Start();
    CHECK(Tokens(fresh.host, 0, {"LoadModel"}).find("LoadModel(smoke.3d0,0,0,1)") != std::string::npos);
}

TEST(ember_launches_bounces_three_times_and_burns_out_where_it_lands) {
    Level level;
    level.Start();
    LevelObject* o = level.Put(100, T_EMBER, 10, 20);
    // fall 1.0 + 2 x 256 + 3 + 16.0; heading 0 (+z); 4 units a frame.
    level.host.QueueRandom({1, 2, 3, 0, 0, 0});
    // The first update consumes all six draws: three for the launch speed, then the heading, and
    // the last for the ground speed, where 0 means 4 units and 3 means 32.
    level.Run(1);
    EmberData* e = Ember(o);
    CHECK_EQ(o->extent_x + o->extent_y + o->extent_z, 120);
    CHECK_EQ(o->targetable, 1);
    CHECK_EQ(e->origin_y, 0);
    CHECK_EQ(o->pos_y, 32 * kUnit);
    CHECK_EQ(o->pos_z, 24 * kUnit);
    CHECK_EQ(e->vel_z, 4 * kUnit);
    CHECK_EQ(e->vel_x, 0);
    // The launch speed bounces at once, three quarters of it upward.
    const i32 fall = 0x10000 + 0x200 + 3 + 0x100000 + 0x14000;
    // The two divisions are rounded down separately. Here fall is 1196547, so the result is 598273
    // + 299136 = 897409, one less than 3 x fall / 4 would give. The negative sign means upward.
    CHECK_EQ(e->fall, -(fall / 2 + fall / 4));
    CHECK_EQ(e->bounces, 1);
    CHECK_EQ(e->height, 0);
    CHECK_EQ(level.host.DrawItems(1).back().model, level.Handle("CFFRAG1.BMP"));
    i32 frames = 1;
    // The limit of 200 turns an ember that never settles into a failed check instead of an endless
    // loop.
    while (o->state == 0 && frames < 200) {
        level.Run(1);
        ++frames;
        const DrawItem& d = level.host.DrawItems((u32)frames).back();
        // The height is kept apart from pos_y and added only for drawing.
        CHECK_EQ(d.pos_y, o->pos_y + e->height);
    }
    CHECK_EQ(e->bounces, 3);
    CHECK_EQ(o->pos_y, 0);  // back at the spawn height
    CHECK_EQ(e->vel_z, 0);
    // The fall left at rest is the negative of gravity plus one more step, so the next increase of
    // gravity brings the sum to zero instead of sinking the ember.
    CHECK_EQ(e->fall + e->gravity + e->gravity_step, 0);
    const i32 z = o->pos_z;
    const std::string sprites[4] = {Dec(level.Handle("CFFRAG1.BMP")), Dec(level.Handle("CFFRAG2.BMP")),
                                    Dec(level.Handle("CFFRAG3.BMP")), Dec(level.Handle("CFFRAG4.BMP"))};
    std::string shown;
    // The sprites follow the same (k + 1) / 2 pattern as the bullet's impact, seven frames in all.
    for (i32 k = 0; k < 7; ++k) {
        level.Run(1);
        shown += Dec(level.host.DrawItems(level.host.FrameNumber()).back().model) + " ";
    }
    CHECK_EQ(shown, sprites[0] + " " + sprites[1] + " " + sprites[1] + " " + sprites[2] + " " + sprites[2] +
                        " " + sprites[3] + " " + sprites[3] + " ");
    CHECK_EQ(o->pos_z, z);  // it stopped
    level.Run(1);
    CHECK_EQ(o->type, 0);
    CHECK(level.Clean());
}

TEST(ember_burns_out_once_it_leaves_its_square) {
    Level level;
    level.Start();
    LevelObject* o = level.Put(100, T_EMBER, 0, 0);
    level.host.QueueRandom({31, 255, 255, 0x40, 0, 3});  // the steepest launch, heading +x at 32 units
    i32 frames = 0;
    while (o->state == 0 && frames < 100) {
        level.Run(1);
        ++frames;
    }
    // After 22 frames it has gone 704 units, still inside the limit of 708; the 23rd step is the
    // first to cross it.
    CHECK_EQ(frames, 23);  // 23 x 32 = 736 >= 708
    CHECK_EQ(o->pos_x, 736 * kUnit);
    // Fewer than three bounces shows that distance ended the flight and not the final landing.
    CHECK(Ember(o)->bounces < 3);
    CHECK_EQ(Ember(o)->vel_x, 0);
    CHECK_EQ(o->targetable, 0);
}

TEST(ember_contacts_burn_players_and_knock_out_objects_but_not_fires) {
    struct Case {
        const char* what;
        i32 player;       // in the box, or -1
        i32 object_type;  // found by the object query, or 0
        u8 bits;          // player_bits
        const char* calls;
        bool burns_out;
        bool object_destroyed;
        u8 bits_after;
    };
    // A fire is the one object in the table that neither stops the ember nor gets flagged. Bits
    // 0x6 name players 1 and 2: player 1 is hit and his bit removed, which leaves 0x4 for the next
    // frame. 0x30 names nobody the ember can hit and is simply cleared.
    const Case cases[] = {
        {"box", 2, 0, 0, "SetPlayerCondition(2,5) HitPlayer(2,-262144)", true, false, 0},
        {"object", -1, T_TOWER, 0, "", true, true, 0},
        {"fire", -1, T_FIRE, 0, "", false, false, 0},
        {"bits", -1, 0, 0x6, "HitPlayer(1,-262144) KnockPlayer(1,2,-8192)", true, false, 0x4},
        {"high bits", -1, 0, 0x30, "", false, false, 0},
    };
    for (const Case& c : cases) {
        Level level;
        level.Start();
        // A tower stands for "any other object": it keeps a destroy request.
        LevelObject* other =
            level.host.PutObject(120, c.object_type ? c.object_type : T_TOWER, 5000, 0, 5000);
        other->status = 0;
        LevelObject* o = level.Put(100, T_EMBER);
        level.host.QueueRandom({0, 0, 0, 0, 0, 0});
        if (c.player >= 0) level.host.Script("FindPlayerInBox", {c.player});
        if (c.object_type) level.host.Script("FindObjectInBox", {120});
        o->player_bits = c.bits;
        level.Run(1);
        const std::string got =
            Tokens(level.host, 1, {"SetPlayerCondition", "HitPlayer", "KnockPlayer", "FindObjectInBox"});
        std::string expected = c.calls;
        // A player found in the box ends the search, so the object query appears only in rows
        // without one. It is made from the position after the move.
        if (c.player < 0)
            expected = "FindObjectInBox(" + Dec(o->pos_x) + "," + Dec(o->pos_y) + "," + Dec(o->pos_z) +
                       ",40,40,40,-1)" + (expected.empty() ? "" : " " + expected);
        CHECK_EQ(got, expected);
        CHECK_EQ(HasFlag(o, FLAG_DESTROY), c.burns_out);
        CHECK_EQ(HasFlag(other, FLAG_DESTROY), c.object_destroyed);
        CHECK_EQ(o->player_bits, c.bits_after);
        level.Run(1);
        // The flag is set in the frame of contact, but the state changes one update later.
        CHECK_EQ(o->state, c.burns_out ? 1 : 0);
        if (std::string(c.what) == "bits") {
            // The player handled is not burnt again; the next one is.
            CHECK_EQ(Tokens(level.host, 2, {"HitPlayer"}), "HitPlayer(2,-262144)");
            CHECK_EQ(o->player_bits, 0);
        }
    }
}
