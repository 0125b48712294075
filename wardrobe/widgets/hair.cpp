/*
 * Builds a hair category of three levels: a style on the part's own frame, a design nested under
 * it and a colour on the design. specOf() lists the choices, dialogs and part; registerForm()
 * gives the window, rows, lists and panels their behaviours and then registers the spec's buttons
 * and dialogs. Designs from 2 on are not worn straight from the list: their button calls an opener
 * on the window, and the free or locked colour buttons carry the full target. Both functions take
 * class names from the same category, so they must be given the same one.
 */
#include "wardrobe/widgets/hair.h"

#include <algorithm>
#include <memory>

#include "wardrobe/widgets/hair_window.h"
#include "wardrobe/widgets/row.h"
#include "wardrobe/widgets/window.h"

namespace wardrobe {

const HairStyle* TwoLevelHairCategory::designedStyle(int s) const {
    for (const auto& st : designed) {
        if (st.style == s) return &st;
    }
    return nullptr;
}

bool TwoLevelHairCategory::lockedWhole(int s) const {
    return std::find(lockedStyles.begin(), lockedStyles.end(), s) != lockedStyles.end();
}

FormSpec specOf(const TwoLevelHairCategory& cat) {
    // the hair windows' tabs also raise the menu's hcolor
    FormSpec spec = specHead(cat.window, cat.prefix, cat.menuTab, cat.label, Palette::Ornaments, true);
    const Dress whole = cat.dress();
    auto dress = std::make_shared<const Dress>(whole);

    // a style or a design chosen without a colour holds it in num; a colour
    // button, free or not, holds its design in nb and its colour in num
    const ButtonKind design{kNumberOnly};
    const ButtonKind colour{kDesignAndColour};

    // the style row: free styles and styles locked as a whole (the others are tabs)
    for (int s = 1; s <= cat.styleCount; ++s) {
        // Styles with a tab are not choices; registerForm() gives them registerDesignTab()
        // instead.
        if (cat.hasTab(s)) continue;
        if (cat.lockedWhole(s)) {
            // nb stays 0 and num is the style, so locked style 4 makes the request btSet 4, cvSet
            // 0, and casesOf() files its key under whole[4].
            spec.choices.push_back(lockedChoice(cat.styleButtonClass(s), dress, {s, 0, 0}, s, design,
                                                {cat.styleKey(s), cat.wholeOpener, true}, cat.wholeDialog()));
        } else {
            spec.choices.push_back(freeChoice(cat.styleButtonClass(s), dress, {s, 0, 0}, s, design));
        }
    }
    if (!cat.lockedStyles.empty()) {
        // One dialog serves all styles locked as a whole. Its preview dress has no nested clip, so
        // btSet, here the style number, is shown directly as the frame of h1.
        spec.dialogs.push_back({cat.wholeDialog(), cat.itemClass(cat.wholeDialog()), cat.wholeOpener,
                                {"h1", Dress{.part = cat.part}, 0}});
    }
    // the styles with designs: design 1 worn from the list, the others by colour
    for (const HairStyle& st : cat.designed) {
        const int s = st.style;
        // Design 1 is free and has no colour step: colour 0 in the target leaves the colour
        // children as they are.
        spec.choices.push_back(freeChoice(cat.designButtonClass(s, 1), dress, {s, 1, 0}, 1, design));
        for (int d = 2; d <= st.designs; ++d) {
            for (int c = 1; c <= st.colours.count; ++c) {
                // Style 2, design 3, colour 4, when locked, has nb 3 and num 4, so its request is
                // btSet 3, cvSet 4. The style is not in the request, which is why each designed
                // style has a dialog of its own, while the key is made from all three numbers.
                Choice ch = st.colours.isFree(c)
                                ? freeChoice(cat.colourButtonClass(s, d, c), dress, {s, d, c}, c, colour)
                                : lockedChoice(cat.colourButtonClass(s, d, c), dress, {s, d, c}, c, colour,
                                               {cat.key(s, d, c), cat.unlockOpener(s), false}, cat.styleDialog(s),
                                               cat.writer(d));
                ch.icon = {cat.iconClip};
                spec.choices.push_back(std::move(ch));
            }
        }
        // inner() takes away the style level, so btSet sets the frame of the preview clip itself
        // and cvSet its colour children.
        spec.dialogs.push_back({cat.styleDialog(s), cat.itemClass(cat.styleDialog(s)), cat.unlockOpener(s),
                                {cat.previewClip, whole.inner(), 0}});
    }

    PartSpec part{cat.part, Holder::Character, {}, cat.look};
    part.def.frames = cat.styleCount;
    part.def.tint = Tint::Hair;
    part.def.nestedName = cat.designClip;
    // Only designed styles get a nested definition; the part's other frames are plain styles
    // without designs.
    for (const HairStyle& st : cat.designed) {
        stage::PartDef n;
        n.frames = st.designs;
        n.colourChildren = whole.colours;
        n.defaultColours = st.colours.count;
        n.tint = Tint::Hair;
        part.def.nested[st.style] = n;
    }
    spec.parts.push_back(part);
    return spec;
}

void registerForm(eng::Library& lib, const TwoLevelHairCategory& cat, const FormSpec& spec) {
    std::map<int, std::string> lists;
    std::vector<TwoLevelHairWindow::StyleOpener> openers;
    for (const HairStyle& st : cat.designed) {
        lists[st.style] = cat.listClass(st.style);
        TwoLevelHairWindow::StyleOpener o{cat.styleOpener(st.style), {}};
        // Panels start at 2 because design 1 is worn from the list and has none.
        for (int d = 2; d <= st.designs; ++d) o.panels[d] = cat.panelClass(st.style, d);
        openers.push_back(std::move(o));
    }
    // Lists and openers are captured by value, so the window's behaviour does not depend on `cat`
    // staying alive. The buttons registered from `spec` below do depend on theirs.
    lib.setBehaviour(cat.window, [bottm = cat.windowBottm, lists, openers] {
        return std::make_shared<TwoLevelHairWindow>(bottm, lists, openers);
    });

    auto dress = std::make_shared<const Dress>(cat.dress());
    Worn styleWorn{dress, Level::Outer, 0, 0, cat.stylePressZeroIsSlot1};
    lib.setBehaviour(cat.rowClass(), [n = cat.styleCount, styleWorn] { return std::make_shared<ButtonRow>(n, styleWorn); });
    for (int s = 1; s <= cat.styleCount; ++s) {
        if (cat.hasTab(s)) registerDesignTab(lib, s);
    }
    for (const HairStyle& st : cat.designed) {
        const int s = st.style;
        lib.setBehaviour(cat.listClass(s), [bottm = st.listBottm] {
            // The list passes 0 where a design's panel passes its number, since it holds the
            // buttons of several designs.
            return std::make_shared<ColourPanel>(bottm, 0, std::vector<std::string>{"wrs"});
        });
        // Tied to style s, so the list's row marks a design only while the part shows that style.
        Worn designWorn{dress, Level::Design, s, 0, false};
        lib.setBehaviour(cat.listRowClass(s), [n = st.designs, designWorn] { return std::make_shared<ButtonRow>(n, designWorn); });
        for (int d = 2; d <= st.designs; ++d) {
            // Starts at 2 like the panels: the button class of design 1 gets its behaviour from
            // registerChoices(), as a free choice.
            lib.setBehaviour(cat.designButtonClass(s, d), [d, op = cat.styleOpener(s), icon = cat.iconClip] {
                return std::make_shared<DesignNavButton>(d, op, icon);
            });
            lib.setBehaviour(cat.panelClass(s, d), [bottm = st.colours.bottm, d] {
                return std::make_shared<ColourPanel>(bottm, d, std::vector<std::string>{"wrs2"});
            });
            // Needs both the style and the design to be shown. With style 2 and design 3 worn in
            // colour 4, the row of panel 3 marks slot 4 and the other panels' rows mark none.
            Worn colourWorn{dress, Level::Colour, s, d, false};
            lib.setBehaviour(cat.panelRowClass(s, d),
                             [n = st.colours.count, colourWorn] { return std::make_shared<ButtonRow>(n, colourWorn); });
        }
    }
    registerChoices(lib, spec);
    registerDialogs(lib, spec);
}

// ---- design nav button ----------------------------------------------------------------------

DesignNavButton::DesignNavButton(int design, std::string opener, std::string iconClip)
    : design_(design), opener_(std::move(opener)), iconClip_(std::move(iconClip)) {
    expose("num", &num);
    exposeOp("setup", [this] { setup(); });
}

void DesignNavButton::setConstants() {
    // Set before setup(), which uses num as the icon's frame.
    num = design_;
    setup();
}

void DesignNavButton::setup() {
    eng::Clip* look = btMc();
    if (eng::Clip* icon = look ? look->child(iconClip_) : nullptr) icon->gotoAndStop(num);
}

void DesignNavButton::release() {
    beginChoice();
    // button, design row, design list, window
    eng::Clip* r = parent();
    eng::Clip* list = r ? r->parent() : nullptr;
    // If a link in this chain is absent or the top is not the hair window, the press opens nothing
    // but still reaches endChoice().
    auto* window = dynamic_cast<TwoLevelHairWindow*>(list ? list->parent() : nullptr);
    if (window) {
        // Set before the opener is called, so the window already holds the chosen design when that
        // operation runs.
        window->bt2flag = num;
        // takes this list (and this button) off the screen; both live until the touch is
        // handled, and the button still sits in its row
        window->callOp(opener_);
    }
    endChoice(num);
}

}  // namespace wardrobe
