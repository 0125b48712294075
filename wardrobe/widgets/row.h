// The button row a strip moves: slots bt1..btN, the chosen and the pressed slot.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/clip.h"
#include "engine/services.h"
#include "stage/selection_button.h"
#include "wardrobe/widgets/dress.h"

namespace wardrobe {

// How a row finds the slot of what the character wears: the level of the
// category's dress it reads, at the row's kind (or style) and design.
struct Worn {
    std::shared_ptr<const Dress> dress;
    Level level = Level::Design;
    int outer = 0;
    int design = 0;
    // stbt() with nothing pressed yet ends slot 1 (the back-hair style row); the
    // rows of a tint value treat 0 as slot 1 in all their operations anyway
    bool pressZeroIsSlot1 = false;
};

class ButtonRow : public eng::Clip, public stage::ButtonHolder {
public:
    ButtonRow(int slots, Worn worn);
    std::string appid;
    std::shared_ptr<eng::StoreHandle> so;
    int slots() const { return slots_; }
    stage::SelectionButton* slot(int k) const;
    void setup();
    void reSet() { holderReSet(); }
    void holderReSet() override;
    void stbt();

protected:
    void frameScript(int frame) override;

private:
    // in the rows of a tint value, 0 addresses slot 1
    bool valueRow() const { return worn_.dress && worn_.dress->writesTint; }
    int slots_;
    Worn worn_;
};

}  // namespace wardrobe
