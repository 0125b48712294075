// The category menu and its tab buttons.
#pragma once

#include <cstdint>
#include <string>

#include "stage/selection_button.h"

namespace stage {

// A category tab button: a selection button with a fixed tab number, held by the menu.
class CategoryTab : public SelectionButton {
public:
    explicit CategoryTab(int tab) : tab_(tab) {}
    int tab() const { return tab_; }
    std::int32_t pressValue() const override { return tab_; }

protected:
    void release() override;
    // the masks of the clip three levels above the tab
    eng::Clip* maskHolder() const override;

private:
    int tab_;
};

// The holder of the tab buttons: one tab per category window, `btN` for tab N.
class CategoryMenu : public eng::Clip, public ButtonHolder {
public:
    CategoryMenu();
    std::int32_t btflag = 0;
    bool hcolor = false;
    void holderReSet() override;
    void add();

protected:
    void frameScript(int frame) override;
};

// Tab class name for a tab number ("catTab6").
std::string tabClass(int tab);

}  // namespace stage
