// The desktop's application and web view services.
#include "platform/desktop_app.h"

#include <utility>

namespace platform {

DesktopApp::DesktopApp(std::string appId, eng::Runtime* rt) : appId_(std::move(appId)), rt_(rt) {}

void DesktopApp::change(bool active) {
    if (active == active_) return;
    active_ = active;
    // Without a runtime the state still changes, but no notice follows, even after a later bind().
    if (!rt_) return;
    // Captures this change's own value, so a loss and regain before the queue runs still deliver
    // Deactivate, then Activate.
    rt_->post([this, alive = std::weak_ptr<bool>(alive_), active] {
        if (alive.expired()) return;
        eng::Event e;
        e.type = active ? eng::Ev::Activate : eng::Ev::Deactivate;
        dispatch(e);
    });
}

}  // namespace platform
