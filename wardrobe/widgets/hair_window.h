// The two-level hair window, for front and back hair alike: its style strip,
// one design list at a time as `mc`, one colour panel at a time as `mmc`.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "wardrobe/widgets/window.h"

namespace wardrobe {

class TwoLevelHairWindow : public WindowBase {
public:
    // One per style with designs: the window's opener and its panels by design.
    struct StyleOpener {
        std::string op;                    // "hf2add"
        std::map<int, std::string> panels; // bt2flag -> colour panel class
    };

    TwoLevelHairWindow(std::int32_t bound, std::map<int, std::string> lists, std::vector<StyleOpener> openers);

    std::int32_t bt2flag = 0;  // written by the design nav buttons; never reset here
    eng::ClipPtr mmc;          // the open colour panel; the hair dialogs reach it

    void add() override;
    void wrs2();
    void openStyle(const StyleOpener& o);

private:
    std::map<int, std::string> lists_;
    std::vector<StyleOpener> openers_;
};

}  // namespace wardrobe
