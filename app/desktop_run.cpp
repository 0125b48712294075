// Assembling a run of the game on the desktop's services, and taking it apart.
#include "app/desktop_run.h"

#include <future>
#include <iostream>
#include <stdexcept>

#include "app/desktop_hooks.h"
#include "app/game_setup.h"
#include "engine/raster.h"
#include "platform/stop_signals.h"
#include "platform/xdg_dirs.h"

namespace app {

namespace {

class LinkReaper : public eng::FramePass {
public:
    LinkReaper(eng::Runtime& rt, platform::SystemBrowser& browser) : FramePass(rt), browser_(browser) {}

protected:
    void runFrame() override { browser_.reap(); }
    std::size_t memberCount() const override { return 0; }

private:
    platform::SystemBrowser& browser_;
};

// The art's frame rate. The strip glide and the interstitial lead-in advance a
// fixed step per frame and were tuned at this rate: another rate would change
// how far a flick glides and how long the lead-in lasts.
constexpr double kFps = 30.0;
}  // namespace

DesktopRun::DesktopRun(const DesktopOptions& opts, const platform::StoreLock* lock)
    : settings_(stage::GameSettings::fromBuild()),
      storeDir_(lock ? lock->folder() : storeDirOf(opts)),
      store_(std::in_place, storeDir_),
      notice_([this] { return store_ ? store_->takeNotices() : std::vector<std::string>{}; }),
      share_(nullptr, opts.shareDir),
      device_(opts.lang, opts.manufacturer),
      app_(settings_.appId) {
    if (lock) store_->guardedBy(*lock);
    // The wardrobe's tables are built on a second thread while this one opens
    // the sound device. That thread runs game::wardrobe() and nothing else: it
    // reads the category tables (each a const function-local static, made once
    // under the guard the language gives such statics, so a first use here and
    // one anywhere else cannot race) and writes only what it builds, the
    // Wardrobe that game::wardrobe() keeps (a static made the same way). It
    // makes no clip, interns no name and touches no service, runtime or
    // library: plain strings, maps and shared values of its own. This thread
    // does not look at the wardrobe until get(), which waits for the build and
    // hands over the tables (or the SetupError thrown there); should this
    // constructor throw before that, the future's destructor waits for the
    // build to end.
    std::future<const wardrobe::Wardrobe*> tables = [] {
        const platform::StopSignalsBlocked quiet;  // a stop signal is this thread's to take
        return std::async(std::launch::async, [] { return &game::wardrobe(); });
    }();
    ads_.setFailLoads(opts.adsFailLoad);
    ads_.setFailShows(opts.adsFailShow);

    eng::Services s;
    s.store = &*store_;
    s.ads = &ads_;
    s.web = &web_;
    s.browser = &browser_;
    s.share = &share_;
    s.device = &device_;
    s.app = &app_;
    s.drawer = &drawer_;
    rt_ = std::make_unique<eng::Runtime>(s, kFps);
    // Sound posts its notices to the runtime, so it comes once the runtime exists.
    {
        // the sound library's threads (the mixer's, a sound server's client) take no stop signal
        const platform::StopSignalsBlocked quiet;
        audio_ = std::make_unique<platform::SdlAudio>(rt_.get());
    }
    rt_->services().sound = audio_.get();
    share_.bind(rt_.get());
    ads_.bind(rt_.get());
    app_.bind(rt_.get());
    share_.setReport([this](const std::string& line) { tell(line, line.rfind("shared:", 0) != 0); });
    browser_.setReport([this](const std::string& line) { tell(line, true); });
    linkReaper_ = std::make_unique<LinkReaper>(*rt_, browser_);
    linkReaper_->start();

    game::registerClasses(rt_->library(), *tables.get());
    root_ = game::createStage(*rt_, &settings_);
    if (!root_) throw std::runtime_error("the stage could not be created");
    rt_->setRoot(root_);
    rt_->drain();
}

std::string DesktopRun::storeDirOf(const DesktopOptions& opts) {
    return opts.storeDir.empty() ? platform::defaultStoreDir(stage::GameSettings::fromBuild().appId) : opts.storeDir;
}

platform::StoreLock DesktopRun::takeStoreLock(const DesktopOptions& opts) {
    platform::StoreLock::Options o;
    o.makeFolder = true;
    o.storeFiles = {platform::SqliteStoreService::fileNameOf(stage::GameSettings::fromBuild().appId)};
    return platform::StoreLock::take(storeDirOf(opts), o);
}

void DesktopRun::tell(const std::string& line, bool error) {
    (error ? std::cerr : std::cout) << line << std::endl;
    if (rt_) notice_.post(line, rt_->now());
}

platform::DesktopHooks DesktopRun::hooks() {
    platform::DesktopHooks h;
    h.back = [this] { return closeTopLayer(*rt_); };
    h.scroll = [this](double x, double y, double tiles) { return scrollStripAt(*rt_, x, y, tiles); };
    return h;
}

eng::Bitmap DesktopRun::icon() {
    eng::Bitmap b = eng::makeBitmap(64, 64, 0);
    eng::ClipPtr c = rt_->create("appIcon");
    drawer_.draw(*c, b);
    return b;
}

DesktopRun::~DesktopRun() {
    // Clips first, while every service they may call on still exists.
    root_.reset();
    linkReaper_.reset();
    rt_.reset();
    audio_.reset();
}

void DesktopRun::close() {
    // The clips go first, and with them the store's handles: the store's
    // files are then closed as at the end of a full teardown.
    root_.reset();
    rt_->clearRoot();
    rt_->collect();
    linkReaper_.reset();
    // the services' users find them gone (both are looked up before each use)
    rt_->services().sound = nullptr;
    rt_->services().store = nullptr;
    audio_.reset();
    store_.reset();
}

}  // namespace app
