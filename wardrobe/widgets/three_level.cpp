#include "wardrobe/widgets/three_level.h"

#include <algorithm>
#include <memory>

#include "wardrobe/widgets/buttons.h"
#include "wardrobe/widgets/category.h"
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

bool KindDesign::isFree(int c) const { return std::find(free.begin(), free.end(), c) != free.end(); }

const KindDesign* ThreeLevelCategory::design(int K, int F) const {
    if (K < 1 || K > kindCount()) return nullptr;
    for (const KindDesign& d : designs(K)) {
        if (d.frame == F) return &d;
    }
    return nullptr;
}

int ThreeLevelCategory::lastFrame(int K) const {
    int last = 0;
    for (const KindDesign& d : designs(K)) last = std::max(last, d.frame);
    return last;
}

DialogCases ThreeLevelCategory::cases(int K) const {
    DialogCases out;
    for (const KindDesign& d : designs(K)) {
        for (int c = 1; c <= d.colours; ++c) {
            if (!d.isFree(c)) out.colours[d.frame][c] = key(K, d.frame, c);
        }
    }
    return out;
}

// ---- registration --------------------------------------------------------------------------

void registerThreeLevel(eng::Library& lib, const ThreeLevelCategory& cat) {
    std::map<int, std::string> lists;
    std::map<std::string, std::string> panels;
    for (int K = 1; K <= cat.kindCount(); ++K) {
        lists[K] = cat.listClass(K);
        for (const KindDesign& d : cat.designs(K)) panels[cat.opener(K, d.frame)] = cat.panelClass(K, d.frame);
    }
    lib.setBehaviour(cat.window, [lists, panels] { return std::make_shared<ThreeLevelWindow>(0, lists, panels); });

    // the kind strip: one shared design tab per kind
    Worn kindWorn;
    kindWorn.kind = Worn::Kind::Design;
    kindWorn.part = cat.part;
    lib.setBehaviour(cat.windowRowClass(),
                     [n = cat.kindCount(), kindWorn] { return std::make_shared<ButtonRow>(n, kindWorn); });
    for (int K = 1; K <= cat.kindCount(); ++K) {
        if (!lib.hasBehaviour(designTabClass(K))) {
            lib.setBehaviour(designTabClass(K), [K] { return std::make_shared<DesignTab>(K); });
        }
    }

    for (int K = 1; K <= cat.kindCount(); ++K) {
        // the design list: a strip and nothing more; slot P opens design frame P
        lib.setBehaviour(cat.listClass(K), [] { return std::make_shared<StripOnlyWindow>(0); });
        Worn designWorn;
        designWorn.kind = Worn::Kind::NestedDesign;
        designWorn.part = cat.part;
        designWorn.nested = cat.nested;
        designWorn.outer = K;
        lib.setBehaviour(cat.listRowClass(K),
                         [n = cat.lastFrame(K), designWorn] { return std::make_shared<ButtonRow>(n, designWorn); });

        Apply apply;
        apply.kind = Apply::Kind::Nested;
        apply.part = cat.part;
        apply.nested = cat.nested;
        apply.outer = K;
        for (const KindDesign& d : cat.designs(K)) {
            const int F = d.frame;
            lib.setBehaviour(cat.navClass(K, F),
                             [F, op = cat.opener(K, F)] { return std::make_shared<NavButton>(F, op); });
            // the panel's design is the frame: the dialog matches it against btSet
            lib.setBehaviour(cat.panelClass(K, F), [bottm = d.bottm, F] {
                return std::make_shared<ColourPanel>(bottm, F, std::vector<std::string>{"wrs", "wrs2"});
            });
            Worn worn;
            worn.kind = Worn::Kind::NestedColour;
            worn.part = cat.part;
            worn.nested = cat.nested;
            worn.outer = K;
            worn.design = F;
            lib.setBehaviour(cat.rowClass(K, F), [n = d.colours, worn] { return std::make_shared<ButtonRow>(n, worn); });
            for (int c = 1; c <= d.colours; ++c) {
                if (d.isFree(c)) {
                    lib.setBehaviour(cat.buttonClass(K, F, c),
                                     [apply, F, c] { return std::make_shared<FreeButton>(apply, F, c); });
                } else {
                    Unlock u{cat.key(K, F, c), cat.unlockOpener(K), false};
                    lib.setBehaviour(cat.buttonClass(K, F, c),
                                     [apply, F, c, u] { return std::make_shared<LockableButton>(apply, F, c, u); });
                }
            }
        }

        // the kind's dialog: its kind is a constant of the preview and of its keys
        registerDialog(lib, cat.dialog(K), {Preview::Kind::Nested, cat.part, cat.nested, K, false}, cat.cases(K));
    }
}

void addToCatalog(stage::Catalog& catalog, const ThreeLevelCategory& cat) {
    if (stage::PartDef* p = catalog.characterPart(cat.part)) {
        p->frames = cat.kindCount();
        p->nestedName = cat.nested;
        p->nested.clear();
        for (int K = 1; K <= cat.kindCount(); ++K) {
            stage::PartDef inner;
            inner.skin = p->skin;
            inner.colourChildren = {"cv"};
            inner.frames = cat.lastFrame(K);
            // design frames without a design carry no colour child
            for (int F = 1; F <= inner.frames; ++F) {
                const KindDesign* d = cat.design(K, F);
                inner.colours[F] = d ? d->colours : 0;
            }
            p->nested[K] = inner;
        }
    }
    catalog.windows.push_back({cat.menuTab, cat.window, cat.label});
    for (int K = 1; K <= cat.kindCount(); ++K) {
        for (const KindDesign& d : cat.designs(K)) {
            for (int c = 1; c <= d.colours; ++c) {
                if (!d.isFree(c)) catalog.keys.push_back({cat.key(K, d.frame, c), cat.dialog(K)});
            }
        }
    }
}

}  // namespace wardrobe
