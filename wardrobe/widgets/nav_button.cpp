/*
 * Marks the pressed button as its row's choice and calls the window's opener for the matching
 * design.
 */
#include "wardrobe/widgets/nav_button.h"

#include "stage/stage.h"

namespace wardrobe {

NavButton::NavButton(int slot, std::string opener) : slot_(slot), opener_(std::move(opener)) {}

void NavButton::release() {
    stage::clickSound(*this);
    stage::ButtonHolder* row = holder();
    // Runs while btNm still names the old choice, so that slot is the one put out.
    if (row) row->holderReSet();
    onflag = true;
    if (eng::Clip* look = btMc()) look->gotoAndStop(2);
    eng::Clip* list = parent() ? parent()->parent() : nullptr;
    if (eng::Clip* window = list ? list->parent() : nullptr) window->callOp(opener_);
    if (row) row->btNm = slot_;
    btEnd();
}

}  // namespace wardrobe
