/*
 * Builds a category of kinds, designs and colours, and the window that opens its lists and panels.
 * specOf() turns the table into choices, dialogs and a nested part; registerForm() takes the
 * window, rows, nav buttons and panels from the table but the choices and dialogs from the spec,
 * so both must come from one category. In use, btflag selects a kind's list, a NavButton calls an
 * opener, and openPanel() shows the colour panel over that list.
 */
#include "wardrobe/widgets/three_level.h"

#include <algorithm>
#include <memory>

#include "wardrobe/widgets/nav_button.h"
#include "wardrobe/widgets/row.h"

namespace wardrobe {

// ---- window ---------------------------------------------------------------------------

ThreeLevelWindow::ThreeLevelWindow(std::int32_t bound, std::map<int, std::string> lists,
                                   std::map<std::string, std::string> panels)
    : WindowBase(bound), lists_(std::move(lists)), panels_(std::move(panels)) {
    expose("mmc", &mmc);
    exposeOp("wrs2", [this] { wrs2(); });
    for (const auto& [opener, panel] : panels_) {
        exposeOp(opener, [this, name = opener] { openPanel(name); });
    }
}

// A btflag with no list changes nothing: the return comes before the drop, so the shown list and
// panel stay.
void ThreeLevelWindow::add() {
    auto it = lists_.find(btflag);
    if (it == lists_.end()) return;
    // windows replace, never stack: the panel goes with the list it lay on
    drop(mmc);
    open(it->second, mc);
}

bool ThreeLevelWindow::openPanel(const std::string& opener) {
    auto it = panels_.find(opener);
    if (it == panels_.end()) return false;
    // open() drops the shown panel first; the list stays under the new one
    open(it->second, mmc);
    return true;
}

void ThreeLevelWindow::wrs2() { drop(mmc); }

// ---- table -----------------------------------------------------------------------------

const KindDesign* ThreeLevelCategory::design(int K, int F) const {
    // Null for a kind out of range or a frame without a design; specOf() counts on the latter
    // where frame numbers have gaps.
    if (K < 1 || K > kindCount()) return nullptr;
    for (const KindDesign& d : designs(K)) {
        if (d.frame == F) return &d;
    }
    return nullptr;
}

// The highest frame, not the number of designs: frames 1, 2 and 4 give 4. A kind with no designs
// gives 0.
int ThreeLevelCategory::lastFrame(int K) const {
    int last = 0;
    for (const KindDesign& d : designs(K)) last = std::max(last, d.frame);
    return last;
}

FormSpec specOf(const ThreeLevelCategory& cat) {
    FormSpec spec = specHead(cat.window, cat.letter, cat.menuTab, cat.label, cat.look.palette);
    auto dress = std::make_shared<const Dress>(cat.dress);
    for (int K = 1; K <= cat.kindCount(); ++K) {
        for (const KindDesign& d : cat.designs(K)) {
            const int F = d.frame;
            for (int c = 1; c <= d.colours.count; ++c) {
                // If design 3 of kind 2 has 4 colours with 1 and 2 free, it yields two free
                // choices and two locked ones. The locked ones are keyed by kind, design and
                // colour but share the opener and dialog of kind 2.
                if (d.colours.isFree(c)) {
                    spec.choices.push_back(
                        freeChoice(cat.buttonClass(K, F, c), dress, {K, F, c}, c, ButtonKind{cat.freeColourFields}));
                } else {
                    spec.choices.push_back(lockedChoice(cat.buttonClass(K, F, c), dress, {K, F, c}, c,
                                                        ButtonKind{kDesignAndColour},
                                                        {cat.key(K, F, c), cat.unlockOpener(K), false}, cat.dialog(K),
                                                        cat.writer(F)));
                }
            }
        }
        // the kind's dialog: its kind is a constant of the preview and of its keys
        Preview preview = cat.previewShowsKind ? Preview{cat.dress.part, cat.dress, K}
                                               : Preview{cat.dress.nested, cat.dress.inner(), 0};
        // Added for every kind, even one with no locked colour; the locked choices above name it
        // by the same dialog(K).
        spec.dialogs.push_back({cat.dialog(K), cat.itemClass(K), cat.unlockOpener(K), preview});
    }
    // Two levels of frames: the outer clip's frame is the kind, and the nested clip's frame within
    // it is the design.
    PartSpec part{cat.dress.part, cat.dress.holder, {}, cat.look};
    part.def.frames = cat.kindCount();
    part.def.tint = cat.dress.tint;
    part.def.nestedName = cat.dress.nested;
    for (int K = 1; K <= cat.kindCount(); ++K) {
        stage::PartDef inner;
        inner.tint = cat.dress.tint;
        inner.colourChildren = cat.dress.colours;
        inner.frames = cat.lastFrame(K);
        // design frames without a design carry no colour child
        for (int F = 1; F <= inner.frames; ++F) {
            const KindDesign* d = cat.design(K, F);
            inner.colours[F] = d ? d->colours.count : 0;
        }
        part.def.nested[K] = inner;
    }
    spec.parts.push_back(part);
    return spec;
}

// ---- registration --------------------------------------------------------------------------

void registerForm(eng::Library& lib, const ThreeLevelCategory& cat, const FormSpec& spec) {
    std::map<int, std::string> lists;
    std::map<std::string, std::string> panels;
    for (int K = 1; K <= cat.kindCount(); ++K) {
        lists[K] = cat.listClass(K);
        // Keyed by opener, so each design needs a different one; a repeated opener would keep only
        // the last panel.
        for (const KindDesign& d : cat.designs(K)) panels[cat.opener(K, d.frame)] = cat.panelClass(K, d.frame);
    }
    lib.setBehaviour(cat.window, [lists, panels] { return std::make_shared<ThreeLevelWindow>(0, lists, panels); });

    // the kind strip: one shared design tab per kind
    auto dress = std::make_shared<const Dress>(cat.dress);
    // Each row fixes what lies above it: nothing here, the kind K in a design list, and K with F
    // in a colour panel.
    Worn kindWorn{dress, Level::Outer, 0, 0, false};
    lib.setBehaviour(cat.windowRowClass(),
                     [n = cat.kindCount(), kindWorn] { return std::make_shared<ButtonRow>(n, kindWorn); });
    for (int K = 1; K <= cat.kindCount(); ++K) registerDesignTab(lib, K);

    for (int K = 1; K <= cat.kindCount(); ++K) {
        // the design list: a strip and nothing more; slot P opens design frame P
        lib.setBehaviour(cat.listClass(K), [] { return std::make_shared<StripOnlyWindow>(0); });
        Worn designWorn{dress, Level::Design, K, 0, false};
        // Slots run to the last frame because slot P is frame P; counting designs instead would
        // put bt4 out of reach for frames 1, 2 and 4.
        lib.setBehaviour(cat.listRowClass(K),
                         [n = cat.lastFrame(K), designWorn] { return std::make_shared<ButtonRow>(n, designWorn); });
        for (const KindDesign& d : cat.designs(K)) {
            const int F = d.frame;
            // The factory keeps copies, so it does not depend on cat outliving this call.
            lib.setBehaviour(cat.navClass(K, F), [F, op = cat.opener(K, F)] { return std::make_shared<NavButton>(F, op); });
            // the panel's design is the frame: the dialog matches it against btSet
            lib.setBehaviour(cat.panelClass(K, F), [bottm = d.colours.bottm, F] {
                return std::make_shared<ColourPanel>(bottm, F, std::vector<std::string>{"wrs", "wrs2"});
            });
            Worn worn{dress, Level::Colour, K, F, false};
            lib.setBehaviour(cat.rowClass(K, F), [n = d.colours.count, worn] { return std::make_shared<ButtonRow>(n, worn); });
        }
    }
    registerChoices(lib, spec);
    registerDialogs(lib, spec);
}

}  // namespace wardrobe
