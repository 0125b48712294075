// The desktop's browser (xdg-open), share folder, device and simulated advertisements.
#include "platform/desktop_services.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>

#include "platform/png.h"
#include "platform/xdg_dirs.h"

extern char** environ;

namespace platform {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lower(s[i]) != prefix[i]) return false;
    }
    return true;
}

// Posts `ev` on `target`; `keep` holds the target alive until it is delivered.
void postEvent(eng::Runtime* rt, std::shared_ptr<eng::EventTarget> keep, eng::EventTarget* target, eng::Ev ev) {
    if (!rt) return;
    rt->post([keep = std::move(keep), target, ev] { target->dispatch(ev); });
}

}  // namespace

// ---- system browser ------------------------------------------------------------

SystemBrowser::SystemBrowser() : launch_([this](const std::vector<std::string>& argv) { return spawnTracked(argv); }) {}

SystemBrowser::SystemBrowser(Launcher launch) : launch_(std::move(launch)) {}

SystemBrowser::~SystemBrowser() {
    // Children still running are left to end on their own; waiting here could
    // hold up the game's exit.
    reap();
}

bool SystemBrowser::allowedUrl(std::string_view url) {
    // Printable ASCII only: a space or control character could smuggle a second
    // argument or a header into the opener, and the game's addresses are encoded.
    for (char ch : url) {
        auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // "http:///etc/passwd" names no host; some openers read it as a local file.
    // URL parsers read '\' as '/' in web addresses ("http://\etc\passwd" names no
    // host either) and decode %XX in a host, so what they take for the host may
    // differ from what is checked here: neither may stand in the authority.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('\\') != std::string_view::npos) return false;
    std::size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    return !host.empty() && host.front() != ':' && host.find('%') == std::string_view::npos;
}

void SystemBrowser::openURL(std::string_view url, std::string_view windowName) {
    (void)windowName;
    reap();
    if (!allowedUrl(url) || !launch_) return;
    if (!launch_({"xdg-open", std::string(url)}) && report_) {
        report_("link: cannot open " + std::string(url) + ": xdg-open does not start (Debian package xdg-utils)");
    }
}

pid_t SystemBrowser::spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return -1;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t files;
    if (posix_spawn_file_actions_init(&files) != 0) return -1;
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) {
        posix_spawn_file_actions_destroy(&files);
        return -1;
    }
    bool ok = posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
              posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0) == 0 &&
              posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0) == 0;
    // The child starts with no blocked signals and default handling of the ones
    // the game may ignore, and in its own process group so a Ctrl-C meant for
    // the game does not reach the browser it opened.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    ok = ok && posix_spawnattr_setsigmask(&attr, &none) == 0 && posix_spawnattr_setsigdefault(&attr, &defaults) == 0 &&
         posix_spawnattr_setpgroup(&attr, 0) == 0 &&
         posix_spawnattr_setflags(&attr, static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                            POSIX_SPAWN_SETPGROUP)) == 0;
    pid_t pid = -1;
    if (ok && posix_spawnp(&pid, args[0], &files, &attr, args.data(), environ) != 0) pid = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    return ok ? pid : -1;
}

bool SystemBrowser::spawnTracked(const std::vector<std::string>& argv) {
    pid_t pid = spawn(argv);
    if (pid <= 0) return false;
    children_.push_back(pid);
    childUrls_.push_back(argv.size() > 1 ? argv.back() : std::string());  // the address comes last
    return true;
}

void SystemBrowser::reap() {
    for (std::size_t i = 0; i < children_.size();) {
        int status = 0;
        pid_t r = waitpid(children_[i], &status, WNOHANG);
        // -1: already collected elsewhere (or SIGCHLD ignored); nothing left to wait for
        if (r != children_[i] && !(r < 0 && errno != EINTR)) {
            ++i;
            continue;
        }
        if (r == children_[i] && report_ && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            // xdg-open says 3 when it found no program for the address
            std::string why = WIFEXITED(status) && WEXITSTATUS(status) == 3 ? "the desktop has no program for it"
                              : WIFEXITED(status) ? "xdg-open failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")"
                                                  : "xdg-open was stopped";
            report_("link: cannot open " + childUrls_[i] + ": " + why);
        }
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
        childUrls_.erase(childUrls_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- share -------------------------------------------------------------------------

namespace {

bool isDir(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// mkdir -p
bool makeDirs(const std::string& path) {
    if (path.empty()) return false;
    if (isDir(path)) return true;
    for (std::size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDir(path);
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Creates the file only if there is none by that name.
int createNew(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
}

bool finish(int fd, std::string_view data) {
    bool ok = writeAll(fd, data);
    return (::close(fd) == 0) && ok;
}

}  // namespace

FolderShare::FolderShare(eng::Runtime* rt, std::string folder) : rt_(rt) { setFolder(std::move(folder)); }

void FolderShare::setFolder(std::string folder) { folder_ = folder.empty() ? picturesDir() : std::move(folder); }

void FolderShare::share(std::string_view text, const eng::Bitmap& picture, std::string_view text2) {
    const bool ok = write(text, picture, text2);
    if (report_) report_(ok ? "shared: " + lastPicture_ + " and " + lastText_ : "share: cannot write the picture into " + folder_);
    notify(ok ? eng::Ev::ShareComplete : eng::Ev::ShareFailed);
}

bool FolderShare::write(std::string_view text, const eng::Bitmap& picture, std::string_view text2) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
        return false;
    }
    if (!makeDirs(folder_)) return false;

    // The runtime's wall clock, so names follow a clock that tests can set.
    std::int64_t ms = rt_ ? rt_->epochMs()
                          : std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    auto secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    if (!localtime_r(&secs, &tm)) return false;
    char stamp[32];
    if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm) == 0) return false;

    std::string dir = folder_;
    if (dir.back() != '/') dir += '/';
    std::string png = encodePng(picture);
    std::string body(text);
    body += '\n';
    if (!text2.empty() && text2 != text) {
        body += text2;
        body += '\n';
    }

    for (int n = 1; n < 10000; ++n) {
        std::string stem = dir + "dressup-" + stamp;
        if (n > 1) stem.append("-").append(std::to_string(n));
        std::string picPath = stem + ".png", textPath = stem + ".txt";
        // a name is free only when neither half of the pair is taken
        if (exists(picPath) || exists(textPath)) continue;
        int pf = createNew(picPath);
        if (pf < 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        int tf = createNew(textPath);
        if (tf < 0) {
            int err = errno;
            ::close(pf);
            ::unlink(picPath.c_str());
            if (err == EEXIST) continue;
            return false;
        }
        bool picOk = finish(pf, png);
        bool textOk = finish(tf, body);
        if (!picOk || !textOk) {
            ::unlink(picPath.c_str());
            ::unlink(textPath.c_str());
            return false;
        }
        lastPicture_ = picPath;
        lastText_ = textPath;
        return true;
    }
    return false;
}

void FolderShare::notify(eng::Ev ev) {
    if (!rt_) return;
    std::weak_ptr<bool> alive = alive_;
    rt_->post([this, alive, ev] {
        if (!alive.expired()) dispatch(ev);
    });
}

// ---- device ------------------------------------------------------------------------

LocaleDevice::LocaleDevice(std::string languageOverride, std::string manufacturerOverride, EnvLookup env)
    : langOverride_(std::move(languageOverride)), makerOverride_(std::move(manufacturerOverride)), env_(std::move(env)) {}

namespace {

// The language a locale names, or empty when it names none ("C", "POSIX", "12_34").
std::string languageOf(std::string_view locale) {
    // ll[_CC][.charset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::size_t sep = locale.find_first_of("_-");
    std::string_view ll = locale.substr(0, sep);
    std::string_view cc = sep == std::string_view::npos ? std::string_view{} : locale.substr(sep + 1);
    if (ll.size() < 2 || ll.size() > 3 || !std::all_of(ll.begin(), ll.end(), alpha)) return {};
    std::string out;
    for (char c : ll) out += lower(c);
    // Chinese is told apart by region (simplified or traditional script); the rest by language only.
    if (out == "zh" && cc.size() == 2 && alpha(cc[0]) && alpha(cc[1])) {
        out += '-';
        out += upper(cc[0]);
        out += upper(cc[1]);
    }
    return out;
}

}  // namespace

std::string LocaleDevice::languageFromLocale(std::string_view locale) {
    std::string lang = languageOf(locale);
    return lang.empty() ? "en" : lang;
}

std::string LocaleDevice::language() const {
    if (!langOverride_.empty()) return langOverride_;
    if (const char* v = readEnv(env_, "LANGUAGE")) {
        // a list of preferences, best first; entries that name no language are passed over
        std::string_view list = v;
        while (!list.empty()) {
            std::size_t colon = list.find(':');
            std::string lang = languageOf(list.substr(0, colon));
            if (!lang.empty()) return lang;
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    std::string_view chosen;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!chosen.empty()) break;
        if (const char* v = readEnv(env_, name)) chosen = v;
    }
    return languageFromLocale(chosen);
}

std::string LocaleDevice::manufacturer() const {
    if (!makerOverride_.empty()) return makerOverride_;
    struct utsname u {};
    if (::uname(&u) != 0 || u.sysname[0] == '\0') return "unknown";
    return u.sysname;
}

// ---- advertising ----------------------------------------------------------------------

namespace {

constexpr const char* kOverlayClass = "simAdOverlay";
constexpr const char* kCloseClass = "simAdClose";
constexpr const char* kTextClass = "simAdText";
constexpr double kCloseSize = 80;
constexpr double kCloseMargin = 20;

eng::Shape shape(eng::ShapeKind kind, eng::Rect r, std::uint32_t argb, std::string text = {}, bool hit = true) {
    eng::Shape s;
    s.kind = kind;
    s.r = r;
    s.argb = argb;
    s.text = std::move(text);
    s.hit = hit;
    return s;
}

// The card's art, once per runtime; a class name already taken is left alone.
void ensureArt(eng::Runtime& rt) {
    eng::Library& lib = rt.library();
    const double w = rt.stageWidth(), h = rt.stageHeight();
    if (!lib.art(kOverlayClass)) {
        eng::ClipArt art;
        art.frames.resize(1);
        // opaque and hit-tested everywhere: nothing of the game under it takes a touch
        art.frames[0].shapes = {
            shape(eng::ShapeKind::Rect, {0, 0, w, h}, 0xff1c1c28),
            shape(eng::ShapeKind::Frame, {40, h * 0.3, w - 80, 160}, 0xffffd040, {}, false),
            shape(eng::ShapeKind::Text, {40, h * 0.3, w - 80, 160}, 0xffffffff, "TEST AD", false),
        };
        lib.setArt(kOverlayClass, std::move(art));
    }
    if (!lib.art(kCloseClass)) {
        eng::ClipArt art;
        art.frames.resize(1);
        art.frames[0].shapes = {
            shape(eng::ShapeKind::Rect, {0, 0, kCloseSize, kCloseSize}, 0xffe8e8e8),
            shape(eng::ShapeKind::Text, {0, 0, kCloseSize, kCloseSize}, 0xff202020, "X", false),
        };
        lib.setArt(kCloseClass, std::move(art));
    }
}

std::string countdownText(int secs) { return "REWARD IN " + std::to_string(secs); }

}  // namespace

template <class Iface>
SimAd<Iface>::SimAd(eng::Runtime* rt, std::shared_ptr<const SimAdSettings> settings, bool rewarded)
    : rt_(rt), settings_(std::move(settings)), rewarded_(rewarded) {}

template <class Iface>
SimAd<Iface>::~SimAd() {
    // The close button's listener points here; take the card off with us.
    if (auto card = overlay_.lock()) card->removeFromParent();
}

template <class Iface>
bool SimAd<Iface>::showing() const {
    auto card = overlay_.lock();
    // a card taken off by anyone else (the root replaced) is no longer shown
    return card && card->onStage();
}

template <class Iface>
eng::Clip* SimAd<Iface>::overlay() const {
    return showing() ? overlay_.lock().get() : nullptr;
}

template <class Iface>
eng::Clip* SimAd<Iface>::closeButton() const {
    eng::Clip* card = overlay();
    return card ? card->child("close") : nullptr;
}

template <class Iface>
void SimAd<Iface>::notify(eng::Ev ev) {
    postEvent(rt_, this->weak_from_this().lock(), this, ev);
}

template <class Iface>
void SimAd<Iface>::startLoad() {
    if (!rt_ || loading_) return;  // the load under way answers
    loading_ = true;
    loaded_ = false;
    // A timer per load, since the delay may have changed; the previous one has fired.
    loadTimer_ = std::make_unique<eng::Timer>(*rt_, std::max(1.0, settings_->loadDelayMs), 1);
    loadTimer_->on(eng::Ev::TimerTick, eng::handler<&SimAd::onLoadTimer>(this));
    loadTimer_->start();
}

template <class Iface>
void SimAd<Iface>::onLoadTimer() {
    loading_ = false;
    const bool fail = settings_->failLoads || !settings_->supported;
    loaded_ = !fail;
    notify(fail ? eng::Ev::AdLoadFailed : eng::Ev::AdLoaded);
}

template <class Iface>
void SimAd<Iface>::showAd() {
    if (!rt_) return;
    eng::Clip* root = rt_->root();
    if (settings_->failShows || !loaded_ || showing() || !root) {
        notify(eng::Ev::AdFailedToShow);
        return;
    }
    loaded_ = false;
    rewardEarned_ = false;
    ensureArt(*rt_);

    eng::ClipPtr card = rt_->create(kOverlayClass);
    card->setName("simAd");
    eng::ClipPtr close = rt_->create(kCloseClass);
    close->setName("close");
    close->setPos(rt_->stageWidth() - kCloseSize - kCloseMargin, kCloseMargin);
    // Only a press and a release both on the button close the ad, as a phone's
    // button does, so a touch that slides onto it cannot cost a video its reward.
    // Owned by the button: the listeners end when the card leaves the stage.
    closePressed_ = false;
    auto own = [&close](eng::Listener l) {
        l.owner = close.get();
        return l;
    };
    close->on(eng::Ev::TouchBegin, own(eng::handler<&SimAd::onClosePress>(this)));
    close->on(eng::Ev::TouchRollOut, own(eng::handler<&SimAd::onCloseLeft>(this)));
    close->on(eng::Ev::TouchEnd, own(eng::handler<&SimAd::onCloseTouch>(this)));

    secondsLeft_ = rewarded_ ? std::max(0, settings_->rewardSeconds) : 0;
    if (rewarded_) {
        eng::ClipPtr label = rt_->create(kTextClass);
        label->setName("countdown");
        label->setTouchable(false);
        label->extraShapes().push_back(shape(eng::ShapeKind::Text, {0, rt_->stageHeight() * 0.55, rt_->stageWidth(), 48},
                                             0xffffffff, countdownText(secondsLeft_), false));
        card->addChild(label);
    }
    card->addChild(close);
    overlay_ = card;
    notify(eng::Ev::AdShown);
    root->addChild(card);

    if (!rewarded_) return;
    if (secondsLeft_ == 0) {
        onCountdown();
        return;
    }
    // owned by the card: it stops if the card is taken off some other way
    countdown_ = std::make_unique<eng::Timer>(*rt_, 1000.0, secondsLeft_, card.get());
    countdown_->on(eng::Ev::TimerTick, eng::handler<&SimAd::onCountdown>(this));
    countdown_->start();
}

template <class Iface>
void SimAd<Iface>::setCountdownText(const std::string& s) {
    eng::Clip* card = overlay();
    eng::Clip* label = card ? card->child("countdown") : nullptr;
    if (label && !label->extraShapes().empty()) label->extraShapes().front().text = s;
}

template <class Iface>
void SimAd<Iface>::onCountdown() {
    if (!showing() || rewardEarned_) return;
    if (secondsLeft_ > 0) --secondsLeft_;
    if (secondsLeft_ > 0) {
        setCountdownText(countdownText(secondsLeft_));
        return;
    }
    rewardEarned_ = true;
    setCountdownText("REWARD EARNED");
    notify(eng::Ev::AdReward);
}

template <class Iface>
void SimAd<Iface>::onClosePress() {
    closePressed_ = true;
}

template <class Iface>
void SimAd<Iface>::onCloseLeft() {
    closePressed_ = false;
}

template <class Iface>
void SimAd<Iface>::onCloseTouch() {
    const bool pressed = closePressed_;
    closePressed_ = false;
    if (pressed && showing()) close();
}

template <class Iface>
void SimAd<Iface>::dismiss() {
    if (showing()) close();
}

template <class Iface>
void SimAd<Iface>::close() {
    // Stopped, not destroyed: this may run inside a dispatch of the engine's.
    if (countdown_) countdown_->stop();
    auto card = overlay_.lock();
    overlay_.reset();
    // the engine keeps the card alive until the event being handled is over
    if (card) card->removeFromParent();
    notify(eng::Ev::AdDismissed);
}

template class SimAd<eng::InterstitialAd>;
template class SimAd<eng::RewardedVideoAd>;

std::shared_ptr<eng::InterstitialAd> SimulatedAds::createInterstitial() {
    return std::make_shared<SimInterstitial>(rt_, settings_, false);
}

std::shared_ptr<eng::RewardedVideoAd> SimulatedAds::createRewarded() {
    return std::make_shared<SimRewarded>(rt_, settings_, true);
}

}  // namespace platform
