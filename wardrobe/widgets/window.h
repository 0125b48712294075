// Category windows and the colour panel.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "wardrobe/widgets/strip.h"

namespace wardrobe {

// A window whose design tabs write `btflag` and call `add()`.
class WindowBase : public StripContainer {
public:
    explicit WindowBase(std::int32_t bound);
    std::int32_t btflag = 0;
    eng::ClipPtr mc;  // the open colour panel or design list
    virtual void add() = 0;
    void wrs();

protected:
    void frameScript(int frame) override;
    // removes `c` from the window and clears the field that held it
    void drop(eng::ClipPtr& field);
    eng::Clip* open(const std::string& cls, eng::ClipPtr& field);
};

// The one-level window: tab n opens the colour panel of its table as `mc`.
class OneLevelWindow : public WindowBase {
public:
    OneLevelWindow(std::int32_t bound, std::map<int, std::string> panels);
    void add() override;

private:
    std::map<int, std::string> panels_;
};

// A window that is its strip alone.
class StripOnlyWindow : public StripContainer {
public:
    explicit StripOnlyWindow(std::int32_t bound) : StripContainer(bound) {}
};

// A swipe strip of one design's colours with a close area that asks the parent
// to close it, through the parent's operations named in `closeOps`.
class ColourPanel : public StripContainer {
public:
    ColourPanel(std::int32_t bound, int designNo, std::vector<std::string> closeOps);
    std::int32_t design = 0;  // the design whose colours it holds

protected:
    void frameScript(int frame) override;

private:
    void hitMcBegin();
    void hitMcClick();
    std::vector<std::string> closeOps_;
};

}  // namespace wardrobe
