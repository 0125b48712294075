// Running parsed scenario commands against the game on the scripted services.
#include "app/scenario/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/game_setup.h"
#include "app/scenario/finger.h"
#include "app/scenario/parse.h"
#include "engine/fakes.h"
#include "engine/raster.h"
#include "platform/png.h"
#include "platform/sqlite_store.h"
#include "platform/stop_signals.h"
#include "platform/store_lock.h"
#include "platform/vector_drawer.h"
#include "stage/character.h"
#include "stage/menu.h"
#include "stage/selection_button.h"
#include "stage/stage.h"

namespace scn {

namespace {

namespace fs = std::filesystem;
using eng::Clip;
using eng::Value;

// A command that cannot be carried out: exit 2 with this message.
struct Fail {
    std::string message;
};

// The device and services as the next run will find them.
struct Config {
    std::string lang = "en";
    std::string manufacturer = "Linux";
    bool adsUnsupported = false, shareUnsupported = false, webUnsupported = false;
    std::string adImpl = "Android";
    stage::GameSettings settings = stage::GameSettings::fromBuild();
};

struct Run {
    eng::FakeServices fakes;
    std::unique_ptr<eng::Runtime> rt;
    std::shared_ptr<stage::Root> root;
};

const char* const kCounters[] = {"sounds.clicks", "browser.count", "share.count", "video.shows",  "video.loads",
                                 "inter.loads",   "inter.shows",   "calls.hcset", "calls.bodyset", "calls.rewreq",
                                 "calls.re2Set"};

bool isCounter(std::string_view s) {
    for (const char* c : kCounters) {
        if (s == c) return true;
    }
    return false;
}

std::string numText(double d) { return eng::valueText(Value{d}); }

// The store folder given is another game's: nothing of it is touched.
struct StoreInUse {
    std::string message;
};

// A stop signal came: the run ends where it is.
struct Stopped {
    int signal = 0;
};

// How many frames a long `frames` or `wait` runs between looks at the stop signal.
constexpr std::int64_t kStepFrames = 300;

void stopIfAsked() {
    if (const int sig = platform::stopSignal()) throw Stopped{sig};
}

class Runner {
public:
    Runner(const RunOptions& o, std::ostream& out, std::ostream& err) : opts_(o), out_(out), err_(err) {}
    ~Runner() {
        run_.reset();
        store_.reset();
        if (!tempDir_.empty()) {
            std::error_code ec;
            fs::remove_all(tempDir_, ec);
        }
    }

    int execute(const std::vector<Command>& cmds) {
        try {
            prepareStore();
        } catch (const Fail& f) {
            err_ << opts_.file << ": " << f.message << "\n";
            return 2;
        } catch (const StoreInUse& u) {
            err_ << opts_.file << ": " << u.message << "\n";
            return platform::kStoreInUseStatus;
        }
        for (const Command& c : cmds) {
            try {
                stopIfAsked();
                if (!step(c)) return 1;
                if (run_) run_->rt->drain();
                // what a command prints is out as it runs, for whoever reads it as it comes
                out_.flush();
            } catch (const Fail& f) {
                err_ << opts_.file << ":" << c.line << ": " << c.source << ": " << f.message << c.where << "\n";
                return 2;
            } catch (const FingerError& f) {
                err_ << opts_.file << ":" << c.line << ": " << c.source << ": " << f.what() << c.where << "\n";
                return 2;
            } catch (const Stopped& s) {
                // the store is flushed and the temporary folder removed on the way out
                err_ << opts_.file << ":" << c.line << ": stopped by signal " << s.signal << "\n";
                return platform::exitStatusForSignal(s.signal);
            }
        }
        return 0;
    }

private:
    // The buttons under `c` that a strip's mask hides now.
    static void collectMasked(Clip& c, std::vector<Clip*>& out) {
        for (const eng::ClipPtr& child : c.children()) {
            auto* b = dynamic_cast<stage::SelectionButton*>(child.get());
            if (b && !b->visible() && (b->lhit || b->rhit)) out.push_back(b);
            collectMasked(*child, out);
        }
    }

    // ---- store -------------------------------------------------------------------
    void prepareStore() {
        std::string dir = opts_.storeDir;
        if (!dir.empty()) {
            // one game per store, as the desktop game: held until the runner ends
            platform::StoreLock::Options o;
            o.makeFolder = true;
            o.storeFiles = {platform::SqliteStoreService::fileNameOf(appId())};
            lock_ = platform::StoreLock::take(dir, o);
            if (lock_.state() == platform::StoreLock::State::InUse) throw StoreInUse{lock_.message()};
            if (lock_.state() == platform::StoreLock::State::Unavailable) err_ << opts_.file << ": " << lock_.message() << "\n";
            if (!lock_.note().empty()) err_ << opts_.file << ": " << lock_.note() << "\n";
            dir = lock_.folder();
            guarded_ = true;
        } else {
            std::error_code ec;
            fs::path base = fs::temp_directory_path(ec);
            if (ec) base = "/tmp";
            std::string tmpl = (base / "dressup-scenario-XXXXXX").string();
            std::vector<char> buf(tmpl.begin(), tmpl.end());
            buf.push_back('\0');
            if (!mkdtemp(buf.data())) throw Fail{"cannot make a temporary store folder"};
            tempDir_ = buf.data();
            dir = tempDir_;
        }
        storeDir_ = dir;
        makeStore();
    }

    // The store service, by the lock's rules where the runner holds one.
    void makeStore() {
        store_.reset();
        store_ = std::make_unique<platform::SqliteStoreService>(storeDir_);
        if (guarded_) store_->guardedBy(lock_);
    }

    std::string appId() const { return config_.settings.appId; }

    // ---- runs ----------------------------------------------------------------------
    void startRun() {
        run_.reset();
        // the store keeps its content between runs, as on a device
        makeStore();
        auto r = std::make_unique<Run>();
        r->fakes.device.lang = config_.lang;
        r->fakes.device.maker = config_.manufacturer;
        r->fakes.ads.isSupported = !config_.adsUnsupported;
        r->fakes.ads.implName = config_.adImpl;
        r->fakes.share.isSupported = !config_.shareUnsupported;
        r->fakes.web.isSupported = !config_.webUnsupported;
        r->fakes.app.appId = appId();
        eng::Services s = r->fakes.services();
        s.store = store_.get();
        // screenshots and the shared picture are drawn as the window draws them
        s.drawer = &drawer_;
        r->rt = std::make_unique<eng::Runtime>(s, 30.0);
        r->rt->setEpochBase(1767225600000);  // a fixed day, so addresses repeat from run to run
        r->fakes.bind(r->rt.get());
        game::registerClasses(r->rt->library());
        if (opts_.artFirst) r->rt->library().makeAllArt();
        settings_ = config_.settings;
        r->root = game::createStage(*r->rt, &settings_);
        if (!r->root) throw Fail{"the stage could not be created"};
        run_ = std::move(r);
        run_->rt->setRoot(run_->root);
        run_->rt->drain();
        marks_.clear();
    }

    Run& running() {
        if (!run_) throw Fail{"the game has not started (use start)"};
        return *run_;
    }
    eng::Runtime& rt() { return *running().rt; }

    // ---- paths -----------------------------------------------------------------------
    static std::vector<std::string> split(const std::string& path) {
        std::vector<std::string> out;
        std::string cur;
        for (char ch : path) {
            if (ch == '.') {
                out.push_back(cur);
                cur.clear();
            } else {
                cur.push_back(ch);
            }
        }
        out.push_back(cur);
        return out;
    }

    static Clip* findClass(Clip* c, const std::string& cls) {
        if (c->className() == cls) return c;
        for (const auto& ch : c->children()) {
            if (Clip* f = findClass(ch.get(), cls)) return f;
        }
        return nullptr;
    }

    static Clip* stepInto(Clip* c, const std::string& step) {
        if (Clip* ch = c->child(step)) return ch;
        Value v;
        if (c->getField(step, v)) {
            if (auto* p = std::get_if<Clip*>(&v)) return *p;
            return nullptr;
        }
        for (const auto& ch : c->children()) {
            if (ch->className() == step) return ch.get();
        }
        return nullptr;
    }

    Clip* first(const std::string& step) {
        Clip* root = running().root.get();
        if (step == "root") return root;
        if (step == "menu") return findClass(root, "catMenu");
        if (!step.empty() && step[0] == '@') return findClass(root, step.substr(1));
        return stepInto(root, step);
    }

    // The clip at the path, or nullptr where any step is missing.
    Clip* resolve(const std::vector<std::string>& steps, std::size_t count) {
        if (count == 0) return nullptr;
        Clip* c = first(steps[0]);
        for (std::size_t i = 1; c && i < count; ++i) c = stepInto(c, steps[i]);
        return c;
    }

    Clip* resolve(const std::string& path) {
        auto steps = split(path);
        return resolve(steps, steps.size());
    }

    Clip* need(const std::string& path) {
        Clip* c = resolve(path);
        if (!c) throw Fail{"no clip at " + path};
        return c;
    }

    // ---- touches -------------------------------------------------------------------------
    scn::Finger finger() { return scn::Finger(rt(), *running().root); }

    void centre(Clip* c, double& x, double& y) {
        eng::Rect b = c->bounds();
        x = b.cx();
        y = b.cy();
    }

    // ---- values -------------------------------------------------------------------------------
    std::int64_t counter(const std::string& name) {
        Run& r = running();
        auto* ch = stage::characterOf(*r.root);
        auto* m = r.root->mainClip();
        if (name == "sounds.clicks") {
            auto it = r.fakes.sound.effectsByName.find("ClickSE");
            return it == r.fakes.sound.effectsByName.end() ? 0 : it->second;
        }
        if (name == "browser.count") return r.fakes.browser.count;
        if (name == "share.count") return r.fakes.share.count;
        if (name == "video.shows") return r.fakes.ads.videoShows;
        if (name == "video.loads") return r.fakes.ads.videoLoads;
        if (name == "inter.loads") return r.fakes.ads.interLoads;
        if (name == "inter.shows") return r.fakes.ads.interShows;
        if (name == "calls.hcset") return ch ? ch->hcsetCalls : 0;
        if (name == "calls.bodyset") return ch ? ch->bodysetCalls : 0;
        if (name == "calls.rewreq") return m ? m->rewreqCalls : 0;
        if (name == "calls.re2Set") return m ? m->re2SetCalls : 0;
        return 0;
    }

    static bool isDialog(const std::string& cls) {
        for (const auto& o : game::catalog().openers) {
            if (o.dialog == cls) return true;
        }
        return false;
    }

    static std::size_t countClass(const Clip* c, const std::string& cls, bool dialogs) {
        std::size_t n = 0;
        if (dialogs ? isDialog(c->className()) : c->className() == cls) ++n;
        for (const auto& ch : c->children()) n += countClass(ch.get(), cls, dialogs);
        return n;
    }

    Value builtin(Clip* c, const std::string& f, bool& known) {
        known = true;
        if (f == "frame") return static_cast<std::int64_t>(c->currentFrame());
        if (f == "label") return c->currentLabel();
        if (f == "class") return c->className();
        if (f == "x") return c->x();
        if (f == "y") return c->y();
        if (f == "visible") return c->visible();
        if (f == "alpha") return c->alpha();
        if (f == "children") return static_cast<std::int64_t>(c->numChildren());
        if (f == "touchable") return Finger::touchable(c);
        if (f == "tappable") return finger().tappable(c);
        if (f == "exists") return true;
        known = false;
        return {};
    }

    // The value of an `expect` left side.
    Value leftValue(const Command& c) {
        const std::string& l = c.left;
        if (l.rfind("store ", 0) == 0) {
            auto h = store_->open(appId());
            std::string key = c.word;
            if (!h->has(key)) return std::string("absent");
            return h->get(key);
        }
        if (l.rfind("count ", 0) == 0) return static_cast<std::int64_t>(countClass(running().root.get(), c.word, false));
        if (l == "dialogs") return static_cast<std::int64_t>(countClass(running().root.get(), "", true));
        if (l == "volume") return running().fakes.sound.volume();
        if (l == "music.playing") return running().fakes.sound.playingChannels() > 0;
        if (l == "music.channels") return static_cast<std::int64_t>(running().fakes.sound.playingChannels());
        if (l == "music.position") {
            auto ch = running().fakes.sound.playingChannel();
            if (!ch) ch = running().fakes.sound.lastChannel();
            return ch ? ch->position() : 0.0;
        }
        if (isCounter(l)) return counter(l);
        if (l.size() > 6 && l.compare(l.size() - 6, 6, ".since") == 0 && isCounter(l.substr(0, l.size() - 6))) {
            std::string name = l.substr(0, l.size() - 6);
            auto it = marks_.find(name);
            return counter(name) - (it == marks_.end() ? 0 : it->second);
        }
        if (l == "browser.last") {
            auto& b = running().fakes.browser;
            return b.urls.empty() ? std::string() : b.urls.back();
        }
        if (l == "browser.window") {
            auto& b = running().fakes.browser;
            return b.windows.empty() ? std::string() : b.windows.back();
        }
        if (l == "share.text") return running().fakes.share.text;
        if (l == "share.text2") return running().fakes.share.text2;
        if (l == "share.width") return static_cast<std::int64_t>(running().fakes.share.width);
        if (l == "share.height") return static_cast<std::int64_t>(running().fakes.share.height);
        if (l == "webview.open") return running().fakes.web.openView() != nullptr;
        if (l == "webview.url") {
            auto v = running().fakes.web.openView();
            return v ? v->url : std::string();
        }
        if (l == "webview.viewport") {
            auto v = running().fakes.web.openView();
            if (!v || !v->hasViewport) return std::string();
            return numText(v->viewport.x) + "," + numText(v->viewport.y) + "," + numText(v->viewport.w) + "," +
                   numText(v->viewport.h);
        }
        // PATH.FIELD
        auto steps = split(l);
        if (steps.size() < 2) throw Fail{"cannot read " + l};
        const std::string& field = steps.back();
        Clip* clip = resolve(steps, steps.size() - 1);
        if (!clip) {
            if (field == "exists" || field == "visible" || field == "tappable") return false;
            throw Fail{"no clip at " + l.substr(0, l.size() - field.size() - 1)};
        }
        Value v;
        if (clip->getField(field, v)) return v;
        bool known = false;
        v = builtin(clip, field, known);
        if (known) return v;
        throw Fail{clip->className() + " has no field " + field};
    }

    static std::optional<double> number(const Value& v) {
        if (auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
        if (auto* d = std::get_if<double>(&v)) return *d;
        return std::nullopt;
    }

    bool compare(const Value& left, Op op, const std::string& right) {
        auto ln = number(left);
        auto rn = parseDecimal(right);
        std::string lt = eng::valueText(left);
        if (op == Op::Contains) return lt.find(right) != std::string::npos;
        if (ln && rn) {
            double a = *ln, b = *rn;
            bool eq = std::fabs(a - b) <= 0.0001;
            switch (op) {
                case Op::Eq: return eq;
                case Op::Ne: return !eq;
                case Op::Lt: return a < b && !eq;
                case Op::Le: return a < b || eq;
                case Op::Gt: return a > b && !eq;
                case Op::Ge: return a > b || eq;
                case Op::Contains: break;
            }
            return false;
        }
        switch (op) {
            case Op::Eq: return lt == right;
            case Op::Ne: return lt != right;
            default: throw Fail{"cannot order \"" + lt + "\" and \"" + right + "\""};
        }
    }

    static Value parseValue(const std::string& text) {
        if (text == "true") return true;
        if (text == "false") return false;
        if (auto d = parseDecimal(text)) {
            if (*d == std::floor(*d) && std::fabs(*d) < 9e15) return static_cast<std::int64_t>(*d);
            return *d;
        }
        return text;
    }

    // ---- printing --------------------------------------------------------------------------
    std::string describe(Clip* c) {
        std::ostringstream o;
        o << c->className() << " frame " << c->currentFrame();
        if (!c->currentLabel().empty()) o << " label " << c->currentLabel();
        for (const std::string& f : c->fieldNames()) {
            Value v;
            c->getField(f, v);
            o << " " << f << "=" << eng::valueText(v);
        }
        return o.str();
    }

    void tree(Clip* c, int depth) {
        out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << (c->name().empty() ? "(unnamed)" : c->name())
             << " : " << describe(c) << (c->visible() ? "" : " hidden") << "\n";
        for (const auto& ch : c->children()) tree(ch.get(), depth + 1);
    }

    // ---- notifications ------------------------------------------------------------------------
    void video(const std::string& w) {
        auto ad = running().fakes.ads.lastRewarded();
        if (w == "ready" || w == "loadfail") {
            if (!ad || !ad->loading) throw Fail{"no rewarded video is loading"};
            ad->finishLoad(w == "ready");
            return;
        }
        if (!ad || ad->shows == 0) throw Fail{"no rewarded video was shown"};
        if (w == "shown") ad->notify(eng::Ev::AdShown);
        if (w == "showfail") ad->notify(eng::Ev::AdFailedToShow);
        if (w == "reward") ad->notify(eng::Ev::AdReward);
        if (w == "dismissed") ad->notify(eng::Ev::AdDismissed);
    }

    void inter(const std::string& w) {
        auto ad = running().fakes.ads.lastInterstitial();
        if (!ad) throw Fail{"no interstitial exists"};
        if (w == "loaded" || w == "error") {
            if (ad->loads == 0) throw Fail{"no interstitial load was asked"};
            ad->notify(w == "loaded" ? eng::Ev::AdLoaded : eng::Ev::AdLoadFailed);
            return;
        }
        if (ad->shows == 0) throw Fail{"no interstitial was shown"};
        if (w == "shown") ad->notify(eng::Ev::AdShown);
        if (w == "dismissed") ad->notify(eng::Ev::AdDismissed);
        if (w == "showfail") ad->notify(eng::Ev::AdFailedToShow);
    }

    void share(const std::string& w) {
        auto& s = running().fakes.share;
        if (s.count == 0) throw Fail{"nothing was shared"};
        if (w == "complete") s.notify(eng::Ev::ShareComplete);
        if (w == "closed") s.notify(eng::Ev::ShareClosed);
        if (w == "cancelled") s.notify(eng::Ev::ShareCancelled);
        if (w == "failed") s.notify(eng::Ev::ShareFailed);
    }

    void web(const Command& c) {
        auto v = running().fakes.web.openView();
        if (!v) throw Fail{"no web view is open"};
        if (c.word == "complete") v->notify(eng::Ev::WebComplete);
        if (c.word == "error") v->notify(eng::Ev::WebError);
        if (c.word == "navigate") v->navigate(c.value);
    }

    void music(const Command& c) {
        auto ch = running().fakes.sound.playingChannel();
        if (!ch) throw Fail{"no music channel is playing"};
        if (c.word == "complete") ch->complete();
        if (c.word == "at") ch->setPosition(c.number);
    }

    // ---- one command ----------------------------------------------------------------------------
    // Returns false when an expect failed.
    bool step(const Command& c) {
        const std::string& n = c.name;
        if (n == "lang") {
            config_.lang = c.word;
        } else if (n == "manufacturer") {
            config_.manufacturer = c.word;
        } else if (n == "unsupported") {
            if (c.word == "ads") config_.adsUnsupported = true;
            if (c.word == "share") config_.shareUnsupported = true;
            if (c.word == "webview") config_.webUnsupported = true;
        } else if (n == "adimpl") {
            config_.adImpl = c.word;
        } else if (n == "setting") {
            if (!config_.settings.set(c.word, c.value)) throw Fail{"unknown setting " + c.word};
        } else if (n == "store") {
            auto h = store_->open(appId());
            h->set(c.word, c.value == "true");
            if (!h->flush()) throw Fail{"the store could not be written"};
        } else if (n == "set") {
            auto steps = split(c.path);
            Clip* clip = resolve(steps, steps.size() - 1);
            if (!clip) throw Fail{"no clip at " + c.path};
            if (!clip->setField(steps.back(), parseValue(c.value))) {
                throw Fail{"cannot set " + steps.back() + " of " + clip->className()};
            }
        } else if (n == "start") {
            if (run_) throw Fail{"the game has started already (use restart)"};
            startRun();
        } else if (n == "restart") {
            startRun();
        } else if (n == "frames") {
            // in steps, so that a stop signal ends a long run promptly; the
            // clock's frames and timers are the same as in one step
            auto left = static_cast<std::int64_t>(c.number);
            for (; left > kStepFrames; left -= kStepFrames) {
                rt().advanceFrames(kStepFrames);
                stopIfAsked();
            }
            rt().advanceFrames(left);
        } else if (n == "wait") {
            double left = c.number;
            const double step = kStepFrames * rt().framePeriod();
            for (; left > step; left -= step) {
                rt().advanceMs(step);
                stopIfAsked();
            }
            rt().advanceMs(left);
        } else if (n == "open") {
            finger().openWindow(c.path);
        } else if (n == "tap") {
            finger().tap(need(c.path), c.path);
        } else if (n == "press") {
            double x = c.x, y = c.y;
            if (!c.hasPoint) centre(need(c.path), x, y);
            if (rt().pointerIsDown()) throw Fail{"the finger is down already"};
            rt().pointerDown(x, y);
        } else if (n == "move") {
            if (!rt().pointerIsDown()) throw Fail{"no finger is down"};
            double x = c.x, y = c.y;
            if (c.hasDelta) {
                x = rt().pointerX() + c.dx;
                y = rt().pointerY();
            } else if (!c.hasPoint) {
                centre(need(c.path), x, y);
            }
            rt().pointerMove(x, y);
        } else if (n == "release") {
            if (!rt().pointerIsDown()) throw Fail{"no finger is down"};
            double x = rt().pointerX(), y = rt().pointerY();
            if (c.hasPoint) {
                x = c.x, y = c.y;
            } else if (!c.path.empty()) {
                centre(need(c.path), x, y);
            }
            rt().pointerUp(x, y);
        } else if (n == "reveal" || n == "conceal") {
            finger().scroll(need(c.path), c.path, n == "reveal");
        } else if (n == "show") {
            Clip* clip = need(c.path);
            auto f = static_cast<int>(c.number);
            if (f < 1 || f > clip->totalFrames()) {
                throw Fail{clip->className() + " has no frame " + std::to_string(f) + " (it has " +
                           std::to_string(clip->totalFrames()) + ")"};
            }
            clip->gotoAndStop(f);
        } else if (n == "call") {
            Clip* clip = need(c.path);
            if (!clip->callOp(c.word)) throw Fail{clip->className() + " has no operation " + c.word};
        } else if (n == "mark") {
            running();
            for (const char* k : kCounters) marks_[k] = counter(k);
        } else if (n == "app") {
            if (c.word == "activate") running().fakes.app.activate();
            if (c.word == "deactivate") running().fakes.app.deactivate();
        } else if (n == "music") {
            music(c);
        } else if (n == "video") {
            video(c.word);
        } else if (n == "inter") {
            inter(c.word);
        } else if (n == "share") {
            share(c.word);
        } else if (n == "web") {
            web(c);
        } else if (n == "expect") {
            Value v = leftValue(c);
            if (!compare(v, c.op, c.value)) {
                err_ << opts_.file << ":" << c.line << ": " << c.source << ": expected " << c.left << " "
                     << opText(c.op) << " " << c.value << ", got " << eng::valueText(v) << c.where << "\n";
                return false;
            }
        } else if (n == "print") {
            out_ << c.path << ": " << describe(need(c.path)) << "\n";
        } else if (n == "tree") {
            tree(c.path.empty() ? running().root.get() : need(c.path), 0);
        } else if (n == "screenshot") {
            eng::Bitmap b;
            if (c.path.empty()) {
                Clip* root = running().root.get();
                b = eng::makeBitmap(640, 1138, 0xffffffff);
                drawer_.drawOpaque(*root, b);
            } else {
                // the clip alone, as it stands on the stage, cut to its own box
                // (whatever masks it lies under), on white, at SCALE; the buttons
                // a strip's masks hide are shown for the picture, then hidden again
                Clip* clip = need(c.path);
                std::vector<Clip*> masked;
                collectMasked(*clip, masked);
                for (Clip* m : masked) m->setVisible(true);
                const eng::Rect r = clip->bounds();
                const double k = c.number;
                const int w = static_cast<int>(std::ceil(r.w * k)), h = static_cast<int>(std::ceil(r.h * k));
                if (w > 0 && h > 0 && w <= 16384 && h <= 16384) {
                    b = eng::makeBitmap(w, h, 0xffffffff);
                    const eng::Transform parent = clip->parent() ? clip->parent()->globalTransform() : eng::Transform{};
                    drawer_.drawOpaqueOn(*clip, 0xffffffff, b, parent.then({k, k, -r.x * k, -r.y * k}));
                }
                for (Clip* m : masked) m->setVisible(false);
                if (w <= 0 || h <= 0) throw Fail{c.path + " draws nothing"};
                if (w > 16384 || h > 16384) throw Fail{c.path + " is too large to draw at that scale"};
            }
            if (!platform::writePng(c.word, b)) {
                // an open or a write cut short by a stop request (a FIFO waiting
                // for its reader) is the stop, not a bad file
                stopIfAsked();
                throw Fail{"cannot write " + c.word};
            }
        } else if (n == "keys") {
            std::vector<stage::KeyDef> keys = game::catalog().keys;
            std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
            for (const auto& k : keys) out_ << k.key << " " << k.dialog << "\n";
        } else {
            throw Fail{"unknown command " + n};
        }
        return true;
    }

    RunOptions opts_;
    std::ostream& out_;
    std::ostream& err_;
    Config config_;
    stage::GameSettings settings_;
    std::string tempDir_;
    platform::StoreLock lock_;
    bool guarded_ = false;  // lock_ was taken for the store folder given
    std::string storeDir_;
    platform::VectorDrawer drawer_;  // outlives every run, its cache kept across restarts
    std::unique_ptr<platform::SqliteStoreService> store_;
    std::unique_ptr<Run> run_;
    std::map<std::string, std::int64_t> marks_;
};

}  // namespace

int runScenario(std::string_view text, const RunOptions& opts, std::ostream& out, std::ostream& err) {
    ParseResult parsed = parseScenario(text);
    if (parsed.error) {
        err << formatError(opts.file, *parsed.error) << "\n";
        return 2;
    }
    Runner r(opts, out, err);
    return r.execute(parsed.commands);
}

}  // namespace scn
