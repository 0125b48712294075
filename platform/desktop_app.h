// The application and web view services of the desktop: the window's focus as
// the application's activate and deactivate, and no embedded web view.
#pragma once

#include <memory>
#include <string>

#include "engine/runtime.h"
#include "engine/services.h"

namespace platform {

// Activate and deactivate from the window's focus. The game starts active; a
// change is posted to the runtime's queue, and a repeat of the state already
// posted (two focus losses in a row) is dropped.
class DesktopApp : public eng::AppService {
public:
    explicit DesktopApp(std::string appId, eng::Runtime* rt = nullptr);
    void bind(eng::Runtime* rt) { rt_ = rt; }
    std::string applicationId() const override { return appId_; }

    void activate() { change(true); }
    void deactivate() { change(false); }
    bool active() const { return active_; }

private:
    void change(bool active);
    std::string appId_;
    eng::Runtime* rt_;
    bool active_ = true;
    // Posted notices check it, so one left in the queue after this is gone does nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The desktop has no embedded web view; unsupported is an answer the game handles.
class NoWebView : public eng::WebViewService {
public:
    bool supported() const override { return false; }
    std::shared_ptr<eng::WebView> create() override { return nullptr; }
};

}  // namespace platform
