// The design nav button of a design list: a fixed slot (the design frame) and a
// fixed opener that it calls on the window three levels up (row, list, window).
#pragma once

#include <cstdint>
#include <string>

#include "stage/selection_button.h"

namespace wardrobe {

class NavButton : public stage::SelectionButton {
public:
    NavButton(int slot, std::string opener);
    int slot() const { return slot_; }
    const std::string& opener() const { return opener_; }
    std::int32_t pressValue() const override { return slot_; }

protected:
    void release() override;

private:
    int slot_;
    std::string opener_;
};

}  // namespace wardrobe
