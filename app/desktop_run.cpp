#include "app/desktop_run.h"

#include <stdexcept>

#include "app/game_setup.h"

namespace app {

namespace {
// The art's frame rate. The strip glide and the interstitial lead-in advance a
// fixed step per frame and were tuned at this rate: another rate would change
// how far a flick glides and how long the lead-in lasts.
constexpr double kFps = 30.0;
}  // namespace

DesktopRun::DesktopRun(const DesktopOptions& opts)
    : settings_(stage::GameSettings::fromBuild()),
      storeDir_(opts.storeDir.empty() ? platform::defaultStoreDir(settings_.appId) : opts.storeDir),
      store_(storeDir_),
      share_(nullptr, opts.shareDir),
      device_(opts.lang, opts.manufacturer),
      app_(settings_.appId) {
    ads_.setFailLoads(opts.adsFailLoad);
    ads_.setFailShows(opts.adsFailShow);

    eng::Services s;
    s.store = &store_;
    s.ads = &ads_;
    s.web = &web_;
    s.browser = &browser_;
    s.share = &share_;
    s.device = &device_;
    s.app = &app_;
    s.drawer = &drawer_;
    rt_ = std::make_unique<eng::Runtime>(s, kFps);
    // Sound posts its notices to the runtime, so it comes once the runtime exists.
    audio_ = std::make_unique<platform::SdlAudio>(rt_.get());
    rt_->services().sound = audio_.get();
    share_.bind(rt_.get());
    ads_.bind(rt_.get());
    app_.bind(rt_.get());

    game::registerClasses(rt_->library());
    root_ = game::createStage(*rt_, &settings_);
    if (!root_) throw std::runtime_error("the stage could not be created");
    rt_->setRoot(root_);
    rt_->drain();
}

DesktopRun::~DesktopRun() {
    // Clips first, while every service they may call on still exists.
    root_.reset();
    rt_.reset();
    audio_.reset();
}

}  // namespace app
