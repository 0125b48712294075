// Selection buttons of the wardrobe: free and lockable choices, design tabs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/services.h"
#include "stage/selection_button.h"

namespace wardrobe {

// What a choice does to the character (the step between marking the button and
// recording it in the row).
struct Apply {
    enum class Kind {
        DesignColour,   // part shows F, its `cv` shows c
        TwoColour,      // part shows F, `cv1` and `cv2` show c
        TwoParts,       // `part` and `part2` each show F and c
        Nested,         // part shows `outer`, the nested clip F, its `cv` c; then bodyset()
        NestedTwoColour,// part shows `outer`, the nested clip F, `cv1` and `cv2` c; then hcset()
        NestedDesign,   // part shows `outer`, the nested clip shows the button's num; then hcset()
        Style,          // part shows the button's num; then hcset()
        Design,         // part shows the button's design
        HairColour,     // hc = value; hcset()
        Skin,           // body = value; bodyset()
    };
    Kind kind = Kind::DesignColour;
    std::string part;    // "meMc"
    std::string part2;   // "item1uraMc"
    std::string nested;  // "kutuMc", "sodeMc", "rbMc"
    int outer = 0;
    bool onStage = false;  // the part is a clip of the main clip (background, sta), not of the character
};

// Runs the apply step for design F and colour c.
void applyChoice(const eng::Clip& from, const Apply& a, int F, int c);

class FreeButton : public stage::SelectionButton {
public:
    // nb: the design (0 where the button has none); num: its slot and value
    FreeButton(Apply apply, int nb, int num);
    std::int32_t nb = 0;
    std::int32_t num = 0;
    std::int32_t pressValue() const override { return num; }

protected:
    void release() override;
    Apply apply_;
};

// What a locked button writes before it calls its opener.
struct Unlock {
    std::string key;     // "me1c3"
    std::string opener;  // "meAdd"
    bool wholeDesign = false;  // writes btSet only
};

class LockableButton : public FreeButton {
public:
    LockableButton(Apply apply, int nb, int num, Unlock unlock);
    std::string appid;
    std::shared_ptr<eng::StoreHandle> so;
    bool unit = false;
    void setUp();
    const std::string& key() const { return unlock_.key; }

protected:
    void setConstants() override;
    void release() override;
    eng::Clip* touchTarget() override { return this; }
    void onClear() override { setUp(); }
    // Poses the button's icon before it reads its flag (the hair forms show their design).
    virtual void poseIcon() {}

private:
    Unlock unlock_;
};

// Opens what belongs to one design of its window: the window's btflag, then add().
class DesignTab : public stage::SelectionButton {
public:
    explicit DesignTab(int tab);
    std::int32_t num = 0;
    std::int32_t pressValue() const override { return num; }

protected:
    void setConstants() override { num = tab_; }
    void release() override;

private:
    int tab_;
};

// Class name of the shared design-tab button of tab n ("tab5").
std::string designTabClass(int n);

}  // namespace wardrobe
