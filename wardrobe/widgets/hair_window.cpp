/*
 * Opens a style's design list as mc and a design's colour panel as mmc. The lookups go by btflag
 * and bt2flag, so the flag must be written before the list or panel is asked for.
 */
#include "wardrobe/widgets/hair_window.h"

namespace wardrobe {

TwoLevelHairWindow::TwoLevelHairWindow(std::int32_t bound, std::map<int, std::string> lists,
                                       std::vector<StyleOpener> openers)
    : WindowBase(bound), lists_(std::move(lists)), openers_(std::move(openers)) {
    expose("bt2flag", &bt2flag, true);
    expose("mmc", &mmc);
    exposeOp("wrs2", [this] { wrs2(); });
    for (std::size_t k = 0; k < openers_.size(); ++k) {
        // Captures the index, which stays good because openers_ is never changed after
        // construction.
        exposeOp(openers_[k].op, [this, k] { openStyle(openers_[k]); });
    }
}

void TwoLevelHairWindow::add() {
    auto it = lists_.find(btflag);
    if (it == lists_.end()) return;
    // a shown panel stays below the new list
    open(it->second, mc);
}

void TwoLevelHairWindow::openStyle(const StyleOpener& o) {
    wrs();
    auto it = o.panels.find(bt2flag);
    if (it == o.panels.end()) return;
    open(it->second, mmc);
}

void TwoLevelHairWindow::wrs2() { drop(mmc); }

}  // namespace wardrobe
