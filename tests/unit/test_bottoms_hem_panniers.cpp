// Bottoms, the second bottoms layer, the hem and the panniers: the class names
// the art library gives (some out of sequence) land on the buttons they name,
// and the free colour buttons carry their design in their class alone, with no
// `nb`, while the lockable ones carry it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "tests/unit/widget_fixture.h"
#include "wardrobe/clothes/bottoms.h"
#include "wardrobe/clothes/hem.h"
#include "wardrobe/clothes/panniers.h"

namespace {

using widget_test::WidgetRun;

const std::vector<const wardrobe::OneLevelCategory*>& rows() {
    static const std::vector<const wardrobe::OneLevelCategory*> r = {&wardrobe::bottoms(), &wardrobe::bottoms2(),
                                                                      &wardrobe::hem(), &wardrobe::panniers()};
    return r;
}

const wardrobe::FormSpec& specOfRow(const wardrobe::OneLevelCategory& cat) {
    for (const wardrobe::FormSpec& s : game::wardrobe().specs) {
        if (s.row == cat.window) return s;
    }
    throw std::runtime_error("no spec for " + cat.window);
}

bool hasField(const eng::Clip& c, const std::string& name) {
    std::vector<std::string> f = c.fieldNames();
    return std::find(f.begin(), f.end(), name) != f.end();
}

}  // namespace

// A given name filed under a name the row never asks for would be dropped
// without a word, and the button would keep its pattern name.
TEST(ClothesGivenNames, EveryGivenNameIsTheClassOfARowOrAButton) {
    for (const wardrobe::OneLevelCategory* cat : rows()) {
        SCOPED_TRACE(cat->window);
        const wardrobe::FormSpec& spec = specOfRow(*cat);
        std::set<std::string> used;
        for (const wardrobe::Choice& c : spec.choices) used.insert(c.cls);
        for (int d = 1; d <= cat->designCount(); ++d) {
            if (cat->hasPanel(d)) used.insert(cat->rowClass(d));
        }
        ASSERT_FALSE(cat->givenClasses.empty());
        for (const auto& [pattern, given] : cat->givenClasses) EXPECT_EQ(used.count(given), 1u) << pattern << " -> " << given;
    }
}

TEST(ClothesGivenNames, NamedButtonsCarryTheirDesignColourAndKey) {
    struct Case {
        const wardrobe::OneLevelCategory* cat;
        const char* cls;
        int design, colour;
        const char* key;  // "" for a free colour
    };
    const Case cases[] = {
        {&wardrobe::bottoms(), "シンボル11290_5106", 3, 1, ""},
        {&wardrobe::bottoms(), "シンボル11428_5257", 15, 4, "btm1d14c4"},  // out of step with its neighbours
        {&wardrobe::bottoms(), "シンボル11486_5314", 20, 5, "btm1d19c5"},
        {&wardrobe::bottoms(), "btm1d1c.bt12", 2, 12, "btm1d1c12"},
        {&wardrobe::bottoms(), "btm1d2c.bt6", 3, 6, "btm1d2c6"},
        {&wardrobe::bottoms2(), "シンボル11156_5001", 11, 1, ""},  // named out of sequence
        {&wardrobe::bottoms2(), "シンボル11146_4993", 11, 2, ""},
        {&wardrobe::bottoms2(), "シンボル11062_1845", 3, 4, "btm2d2c4"},
        {&wardrobe::bottoms2(), "btm2d2c.bt3", 3, 3, "btm2d2c3"},
        {&wardrobe::bottoms2(), "シンボル11194_5040", 15, 3, "btm2d14c3"},
        {&wardrobe::hem(), "シンボル11222_5062", 3, 3, "suso2c3"},
        {&wardrobe::hem(), "suso2c.bt12", 3, 12, "suso2c12"},
        {&wardrobe::hem(), "シンボル11248_5102", 5, 5, "suso4c5"},
        {&wardrobe::panniers(), "シンボル12729_6413", 3, 3, "panie2c3"},
        {&wardrobe::panniers(), "panie2c.bt6", 3, 6, "panie2c6"},
        {&wardrobe::panniers(), "panie1c.bt3", 2, 3, "panie1c3"},
        {&wardrobe::panniers(), "シンボル12924_6622", 21, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        const wardrobe::Choice* ch = specOfRow(*c.cat).choice(c.cls);
        ASSERT_NE(ch, nullptr);
        EXPECT_EQ(ch->target.design, c.design);
        EXPECT_EQ(ch->target.colour, c.colour);
        EXPECT_EQ(ch->num, c.colour);
        if (std::string(c.key).empty()) {
            EXPECT_FALSE(ch->lock.has_value());
        } else {
            ASSERT_TRUE(ch->lock.has_value());
            EXPECT_EQ(ch->lock->key, c.key);
            EXPECT_EQ(ch->btSet(), c.design);
            EXPECT_EQ(ch->cvSet(), c.colour);
        }
    }
}

// Each row's free colours, made as the panel makes them and released: no `nb`
// field, and the part still takes the design of the row. The lockable
// colours of the same row carry their design as `nb`.
TEST(ClothesFreeColours, CarryTheirDesignInTheClassAloneAndDressIt) {
    for (const wardrobe::OneLevelCategory* cat : rows()) {
        SCOPED_TRACE(cat->window);
        WidgetRun run;
        auto* window = dynamic_cast<wardrobe::OneLevelWindow*>(run.main()->showWindow(cat->window));
        ASSERT_NE(window, nullptr);
        for (int d : {2, 3, cat->designCount()}) {
            SCOPED_TRACE("design " + std::to_string(d));
            window->btflag = d;
            window->add();
            wardrobe::ButtonRow* row = WidgetRun::rowOf(window->mc.get());
            ASSERT_NE(row, nullptr);
            ASSERT_EQ(row->slots(), cat->design(d).count);
            run.frames(1);
            for (int c = 1; c <= row->slots(); ++c) {
                stage::SelectionButton* b = row->slot(c);
                ASSERT_NE(b, nullptr);
                const bool locked = dynamic_cast<wardrobe::LockableButton*>(b) != nullptr;
                EXPECT_EQ(locked, c >= 3) << c;
                EXPECT_EQ(hasField(*b, "nb"), locked) << c;
                if (locked) {
                    EXPECT_EQ(dynamic_cast<wardrobe::FreeButton*>(b)->nb, d);
                }
            }
            eng::Clip* part = run.character()->child(cat->dress.part);
            ASSERT_NE(part, nullptr);
            run.tap(row->slot(2));
            EXPECT_EQ(wardrobe::partFrame(part), d);
            EXPECT_EQ(wardrobe::partFrame(part->child("cv")), 2);
            EXPECT_EQ(row->btNm, 2);
            window->wrs();
        }
    }
}
