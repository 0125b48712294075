// The button row a strip moves: slots bt1..btN, the chosen and the pressed slot.
#pragma once

#include <cstdint>
#include <string>

#include "engine/clip.h"
#include "stage/selection_button.h"

namespace stage {
class Character;
}

namespace wardrobe {

// How a row finds the slot of what the character wears.
struct Worn {
    enum class Kind {
        DesignColour,       // part shows the row's design: its `cv` frame
        DesignFirstColour,  // the same with `cv1` (ribbons)
        NestedColour,       // part shows `outer`, its nested clip the design: the nested `cv` frame (legwear, sleeves)
        NestedFirstColour,  // the same with the nested `cv1` (back-hair colour rows)
        NestedDesign,       // part shows `outer`: the nested clip's frame (back-hair design rows)
        Design,             // the part's own frame
        Value,              // the character's `hc` or `body`; 0 counts as 1
    };
    Kind kind = Kind::DesignColour;
    std::string part;    // "meMc"; for Value: "hc" or "body"
    std::string nested;  // "kutuMc", "sodeMc", "rbMc"
    int outer = 0;       // kind, arm or style
    int design = 0;      // the row's design
    // stbt() with nothing pressed yet ends slot 1 (the back-hair style row); the
    // value rows treat 0 as slot 1 in all their operations anyway
    bool pressZeroIsSlot1 = false;
};

int wornValue(const Worn& w, const stage::Character& c);
// The frame a part clip shows (its `i`), 0 when there is none.
int partFrame(const eng::Clip* c);

class ButtonRow : public eng::Clip, public stage::ButtonHolder {
public:
    ButtonRow(int slots, Worn worn);
    int slots() const { return slots_; }
    stage::SelectionButton* slot(int k) const;
    void setup();
    void reSet() { holderReSet(); }
    void holderReSet() override;
    void stbt();

protected:
    void frameScript(int frame) override;

private:
    int slots_;
    Worn worn_;
};

}  // namespace wardrobe
