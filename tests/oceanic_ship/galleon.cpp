// The galleon's hull with its three texture sets, and its parts.
#include "ship_fixture.h"

using namespace ship;

namespace {

// Record numbers the tests put objects in. PART2 lies after PART, so its mast runs second and its
// SetMaterial call is number 1 of the frame.
enum { HULL = 100, PART = 110, PART2 = 111 };

// Starts the level with no placements and nobody about, so the SetMaterial calls of a frame come
// from the objects a test puts in and can be picked by position.
struct Galleon : Level {
    Galleon() {
        NoPlayers();
        Start({}, false);
    }
    i32 mat(const char* name) const { return H(name); }
    // The SetMaterial calls of a frame, or only the k-th of them (k >= 0).
    std::string Materials(u32 frame, i32 k = -1) {
        std::vector<Call> calls = CallsIn(host, "SetMaterial", frame);
        if (k < 0) return Args(calls);
        // A k past the last call gives an empty string, so a missing call fails the caller's
        // comparison instead of indexing past the end.
        return k < (i32)calls.size() ? Args({calls[(size_t)k]}) : "";
    }
};

// Builds one SetMaterial call as Args prints it: Set(5, 7, 9) gives "(5,7,16316664,9)". Several
// calls are joined with nothing between them.
std::string Set(i32 model, i32 material, i32 texture) {
    return "(" + std::to_string(model) + "," + std::to_string(material) + ",16316664," +
           std::to_string(texture) + ")";
}

}  // namespace

TEST(galleon_loader_binds_the_mast_and_hull_textures_in_order) {
    Galleon g;
    std::vector<Call> find = g.host.CallsNamed("FindMaterial");
    std::vector<std::string> names;
    for (const Call& c : find) names.push_back(c.strings.empty() ? "" : c.strings[0]);
    REQUIRE(names.size() == 4);
    CHECK_EQ(names[0], "MAST02A.BMP");
    CHECK_EQ(names[1], "GAL01.BMP");
    CHECK_EQ(names[2], "GAL04.BMP");
    CHECK_EQ(names[3], "GAL07.BMP");
    CHECK_EQ(find[0].args[1], g.H("mast.3d0"));
    // The three hull materials are looked up in the first hull model alone; gal2.3d0 and gal3.3d0
    // get no lookup, as the count of four shows.
    for (size_t k = 1; k < 4; ++k) CHECK_EQ(find[k].args[1], g.H("gal1.3d0"));
    // Each material's four frames follow it.
    std::string order;
    // One pass over both call names keeps their interleaving, which two separate CallsNamed lists
    // would lose.
    for (const Call& c : g.host.Calls())
        if (c.name == "FindMaterial" || c.name == "LoadTexture") order += c.strings[0] + " ";
    CHECK_EQ(order,
             "MAST02A.BMP mast02a.bmp mast02b.bmp mast02c.bmp mast02d.bmp "
             "GAL01.BMP gal01.bmp gal01a.bmp gal01b.bmp gal01c.bmp "
             "GAL04.BMP gal04.bmp gal04a.bmp gal04b.bmp gal04c.bmp "
             "GAL07.BMP gal07.bmp gal07a.bmp gal07b.bmp gal07c.bmp ");
    // The models come first, hull then parts.
    std::string models;
    for (const Call& c : g.host.CallsNamed("LoadModel"))
        if (c.strings[0].find("gal") == 0 || c.strings[0].find("mast") != std::string::npos ||
            c.strings[0] == "cannon.3d0")
            models += c.strings[0] + " ";
    CHECK_EQ(models, "gal1.3d0 gal2.3d0 gal3.3d0 mast.3d0 litmast.3d0 litmast2.3d0 cannon.3d0 ");
}

TEST(galleon_hull_cycles_its_textures_and_draws_three_models) {
    Galleon g;
    g.host.ClearCalls();
    LevelObject* o = g.host.PutObject(HULL, T_GALLEON, 100, 20, 300);
    o->yaw = 0x12345678;
    const i32 hull = g.H("gal1.3d0");
    const char* sets[3][4] = {{"gal01.bmp", "gal01a.bmp", "gal01b.bmp", "gal01c.bmp"},
                              {"gal04.bmp", "gal04a.bmp", "gal04b.bmp", "gal04c.bmp"},
                              {"gal07.bmp", "gal07a.bmp", "gal07b.bmp", "gal07c.bmp"}};
    const char* materials[3] = {"GAL01.BMP", "GAL04.BMP", "GAL07.BMP"};
    for (u32 f = 1; f <= 40; ++f) {
        g.host.Frame();
        // The frame number is the counter: frames 1 to 7 give k = 0, 8 to 15 give 1, 24 to 31 give
        // 3, and 32 starts again at 0.
        const i32 k = (f >> 3) & 3;  // each frame of the sets for 8 frames, all three in step
        std::string want;
        for (i32 s = 0; s < 3; ++s) want += Set(hull, g.mat(materials[s]), g.H(sets[s][k]));
        CHECK_EQ(g.Materials(f), want);
    }
    // Positions are 16.16, so 0x80000 is 8 units and x is 92. After 40 frames, a shift repeated
    // each frame would have carried the hull far away.
    CHECK_EQ(o->pos_x, (100 << 16) - 0x80000);  // moved once, at the start
    std::vector<DrawItem> items = ItemsIn(g.host, 40);
    REQUIRE(items.size() == 3);
    const char* models[3] = {"gal1.3d0", "gal2.3d0", "gal3.3d0"};
    const u32 keys[3] = {0x1FFC, 0x1FFB, 0};
    for (i32 k = 0; k < 3; ++k) {
        CHECK_EQ(items[k].model, g.H(models[k]));
        CHECK_EQ(items[k].pos_x, (100 << 16) - 0x80000);
        CHECK_EQ(items[k].pos_y, 20 << 16);
        CHECK_EQ(items[k].pos_z, 300 << 16);
        CHECK_EQ((u32)items[k].yaw, 0x12345678u);
        CHECK_EQ(items[k].scale_x, 0x10000);
        CHECK_EQ(items[k].scale_y, 0x10000);
        CHECK_EQ(items[k].scale_z, 0x10000);
        CHECK_EQ(items[k].render_mode, 0);
        CHECK_EQ(items[k].sort_key, keys[k]);
    }
}

TEST(galleon_hull_stops_at_the_first_missing_draw_item) {
    Galleon g;
    g.host.PutObject(HULL, T_GALLEON, 0, 0, 0);
    g.host.SetDrawItemFailAt(3);  // the scenery's, the first hull's, then none
    g.host.Frame();
    CHECK_EQ(CallsIn(g.host, "NewDrawItem", 1).size(), 1u + 2u);  // the scenery's, then two
    // ItemsIn leaves out the scenery's item. Of the three requests one served the scenery, one the
    // first hull model and one failed; the third hull model was not asked for.
    CHECK_EQ(ItemsIn(g.host, 1).size(), 1u);
    CHECK_EQ(CallsIn(g.host, "SetMaterial", 1).size(), 3u);  // the textures have moved on
}

TEST(galleon_part_table) {
    struct Case {
        i32 state;
        const char* model;  // null: left unwritten
        bool flag;
        i32 y = 20;      // placed height, whole units
        i16 raise = 45;  // param_a
    };
    const Case cases[] = {
        {0, "mast.3d0", true},
        {1, "litmast.3d0", false},
        {2, "litmast2.3d0", false},
        {3, "cannon.3d0", false},
        {4, nullptr, false},
        {-1, nullptr, false},
        {3, "cannon.3d0", false, 30000, 30000},  // past the top of the range: wraps
    };
    for (const Case& c : cases) {
        Galleon g;
        // Fields the part leaves unwritten read 0xA5A5A5A5, which tells an unwritten model from
        // one set to 0 in states 4 and -1.
        g.host.SetSentinelFill(true);
        LevelObject* o = g.host.PutObject(PART, T_PART, 10, c.y, 30);
        o->state = c.state;
        o->param_a = c.raise;
        o->yaw = 0x4000;
        g.host.Frame();
        std::vector<DrawItem> items = ItemsIn(g.host, 1);
        REQUIRE(items.size() == 1);
        if (c.model)
            CHECK_EQ(items[0].model, g.H(c.model));
        else
            CHECK_EQ((u32)items[0].model, 0xA5A5A5A5u);
        CHECK_EQ(items[0].pos_x, 10 << 16);
        // The sum is in whole units and shifted unsigned, so the large row wraps: 30000 + 30000 =
        // 60000, or 0xEA600000 after the shift, which reads as -5536 units. The usual row gives 65
        // units.
        CHECK_EQ(items[0].pos_y, (i32)((u32)(c.y + c.raise) << 16));
        CHECK_EQ(items[0].pos_z, 30 << 16);
        CHECK_EQ(items[0].yaw, 0x4000);
        CHECK_EQ(items[0].render_mode, 0);
        CHECK_EQ(CallsIn(g.host, "SetMaterial", 1).size(), c.flag ? 1u : 0u);
        CHECK_EQ(o->state, c.state);
        CHECK_EQ(o->flags & FLAG_INIT, 0);
    }
}

TEST(galleon_masts_wave_their_flags_every_4_frames) {
    Galleon g;
    LevelObject* a = g.host.PutObject(PART, T_PART, 0, 0, 0);
    LevelObject* b = g.host.PutObject(PART2, T_PART, 0, 0, 0);
    a->state = b->state = 0;
    b->timer = 2;  // the later mast is two frames ahead
    const i32 mast = g.H("mast.3d0"), mat = g.H("MAST02A.BMP");
    for (u32 f = 1; f <= 20; ++f) {
        g.host.Frame();
        // The timer is read before it steps. The first mast shows mast02a for frames 1 to 4 and
        // mast02b for 5 to 8; the second, two ahead, changes at frames 3 and 7.
        const i32 ka = ((f - 1) >> 2) & 3, kb = ((f + 1) >> 2) & 3;
        // Each mast sets the shared material once; the last one set is shown.
        CHECK_EQ(g.Materials(f, 0),
                 Set(mast, mat, g.H("mast02" + std::string(1, (char)('a' + ka)) + ".bmp")));
        CHECK_EQ(g.Materials(f, 1),
                 Set(mast, mat, g.H("mast02" + std::string(1, (char)('a' + kb)) + ".bmp")));
    }
    // One step a frame, not wrapped at the 16 frames of a full cycle; the texture choice masks it
    // instead.
    CHECK_EQ(a->timer, 20);
}
