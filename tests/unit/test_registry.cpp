// The wardrobe as a whole: every category is one row of the registry, the
// library built from it passes its set-up check, each row keeps the key set,
// menu tab and button fields its tables give, every locked item unlocks through
// its own dialog, and a table mistake stops the set-up with a message naming
// its row.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/fakes.h"
#include "engine/runtime.h"
#include "wardrobe/eyes/eyes.h"
#include "wardrobe/registry.h"
#include "widget_fixture.h"

namespace {

using wardrobe::FormSpec;

const FormSpec* specOfWindow(const wardrobe::Wardrobe& w, const std::string& window) {
    for (const FormSpec& s : w.specs) {
        if (s.row == window) return &s;
    }
    return nullptr;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool anyContains(const std::vector<std::string>& problems, const std::string& a, const std::string& b = {}) {
    for (const std::string& p : problems) {
        if (contains(p, a) && contains(p, b)) return true;
    }
    return false;
}

}  // namespace

// ---- the whole library ---------------------------------------------------------------------

TEST(Wardrobe, TheWholeLibraryPassesItsSetUpCheck) {
    eng::FakeServices fakes;
    eng::Runtime rt(fakes.services());
    EXPECT_NO_THROW(game::registerClasses(rt.library()));
    std::vector<std::string> problems = wardrobe::checkLibrary(rt.library(), game::wardrobe());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(Wardrobe, EveryRowHasItsOwnWindowTabAndKeysAndTheCatalogHoldsThemAll) {
    const wardrobe::Wardrobe& w = game::wardrobe();
    ASSERT_EQ(w.rows.size(), w.specs.size());
    std::set<std::string> keys, windows;
    std::set<int> tabs;
    std::size_t locked = 0;
    for (const FormSpec& s : w.specs) {
        EXPECT_TRUE(windows.insert(s.window.windowClass).second) << s.row;
        EXPECT_TRUE(tabs.insert(s.window.tab).second) << s.row;
        for (const wardrobe::Choice& c : s.choices) {
            if (!c.lock) continue;
            ++locked;
            EXPECT_TRUE(keys.insert(c.lock->key).second) << c.lock->key;
        }
    }
    EXPECT_EQ(w.catalog.keys.size(), locked);
    EXPECT_EQ(w.catalog.windows.size(), w.rows.size());
}

// ---- each row's tables -----------------------------------------------------------------------

// What each category's tables give: a new category adds its row here.
struct RowExpectations {
    const char* window;
    std::size_t keys;
    std::size_t freeChoices;
    std::vector<std::string> someKeys;    // keys it defines, the irregular ones among them
    std::vector<std::string> noKeys;      // keys it must not define (free items, items it lacks)
    const char* firstButton;
    const char* lastButton;
    std::vector<std::string> dialogs;
    int tab;  // its menu tab
    // The fields the buttons of a kind publish ("nb num", "num", ""; nullptr:
    // the row has no button of that kind): its free colours, and its designs
    // chosen without a colour (free or locked as a whole). Lockable colours
    // publish "nb num" in every row.
    const char* freeColourFields;
    const char* designFields;
};

void PrintTo(const RowExpectations& e, std::ostream* os) { *os << e.window; }

class RowKeys : public ::testing::TestWithParam<RowExpectations> {};

TEST_P(RowKeys, KeySetFreeChoicesButtonsAndDialogsFollowTheTables) {
    const RowExpectations& e = GetParam();
    const FormSpec* s = specOfWindow(game::wardrobe(), e.window);
    ASSERT_NE(s, nullptr) << e.window;
    std::set<std::string> keys;
    std::size_t free = 0;
    for (const wardrobe::Choice& c : s->choices) {
        if (c.lock) {
            keys.insert(c.lock->key);
        } else {
            ++free;
        }
    }
    EXPECT_EQ(keys.size(), e.keys);
    EXPECT_EQ(free, e.freeChoices);
    for (const std::string& k : e.someKeys) EXPECT_EQ(keys.count(k), 1u) << k;
    for (const std::string& k : e.noKeys) EXPECT_EQ(keys.count(k), 0u) << k;
    ASSERT_FALSE(s->choices.empty());
    EXPECT_EQ(s->choices.front().cls, e.firstButton);
    EXPECT_EQ(s->choices.back().cls, e.lastButton);
    std::vector<std::string> dialogs;
    for (const wardrobe::DialogSpec& d : s->dialogs) dialogs.push_back(d.cls);
    EXPECT_EQ(dialogs, e.dialogs);
}

namespace {

// The fields a button publishes, as the table writes them.
std::string fieldsOf(const eng::Clip& b) {
    std::string out = b.hasField("nb") ? "nb" : "";
    if (b.hasField("num")) out += out.empty() ? "num" : " num";
    return out;
}

}  // namespace

TEST_P(RowKeys, MenuTabAndTheFieldsOfEachKindOfButtonFollowTheTables) {
    const RowExpectations& e = GetParam();
    const FormSpec* s = specOfWindow(game::wardrobe(), e.window);
    ASSERT_NE(s, nullptr) << e.window;
    EXPECT_EQ(s->window.tab, e.tab);
    // every button as the library makes it: the fields found, by kind
    widget_test::WidgetRun run;
    std::set<std::string> freeColours, designs, lockableColours;
    for (const wardrobe::Choice& c : s->choices) {
        eng::ClipPtr b = run.rt->create(c.cls);
        ASSERT_NE(b, nullptr) << c.cls;
        const std::string f = fieldsOf(*b);
        if (c.target.colour == 0) {
            designs.insert(f);
        } else if (c.lock) {
            lockableColours.insert(f);
        } else {
            freeColours.insert(f);
        }
        // nb is the design the button shows, num its slot
        eng::Value v;
        if (b->getField("nb", v)) {
            EXPECT_EQ(std::get<std::int64_t>(v), c.target.design) << c.cls;
        }
        if (b->getField("num", v)) {
            EXPECT_EQ(std::get<std::int64_t>(v), c.num) << c.cls;
        }
    }
    auto expected = [](const char* fields) {
        return fields ? std::set<std::string>{fields} : std::set<std::string>{};
    };
    EXPECT_EQ(freeColours, expected(e.freeColourFields));
    EXPECT_EQ(designs, expected(e.designFields));
    if (!lockableColours.empty()) {
        EXPECT_EQ(lockableColours, expected("nb num"));
    }
}

const std::vector<RowExpectations> kRows = {
    {"meWin", 145, 18, {"me1c3", "me9c7", "me10c1", "me23c7", "me24c1", "me24c2"},
     {"me1c1", "me1c2", "me9c2", "me24c3", "me25c1"}, "me1c.bt1", "me24c.bt2", {"kaiMe"}, 1, "nb num", nullptr},
    {"mayuWin", 7, 15, {"mayu1", "mayu7"}, {"mayu0", "mayu8"}, "mayuWin.bt1", "mayuWin.bt22", {"kaiMayu"}, 2, nullptr, ""},
    {"kutiWin", 47, 15, {"kuti1c3", "kuti7c7", "kuti8", "kuti18", "kuti19c2"}, {"kuti1c2", "kuti19c1", "kuti8c1", "kuti19"},
     "kuti1c.bt1", "kuti19c.bt2", {"kaiKuti"}, 3, "nb num", "num"},
    {"ksyWin", 6, 12, {"make3", "make18"}, {"make1", "make19"}, "ksyWin.bt1", "ksyWin.bt18", {"kaiKsy"}, 4, nullptr, ""},
    {"hcWin", 0, 40, {}, {}, "シンボル107_987", "hcWin.bt40", {}, 5, nullptr, ""},
    {"hfWin", 281, 70, {"hf4", "hf26", "hf2r2c3", "hf22r8c12", "hf25r6c12"}, {"hf2", "hf2r1c3", "hf2r2c2", "hf21r5c3"},
     "シンボル101_931", "hf25r6c.bt12", {"kaiHf", "kaiHf2", "kaiHf21", "kaiHf22", "kaiHf23", "kaiHf25"},
     6, "nb num", "num"},
    {"hbWin", 242, 135,
     {"hb4", "hb22", "hb7r10c12", "hb14r2c3", "hb14r7c5", "hb18r2c3", "hb18r7c5", "hb24r2c3", "hb24r7c5", "hb25r2c3",
      "hb25r7c5", "hb26r2c3", "hb26r7c5", "hb27r2c3", "hb27r7c5", "hb28r2c3", "hb28r7c5", "hb29r2c3", "hb29r7c5"},
     {"hb7", "hb14r2c6", "hb7r1c3", "hb18", "hb18r1c3", "hb18r2c2", "hb24r7c6", "hb24r8c3", "hb25r7c1", "hb26r1c3",
      "hb27r2c2", "hb28r7c6", "hb29", "hb29r1c3", "hb29r2c1", "hb29r8c3", "hb30r2c3"},
     "シンボル118_1033", "hb29r7c.bt5",
     {"kaiHb", "kaiHb7", "kaiHb14", "kaiHb18", "kaiHb24", "kaiHb25", "kaiHb26", "kaiHb27", "kaiHb28", "kaiHb29"},
     7, "nb num", "num"},
    {"bodyWin", 5, 11, {"body1", "body5"}, {"body6"}, "bodyWin.bt1", "bodyWin.bt16", {"kaiBody"}, 8, nullptr, ""},
    {"ashiWin", 135, 48, {"a1k1c3", "a1k6c5", "a2k9c5", "a3k1c12", "a3k6c5"}, {"a1k6c6", "a1k0c3", "a2k3c6", "a1k1c2"},
     "ashi1k1.bt1", "ashi3k7.bt5", {"kaiA1k1", "kaiA2k1", "kaiA3k1"}, 9, "num", nullptr},
    // design 1 takes the tops off; 2 to 4 have twelve colours; 22 and 23 lock all five
    {"topsWin", 91, 41, {"tops1d1c3", "tops1d1c12", "tops1d3c12", "tops1d10c3", "tops1d20c5", "tops1d21c1", "tops1d22c2"},
     {"tops1d1c2", "tops1d0c3", "tops1d4c6", "tops1d20c6", "tops1d20c2", "tops1d23c1", "tops1d3c13"}, "topsWin.bt1",
     "tops1d22c.bt5", {"kaiTops1"}, 11, "num", "num"},
    {"tops2Win", 74, 41, {"tops2d1c3", "tops2d1c12", "tops2d2c7", "tops2d2c12", "tops2d3c3", "tops2d16c3", "tops2d20c5"},
     {"tops2d1c2", "tops2d0c3", "tops2d3c6", "tops2d20c6", "tops2d21c3", "tops2d2c13"}, "tops2Win.bt1",
     "シンボル10767_4570", {"kaiTops2"}, 12, "num", "num"},
    // design 1 takes it off; design 2 has twelve colours, 3 to 11 five
    {"hakuWin", 37, 21, {"haku1c3", "haku1c12", "haku2c3", "haku5c4", "haku10c5"},
     {"haku1c2", "haku0c3", "haku2c2", "haku2c6", "haku10c6", "haku11c3", "haku1c13"}, "hakuWin.bt1",
     "シンボル12684_6406", {"kaiHaku1"}, 27, "num", "num"},
    // design 3 has eleven colours, their keys up to item1d2c11
    {"item1Win", 28, 11, {"item1d1c3", "item1d1c12", "item1d2c6", "item1d2c11", "item1d3c3", "item1d5c5"},
     {"item1d1c2", "item1d0c3", "item1d2c12", "item1d3c6", "item1d6c3", "item1d2c2"}, "item1Win.bt1",
     "シンボル12120_5944", {"kaiItem1"}, 28, "num", "num"},
    {"item2Win", 25, 13, {"item2d1c3", "item2d1c12", "item2d2c3", "item2d6c5"},
     {"item2d1c2", "item2d0c3", "item2d2c6", "item2d6c6", "item2d7c3", "item2d1c13"}, "item2Win.bt1",
     "シンボル12186_5999", {"kaiItem2"}, 29, "num", "num"},
    {"udeWin", 87, 30, {"u1s1c3", "u1s1c12", "u1s2c6", "u1s2c12", "u2s3c5", "u3s5c5"},
     {"u1s0c3", "u1s1c2", "u1s3c6", "u2s5c6", "u3s6c3", "u4s1c3"}, "ude1s1.bt1", "シンボル11060_4912",
     {"kaiU1s1", "kaiU2s1", "kaiU3s1"}, 10, "", nullptr},
    {"fribonWin", 62, 11, {"fribon1c3", "fribon5c12", "fribon6c1", "fribon6c2", "fribon6c12"},
     {"fribon1c1", "fribon5c2", "fribon0c3", "fribon7c3", "fribon6c13", "fribon1"}, "fribonWin.bt1", "fribon6c.bt12",
     {"kaiFribon1"}, 20, "num", "num"},
    {"bribonWin", 60, 13, {"bribon1c3", "bribon2c7", "bribon2c8", "bribon6c12"},
     {"bribon1c2", "bribon6c1", "bribon6c2", "bribon0c3", "bribon7c3", "bribon1"}, "bribonWin.bt1", "bribon6c.bt12",
     {"kaiBribon1"}, 21, "num", "num"},
    // from frame 3 on only colour 1 is free, even where a design has two colours
    {"mgWin", 47, 20, {"mg1c3", "mg1c12", "mg2c2", "mg2c3", "mg7c2", "mg11c5", "mg12c2", "mg16c4", "mg18c5"},
     {"mg1c1", "mg1c2", "mg2c1", "mg2c4", "mg7c1", "mg7c3", "mg16c5", "mg18c6", "mg0c3", "mg19c2", "mg1c13"}, "mgWin.bt1",
     "シンボル12559_6307", {"kaiMg1"}, 25, "num", "num"},
    // design 12 has no free colour
    {"makuWin", 42, 21, {"maku1c3", "maku1c12", "maku2c3", "maku10c5", "maku11c1", "maku11c2", "maku11c5"},
     {"maku1c2", "maku2c2", "maku10c1", "maku10c2", "maku10c6", "maku11c6", "maku12c1", "maku0c3", "maku1c13"},
     "makuWin.bt1", "maku11c.bt5", {"kaiMaku1"}, 26, "num", "num"},
    {"colsetWin", 59, 31, {"colset1c3", "colset1c12", "colset2c6", "colset2c12", "colset3c3", "colset15c5"},
     {"colset1c2", "colset2c13", "colset3c6", "colset16c3", "colset0c3"}, "colsetWin.bt1", "シンボル10921_4738",
     {"kaiColset1"}, 13, "num", "num"},
    {"eriWin", 74, 41, {"eri1c3", "eri1c12", "eri2c6", "eri2c12", "eri12c4", "eri20c5"},
     {"eri1c2", "eri2c13", "eri3c6", "eri21c3", "eri0c3"}, "eriWin.bt1", "シンボル10520_4347", {"kaiEri1"},
     14, "nb num", "num"},
    {"capeWin", 67, 41, {"cape1c3", "cape1c12", "cape7c4", "cape10c3", "cape20c5"},
     {"cape1c2", "cape1c13", "cape2c6", "cape21c3", "cape0c3"}, "capeWin.bt1", "シンボル10254_4105", {"kaiCape"},
     15, "nb num", "num"},
    {"btmWin", 71, 39, {"btm1d1c3", "btm1d1c12", "btm1d2c6", "btm1d2c12", "btm1d3c5", "btm1d19c5"},
     {"btm1d1c2", "btm1d2c2", "btm1d3c6", "btm1d0c3", "btm1d20c3", "btm1d1c13", "btm1d1"}, "btmWin.bt1",
     "シンボル11486_5314", {"kaiBtm1"}, 16, "num", "num"},
    {"btm2Win", 59, 31, {"btm2d1c3", "btm2d1c12", "btm2d2c3", "btm2d2c12", "btm2d10c3", "btm2d15c5"},
     {"btm2d10c1", "btm2d3c6", "btm2d0c3", "btm2d16c3", "btm2d2c13"}, "btm2Win.bt1", "シンボル11209_5055", {"kaiBtm2"},
     17, "num", "num"},
    {"susoWin", 26, 9, {"suso1c3", "suso1c12", "suso2c6", "suso2c12", "suso3c3", "suso4c5"},
     {"suso2c2", "suso3c6", "suso0c3", "suso5c3", "suso1c13"}, "susoWin.bt1", "シンボル11248_5102", {"kaiSuso1"},
     18, "num", "num"},
    {"panieWin", 74, 41, {"panie1c3", "panie1c12", "panie2c6", "panie2c12", "panie3c3", "panie20c5"},
     {"panie1c2", "panie3c6", "panie0c3", "panie21c3", "panie2c13"}, "panieWin.bt1", "シンボル12931_6629", {"kaiPanie1"},
     19, "num", "num"},
    {"seaku1Win", 41, 19, {"seaku1d1c3", "seaku1d1c12", "seaku1d2c6", "seaku1d2c12", "seaku1d3c3", "seaku1d9c5"},
     {"seaku1d1c2", "seaku1d2c2", "seaku1d3c6", "seaku1d9c6", "seaku1d0c3", "seaku1d10c3", "seaku2d2c2"}, "seaku1Win.bt1",
     "シンボル11989_5847", {"kaiSeaku1"}, 22, "num", "num"},
    {"seaku2Win", 9, 10, {"seaku2d1c2", "seaku2d2c2", "seaku2d9c2"},
     {"seaku2d1c1", "seaku2d2c1", "seaku2d2c3", "seaku2d10c2", "seaku1d2c3"}, "seaku2Win.bt1", "シンボル12046_5887",
     {"kaiSeaku2"}, 23, "num", "num"},
    {"mimiakuWin", 36, 14, {"mimiaku1c3", "mimiaku1c12", "mimiaku2c3", "mimiaku3c4", "mimiaku4c2", "mimiaku7c4", "mimiaku10c3"},
     {"mimiaku1c2", "mimiaku2c2", "mimiaku3c2", "mimiaku4c3", "mimiaku7c5", "mimiaku10c1", "mimiaku11c2"}, "mimiakuWin.bt1",
     "シンボル12399_6182", {"kaiMimiaku1"}, 24, "num", "num"},
    {"bgWin", 21, 27, {"bg1", "bg13", "bg14", "bg21"}, {"bg0", "bg22"}, "bgWin.bt1", "bgWin.bt48", {"kaibg"},
     30, nullptr, ""},
    {"staWin", 6, 12, {"sta1", "sta6"}, {"sta7"}, "staWin.bt1", "staWin.bt18", {"kaista"}, 31, nullptr, ""},
};

INSTANTIATE_TEST_SUITE_P(Categories, RowKeys, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<RowExpectations>& row) { return std::string(row.param.window); });

TEST(RowKeys, EveryRowOfTheRegistryHasItsExpectations) {
    // a new category is added to the registry and to the table above together
    std::set<std::string> expected;
    for (const RowExpectations& e : kRows) expected.insert(e.window);
    for (const FormSpec& s : game::wardrobe().specs) EXPECT_EQ(expected.count(s.row), 1u) << s.row;
    EXPECT_EQ(expected.size(), game::wardrobe().specs.size());
}

// ---- every locked item ----------------------------------------------------------------------

// Each locked button of every row, pressed through the stage as the button would:
// its pending request, its opener, then a reward, store exactly its key; its
// dialog offers the writer of its design as an operation.
TEST(LockedItems, EveryLockedItemUnlocksThroughItsOwnDialog) {
    widget_test::WidgetRun run;
    std::size_t swept = 0;
    for (const FormSpec& s : game::wardrobe().specs) {
        for (const wardrobe::Choice& c : s.choices) {
            if (!c.lock) continue;
            SCOPED_TRACE(c.cls + " " + c.lock->key);
            eng::ClipPtr button = run.rt->create(c.cls);
            auto* lockable = dynamic_cast<wardrobe::LockableButton*>(button.get());
            ASSERT_NE(lockable, nullptr);
            EXPECT_EQ(lockable->key(), c.lock->key);

            run.root->btSet = c.btSet();
            run.root->cvSet = c.cvSet();
            ASSERT_TRUE(run.main()->callOp(c.lock->opener));
            eng::Clip* dialog = run.dialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->className(), c.dialog);
            if (!c.writer.empty()) {
                EXPECT_TRUE(dialog->hasOp(c.writer));
            }
            ASSERT_EQ(run.content().count(c.lock->key), 0u);
            run.videoSays(eng::Ev::AdReward);
            EXPECT_EQ(run.content()[c.lock->key], true);
            run.main()->re2Set();
            run.drain();
            ++swept;
        }
    }
    EXPECT_EQ(swept, game::catalog().keys.size());
    // nothing but the swept keys was written
    EXPECT_EQ(run.content().size(), swept);
}

TEST(LockedItems, ADesignsWriterStoresThePendingColourOfItsOwnDesign) {
    widget_test::WidgetRun run;
    run.root->btSet = 12;
    run.root->cvSet = 5;
    ASSERT_TRUE(run.main()->callOp("meAdd"));
    ASSERT_NE(run.dialog(), nullptr);
    // the writer of design 3 reads cvSet afresh and stores design 3's key, whatever btSet says
    EXPECT_TRUE(run.dialog()->callOp("d3Set"));
    EXPECT_EQ(run.content()["me3c5"], true);
    EXPECT_EQ(run.content().count("me12c5"), 0u);
    // a free colour has no case
    run.root->cvSet = 1;
    EXPECT_TRUE(run.dialog()->callOp("d3Set"));
    EXPECT_EQ(run.content().count("me3c1"), 0u);
    eng::Value parent;
    ASSERT_TRUE(run.dialog()->getField("parentObject", parent));
    EXPECT_EQ(std::get<eng::Clip*>(parent), run.main());
}

// ---- loud set-up errors -------------------------------------------------------------------------

namespace {

wardrobe::OneLevelCategory testRow(std::string stem) {
    return {
        .prefix = stem,
        .label = "TEST",
        .menuTab = 40,
        .window = stem + "Win",
        .dress = {.part = "topsMc", .colours = {"cv"}},
        .dialog = "kai" + stem,
        .opener = stem + "Add",
        .designs = wardrobe::runs({{3, {5, {1, 2}, 0}}}),
    };
}

std::vector<std::string> buildProblems(const wardrobe::Registry& rows) {
    try {
        wardrobe::buildWardrobe(rows);
    } catch (const wardrobe::SetupError& e) {
        return e.problems();
    }
    return {};
}

}  // namespace

TEST(SetUpErrors, TablesThatDisagreeNameTheirRows) {
    wardrobe::OneLevelCategory good = testRow("tst");
    EXPECT_TRUE(buildProblems({&good}).empty());

    wardrobe::OneLevelCategory noPart = testRow("nop");
    noPart.dress.part = "wingMc";
    EXPECT_TRUE(anyContains(buildProblems({&noPart}), "category nopWin", "part wingMc is not a part clip of the character"));

    // a second row on the same window, tab, prefix, part and key
    wardrobe::OneLevelCategory twin = testRow("tst");
    twin.window = "twinWin";
    twin.dialog = "kaiTwin";
    twin.opener = "twinAdd";
    std::vector<std::string> p = buildProblems({&good, &twin});
    EXPECT_TRUE(anyContains(p, "category twinWin", "menu tab 40 is already category tstWin's"));
    EXPECT_TRUE(anyContains(p, "category twinWin", "key prefix tst"));
    EXPECT_TRUE(anyContains(p, "category twinWin", "part topsMc"));
    EXPECT_TRUE(anyContains(p, "category twinWin", "key tst1c3"));

    wardrobe::OneLevelCategory sameWindow = testRow("sam");
    sameWindow.window = "tstWin";
    sameWindow.menuTab = 41;
    sameWindow.dress.part = "tops2Mc";
    EXPECT_TRUE(anyContains(buildProblems({&good, &sameWindow}), "window tstWin is already category tstWin's"));
}

TEST(SetUpErrors, TheLibraryCheckFindsMissingDialogsCasesAndArt) {
    wardrobe::OneLevelCategory row = testRow("tst");
    wardrobe::Wardrobe w = wardrobe::buildWardrobe({&row});
    eng::FakeServices fakes;
    {
        eng::Runtime rt(fakes.services());
        EXPECT_NO_THROW(game::registerClasses(rt.library(), w));
    }

    // behaviour without art: the dialog and its buttons have nothing to show
    {
        eng::Runtime rt(fakes.services());
        wardrobe::registerBehaviours(rt.library(), w);
        std::vector<std::string> p = wardrobe::checkLibrary(rt.library(), w);
        EXPECT_TRUE(anyContains(p, "category tstWin: opener tstAdd opens kaitst", "no art"));
        EXPECT_TRUE(anyContains(p, "class tst1c.bt3 has behaviour and no art"));
    }

    // a locked button whose opener opens no dialog, and one whose key its dialog lacks
    wardrobe::Wardrobe broken = w;
    for (wardrobe::Choice& c : broken.specs[0].choices) {
        if (c.cls == "tst1c.bt3") c.lock->opener = "elsewhereAdd";
        if (c.cls == "tst2c.bt4") c.dialog = "kaiOther";  // stored by a dialog its opener does not open
    }
    eng::Runtime rt(fakes.services());
    EXPECT_THROW(game::registerClasses(rt.library(), broken), wardrobe::SetupError);
    std::vector<std::string> p = wardrobe::checkLibrary(rt.library(), broken);
    EXPECT_TRUE(anyContains(p, "button tst1c.bt3 calls elsewhereAdd, which opens no dialog"));
    EXPECT_TRUE(anyContains(p, "the key tst2c4 of button tst2c.bt4 is not a case of kaitst"));
}
