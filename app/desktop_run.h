// A run of the game on the desktop's real services: the SQLite unlock store,
// SDL sound, the system browser, sharing to a folder, the locale as the device,
// simulated ads, the window's focus as the application, no web view.
#pragma once

#include <memory>
#include <string>

#include "engine/fakes.h"
#include "engine/runtime.h"
#include "platform/desktop_services.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_window.h"
#include "platform/sqlite_store.h"
#include "platform/vector_drawer.h"
#include "stage/stage.h"

namespace app {

struct DesktopOptions {
    std::string lang;          // empty: from the locale
    std::string manufacturer;  // empty: the system's name
    std::string shareDir;      // empty: the user's pictures folder
    std::string storeDir;      // empty: the user's data folder for the application
    bool adsFailLoad = false;
    bool adsFailShow = false;
};

// The desktop game's command line.
struct CommandLine {
    DesktopOptions run;
    long long frames = -1;  // below 0: until the window is closed
    std::string screenshot;
    bool headless = false;
    bool help = false;     // --help, -h: the usage, nothing else
    bool version = false;  // --version
};

extern const char* const kUsage;
// "dressup VERSION", the version of the build.
std::string versionLine();

// false with a message on a bad command line
bool parseCommandLine(int argc, const char* const* argv, CommandLine& into, std::string& error);

// The phone's back action, done on the desktop by Escape: taps the close area of
// the topmost layer that has one (an advertisement, an unlock dialog, the
// settings, the language page, the web panel, a colour panel or design list).
// True when a layer is open: closed, or one that cannot be closed yet covers
// the rest (an advertisement still counting down); false when nothing is open.
bool closeTopLayer(eng::Runtime& rt);
// Whether a swipe from that stage point would move a strip of buttons.
bool stripAt(eng::Runtime& rt, double x, double y);

// Owns the services and the runtime, in the order that lets the runtime's clips
// talk to the services until the very end. The stage is on from construction.
class DesktopRun {
public:
    explicit DesktopRun(const DesktopOptions& opts);
    ~DesktopRun();
    DesktopRun(const DesktopRun&) = delete;
    DesktopRun& operator=(const DesktopRun&) = delete;

    eng::Runtime& runtime() { return *rt_; }
    platform::SdlAudio& audio() { return *audio_; }
    platform::DesktopApp& app() { return app_; }
    stage::Root* root() const { return root_.get(); }
    const std::string& storeDir() const { return storeDir_; }
    // What the unlock store, the share and the links have to tell the player, over the stage.
    platform::StageNotice& notice() { return notice_; }
    // What Escape and the wheel do in this run.
    platform::DesktopHooks hooks();
    // The window's icon, drawn as the game draws.
    eng::Bitmap icon();
    // The bitmaps of the shared picture's drawer, for the window's drawer to share.
    std::shared_ptr<platform::BitmapCache> bitmapCache() const { return drawer_.cache(); }

private:
    void tell(const std::string& line, bool error);

    stage::GameSettings settings_;
    std::string storeDir_;
    platform::SqliteStoreService store_;
    platform::StageNotice notice_;
    platform::SystemBrowser browser_;
    platform::FolderShare share_;
    platform::LocaleDevice device_;
    platform::SimulatedAds ads_;
    platform::DesktopApp app_;
    platform::NoWebView web_;
    platform::VectorDrawer drawer_;
    std::unique_ptr<eng::Runtime> rt_;
    // Collects the ended openers of links each frame, so a link that cannot be
    // opened is said as soon as its opener gave up.
    std::unique_ptr<eng::FramePass> linkReaper_;
    std::unique_ptr<platform::SdlAudio> audio_;
    std::shared_ptr<stage::Root> root_;
};

}  // namespace app
