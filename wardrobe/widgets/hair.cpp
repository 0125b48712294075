#include "wardrobe/widgets/hair.h"

#include <algorithm>
#include <memory>

#include "stage/stage.h"
#include "wardrobe/widgets/category.h"
#include "wardrobe/widgets/hair_window.h"
#include "wardrobe/widgets/strip_category.h"
#include "wardrobe/widgets/window.h"

namespace wardrobe {

namespace {

void show(eng::Clip* c, int f) {
    if (c) c->gotoAndStop(f);
}

eng::Clip* icon(const stage::SelectionButton& b) {
    eng::Clip* look = b.btMc();
    return look ? look->child("rbMc") : nullptr;
}

void addOpener(stage::Catalog& catalog, const std::string& opener, const std::string& dialog) {
    for (const auto& o : catalog.openers) {
        if (o.opener == opener) return;
    }
    catalog.openers.push_back({opener, dialog});
}

}  // namespace

bool HairStyle::isFree(int c) const { return std::find(free.begin(), free.end(), c) != free.end(); }

std::string TwoLevelHairCategory::cls(const std::string& patternName) const {
    return givenName(givenClasses, patternName);
}

const HairStyle* TwoLevelHairCategory::designedStyle(int s) const {
    for (const auto& st : designed) {
        if (st.style == s) return &st;
    }
    return nullptr;
}

bool TwoLevelHairCategory::hasTab(int s) const {
    return designedStyle(s) || std::find(laterStyles.begin(), laterStyles.end(), s) != laterStyles.end();
}

bool TwoLevelHairCategory::lockedWhole(int s) const {
    return std::find(lockedStyles.begin(), lockedStyles.end(), s) != lockedStyles.end();
}

DialogCases TwoLevelHairCategory::wholeCases() const {
    DialogCases out;
    for (int s : lockedStyles) out.whole[s] = styleKey(s);
    return out;
}

DialogCases TwoLevelHairCategory::styleCases(const HairStyle& st) const {
    DialogCases out;
    for (int d = 2; d <= st.designs; ++d) {
        for (int c = 1; c <= st.colours; ++c) {
            if (!st.isFree(c)) out.colours[d][c] = key(st.style, d, c);
        }
    }
    return out;
}

// ---- registration ------------------------------------------------------------------------

void registerTwoLevelHair(eng::Library& lib, const TwoLevelHairCategory& cat) {
    std::map<int, std::string> lists;
    std::vector<TwoLevelHairWindow::StyleOpener> openers;
    for (const HairStyle& st : cat.designed) {
        lists[st.style] = cat.listClass(st.style);
        TwoLevelHairWindow::StyleOpener o{cat.styleOpener(st.style), {}};
        for (int d = 2; d <= st.designs; ++d) o.panels[d] = cat.panelClass(st.style, d);
        openers.push_back(std::move(o));
    }
    for (int s : cat.laterStyles) openers.push_back({cat.styleOpener(s), {}});
    lib.setBehaviour(cat.window, [bottm = cat.windowBottm, lists, openers] {
        return std::make_shared<TwoLevelHairWindow>(bottm, lists, openers);
    });

    // the style row: free styles, styles locked as a whole, tabs of the styles with designs
    Worn styleWorn;
    styleWorn.kind = Worn::Kind::Design;
    styleWorn.part = cat.part;
    styleWorn.pressZeroIsSlot1 = cat.stylePressZeroIsSlot1;
    lib.setBehaviour(cat.rowClass(), [n = cat.styleCount, styleWorn] { return std::make_shared<ButtonRow>(n, styleWorn); });
    Apply wear;
    wear.kind = Apply::Kind::Style;
    wear.part = cat.part;
    for (int s = 1; s <= cat.styleCount; ++s) {
        eng::Library::Factory f;
        if (cat.hasTab(s)) {
            f = [s] { return std::make_shared<DesignTab>(s); };
        } else if (cat.lockedWhole(s)) {
            Unlock u{cat.styleKey(s), cat.wholeOpener, true};
            f = [wear, s, u] { return std::make_shared<LockableButton>(wear, 0, s, u); };
        } else {
            f = [wear, s] { return std::make_shared<FreeButton>(wear, 0, s); };
        }
        lib.setBehaviour(cat.styleButtonClass(s), f);
    }
    // an item clip the art library names gets the item behaviour under that name too
    auto namedItem = [&lib, &cat](const std::string& dialog) {
        if (cat.itemClass(dialog) != dialog + ".item") {
            lib.setBehaviour(cat.itemClass(dialog), [] { return std::make_shared<DialogItem>(); });
        }
    };
    if (!cat.lockedStyles.empty()) {
        registerDialog(lib, cat.wholeDialog(), {Preview::Kind::Whole, "h1", "", 0, false}, cat.wholeCases());
        namedItem(cat.wholeDialog());
    }

    for (const HairStyle& st : cat.designed) {
        const int s = st.style;
        lib.setBehaviour(cat.listClass(s), [bottm = st.listBottm] {
            return std::make_shared<ColourPanel>(bottm, 0, std::vector<std::string>{"wrs"});
        });
        Worn designWorn{Worn::Kind::NestedDesign, cat.part, cat.designClip, s, 0};
        lib.setBehaviour(cat.listRowClass(s), [n = st.designs, designWorn] { return std::make_shared<ButtonRow>(n, designWorn); });
        Apply design1;
        design1.kind = Apply::Kind::NestedDesign;
        design1.part = cat.part;
        design1.nested = cat.designClip;
        design1.outer = s;
        lib.setBehaviour(cat.designButtonClass(s, 1), [design1] { return std::make_shared<FreeButton>(design1, 0, 1); });
        for (int d = 2; d <= st.designs; ++d) {
            lib.setBehaviour(cat.designButtonClass(s, d),
                             [d, op = cat.styleOpener(s)] { return std::make_shared<DesignNavButton>(d, op); });
        }

        Apply colour = design1;
        colour.kind = Apply::Kind::NestedTwoColour;
        for (int d = 2; d <= st.designs; ++d) {
            lib.setBehaviour(cat.panelClass(s, d), [bottm = st.panelBottm, d] {
                return std::make_shared<ColourPanel>(bottm, d, std::vector<std::string>{"wrs2"});
            });
            Worn colourWorn{Worn::Kind::NestedFirstColour, cat.part, cat.designClip, s, d};
            lib.setBehaviour(cat.panelRowClass(s, d),
                             [n = st.colours, colourWorn] { return std::make_shared<ButtonRow>(n, colourWorn); });
            for (int c = 1; c <= st.colours; ++c) {
                eng::Library::Factory f;
                if (st.isFree(c)) {
                    f = [colour, d, c] { return std::make_shared<HairColourButton>(colour, d, c); };
                } else {
                    Unlock u{cat.key(s, d, c), cat.unlockOpener(s), false};
                    f = [colour, d, c, u] { return std::make_shared<HairLockableColourButton>(colour, d, c, u); };
                }
                lib.setBehaviour(cat.colourButtonClass(s, d, c), f);
            }
        }
        registerDialog(lib, cat.styleDialog(s), {Preview::Kind::PartTwoColour, "rbMc", "", 0, false}, cat.styleCases(st));
        namedItem(cat.styleDialog(s));
    }
}

void addToCatalog(stage::Catalog& catalog, const TwoLevelHairCategory& cat) {
    if (stage::PartDef* p = catalog.characterPart(cat.part)) {
        p->frames = cat.styleCount;
        p->nestedName = cat.designClip;
        p->nested.clear();
        for (const HairStyle& st : cat.designed) {
            stage::PartDef n;
            n.frames = st.designs;
            n.colourChildren = {"cv1", "cv2"};
            n.defaultColours = st.colours;
            n.hair = true;
            p->nested[st.style] = n;
        }
    }
    catalog.windows.push_back({cat.menuTab, cat.window, cat.label});
    if (!cat.lockedStyles.empty()) addOpener(catalog, cat.wholeOpener, cat.wholeDialog());
    for (int s : cat.lockedStyles) catalog.keys.push_back({cat.styleKey(s), cat.wholeDialog()});
    for (const HairStyle& st : cat.designed) {
        addOpener(catalog, cat.unlockOpener(st.style), cat.styleDialog(st.style));
        for (const auto& [d, byColour] : cat.styleCases(st).colours) {
            for (const auto& [c, key] : byColour) catalog.keys.push_back({key, cat.styleDialog(st.style)});
        }
    }
}

// ---- design nav button ----------------------------------------------------------------------

DesignNavButton::DesignNavButton(int design, std::string opener) : design_(design), opener_(std::move(opener)) {
    expose("num", &num);
    exposeOp("setup", [this] { setup(); });
}

void DesignNavButton::setConstants() {
    num = design_;
    setup();
}

void DesignNavButton::setup() { show(icon(*this), num); }

void DesignNavButton::release() {
    beginChoice();
    // button, design row, design list, window
    eng::Clip* r = parent();
    eng::Clip* list = r ? r->parent() : nullptr;
    auto* window = dynamic_cast<TwoLevelHairWindow*>(list ? list->parent() : nullptr);
    if (window) {
        window->bt2flag = num;
        // takes this list (and this button) off the screen; both live until the touch is
        // handled, and the button still sits in its row
        window->callOp(opener_);
    }
    endChoice(num);
}

// ---- hair colour buttons ---------------------------------------------------------------------

void HairColourButton::setup() { show(icon(*this), nb); }

void HairLockableColourButton::poseIcon() {
    eng::Clip* i = icon(*this);
    show(i, nb);
    // the colour children of the design frame just shown
    if (i) {
        show(i->child("cv1"), num);
        show(i->child("cv2"), num);
    }
}

}  // namespace wardrobe
