/*
 * Shows one panel at a time in a category window and lets that panel ask to be closed. `add` looks
 * up `btflag` and has `open` create the class found. A touch on the panel's `hitMc` calls the
 * parent's operations by name, such as `wrs`, which drops the panel held in `mc`.
 */
#include "wardrobe/widgets/window.h"

namespace wardrobe {

using eng::Ev;
using eng::handler;

WindowBase::WindowBase(std::int32_t bound) : StripContainer(bound) {
    expose("btflag", &btflag, true);
    expose("mc", &mc);
    exposeOp("add", [this] { add(); });
    exposeOp("wrs", [this] { wrs(); });
}

void WindowBase::frameScript(int frame) {
    if (frame != 1) return;
    stripFrame1();
    btflag = 1;
}

// Detaches before the reset, because `removeChild` needs the pointer the field still holds.
void WindowBase::drop(eng::ClipPtr& field) {
    if (!field) return;
    removeChild(field.get());
    field.reset();
}

eng::Clip* WindowBase::open(const std::string& cls, eng::ClipPtr& field) {
    // windows replace, never stack
    drop(field);
    field = rt().create(cls);
    field->setName(cls);
    field->setPos(0, 0);
    addChild(field);
    return field.get();
}

void WindowBase::wrs() { drop(mc); }

OneLevelWindow::OneLevelWindow(std::int32_t bound, std::map<int, std::string> panels)
    : WindowBase(bound), panels_(std::move(panels)) {}

// A `btflag` without an entry returns before `open`, so the panel already shown stays.
void OneLevelWindow::add() {
    auto it = panels_.find(btflag);
    if (it == panels_.end()) return;
    open(it->second, mc);
}

ColourPanel::ColourPanel(std::int32_t bound, int designNo, std::vector<std::string> closeOps)
    : StripContainer(bound), design(designNo), closeOps_(std::move(closeOps)) {
    expose("design", &design);
}

void ColourPanel::frameScript(int frame) {
    if (frame != 1) return;
    stripFrame1();
    if (eng::Clip* h = child("hitMc")) h->on(Ev::TouchBegin, handler<&ColourPanel::hitMcBegin>(this));
}

// Listening for the release only from here means a touch must begin on `hitMc` to close the panel.
void ColourPanel::hitMcBegin() {
    if (eng::Clip* h = child("hitMc")) h->on(Ev::TouchEnd, handler<&ColourPanel::hitMcClick>(this));
}

void ColourPanel::hitMcClick() {
    if (eng::Clip* h = child("hitMc")) {
        h->off(Ev::TouchBegin, handler<&ColourPanel::hitMcBegin>(this));
        h->off(Ev::TouchEnd, handler<&ColourPanel::hitMcClick>(this));
    }
    eng::Clip* p = parent();
    for (const std::string& op : closeOps_) {
        if (p) p->callOp(op);
    }
}

}  // namespace wardrobe
