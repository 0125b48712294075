// A run of the game on the desktop's real services: the SQLite unlock store,
// SDL sound, the system browser, sharing to a folder, the locale as the device,
// simulated ads, the window's focus as the application, no web view.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/desktop_options.h"
#include "engine/runtime.h"
#include "engine/services.h"
#include "platform/desktop_app.h"
#include "platform/desktop_services.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_input.h"
#include "platform/sqlite_store.h"
#include "platform/stage_notice.h"
#include "platform/store_lock.h"
#include "platform/vector_drawer.h"
#include "stage/stage.h"

namespace app {

// Owns the services and the runtime, in the order that lets the runtime's clips
// talk to the services until the very end. The stage is on from construction.
class DesktopRun {
public:
    // `lock`: the store's lock the game holds (the store then opens in its
    // folder and by its rules), or none.
    explicit DesktopRun(const DesktopOptions& opts, const platform::StoreLock* lock = nullptr);
    // The store folder a run with those options uses.
    static std::string storeDirOf(const DesktopOptions& opts);
    // The lock of that folder, as a game takes it before it runs.
    static platform::StoreLock takeStoreLock(const DesktopOptions& opts);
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
    // A warning for the player: on stderr, and over the stage for a while.
    void warn(const std::string& line) { tell(line, true); }
    // What Escape and the wheel do in this run.
    platform::DesktopHooks hooks();
    // The window's icon, drawn as the game draws.
    eng::Bitmap icon();
    // The bitmaps of the shared picture's drawer, for the window's drawer to share.
    std::shared_ptr<platform::BitmapCache> bitmapCache() const { return drawer_.cache(); }

    // The game closed for a process that leaves at once: the clips go, the
    // sound stops and the unlock store makes its last try and closes its
    // files, as the destructor does them; the runtime's tables and the bitmaps
    // are left for the system to take back with the process. Nothing but the
    // destructor may follow.
    void close();

private:
    void tell(const std::string& line, bool error);

    stage::GameSettings settings_;
    std::string storeDir_;
    std::optional<platform::SqliteStoreService> store_;  // emptied by close()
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
