// Selection buttons of the wardrobe: free and lockable choices, design tabs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/library.h"
#include "engine/services.h"
#include "stage/selection_button.h"
#include "wardrobe/widgets/dress.h"

namespace wardrobe {

using DressRef = std::shared_ptr<const Dress>;

// A picture of the choice inside the button's look (`btMc.<clip>`), shaped like
// the design clip: free buttons show their design on it, lockable buttons their
// design and colour each time they read their flag. With `colours`, the look
// itself carries the part's colour children (`btMc.cv1`, `btMc.cv2`): every
// button shows its colour on them from its frame-1 script on, and the look
// keeps them on both of its frames.
struct Icon {
    std::string clip;
    bool colours = false;
    bool empty() const { return clip.empty() && !colours; }
};

// The fields a button publishes, which each kind of button has its own set
// of: its design `nb` and its number `num` (slot and value). A constant it
// does not publish is still its own, fixed in its class: a free tops button
// shows its design all the same.
struct Fields {
    bool nb = true;
    bool num = true;
};
inline constexpr Fields kDesignAndColour{true, true};  // nb and num
inline constexpr Fields kNumberOnly{false, true};      // num alone: the colour, or a design chosen without one
inline constexpr Fields kNoFields{false, false};       // every constant fixed in the class

// What sets one kind of button apart, beyond its constants.
struct ButtonKind {
    Fields fields;
};

// What a locked button writes before it calls its opener.
struct Lock {
    std::string key;           // "me1c3"
    std::string opener;        // "meAdd"
    bool wholeDesign = false;  // writes btSet only
};

class FreeButton : public stage::SelectionButton {
public:
    // nb: the design it shows (0 where it shows none); num: its slot and value;
    // the kind says which of the two it publishes
    FreeButton(DressRef dress, Target target, int nb, int num, Icon icon = {}, ButtonKind kind = {});
    std::int32_t nb = 0;
    std::int32_t num = 0;
    std::int32_t pressValue() const override { return num; }
    // Shows the button's design on its icon.
    void setup();

protected:
    void afterSetup() override;
    void release() override;
    void poseIcon(bool withColour);
    bool coloursOnLook() const { return icon_.colours; }

private:
    DressRef dress_;
    Target target_;
    Icon icon_;
    ButtonKind kind_;
    Dress iconDress_;  // the design clip alone, as the icon shows it (made once: posed every visible frame)
};

class LockableButton : public FreeButton {
public:
    LockableButton(DressRef dress, Target target, int nb, int num, Lock lock, Icon icon = {}, ButtonKind kind = {});
    std::string appid;
    std::shared_ptr<eng::StoreHandle> so;
    bool unit = false;
    void setUp();
    const std::string& key() const { return lock_.key; }

protected:
    void setConstants() override;
    void afterSetup() override;
    void release() override;
    eng::Clip* touchTarget() override { return this; }
    void onClear() override { setUp(); }

private:
    Lock lock_;
};

// Opens what belongs to one design of its window: the window's btflag, then add().
class DesignTab : public stage::SelectionButton {
public:
    explicit DesignTab(int tab);
    std::int32_t num = 0;
    std::int32_t pressValue() const override { return num; }

protected:
    void setConstants() override { num = tab_; }
    // The look wears the picture its row gives for this tab, where there is one.
    void afterSetup() override;
    void release() override;

private:
    int tab_;
};

// Class name of the design-tab button of tab n, shared by every window that
// has a tab n.
std::string designTabClass(int n);
// Registers the design-tab class of tab n once.
void registerDesignTab(eng::Library& lib, int n);
// The class of the picture a row shows on its tab n. The tab's class is shared
// by every window that has a tab n, so the row gives the picture: the tab adds
// it to its look as `thumb`, a clip that takes no touches.
std::string designTabThumbClass(const std::string& rowClass, int n);

}  // namespace wardrobe
