// Face, skin and background: the key sets of the six dialogs, the skin row's
// value rows, the mouth row's mix of tabs and design buttons, the dialogs'
// reward cases and the art that each design draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "stage/character.h"
#include "tests/unit/dialog_cases.h"
#include "tests/unit/widget_fixture.h"
#include "wardrobe/face/face.h"
#include "wardrobe/widgets/dialog.h"

namespace {

using widget_test::WidgetRun;

// Gathers the catalogue's keys for one dialog by exact name; an unknown name gives an empty set.
// Being a set, it folds repeated keys into one, so a count taken from it cannot show a duplicate.
// NoKeyIsDefinedTwice looks for those over the whole catalogue.
std::set<std::string> keysOf(const std::string& dialog) {
    std::set<std::string> out;
    for (const auto& k : game::catalog().keys) {
        if (k.dialog == dialog) out.insert(k.key);
    }
    return out;
}

// Showing the window is a side effect the callers rely on: the row is built from the state of the
// run at this moment, so anything setup should read (a worn value, a stored key) has to be set
// before the call.
wardrobe::ButtonRow* windowRow(WidgetRun& run, const std::string& window) {
    return WidgetRun::rowOf(run.main()->showWindow(window));
}

// ---- keys -----------------------------------------------------------------------------

TEST(FaceKeys, EachDialogHasItsCountAndItsIrregularKeys) {
    struct Case {
        std::string dialog;
        std::size_t count;
        std::vector<std::string> present, absent;
    };
    // The mouth's 47 keys add up from three groups: designs 1 to 7 lock colours 3 to 7 (7 x 5 =
    // 35), the plain designs 8 to 18 have one key each (11), and design 19 locks colour 2 alone
    // (1). So a coloured design has no key without a colour, and a plain one none with a colour.
    const Case cases[] = {
        {"kaiBody", 5, {"body1", "body3", "body5"}, {"body0", "body6", "body15"}},
        {"kaiMayu", 7, {"mayu1", "mayu4", "mayu7"}, {"mayu0", "mayu8", "mayu21"}},
        {"kaiKuti", 47, {"kuti1c3", "kuti6c7", "kuti7c7", "kuti8", "kuti18", "kuti19c2"},
         {"kuti1c2", "kuti19c1", "kuti19", "kuti8c3", "kuti7", "kuti20"}},
        {"kaiKsy", 6, {"make3", "make9", "make18"}, {"make1", "make2", "make6c1"}},
        {"kaibg", 21, {"bg1", "bg13", "bg14", "bg21"}, {"bg0", "bg22", "bg40", "bg41"}},
        {"kaista", 6, {"sta1", "sta6"}, {"sta0", "sta7", "sta18"}},
    };
    for (const Case& c : cases) {
        std::set<std::string> keys = keysOf(c.dialog);
        // The exact count catches a stray key that neither list below names; the lists then pin
        // the ends of the ranges and the gaps.
        EXPECT_EQ(keys.size(), c.count) << c.dialog;
        for (const auto& k : c.present) EXPECT_TRUE(keys.count(k)) << c.dialog << " lacks " << k;
        for (const auto& k : c.absent) EXPECT_FALSE(keys.count(k)) << c.dialog << " has " << k;
    }
}

TEST(FaceKeys, EveryLockedDesignCarriesTheKeyOfItsCategorysRule) {
    struct Case {
        const wardrobe::StripCategory& cat;
        std::string prefix;
        std::vector<int> locked;
        // Most categories lock each third design and number the keys without gaps, so design 21 of
        // the brows has mayu7. Makeup keeps the design's own number instead: design 9 has make9,
        // not make3.
        std::function<int(int)> number;  // the key's number from the design
    };
    std::vector<int> bg;
    // The backdrops lock in two runs: 3, 6, ... 39 gives 13 designs, 41 to 48 gives 8 more,
    // together the 21 keys of kaibg. The key numbers run on across the join: 39 / 3 = 13, then 41
    // - 27 = 14, up to 48 - 27 = 21.
    for (int d = 3; d <= 39; d += 3) bg.push_back(d);
    for (int d = 41; d <= 48; ++d) bg.push_back(d);
    auto third = [](int d) { return d / 3; };
    const Case cases[] = {
        {wardrobe::eyebrows(), "mayu", {3, 6, 9, 12, 15, 18, 21}, third},
        {wardrobe::skin(), "body", {3, 6, 9, 12, 15}, third},
        {wardrobe::makeup(), "make", {3, 6, 9, 12, 15, 18}, [](int d) { return d; }},
        {wardrobe::background(), "bg", bg, [](int d) { return d <= 39 ? d / 3 : d - 27; }},
        {wardrobe::sta(), "sta", {3, 6, 9, 12, 15, 18}, third},
    };
    for (const Case& c : cases) {
        std::vector<int> locked;
        for (const auto& [d, key] : c.cat.locked) {
            locked.push_back(d);
            EXPECT_EQ(key, c.prefix + std::to_string(c.number(d))) << c.cat.window << " design " << d;
        }
        // Vectors are compared, so the order counts as well: the category has to yield its locked
        // designs in ascending order. The check on back() below also takes the last entry as the
        // largest.
        EXPECT_EQ(locked, c.locked) << c.cat.window;
        // every locked design has its button in the row
        EXPECT_GE(c.cat.designs, c.locked.back()) << c.cat.window;
    }
    // Design 40 lies between the two locked runs and belongs to neither.
    EXPECT_FALSE(wardrobe::background().isLocked(40));
}

TEST(FaceKeys, NoKeyIsDefinedTwice) {
    // One set for all dialogs: a key shared by two dialogs fails too, since a reward in one would
    // then unlock a design of the other.
    std::set<std::string> seen;
    for (const auto& k : game::catalog().keys) EXPECT_TRUE(seen.insert(k.key).second) << k.key;
}

TEST(FaceCatalog, WindowsSitOnTheirMenuTabsAndPartsHaveAFramePerDesign) {
    const std::pair<int, const char*> tabs[] = {{2, "mayuWin"}, {3, "kutiWin"}, {4, "ksyWin"},
                                                {8, "bodyWin"}, {30, "bgWin"},  {31, "staWin"}};
    for (const auto& [tab, window] : tabs) {
        const stage::WindowDef* w = game::catalog().windowForTab(tab);
        ASSERT_NE(w, nullptr) << tab;
        EXPECT_EQ(w->windowClass, window);
    }
    stage::Catalog c = game::catalog();
    // Skin has a tab above but no entry here: on the character a chosen skin shows as the tint of
    // bodyMc, which the skin row tests check.
    const std::pair<stage::PartDef*, int> parts[] = {{c.characterPart("mayuMc"), 22}, {c.characterPart("kesyouMc"), 18},
                                                     {c.characterPart("kutiMc"), 19}, {c.stagePart("bgMc"), 48},
                                                     {c.stagePart("staMc"), 18}};
    for (const auto& [p, frames] : parts) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->frames, frames);
    }
    // the mouth: colours on 1 to 7 and 19 only
    stage::PartDef* kuti = c.characterPart("kutiMc");
    // The conditional reads as 7 colours on designs 1 to 7, 2 on design 19 and 0 on 8 to 18. kuti
    // needs no null check of its own, as the loop above has already asserted the same lookup.
    for (int d = 1; d <= 19; ++d) EXPECT_EQ(kuti->coloursOn(d), d <= 7 ? 7 : d == 19 ? 2 : 0) << d;
}

// ---- buttons in their rows ----------------------------------------------------------------

TEST(FaceButtons, LockedSlotsHoldLockableButtonsWithTheirDialogsKeysAndTheOthersAreFree) {
    // The mouth is left out because its row mixes tabs with buttons; FaceMouthRow covers it.
    for (const wardrobe::StripCategory* cat :
         {&wardrobe::eyebrows(), &wardrobe::skin(), &wardrobe::makeup(), &wardrobe::background(), &wardrobe::sta()}) {
        WidgetRun run;
        wardrobe::ButtonRow* row = windowRow(run, cat->window);
        ASSERT_NE(row, nullptr) << cat->window;
        ASSERT_EQ(row->slots(), cat->designs);
        std::set<std::string> keys = keysOf(cat->dialog);
        for (int k = 1; k <= cat->designs; ++k) {
            auto* free = dynamic_cast<wardrobe::FreeButton*>(row->slot(k));
            ASSERT_NE(free, nullptr) << cat->window << " slot " << k;
            EXPECT_EQ(free->num, k);
            // A LockableButton is also a FreeButton, so the cast above passes for both kinds, and
            // only this second cast tells a locked slot from a free one.
            auto* lockable = dynamic_cast<wardrobe::LockableButton*>(free);
            EXPECT_EQ(lockable != nullptr, cat->isLocked(k)) << cat->window << " slot " << k;
            if (lockable) {
                // This proves only that the key belongs to the right dialog. Which number goes
                // with which design is checked on the category, in the FaceKeys tests.
                EXPECT_TRUE(keys.count(lockable->key())) << lockable->key();
            }
        }
    }
}

TEST(FaceMouthRow, TabsOpenPanelsAndPlainDesignsAreLockableButtonsInTheSameRow) {
    WidgetRun run;
    wardrobe::ButtonRow* row = windowRow(run, "kutiWin");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->slots(), 19);
    for (int k = 1; k <= 19; ++k) {
        bool coloured = k <= 7 || k == 19;
        auto* tab = dynamic_cast<wardrobe::DesignTab*>(row->slot(k));
        auto* design = dynamic_cast<wardrobe::LockableButton*>(row->slot(k));
        // Together the two checks demand exactly one kind per slot: a slot that is neither tab nor
        // button fails one of them, whichever its number.
        EXPECT_EQ(tab != nullptr, coloured) << k;
        EXPECT_EQ(design != nullptr, !coloured) << k;
        if (design) {
            EXPECT_EQ(design->key(), "kuti" + std::to_string(k));
            EXPECT_EQ(design->nb, k);
        }
    }
    // add() opens a panel only for the coloured designs
    auto* window = dynamic_cast<wardrobe::OneLevelWindow*>(row->parent());
    ASSERT_NE(window, nullptr);
    // Three plain designs and two numbers outside 1 to 19. This loop has to run before a panel is
    // opened below, so that a null mc really means that add() made none.
    for (int flag : {8, 13, 18, 20, 0}) {
        window->btflag = flag;
        window->add();
        EXPECT_EQ(window->mc, nullptr) << flag;
    }
    struct Panel {
        int design;
        const char* cls;
        int slots;
        std::vector<int> free;
    };
    // Design 6 stands for the seven-colour mouths, with colours 1 and 2 free; design 19 has two
    // colours, of which 1 is free. The second pass calls add() with the first panel still held in
    // mc, so the class name also shows that the panel was replaced.
    for (const Panel& p : {Panel{6, "kuti6c", 7, {1, 2}}, Panel{19, "kuti19c", 2, {1}}}) {
        window->btflag = p.design;
        window->add();
        ASSERT_NE(window->mc, nullptr);
        EXPECT_EQ(window->mc->className(), p.cls);
        wardrobe::ButtonRow* colours = WidgetRun::rowOf(window->mc.get());
        ASSERT_EQ(colours->slots(), p.slots);
        for (int c = 1; c <= p.slots; ++c) {
            auto* lockable = dynamic_cast<wardrobe::LockableButton*>(colours->slot(c));
            bool free = std::count(p.free.begin(), p.free.end(), c) != 0;
            EXPECT_EQ(lockable == nullptr, free) << p.cls << " colour " << c;
            if (lockable) {
                EXPECT_EQ(lockable->key(), "kuti" + std::to_string(p.design) + "c" + std::to_string(c));
            }
        }
    }
}

TEST(FaceMouthRow, APlainDesignLeavesTheColourChildAsItsFrameBringsIt) {
    WidgetRun run;
    // The key is stored before the row is built, so slot 8 is unlocked and the tap wears the
    // design instead of opening the dialog, as the last check confirms.
    run.content()["kuti8"] = true;
    wardrobe::ButtonRow* row = windowRow(run, "kutiWin");
    run.frames(1);
    run.tap(row->slot(8));
    eng::Clip* kuti = run.character()->child("kutiMc");
    EXPECT_EQ(wardrobe::partFrame(kuti), 8);
    EXPECT_EQ(kuti->child("cv"), nullptr);
    EXPECT_EQ(row->btNm, 8);
    EXPECT_EQ(run.dialog(), nullptr);
}

// ---- the skin row -----------------------------------------------------------------------

// Skin 0 is shown as value 1: setup marks slot 1, reSet and stbt at 0 address it.
// The eyebrow row, which reads a frame, has no such rule: stbt at 0 ends nothing.
TEST(FaceSkinRow, ValueZeroCountsAsSlotOneInSetupReSetAndStbt) {
    struct Case {
        const char* window;
        bool zeroIsSlotOne;
    };
    for (const Case& c : {Case{"bodyWin", true}, Case{"mayuWin", false}}) {
        WidgetRun run;
        wardrobe::ButtonRow* row = windowRow(run, c.window);
        stage::SelectionButton* first = row->slot(1);
        // setup: the worn value (0 for skin, frame 1 for brows) marks slot 1
        EXPECT_EQ(row->btNm, 1) << c.window;
        EXPECT_TRUE(first->onflag);
        EXPECT_EQ(WidgetRun::look(first), 2);

        // With btNm at 0 the skin row clears slot 1, so the mark goes and the look returns to
        // frame 1. The brow row finds no slot 0, and slot 1 keeps its mark and frame 2.
        row->btNm = 0;
        row->reSet();
        EXPECT_EQ(first->onflag, !c.zeroIsSlotOne) << c.window;
        EXPECT_EQ(WidgetRun::look(first), c.zeroIsSlotOne ? 1 : 2) << c.window;

        // a press on slot 1, then stbt with bt2Nm 0
        first->onflag = false;
        first->btMc()->gotoAndStop(1);
        run.frames(1);
        run.press(first);
        ASSERT_EQ(WidgetRun::look(first), 2);
        row->bt2Nm = 0;
        row->stbt();
        EXPECT_EQ(WidgetRun::look(first), c.zeroIsSlotOne ? 1 : 2) << c.window;
        // Taken before the release, so that any bodyset call the release makes would show as a
        // difference.
        int bodyset = run.character()->bodysetCalls;
        run.release();
        // a press ended by stbt chooses nothing
        if (c.zeroIsSlotOne) {
            // Had the release still chosen slot 1, body would be 1 here, not 0.
            EXPECT_EQ(run.character()->body, 0);
            EXPECT_EQ(run.character()->bodysetCalls, bodyset);
        }
    }
}

TEST(FaceSkinRow, SetupMarksTheWornValueAndAReleaseWritesBodyThenCallsBodyset) {
    WidgetRun run;
    // Set before the window is shown, because setup reads the worn value to pick the slot it
    // marks.
    run.character()->body = 7;
    wardrobe::ButtonRow* row = windowRow(run, "bodyWin");
    EXPECT_EQ(row->btNm, 7);
    EXPECT_TRUE(row->slot(7)->onflag);
    EXPECT_FALSE(row->slot(1)->onflag);
    run.frames(1);
    int calls = run.character()->bodysetCalls;
    // Slot 2 is free, as only multiples of 3 are locked, so the release applies it without a
    // dialog.
    run.tap(row->slot(2));
    EXPECT_EQ(run.character()->body, 2);
    EXPECT_EQ(run.character()->bodysetCalls, calls + 1);
    EXPECT_EQ(run.character()->child("bodyMc")->tint(), stage::skinColour(2));
    EXPECT_FALSE(row->slot(7)->onflag);
    EXPECT_EQ(row->btNm, 2);
}

TEST(FaceSkinRow, ALockedValueWritesBtSetOnlyAndKeepsSkinAndMark) {
    WidgetRun run;
    wardrobe::ButtonRow* row = windowRow(run, "bodyWin");
    // A marker value: skin has no colours, so a locked tap must leave cvSet at 4 while btSet takes
    // the design.
    run.root->cvSet = 4;
    run.frames(1);
    int calls = run.character()->bodysetCalls;
    run.tap(row->slot(3));
    EXPECT_EQ(run.root->btSet, 3);
    EXPECT_EQ(run.root->cvSet, 4);
    ASSERT_NE(run.dialog(), nullptr);
    EXPECT_EQ(run.dialog()->className(), "kaiBody");
    // The preview stands on the design's number, 3, and not on the number of its key, body1.
    EXPECT_EQ(wardrobe::partFrame(run.dialog()->child("mMc")->child("bodyMc")), 3);
    EXPECT_EQ(run.character()->body, 0);
    EXPECT_EQ(run.character()->bodysetCalls, calls);
    // Still the mark from setup, where the worn skin 0 counts as slot 1.
    EXPECT_EQ(row->btNm, 1);
    EXPECT_FALSE(row->slot(3)->onflag);
}

// ---- the dialogs' reward cases ----------------------------------------------------------

TEST(FaceDialogs, ARewardStoresExactlyTheKeyOfThePendingRequest) {
    // opener, dialog, btSet, cvSet, key ("" when nothing may be stored)
    widget_test::expectDialogStores(
        {
            {"kutiAdd", "", 6, 3, "kuti6c3"},  {"kutiAdd", "", 6, 2, ""},        {"kutiAdd", "", 1, 7, "kuti1c7"},
            {"kutiAdd", "", 7, 8, ""},         {"kutiAdd", "", 8, 5, "kuti8"},   {"kutiAdd", "", 18, 0, "kuti18"},
            {"kutiAdd", "", 19, 2, "kuti19c2"}, {"kutiAdd", "", 19, 1, ""},      {"kutiAdd", "", 20, 1, ""},
            {"mayuAdd", "", 21, 0, "mayu7"},   {"mayuAdd", "", 22, 0, ""},       {"bodyAdd", "", 15, 3, "body5"},
            {"bodyAdd", "", 16, 0, ""},        {"ksyAdd", "", 9, 0, "make9"},    {"ksyAdd", "", 18, 0, "make18"},
            {"ksyAdd", "", 4, 0, ""},          {"ksyAdd", "", 21, 0, ""},        {"bgAdd", "", 39, 0, "bg13"},
            {"bgAdd", "", 40, 0, ""},          {"bgAdd", "", 41, 0, "bg14"},     {"bgAdd", "", 48, 0, "bg21"},
            {"bgAdd", "", 49, 0, ""},          {"staAdd", "", 18, 0, "sta6"},    {"staAdd", "", 21, 0, ""},
        },
        widget_test::Unlock::Kaiset);
}

TEST(FaceDialogs, TheMousePreviewPosesAColourOnlyWhereItsFrameHasOne) {
    struct Case {
        int btSet, cvSet;
        bool colour;
    };
    // The pair 9 and 7 is the telling one: cvSet holds a colour that is valid elsewhere, yet
    // design 9 has none, so no colour child may appear.
    for (const Case& c : {Case{6, 5, true}, Case{19, 2, true}, Case{9, 7, false}, Case{8, 0, false}}) {
        WidgetRun run;
        run.root->btSet = c.btSet;
        run.root->cvSet = c.cvSet;
        run.main()->callOp("kutiAdd");
        ASSERT_NE(run.dialog(), nullptr);
        eng::Clip* preview = run.dialog()->child("mMc")->child("kutiMc");
        EXPECT_EQ(wardrobe::partFrame(preview), c.btSet);
        eng::Clip* cv = preview->child("cv");
        EXPECT_EQ(cv != nullptr, c.colour) << c.btSet;
        if (cv) {
            EXPECT_EQ(wardrobe::partFrame(cv), c.cvSet);
        }
    }
}

TEST(FaceDialogs, TheRewardRefreshesTheUnlockedButtonOfTheShownWindowAtOnce) {
    WidgetRun run;
    wardrobe::ButtonRow* row = windowRow(run, "bgWin");
    auto* b41 = dynamic_cast<wardrobe::LockableButton*>(row->slot(41));
    ASSERT_NE(b41, nullptr);
    // The request is set by hand and the opener called directly, in place of a tap on slot 41; the
    // row stays shown behind the dialog, which is what the refresh needs.
    run.root->btSet = 41;
    run.main()->callOp("bgAdd");
    auto* dialog = dynamic_cast<wardrobe::UnlockDialog*>(run.dialog());
    ASSERT_NE(dialog, nullptr);
    dialog->kaiset();
    // no frame has passed: the refresh itself read the key
    EXPECT_TRUE(b41->unit);
    EXPECT_EQ(b41->child("moveMc")->currentFrame(), 2);
}

// ---- art --------------------------------------------------------------------------------

std::string describe(const eng::FrameArt& f) {
    // Writes a frame's shapes in drawing order as text, so that frames can be compared through a
    // set of strings. Only the fields written here count, and floating-point values carry the
    // stream's default six significant digits, so a finer difference is lost.
    std::ostringstream o;
    for (const eng::Shape& s : f.shapes) {
        o << static_cast<int>(s.kind) << ' ' << s.r.x << ' ' << s.r.y << ' ' << s.r.w << ' ' << s.r.h << ' ' << s.argb << ' '
          << s.argb2 << ' ' << s.line;
        // curves with the same box differ by their points
        for (const eng::PathOp& p : s.path) o << ' ' << p.x1 << ',' << p.y1 << ',' << p.x2 << ',' << p.y2 << ',' << p.x << ',' << p.y;
        o << ';';
    }
    return o.str();
}

TEST(FaceArt, EveryDesignDrawsDifferentlyOnTheCharacterAndTheStage) {
    WidgetRun run;
    eng::Library& lib = run.rt->library();
    struct Case {
        std::string cls;
        int frames;
    };
    const Case cases[] = {{"kyara.mayuMc", 22}, {"kyara.kesyouMc", 18}, {"stage.bgMc", 48}, {"stage.staMc", 18}};
    for (const Case& c : cases) {
        const eng::ClipArt* a = lib.art(c.cls);
        ASSERT_NE(a, nullptr) << c.cls;
        ASSERT_EQ(static_cast<int>(a->frames.size()), c.frames) << c.cls;
        std::set<std::string> looks;
        // The set ends up as large as the frame count only if no two frames give the same text.
        for (const auto& f : a->frames) looks.insert(describe(f));
        EXPECT_EQ(static_cast<int>(looks.size()), c.frames) << c.cls;
    }
    // the mouth: a plain design by its own frame, a coloured one by its colour child
    std::set<std::string> mouths;
    for (int d = 1; d <= 19; ++d) {
        bool coloured = d <= 7 || d == 19;
        const eng::ClipArt* a = coloured ? lib.art("kyara.kutiMc." + std::to_string(d) + ".cv") : lib.art("kyara.kutiMc");
        ASSERT_NE(a, nullptr) << d;
        // Frames are indexed from 0, so plain design 8 is at index 7. A coloured design is
        // represented by the first frame of its own colour child, for example kyara.kutiMc.6.cv;
        // its other colours are not compared.
        const eng::FrameArt& f = a->frames[static_cast<std::size_t>(coloured ? 0 : d - 1)];
        // Needed beside the count: a single empty mouth would still be a distinct text and pass as
        // a look of its own.
        EXPECT_FALSE(f.shapes.empty()) << d;
        mouths.insert(describe(f));
    }
    EXPECT_EQ(mouths.size(), 19u);
}

}  // namespace
