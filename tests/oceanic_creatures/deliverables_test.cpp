// The island deliverables build the creatures with their own type numbers:
// the parrot's egg, the splitter's pop-up, the volcano's lava bomb and the
// volcano natives.
#include "fixture.h"

using namespace creatures;

namespace {

struct LevelTypes {
    // Printed when a level reports host errors, as the same checks run for each row of the table.
    const char* module;
    i32 parrot, egg, splitter, popup;
    i32 volcano, bomb, volcano_native;  // 0: not in the level
};

const LevelTypes kLevels[] = {
    {"LEVEL00", 7, 12, 5, 13, 0, 0, 0},
    {"LEVEL01", 7, 12, 5, 14, 0, 0, 0},
    {"LEVEL02", 6, 11, 8, 12, 4, 5, 3},
    {"LEVEL03", 6, 11, 8, 12, 4, 5, 3},
};

i32 CountType(Level& level, i32 type) { return level.host.LiveCount(type); }

}  // namespace

TEST(deliverables_parrot_eggs_and_splitter_popups_carry_the_level_types) {
    for (const LevelTypes& t : kLevels) {
        Level level(t.module);
        level.Start();
        LevelObject* parrot = level.PutOnEdge(100, t.parrot, 100);
        // Without the initial status the parrot skips its first-frame set-up, so the fields that
        // set-up would fill are given by hand.
        parrot->status = 0;
        parrot->state = 3;  // flying, 130 units up
        parrot->param_a = 1;
        parrot->timer = 2;
        parrot->extent_x = parrot->extent_z = 100;
        parrot->extent_y = 70;
        // ParrotData in parrot_test.cpp has the same field by name: sixteen bytes of head and
        // frame fields come before it, hence index 4.
        reinterpret_cast<i32*>(parrot->type_data)[4] = 130;  // height (byte 132)
        LevelObject* splitter = level.PutOnEdge(101, t.splitter, 800);
        level.host.QueueRandom({0});  // the parrot's egg draw
        level.Run(1);
        CHECK_EQ(CountType(level, t.egg), 1);
        // Set only after the egg's frame, so that the pop-up comes in a frame of its own;
        // player_bits 1 credits the 500 points to player 0.
        splitter->status_bytes[1] |= 0x30;
        splitter->player_bits = 1;
        level.Run(1);
        CHECK_EQ(CountType(level, t.popup), 1);
        CHECK_EQ(level.host.Score(0), 500);
        if (!level.Clean()) testlib::Fail(__FILE__, __LINE__, t.module);
    }
}

TEST(deliverables_volcano_throws_lava_bombs_and_moves_the_natives) {
    for (const LevelTypes& t : kLevels) {
        if (!t.volcano) continue;
        Level level(t.module);
        level.Start();
        LevelObject* v = level.host.PutObject(69, t.volcano, 300, 0, 700);
        LevelObject* n = level.PutOnEdge(100, t.volcano_native, 100);
        level.host.QueueRandom({0});  // rest 30 frames
        level.Run(30);
        CHECK_EQ(n->state, 0);
        // In frame 31 the volcano, in the lower record 69, runs first, and the native in record
        // 100 follows it within the same frame.
        level.Run(1);
        CHECK_EQ(v->state, 2);
        CHECK_EQ(n->state, 1);
        // The eruption waits 30 frames before it throws, so the first launch falls in frame 61,
        // the last one run here.
        level.Run(30);
        CHECK_EQ(level.host.CallsNamed("LaunchObject").size(), 1u);
        CHECK_EQ(CountType(level, t.bomb), 1);
        if (!level.Clean()) testlib::Fail(__FILE__, __LINE__, t.module);
    }
}
