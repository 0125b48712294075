// Painting the window from the stage's damage, and presenting it.
#include "platform/window_painter.h"

namespace platform {

bool WindowPainter::paint() {
    if (painting_ || screen_.minimised()) return false;
    struct Under {
        bool& flag;
        explicit Under(bool& f) : flag(f) { flag = true; }
        ~Under() { flag = false; }
    } under(painting_);
    const double scale = screen_.stageScale();
    if (!(scale > 0)) return false;
    const std::vector<eng::PixelBox>& parts = canvas_.update(rt_, notice_, scale);
    if (!parts.empty()) {
        ++counts_.pictures;
        if (canvas_.drewWhole()) ++counts_.wholes;
        for (const eng::PixelBox& p : parts) counts_.pixels += p.area();
        screen_.present(canvas_.bitmap(), parts);
    } else if (exposed_) {
        screen_.showAgain(canvas_.bitmap());
    } else {
        return false;
    }
    exposed_ = false;
    presented_ = true;
    ++counts_.presents;
    return true;
}

void WindowPainter::resized() {
    exposed_ = true;
    if (painting_ || screen_.minimised()) return;
    // at once: no bare window shows while the new size is drawn
    if (presented_) {
        screen_.showAgain(canvas_.bitmap());
        ++counts_.presents;
    }
    paint();
}

}  // namespace platform
