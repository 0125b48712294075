// The category menu and its tab buttons.
#include "stage/menu.h"

#include <algorithm>
#include <vector>

#include "stage/stage.h"

namespace stage {

// Builds the category menu's tabs from the catalog and turns a released tab into a window on the
// main clip. The release stores the tab's number in btflag before calling add(), which looks the
// window up by that number. btflag then keeps the number, so holderReSet() can find that tab and
// put it back to its unpressed look.
std::string tabClass(int tab) { return "catTab" + std::to_string(tab); }

void CategoryTab::release() {
    auto* menu = dynamic_cast<CategoryMenu*>(parent());
    beginChoice();
    if (menu) {
        menu->btflag = tab_;
        // the hair windows' tabs also raise hcolor; the others leave it alone
        const Root* root = rootOf(*this);
        const WindowDef* w = root ? root->catalog().windowForTab(tab_) : nullptr;
        if (w && w->hairTab) menu->hcolor = true;
        menu->add();
    }
    btEnd();
}

eng::Clip* CategoryTab::maskHolder() const {
    eng::Clip* p = parent();
    // Two steps above the parent, or null when the chain of parents ends sooner.
    for (int k = 0; k < 2 && p; ++k) p = p->parent();
    return p;
}

CategoryMenu::CategoryMenu() {
    expose("btflag", &btflag, true);
    expose("hcolor", &hcolor, true);
    expose("btNm", &btNm);
    expose("bt2Nm", &bt2Nm);
    exposeOp("reSet", [this] { holderReSet(); });
    exposeOp("add", [this] { add(); });
}

void CategoryMenu::frameScript(int frame) {
    if (frame != 1) return;
    stop();
    // one tab per category window whose class exists, in tab order
    const Root* root = rootOf(*this);
    if (!root) return;
    std::vector<const WindowDef*> tabs;
    for (const WindowDef& w : root->catalog().windows) tabs.push_back(&w);
    // Pointers are sorted, so the catalog keeps its own order; windows with equal tab numbers stay
    // in catalog order.
    std::stable_sort(tabs.begin(), tabs.end(), [](const WindowDef* a, const WindowDef* b) { return a->tab < b->tab; });
    int k = 0;
    for (const WindowDef* wp : tabs) {
        const WindowDef& w = *wp;
        // Skipped before k advances, so a window without a behaviour leaves no gap in the rows.
        if (!rt().library().hasBehaviour(w.windowClass)) continue;
        eng::ClipPtr t = rt().create(tabClass(w.tab));
        // holderReSet() looks the tab up by this name, so the two spellings must match.
        t->setName("bt" + std::to_string(w.tab));
        int col = k % layout::tabsPerRow, row = k / layout::tabsPerRow;
        t->setPos(col * (layout::tabW + layout::tabGap), row * (layout::tabH + layout::tabRowGap));
        addChild(t);
        ++k;
    }
}

void CategoryMenu::holderReSet() {
    // btflag still holds the tab released before
    if (auto* t = dynamic_cast<CategoryTab*>(child("bt" + std::to_string(btflag)))) {
        t->onflag = false;
        if (eng::Clip* look = t->btMc()) look->gotoAndStop(1);
    }
}

void CategoryMenu::add() {
    const Root* root = rootOf(*this);
    MainClip* main = mainOf(*this);
    if (!root || !main) return;
    const WindowDef* w = root->catalog().windowForTab(btflag);
    if (!w) return;
    main->showWindow(w->windowClass);
}

}  // namespace stage
