// LevelFrame's results, the object walk, the dispatcher's defaults and the
// LevelEnd forms.
#include "fixture.h"

using namespace fw;
using standin::i64;

TEST(frame_result_from_end_of_update_then_level_exit) {
    struct Case {
        i64 end_update, level_exit;
        i32 result;
        bool exit_polled;
    };
    const Case cases[] = {
        {3, 2, 12, false},  // the walk's status wins; the exit is not asked
        {0, 2, 11, true},  {0, 0, 0, true},
        {1, 0, 10, false}, {-1, 0, 8, false},  // any value other than 0 is a status
        {0, -4, 5, true},
    };
    for (const Case& c : cases) {
        Level level;
        level.Start();
        level.host.Script("EndObjectUpdate", {c.end_update});
        level.host.Script("PollLevelExit", {c.level_exit});
        CHECK_EQ(level.host.Frame(), c.result);
        CHECK_EQ(level.host.CallsNamed("EndObjectUpdate").size(), 1u);
        CHECK_EQ(level.host.CallsNamed("PollLevelExit").size(), c.exit_polled ? 1u : 0u);
        // A status changes nothing for the next frame (a level exit not
        // asked for is still waiting).
        const bool waiting = !c.exit_polled && c.level_exit != 0;
        CHECK_EQ(level.host.Frame(), waiting ? (i32)c.level_exit + 9 : 0);
    }
}

TEST(walk_skips_host_records_and_free_records) {
    // The form whose default frees unknown types shows every record it visits.
    Level level("TESTLEVEL_FREE");
    level.Start();
    for (i32 i : {0, 30, 67}) {
        LevelObject* o = level.Obj(i);
        o->type = 99;
        o->status = STATUS_FRESH;
    }
    level.host.PutObject(69, 99, 1, 2, 3);
    level.host.PutObject(217, 99, 4, 5, 6);
    LevelObject* empty = level.Obj(100);  // type 0 with other fields written
    empty->pos_x = 0x50000;
    empty->status = STATUS_FRESH;
    level.host.Frame();
    for (i32 i : {0, 30, 67}) {
        CHECK_EQ(level.Obj(i)->type, 99);
        CHECK(CallsAbout(level.host, "FreeObject", i).empty());
    }
    CHECK_EQ(CallsAbout(level.host, "FreeObject", 69).size(), 1u);
    CHECK_EQ(CallsAbout(level.host, "FreeObject", 217).size(), 1u);
    CHECK(CallsAbout(level.host, "FreeObject", 100).empty());
    CHECK_EQ(level.host.CallsNamed("FreeObject").size(), 2u);
    CHECK_EQ(level.Obj(68)->type, 1);  // the scenery object ran, untouched
    CHECK(level.host.Errors().empty());
}

TEST(object_created_during_walk_runs_when_above_current_record) {
    // A walker with a kill mark spawns a pop-up into the lowest free record.
    struct Case {
        i32 walker, popup;
        u32 first_drawn;  // frame of the pop-up's first draw item
    };
    const Case cases[] = {
        {69, 70, 1},   // scenery at 68; the pop-up lands above the walker
        {150, 69, 2},  // below it: its first update is in the next frame
    };
    for (const Case& c : cases) {
        Level level;
        NoPlayers(level.host);
        level.Start();
        const i32 popup_model = level.host.HandleOf("popup.3d0");
        LevelObject* w = level.host.PutObject(c.walker, 2, 0, 0, 0);
        KillEventByte(w) |= 0x10;
        level.host.Frame();
        CHECK_EQ(level.Obj(c.walker)->type, 0);
        CHECK_EQ(level.Obj(c.popup)->type, 4);
        CHECK_EQ(ItemsOfModel(level.host, 1, popup_model).size(), c.first_drawn == 1 ? 1u : 0u);
        CHECK_EQ((level.Obj(c.popup)->flags & FLAG_INIT) != 0, c.first_drawn != 1);
        level.host.Frame();
        CHECK_EQ(ItemsOfModel(level.host, 2, popup_model).size(), 1u);
    }
}

TEST(dispatcher_default_and_host_case) {
    struct Case {
        const char* form;
        bool host_case;  // type -1 goes to RunHostObject
        bool frees;      // unknown types are freed
    };
    const Case cases[] = {
        {"TESTLEVEL", true, false},
        {"TESTLEVEL_FREE", true, true},
        {"TESTLEVEL_NOHOST", false, false},
        {"TESTLEVEL_FREE_NOHOST", false, true},
    };
    for (const Case& c : cases) {
        Level level(c.form);
        level.Start();
        level.host.PutObject(100, 99, 1, 2, 3);
        level.host.PutObject(101, -1, 4, 5, 6);
        level.host.Frame();
        CHECK_EQ(CallsAbout(level.host, "RunHostObject", 101).size(), c.host_case ? 1u : 0u);
        CHECK_EQ(level.host.CallsNamed("RunHostObject").size(), c.host_case ? 1u : 0u);
        const bool host_object_freed = c.frees && !c.host_case;
        CHECK_EQ(CallsAbout(level.host, "FreeObject", 100).size(), c.frees ? 1u : 0u);
        CHECK_EQ(CallsAbout(level.host, "FreeObject", 101).size(), host_object_freed ? 1u : 0u);
        if (!c.frees) {
            // Untouched: type, position and status as they were.
            const LevelObject* o = level.Obj(100);
            CHECK_EQ(o->type, 99);
            CHECK_EQ(o->pos_x, 0x10000);
            CHECK_EQ(o->status, STATUS_FRESH);
        }
        if (!host_object_freed) {
            CHECK_EQ(level.Obj(101)->type, -1);
            CHECK_EQ(level.Obj(101)->pos_z, 0x60000);
        }
    }
}

TEST(level_end_forms) {
    struct Case {
        const char* form;
        size_t resets;
    };
    const Case cases[] = {{"TESTLEVEL", 1}, {"TESTLEVEL_ENDPLAIN", 0}};
    for (const Case& c : cases) {
        Level level(c.form);
        level.Start();
        level.host.Frame();
        level.host.ClearCalls();
        CHECK_EQ(level.host.End(), 0);
        CHECK_EQ(level.host.CallsNamed("ResetHostState").size(), c.resets);
        CHECK_EQ(level.host.Calls().size(), c.resets);  // nothing else
    }
}
