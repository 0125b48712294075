#include "app/desktop_run.h"

#include <charconv>
#include <future>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include <build_settings.h>

#include "app/game_setup.h"
#include "engine/raster.h"
#include "wardrobe/widgets/strip.h"

namespace app {

const char* const kUsage =
    "usage: dressup [options]\n"
    "The dress-up game in a window: the mouse (or a touch screen) is the finger.\n"
    "\n"
    "Keys and gestures:\n"
    "  mouse wheel, sideways scroll  over a row of buttons: swipes it (chooses nothing)\n"
    "  Esc                           closes the topmost advertisement, dialog or panel;\n"
    "                                with nothing open, quits\n"
    "  F11, Alt+Enter                fullscreen and back\n"
    "\n"
    "Options:\n"
    "  --lang CODE          device language (default: from the locale)\n"
    "  --manufacturer TEXT  device manufacturer (default: the system's name)\n"
    "  --ads-fail-load      simulated ads never load\n"
    "  --ads-fail-show      simulated ads fail to show\n"
    "  --share-dir DIR      where shared pictures go (default: the desktop's pictures folder)\n"
    "  --store-dir DIR      where the unlock store lives (default: the user's data folder)\n"
    "  --frames N           run N frames, then quit\n"
    "  --screenshot FILE    at the end, write the last frame (640 x 1138) as PNG\n"
    "  --headless           no window: with --frames, run on the engine clock alone\n"
    "  --version            print the version and quit\n"
    "  -h, --help           print this and quit\n";

std::string versionLine() { return std::string("dressup ") + build_settings::version; }

bool parseCommandLine(int argc, const char* const* argv, CommandLine& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view o = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(o) + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        // An empty folder would quietly mean the default one: the player's own.
        auto folder = [&](std::string& into) {
            if (!value(into)) return false;
            if (into.empty()) {
                error = std::string(o) + " needs a folder, not an empty text";
                return false;
            }
            return true;
        };
        if (o == "--lang") {
            if (!value(a.run.lang)) return false;
        } else if (o == "--manufacturer") {
            if (!value(a.run.manufacturer)) return false;
        } else if (o == "--share-dir") {
            if (!folder(a.run.shareDir)) return false;
        } else if (o == "--store-dir") {
            if (!folder(a.run.storeDir)) return false;
        } else if (o == "--screenshot") {
            if (!value(a.screenshot)) return false;
        } else if (o == "--frames") {
            std::string n;
            if (!value(n)) return false;
            auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), a.frames);
            if (ec != std::errc() || end != n.data() + n.size() || a.frames < 0) {
                error = "--frames needs a number of frames, not \"" + n + "\"";
                return false;
            }
        } else if (o == "--ads-fail-load") {
            a.run.adsFailLoad = true;
        } else if (o == "--ads-fail-show") {
            a.run.adsFailShow = true;
        } else if (o == "--headless") {
            a.headless = true;
        } else if (o == "--help" || o == "-h") {
            a.help = true;
        } else if (o == "--version") {
            a.version = true;
        } else {
            error = "unknown option " + std::string(o);
            return false;
        }
    }
    // asked for the usage or the version: nothing runs, so nothing else matters
    if (a.help || a.version) return true;
    if (a.headless && a.frames < 0) {
        error = "--headless needs --frames N (a run without a window has no end otherwise)";
        return false;
    }
    return true;
}

namespace {

bool shownAll(const eng::Clip* c) {
    for (; c; c = c->parent()) {
        if (!c->visible() || !c->onStage()) return false;
    }
    return true;
}

// A close area: the clip every dialog and panel names so, and the close button
// of an advertisement card.
bool closeName(const std::string& n) { return n == "hitMc" || n == "close"; }

// The topmost close area under c that a touch can hit (drawn last first).
const eng::Clip* topClose(const eng::Clip& c, bool& sawCovered, eng::Runtime& rt) {
    for (std::size_t i = c.numChildren(); i-- > 0;) {
        if (const eng::Clip* f = topClose(*c.childAt(i), sawCovered, rt)) return f;
    }
    if (!closeName(c.name()) || !shownAll(&c)) return nullptr;
    const eng::Rect b = c.bounds();
    if (b.empty() || !c.hitTestPoint(b.cx(), b.cy())) return nullptr;
    const eng::Clip* hit = rt.hitTarget(b.cx(), b.cy());
    if (hit && c.contains(hit)) return &c;
    sawCovered = true;  // something lies over this layer
    return nullptr;
}

}  // namespace

bool closeTopLayer(eng::Runtime& rt) {
    eng::Clip* root = rt.root();
    if (!root || rt.pointerIsDown()) return root != nullptr;
    bool covered = false;
    const eng::Clip* close = topClose(*root, covered, rt);
    if (!close) return covered;
    const eng::Rect b = close->bounds();
    rt.pointerDown(b.cx(), b.cy());
    rt.pointerUp(b.cx(), b.cy());
    rt.drain();
    return true;
}

bool stripAt(eng::Runtime& rt, double x, double y) {
    const eng::Clip* hit = rt.hitTarget(x, y);
    for (const eng::Clip* p = hit; p; p = p->parent()) {
        const auto* strip = dynamic_cast<const wardrobe::StripContainer*>(p);
        if (strip && strip->row() && strip->row()->contains(hit)) return true;
    }
    return false;
}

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

DesktopRun::DesktopRun(const DesktopOptions& opts)
    : settings_(stage::GameSettings::fromBuild()),
      storeDir_(opts.storeDir.empty() ? platform::defaultStoreDir(settings_.appId) : opts.storeDir),
      store_(storeDir_),
      notice_([this] { return store_.takeNotices(); }),
      share_(nullptr, opts.shareDir),
      device_(opts.lang, opts.manufacturer),
      app_(settings_.appId) {
    // the wardrobe's tables are built while the sound device opens
    std::future<const wardrobe::Wardrobe*> tables =
        std::async(std::launch::async, [] { return &game::wardrobe(); });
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

void DesktopRun::tell(const std::string& line, bool error) {
    (error ? std::cerr : std::cout) << line << std::endl;
    if (rt_) notice_.post(line, rt_->now());
}

platform::DesktopHooks DesktopRun::hooks() {
    platform::DesktopHooks h;
    h.back = [this] { return closeTopLayer(*rt_); };
    h.swipeable = [this](double x, double y) { return stripAt(*rt_, x, y); };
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

}  // namespace app
