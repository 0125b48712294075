// A run with a two-level hair window (front or back hair) shown as the category
// menu shows it, the ways a test reaches its rows and the character's hair, and
// the checks that the front- and back-hair tests both make, each on its own
// category and cases.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "stage/character.h"
#include "tests/unit/widget_fixture.h"
#include "wardrobe/widgets/hair.h"
#include "wardrobe/widgets/hair_window.h"

namespace widget_test {

struct HairWindowRun : WidgetRun {
    const wardrobe::TwoLevelHairCategory& cat;

    explicit HairWindowRun(const wardrobe::TwoLevelHairCategory& c) : cat(c) {}

    // The window the area shows, of whatever category.
    eng::Clip* shown() const {
        eng::Value v;
        if (!area()->getField("mc", v)) return nullptr;
        auto* c = std::get_if<eng::Clip*>(&v);
        return c ? *c : nullptr;
    }
    wardrobe::TwoLevelHairWindow* window() const { return dynamic_cast<wardrobe::TwoLevelHairWindow*>(shown()); }
    wardrobe::TwoLevelHairWindow* open() {
        main()->showWindow(cat.window);
        frames(1);
        return window();
    }
    wardrobe::ButtonRow* styleRow() const { return rowOf(shown()); }
    wardrobe::ButtonRow* listRow() const { return window() ? rowOf(window()->mc.get()) : nullptr; }
    wardrobe::ButtonRow* panelRow() const { return window() ? rowOf(window()->mmc.get()) : nullptr; }
    wardrobe::LockableButton* lockableIn(wardrobe::ButtonRow* row, int k) const {
        return row ? dynamic_cast<wardrobe::LockableButton*>(row->slot(k)) : nullptr;
    }

    // The style clip on the character, its design clip and that clip's first colour.
    eng::Clip* style() const { return character()->child(cat.part); }
    eng::Clip* design() const { return style()->child(cat.designClip); }
    static int frameOf(const eng::Clip* c) { return wardrobe::partFrame(c); }
    int colourOf() const { return design() ? frameOf(design()->child("cv1")) : 0; }
    // Puts the hair in style s, design d, colour c, as a release would.
    void wearHair(int s, int d = 0, int c = 0) {
        style()->gotoAndStop(s);
        if (d && design()) design()->gotoAndStop(d);
        if (c && design()) {
            design()->child("cv1")->gotoAndStop(c);
            design()->child("cv2")->gotoAndStop(c);
        }
    }

    // Scrolls the button's row so the button stands mid-window, then lets the
    // mask tests run, as a player would before touching it.
    void bring(const eng::Clip* b) {
        eng::Clip* row = b->parent();
        row->setX(row->x() + stage::layout::stageW / 2 - cx(b));
        frames(1);
    }
    void choose(const eng::Clip* b) {
        bring(b);
        ASSERT_TRUE(reaches(b));
        tap(b);
    }
    // Opens style s's design d by touch: the style's tab, then the design's nav button.
    void openDesign(int s, int d) {
        choose(styleRow()->slot(s));
        frames(1);
        choose(listRow()->slot(d));
        frames(1);
    }
    // Opens style s's list as its tab does.
    void openList(int s) {
        window()->btflag = s;
        window()->add();
        frames(1);
    }
    // Opens style s's design d as its nav button does.
    void openPanel(int s, int d) {
        window()->bt2flag = d;
        window()->callOp(cat.styleOpener(s));
        frames(1);
    }
};

// ---- the checks both hair categories make ---------------------------------------------------

// A dialog of the category and the keys it stores: how many, their form, and
// some of them by name.
struct KeySet {
    std::string dialog;
    int count = 0;
    std::string pattern;
    std::vector<std::string> named = {};
};

// The catalog's keys that begin with `prefix` are stored by the given dialogs
// only, each key once, as each set says.
inline void expectKeySets(const std::string& prefix, const std::vector<KeySet>& sets) {
    std::map<std::string, std::set<std::string>> byDialog;
    for (const auto& k : game::catalog().keys) {
        if (k.key.rfind(prefix, 0) == 0) {
            EXPECT_TRUE(byDialog[k.dialog].insert(k.key).second) << "twice: " << k.key;
        }
    }
    EXPECT_EQ(byDialog.size(), sets.size());
    for (const KeySet& c : sets) {
        SCOPED_TRACE(c.dialog);
        const auto& keys = byDialog[c.dialog];
        EXPECT_EQ(static_cast<int>(keys.size()), c.count);
        const std::regex form(c.pattern);
        for (const auto& k : keys) EXPECT_TRUE(std::regex_match(k, form)) << k;
        for (const auto& k : c.named) EXPECT_EQ(keys.count(k), 1u) << k;
    }
}

// Every lockable button of the style row (styles 1 to `styles`, opened through
// `wholeOpener`) and of every design's colour panel reads a key that its
// opener's dialog stores; `lockable` of them in all.
inline void expectLockedButtonsReadTheirDialogsKeys(const wardrobe::TwoLevelHairCategory& cat, int styles,
                                                    const std::string& wholeOpener, int lockable) {
    std::map<std::string, std::string> stored;
    for (const auto& k : game::catalog().keys) stored[k.key] = k.dialog;
    std::map<std::string, std::string> dialogOf;
    for (const auto& o : game::catalog().openers) dialogOf[o.opener] = o.dialog;

    HairWindowRun run(cat);
    int seen = 0;
    auto check = [&](eng::Clip* b, const std::string& opener) {
        auto* l = dynamic_cast<wardrobe::LockableButton*>(b);
        if (!l) return;
        ++seen;
        ASSERT_TRUE(stored.count(l->key())) << l->key();
        EXPECT_EQ(stored[l->key()], dialogOf[opener]) << l->key();
    };
    run.open();
    for (int s = 1; s <= styles; ++s) check(run.styleRow()->slot(s), wholeOpener);
    for (const wardrobe::HairStyle& st : cat.designed) {
        for (int d = 2; d <= st.designs; ++d) {
            SCOPED_TRACE(std::to_string(st.style) + "/" + std::to_string(d));
            run.openPanel(st.style, d);
            ASSERT_NE(run.panelRow(), nullptr);
            EXPECT_EQ(run.panelRow()->slots(), st.colours.count);
            for (int c = 1; c <= st.colours.count; ++c) check(run.panelRow()->slot(c), cat.unlockOpener(st.style));
        }
    }
    EXPECT_EQ(seen, lockable);
}

// The character's style clip `part` has `frames` frames and carries the design
// clip `nested` on the styles with designs, each {designs, colours on every
// design}; a style without designs has no design clip, and a worn design shows.
inline void expectPartCarriesDesignClips(const wardrobe::TwoLevelHairCategory& cat, const std::string& part,
                                         const std::string& nested, int frames,
                                         const std::map<int, std::pair<int, int>>& designs, int plainStyle,
                                         int wornStyle, int wornDesign, int wornColour) {
    const stage::PartDef* def = nullptr;
    for (const auto& p : game::catalog().characterParts) {
        if (p.name == part) def = &p.def;
    }
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->frames, frames);
    EXPECT_EQ(def->nestedName, nested);
    ASSERT_EQ(def->nested.size(), designs.size());
    for (const auto& [s, n] : designs) {
        SCOPED_TRACE(s);
        const stage::PartDef& d = def->nested.at(s);
        EXPECT_EQ(d.frames, n.first);
        EXPECT_EQ(d.colourChildren, (std::vector<std::string>{"cv1", "cv2"}));
        for (int k = 1; k <= n.first; ++k) EXPECT_EQ(d.coloursOn(k), n.second);
    }
    HairWindowRun run(cat);
    run.wearHair(plainStyle);
    EXPECT_EQ(run.design(), nullptr);
    run.wearHair(wornStyle, wornDesign, wornColour);
    EXPECT_EQ(run.frameOf(run.design()), wornDesign);
    EXPECT_EQ(run.frameOf(run.design()->child("cv2")), wornColour);
}

// The style row's slots: a design tab for the styles in `tabs`, a lockable
// button with the key keyPrefix + style for those in `locked`, and the given
// classes.
inline void expectStyleSlotForms(HairWindowRun& run, int styles, const std::set<int>& tabs,
                                 const std::set<int>& locked, const std::string& keyPrefix,
                                 const std::map<int, std::string>& named) {
    for (int s = 1; s <= styles; ++s) {
        SCOPED_TRACE(s);
        stage::SelectionButton* b = run.styleRow()->slot(s);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(dynamic_cast<wardrobe::DesignTab*>(b) != nullptr, tabs.count(s) == 1);
        auto* l = dynamic_cast<wardrobe::LockableButton*>(b);
        EXPECT_EQ(l != nullptr, locked.count(s) == 1);
        if (l) {
            EXPECT_EQ(l->key(), keyPrefix + std::to_string(s));
        }
    }
    for (const auto& [s, cls] : named) EXPECT_EQ(run.styleRow()->slot(s)->className(), cls);
}

// A locked style chosen in the open window asks `dialog` (its item clip of
// class `item`, unless empty) for the style and changes nothing. The dialog
// stays open.
inline void expectLockedStyleAsks(HairWindowRun& run, int style, const std::string& dialog,
                                  const std::string& item) {
    run.root->cvSet = 9;  // left by an earlier request: the whole-style dialog never reads it
    wardrobe::LockableButton* b = run.lockableIn(run.styleRow(), style);
    ASSERT_NE(b, nullptr);
    run.choose(b);
    ASSERT_NE(run.dialog(), nullptr);
    EXPECT_EQ(run.dialog()->className(), dialog);
    if (!item.empty()) {
        EXPECT_EQ(run.dialog()->child("mMc")->className(), item);
    }
    EXPECT_EQ(run.root->btSet, style);
    EXPECT_EQ(run.root->cvSet, 9);
    EXPECT_EQ(run.frameOf(run.style()), 1);
    EXPECT_EQ(run.styleRow()->btNm, 1);
    EXPECT_EQ(run.character()->hcsetCalls, 0);
    // the preview shows the style and no colour
    EXPECT_EQ(run.frameOf(run.dialog()->child("mMc")->child("h1")), style);
}

// With the dialog of a locked style open, the video stores only `key` and
// unlocks the style's button at once; chosen again, it wears the style.
inline void expectStyleRewardUnlocks(HairWindowRun& run, int style, const std::string& key) {
    wardrobe::LockableButton* b = run.lockableIn(run.styleRow(), style);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(run.dialog(), nullptr);
    run.unlockWithVideo();
    EXPECT_EQ(run.storedTrue(), (std::set<std::string>{key}));
    EXPECT_TRUE(b->unit);  // refreshed at once, through the style row
    EXPECT_EQ(b->child("moveMc")->currentFrame(), 2);
    run.main()->re2Set();
    run.choose(b);
    EXPECT_EQ(run.frameOf(run.style()), style);
    EXPECT_EQ(run.styleRow()->btNm, style);
    EXPECT_EQ(run.character()->hcsetCalls, 1);
}

// The window opens on its style strip, nothing else shown, with these bounds.
inline void expectWindowStartsOnItsStrip(HairWindowRun& run, int bottm) {
    wardrobe::TwoLevelHairWindow* w = run.open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->btflag, 1);
    EXPECT_EQ(w->bt2flag, 0);
    EXPECT_EQ(w->mc, nullptr);
    EXPECT_EQ(w->mmc, nullptr);
    EXPECT_EQ(w->top, 0);
    EXPECT_EQ(w->bottm, bottm);
}

// A style's opener called with a design it does not have, over a shown list.
struct OpenerOutOfRange {
    int list;
    std::string opener;
    int design;
};

// The shown list goes and nothing opens: the style strip stands alone.
inline void expectOpenersOutOfRangeRemoveTheList(const wardrobe::TwoLevelHairCategory& cat,
                                                 const std::vector<OpenerOutOfRange>& cases) {
    for (const OpenerOutOfRange& c : cases) {
        SCOPED_TRACE(c.opener + " " + std::to_string(c.design) + " over list " + std::to_string(c.list));
        HairWindowRun run(cat);
        wardrobe::TwoLevelHairWindow* w = run.open();
        run.openList(c.list);
        ASSERT_NE(w->mc, nullptr);
        w->bt2flag = c.design;
        EXPECT_TRUE(w->callOp(c.opener));
        EXPECT_EQ(w->mc, nullptr);
        EXPECT_EQ(w->mmc, nullptr);
        EXPECT_EQ(w->children().size(), 1u);  // the style strip alone
    }
}

// In the open window: style s's tab, then design d's nav button open the
// panel `panelClass` in place of the list and dress nothing; its close area
// comes back to the style strip, and opened again the panel's strip starts at 0.
inline void expectNavToPanelThenClose(HairWindowRun& run, int s, int d, const std::string& panelClass) {
    wardrobe::TwoLevelHairWindow* w = run.window();
    ASSERT_NE(w, nullptr);
    run.openDesign(s, d);
    EXPECT_EQ(w->bt2flag, d);
    EXPECT_EQ(w->mc, nullptr);
    ASSERT_NE(w->mmc, nullptr);
    EXPECT_EQ(w->mmc->className(), panelClass);
    EXPECT_EQ(run.frameOf(run.style()), 1);  // opening a design dresses nothing
    EXPECT_EQ(run.character()->hcsetCalls, 0);
    EXPECT_EQ(run.clicks(), 2);

    eng::Clip* close = w->mmc->child("hitMc");
    ASSERT_TRUE(run.reaches(close));
    run.tap(close);
    EXPECT_EQ(w->mmc, nullptr);
    EXPECT_EQ(w->mc, nullptr);  // the list does not come back
    EXPECT_EQ(w->children().size(), 1u);

    run.openDesign(s, d);
    ASSERT_NE(w->mmc, nullptr);
    EXPECT_EQ(run.panelRow()->x(), 0);
}

// The hair worn, and the list shown: the design it marks.
struct WornDesign {
    int style, design, list, marked;
};

inline void expectListMarks(const wardrobe::TwoLevelHairCategory& cat, const std::vector<WornDesign>& cases) {
    for (const WornDesign& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + "/" + std::to_string(c.design) + " in " + std::to_string(c.list));
        HairWindowRun run(cat);
        run.wearHair(c.style, c.design);
        run.open();
        run.openList(c.list);
        EXPECT_EQ(run.listRow()->btNm, c.marked);
        for (int k = 1; k <= run.listRow()->slots(); ++k) EXPECT_EQ(run.listRow()->slot(k)->onflag, k == c.marked) << k;
    }
}

// The hair worn, and the panel shown: the colour it marks.
struct WornColour {
    int style, design, colour;
    int panelStyle, panelDesign, marked;
};

inline void expectPanelMarks(const wardrobe::TwoLevelHairCategory& cat, const std::vector<WornColour>& cases) {
    for (const WornColour& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + "/" + std::to_string(c.design) + "/" + std::to_string(c.colour) +
                     " in " + std::to_string(c.panelStyle) + "/" + std::to_string(c.panelDesign));
        HairWindowRun run(cat);
        run.wearHair(c.style, c.design, c.colour);
        run.open();
        run.openPanel(c.panelStyle, c.panelDesign);
        EXPECT_EQ(run.panelRow()->btNm, c.marked);
    }
}

// With style s's list shown: design 1 wears the style in design 1, keeps the
// list open and marks it; worn in colour 4, chosen again it writes no colour.
inline void expectDesignOneWearsTheStyle(HairWindowRun& run, int s) {
    wardrobe::TwoLevelHairWindow* w = run.window();
    ASSERT_NE(w, nullptr);
    run.choose(run.listRow()->slot(1));
    EXPECT_EQ(run.frameOf(run.style()), s);
    EXPECT_EQ(run.frameOf(run.design()), 1);
    EXPECT_EQ(run.character()->hcsetCalls, 1);
    ASSERT_NE(w->mc, nullptr);
    EXPECT_EQ(run.listRow()->btNm, 1);
    EXPECT_TRUE(run.listRow()->slot(1)->onflag);
    EXPECT_EQ(run.dialog(), nullptr);

    run.wearHair(s, 1, 4);
    run.choose(run.listRow()->slot(1));
    EXPECT_EQ(run.frameOf(run.design()), 1);
    EXPECT_EQ(run.frameOf(run.design()->child("cv1")), 4);
    EXPECT_EQ(run.frameOf(run.design()->child("cv2")), 4);
    EXPECT_EQ(run.character()->hcsetCalls, 2);
}

// With a list shown: its nav buttons 2 to `designs` show their design.
inline void expectNavIconsShowTheirDesign(HairWindowRun& run, int designs) {
    for (int d = 2; d <= designs; ++d) {
        EXPECT_EQ(run.frameOf(run.listRow()->slot(d)->btMc()->child("rbMc")), d) << d;
    }
}

// With a list shown: a drag that starts on a nav button ends its press and opens nothing.
inline void expectADragOpensNothing(HairWindowRun& run, int slot) {
    wardrobe::TwoLevelHairWindow* w = run.window();
    ASSERT_NE(w, nullptr);
    eng::Clip* b = run.listRow()->slot(slot);
    run.bring(b);
    run.press(b);
    run.moveBy(-25);
    run.release();
    EXPECT_NE(w->mc, nullptr);
    EXPECT_EQ(w->mmc, nullptr);
    EXPECT_EQ(w->bt2flag, 0);
}

// With style s's design d panel shown: the free colours 1 and 2, chosen in
// this order, dress the hair and then re-apply the hair colour, after the click.
inline void expectFreeColoursDress(HairWindowRun& run, int s, int d, const std::vector<int>& order) {
    // at the click nothing has been dressed yet
    int hcsetAtClick = -1, styleAtClick = -1;
    run.sound.onEffect = [&](std::string_view) {
        hcsetAtClick = run.character()->hcsetCalls;
        styleAtClick = run.frameOf(run.style());
    };
    for (int c : order) {
        SCOPED_TRACE(c);
        const int before = run.character()->hcsetCalls;
        run.choose(run.panelRow()->slot(c));
        EXPECT_EQ(hcsetAtClick, before);
        EXPECT_EQ(run.dialog(), nullptr);
        EXPECT_EQ(run.frameOf(run.style()), s);
        EXPECT_EQ(run.frameOf(run.design()), d);
        EXPECT_EQ(run.frameOf(run.design()->child("cv1")), c);
        EXPECT_EQ(run.frameOf(run.design()->child("cv2")), c);
        EXPECT_EQ(run.character()->hcsetCalls, before + 1);
        EXPECT_EQ(run.style()->tint(), stage::hairColour(1));
        EXPECT_EQ(run.panelRow()->btNm, c);
        EXPECT_TRUE(run.panelRow()->slot(c)->onflag);
        EXPECT_FALSE(run.panelRow()->slot(3 - c)->onflag);
    }
    run.sound.onEffect = {};
    EXPECT_EQ(styleAtClick, s);  // the last click came after the first dressing
    EXPECT_NE(run.window()->mmc, nullptr);  // choosing does not close the panel
}

// A locked colour of a shown panel, and the dialog it asks (with its item
// clip's class, unless empty).
struct LockedColour {
    int style, design, colour;
    std::string dialog, item;
};

// The hair worn in the panel's design, colour 1: the locked colour writes the
// request, asks its style's dialog, previews itself there and changes nothing.
inline void expectLockedColourAsks(HairWindowRun& run, const LockedColour& k) {
    ASSERT_NE(run.panelRow(), nullptr);
    ASSERT_EQ(run.panelRow()->btNm, 1);
    stage::SelectionButton* b = run.panelRow()->slot(k.colour);
    run.choose(b);
    ASSERT_NE(run.dialog(), nullptr);
    EXPECT_EQ(run.dialog()->className(), k.dialog);
    EXPECT_EQ(run.root->btSet, k.design);  // the design, not the style
    EXPECT_EQ(run.root->cvSet, k.colour);
    EXPECT_EQ(run.colourOf(), 1);
    EXPECT_EQ(run.panelRow()->btNm, 1);
    EXPECT_TRUE(run.panelRow()->slot(1)->onflag);
    EXPECT_FALSE(b->onflag);
    EXPECT_EQ(b->btMc()->currentFrame(), 1);
    EXPECT_EQ(run.character()->hcsetCalls, 0);
    eng::Clip* item = run.dialog()->child("mMc");
    if (!k.item.empty()) {
        EXPECT_EQ(item->className(), k.item);
    }
    eng::Clip* preview = item->child("rbMc");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(run.frameOf(preview), k.design);
    EXPECT_EQ(run.frameOf(preview->child("cv1")), k.colour);
    EXPECT_EQ(run.frameOf(preview->child("cv2")), k.colour);
}

// With style s's design d panel shown: the video for locked colour c stores
// only `key` and unlocks the open button at once; chosen again, it dresses.
inline void expectRewardUnlocksTheOpenButton(HairWindowRun& run, int s, int d, int c, const std::string& key) {
    wardrobe::LockableButton* b = run.lockableIn(run.panelRow(), c);
    ASSERT_NE(b, nullptr);
    run.choose(b);
    ASSERT_NE(run.dialog(), nullptr);
    run.unlockWithVideo();
    EXPECT_EQ(run.storedTrue(), (std::set<std::string>{key}));
    EXPECT_TRUE(b->unit);
    EXPECT_EQ(b->child("moveMc")->currentFrame(), 2);
    EXPECT_EQ(run.dialog()->child("mMc")->currentFrame(), 2);
    run.main()->re2Set();
    run.choose(b);
    EXPECT_EQ(run.dialog(), nullptr);
    EXPECT_EQ(run.frameOf(run.style()), s);
    EXPECT_EQ(run.frameOf(run.design()), d);
    EXPECT_EQ(run.colourOf(), c);
    EXPECT_EQ(run.frameOf(run.design()->child("cv2")), c);
    EXPECT_EQ(run.panelRow()->btNm, c);
    EXPECT_EQ(run.character()->hcsetCalls, 1);
}

// A request for design d, colour c put to `dialog` by the stage while no panel
// or another design's panel is shown: the video stores only `key`, and the
// shown panel's button of that number is left locked.
inline void expectRewardElsewhereRefreshesNothing(HairWindowRun& run, const std::string& dialog, int d, int c,
                                                  const std::string& key) {
    run.root->btSet = d;
    run.root->cvSet = c;
    run.main()->openDialog(dialog);
    ASSERT_NE(run.dialog(), nullptr);
    run.unlockWithVideo();
    EXPECT_EQ(run.storedTrue(), (std::set<std::string>{key}));
    if (run.panelRow()) {
        wardrobe::LockableButton* b = run.lockableIn(run.panelRow(), c);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->unit);
    }
}

}  // namespace widget_test
