// The bubble emitter's rhythm, and a bubble's sound, rise, growth and pop.
#include "fixture.h"

using namespace undersea;

namespace {
// Starts at frame 1 because the start's own calls are recorded under frame 0. A frame is listed
// once however many calls of that name it holds.
std::vector<u32> FramesWith(const Host& host, const std::string& name, u32 last) {
    std::vector<u32> out;
    for (u32 f = 1; f <= last; ++f)
        if (!Tokens(host, f, {name}).empty()) out.push_back(f);
    return out;
}
const std::string kBubble = "AUDIO\\OCEANIC\\BUBBLE";
}  // namespace

TEST(emitter_releases_bubbles_at_random_intervals) {
    Level l;
    l.Start();
    // Type 2 is the emitter. It goes in after Start, whose scenery takes record 68, so the bubbles
    // land in the next free records, 69 and then 70.
    l.host.PutObject(100, 2, 5, 6, 7);
    // First delay (5 & 7) + 3 = 8; bubble speed (2 & 3) + 1 = 3 tens; next delay
    // (3 & 15) + 2 = 5; the bubble's own size draw (6); then speed 1, delay 3.
    l.host.QueueRandom({5, 2, 3, 6, 0, 1});
    for (i32 f = 0; f < 8; ++f) l.host.Frame();
    LevelObject* b = l.Obj(69);
    CHECK_EQ(b->type, 3);
    CHECK_EQ(b->status, 0x80000000u);
    CHECK_EQ(b->vel_y, 30);
    CHECK_EQ(b->pos_x, 5 << 16);
    CHECK_EQ(b->pos_y, 6 << 16);
    CHECK_EQ(b->pos_z, 7 << 16);
    CHECK_EQ(l.Obj(100)->targetable, 0);
    for (i32 f = 0; f < 8; ++f) l.host.Frame();
    // The first delay of 8 ends in frame 8, the next of 5 gives 8 + 5 = 13, and the last of 3
    // gives 16. The bubble's size draw sits between them in the queue, so a changed number of
    // draws in the bubble moves these frames as well.
    const std::vector<u32> expected = {8, 13, 16};
    CHECK(FramesWith(l.host, "NewObject", 16) == expected);
    CHECK_EQ(l.Obj(70)->vel_y, 10);
    // The emitter itself draws nothing.
    CHECK(l.ObjectModels(8).empty());
}

TEST(emitter_keeps_going_when_the_host_has_no_record) {
    Level l;
    l.Start();
    l.host.PutObject(100, 2, 0, 0, 0);
    // Set after Start, which needs a record for the scenery. A failed spawn draws no speed: the 4
    // goes straight into the delay, (4 & 15) + 2 = 6, so the tries fall in frames 3, 9 and 11.
    l.host.SetObjectLimit(0);
    l.host.QueueRandom({0, 4, 0, 0});  // delay 3, then 6 after the failed spawn, then 2
    for (i32 f = 0; f < 12; ++f) l.host.Frame();
    const std::vector<u32> expected = {3, 9, 11};
    CHECK(FramesWith(l.host, "NewObject", 12) == expected);
    CHECK(l.host.Errors().empty());
}

TEST(bubble_plays_rises_grows_and_cycles_its_sprites) {
    struct Case {
        u32 status;
        i32 size_draw;  // Random at initialisation
        i32 size;       // the size it grows to
    };
    // With the low status bit clear the size is the draw's low three bits, 0x1F giving 7; with it
    // set just the lowest bit counts, 7 giving 1 and 6 giving 0.
    const Case cases[] = {
        {0x80000000u, 0x1F, 7}, {0x80000000u, 3, 3}, {0x80000001u, 7, 1}, {0x80000001u, 6, 0}};
    for (const Case& c : cases) {
        Level l;
        l.Start();
        LevelObject* b = l.host.PutObject(100, 3, 1, 0, 2);
        b->status = c.status;
        b->vel_y = 2;
        l.host.QueueRandom({c.size_draw});
        const char* cycle[6] = {"bub1.bmp", "bub2.bmp", "bub3.bmp", "bub4.bmp", "bub3.bmp", "bub2.bmp"};
        for (u32 f = 1; f <= 30; ++f) {
            l.host.Frame();
            const std::vector<DrawItem>& items = l.host.DrawItems(f);
            REQUIRE(items.size() == 2u);
            const DrawItem& d = items[1];
            CHECK_EQ(d.model, l.host.HandleOf(cycle[((f - 1) / 4) % 6]));
            // One step a frame up to the drawn size; size 7 ends at scale 0xF000, size 0 stays at
            // 0x8000.
            const i32 size = (i32)f < c.size ? (i32)f : c.size;
            CHECK_EQ(d.scale_x, (size << 12) + 0x8000);
            CHECK_EQ(d.scale_y, d.scale_x);
            CHECK_EQ(d.scale_z, d.scale_x);
            CHECK_EQ(d.draw_flags, 0x2000000u);
            CHECK_EQ(d.pos_y, (i32)(2 * f) << 16);
            CHECK_EQ(d.pos_x, 1 << 16);
        }
        CHECK_EQ(l.Obj(100)->param_a, (i16)(c.status & 0xFFFF));
        // The sound has y 0, the height before the first rise, although the draw item of frame 1
        // is already at 2. A fresh Level in each case starts the sounds at 00 again.
        CHECK_EQ(Joined(l.host, 1, "PlaySound"),
                 "PlaySound(" + Dec(H(l.host, kBubble + "00.WAV")) + ",0,65536,0,131072)");
        CHECK(FramesWith(l.host, "PlaySound", 30) == std::vector<u32>{1});
    }
}

TEST(bubble_pops_above_500_for_four_frames) {
    Level l;
    l.Start();
    // The first frame lifts it to 520 and shows the pop at once, so frames 1 to 4 draw it and
    // frame 5 frees the record.
    LevelObject* b = l.host.PutObject(100, 3, 0, 480, 0);
    b->vel_y = 40;
    for (u32 f = 1; f <= 5; ++f) l.host.Frame();
    const i32 pop = l.host.HandleOf("bubpop3.bmp");
    for (u32 f = 1; f <= 4; ++f) {
        const std::vector<i32> models = l.ObjectModels(f);
        CHECK(models.size() == 1u && models[0] == pop);
    }
    CHECK(l.ObjectModels(5).empty());
    CHECK_EQ(Tokens(l.host, 5, {"FreeObject"}).size(), 1u);
    CHECK_EQ(l.Obj(100)->type, 0);
    // Not yet above 500: a bubble at exactly 500 keeps rising.
    Level m;
    m.Start();
    LevelObject* c = m.host.PutObject(100, 3, 0, 460, 0);
    c->vel_y = 40;
    m.host.Frame();
    CHECK_EQ(c->state, 0);
    m.host.Frame();
    CHECK_EQ(c->state, 1);
}

TEST(bubble_sounds_go_round_all_32) {
    Level l;
    l.Start();
    for (i32 k = 0; k < 33; ++k) l.host.PutObject(100 + k, 3, 0, 0, 0);
    l.host.Frame();
    const std::vector<Call> sounds = l.host.CallsNamed("PlaySound");
    REQUIRE(sounds.size() == 33u);
    CHECK_EQ(sounds[0].args[0], H(l.host, kBubble + "00.WAV"));
    CHECK_EQ(sounds[31].args[0], H(l.host, kBubble + "31.WAV"));
    CHECK_EQ(sounds[32].args[0], H(l.host, kBubble + "00.WAV"));
}
