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
#include "app/scenario/parse.h"
#include "engine/fakes.h"
#include "engine/raster.h"
#include "platform/png.h"
#include "platform/sqlite_store.h"
#include "platform/vector_drawer.h"
#include "stage/character.h"
#include "stage/menu.h"
#include "stage/stage.h"
#include "wardrobe/widgets/strip.h"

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
        }
        for (const Command& c : cmds) {
            try {
                if (!step(c)) return 1;
                if (run_) run_->rt->drain();
            } catch (const Fail& f) {
                err_ << opts_.file << ":" << c.line << ": " << c.source << ": " << f.message << "\n";
                return 2;
            }
        }
        return 0;
    }

private:
    // ---- store -------------------------------------------------------------------
    void prepareStore() {
        std::string dir = opts_.storeDir;
        if (dir.empty()) {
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
        store_ = std::make_unique<platform::SqliteStoreService>(storeDir_);
    }

    std::string appId() const { return config_.settings.appId; }

    // ---- runs ----------------------------------------------------------------------
    void startRun() {
        run_.reset();
        // the store keeps its content between runs, as on a device
        store_ = std::make_unique<platform::SqliteStoreService>(storeDir_);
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
    static bool shown(const Clip* c) {
        for (const Clip* p = c; p; p = p->parent()) {
            if (!p->visible()) return false;
        }
        return c->onStage();
    }

    static bool touchable(const Clip* c) {
        if (!c->mouseEnabled()) return false;
        for (const Clip* p = c->parent(); p; p = p->parent()) {
            if (!p->mouseChildren()) return false;
        }
        return true;
    }

    // Whether `a` is painted above `b`.
    static bool above(const Clip* a, const Clip* b) {
        std::vector<const Clip*> pa, pb;
        for (const Clip* p = a; p; p = p->parent()) pa.insert(pa.begin(), p);
        for (const Clip* p = b; p; p = p->parent()) pb.insert(pb.begin(), p);
        std::size_t i = 0;
        while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
        if (i == pa.size()) return false;  // a holds b
        if (i == pb.size()) return true;   // b holds a: a is drawn over b's own drawing
        const Clip* parent = pa[i - 1];
        return parent->indexOf(pa[i]) > parent->indexOf(pb[i]);
    }

    // The clip's path from the root as the display tree names it, for messages
    // (an unnamed step shows its class in brackets).
    static std::string pathOf(const Clip* c) {
        std::string out;
        for (const Clip* p = c; p && p->parent(); p = p->parent()) {
            std::string step = p->name().empty() ? "[" + p->className() + "]" : p->name();
            out = out.empty() ? step : step + "." + out;
        }
        return out.empty() ? "root" : out;
    }

    // What takes a touch at (x, y) over c: the topmost clip that takes touches
    // there when it lies above c and is not c or inside it; else nullptr.
    Clip* coverOf(Clip* c, double x, double y) {
        Clip* t = rt().hitTarget(x, y);
        if (!t || c->contains(t) || !above(t, c)) return nullptr;
        return t;
    }

    static std::string coverText(Clip* t, double x, double y) {
        return t->className() + " (" + pathOf(t) + ") at " + numText(x) + "," + numText(y);
    }

    bool tappable(Clip* c) {
        if (!c || !shown(c) || !touchable(c)) return false;
        double x, y;
        eng::Rect b = c->bounds();
        x = b.cx();
        y = b.cy();
        Clip* t = rt().hitTarget(x, y);
        return t && c->contains(t);
    }

    void needFingerUp() {
        if (rt().pointerIsDown()) throw Fail{"the finger is down already (release it first)"};
    }

    // A tap lands at the centre of the clip's bounds, on whatever takes touches
    // there; only another clip above it that takes touches stops it.
    void tapClip(Clip* c, const std::string& path) {
        needFingerUp();
        if (!shown(c)) throw Fail{path + " is hidden"};
        eng::Rect b = c->bounds();
        if (b.empty()) throw Fail{path + " has nothing to tap: its bounds are empty"};
        double x = b.cx(), y = b.cy();
        if (Clip* t = coverOf(c, x, y)) throw Fail{path + " is covered by " + coverText(t, x, y)};
        rt().pointerDown(x, y);
        rt().drain();
        rt().pointerUp(x, y);
    }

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
        if (f == "touchable") return touchable(c);
        if (f == "tappable") return tappable(c);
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
            rt().advanceFrames(static_cast<std::int64_t>(c.number));
        } else if (n == "wait") {
            rt().advanceMs(c.number);
        } else if (n == "open") {
            open(c.path);
        } else if (n == "tap") {
            tapClip(need(c.path), c.path);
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
            scroll(need(c.path), c.path, n == "reveal");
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
                     << opText(c.op) << " " << c.value << ", got " << eng::valueText(v) << "\n";
                return false;
            }
        } else if (n == "print") {
            out_ << c.path << ": " << describe(need(c.path)) << "\n";
        } else if (n == "tree") {
            tree(c.path.empty() ? running().root.get() : need(c.path), 0);
        } else if (n == "screenshot") {
            Clip* root = running().root.get();
            eng::Bitmap b = eng::makeBitmap(640, 1138, 0xffffffff);
            drawer_.drawOpaque(*root, b);
            if (!platform::writePng(c.word, b)) throw Fail{"cannot write " + c.word};
        } else if (n == "keys") {
            std::vector<stage::KeyDef> keys = game::catalog().keys;
            std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
            for (const auto& k : keys) out_ << k.key << " " << k.dialog << "\n";
        } else {
            throw Fail{"unknown command " + n};
        }
        return true;
    }

    // ---- reveal and conceal ------------------------------------------------------------------
    wardrobe::StripContainer* stripOf(Clip* c) {
        for (Clip* p = c->parent(); p; p = p->parent()) {
            auto* s = dynamic_cast<wardrobe::StripContainer*>(p);
            if (s && s->row() && s->row()->contains(c)) return s;
        }
        return nullptr;
    }

    std::pair<eng::Rect, eng::Rect> masks() {
        eng::Clip* area = stage::windowAreaOf(*running().root);
        eng::Clip* l = area ? area->child("leftMc") : nullptr;
        eng::Clip* r = area ? area->child("rightMc") : nullptr;
        return {l ? l->bounds() : eng::Rect{}, r ? r->bounds() : eng::Rect{}};
    }

    bool underMask(const eng::Rect& b) {
        auto [l, r] = masks();
        return b.intersects(l) || b.intersects(r);
    }

    void settle(wardrobe::StripContainer* s) {
        for (int i = 0; i < 2000; ++i) {
            Clip* row = s->row();
            if (!row) return;
            double x0 = row->x();
            rt().advanceFrames(1);
            rt().drain();
            if (std::fabs(row->x() - x0) < 0.01) return;
        }
    }

    // One held drag of the row by about dx pixels, the way a finger does it.
    // `blocked` gets what took the finger's moves instead of the row, where
    // something did (the row then follows no further).
    void stroke(wardrobe::StripContainer* s, double dx, std::string& blocked) {
        Clip* row = s->row();
        auto travel = static_cast<long>(std::lround(std::fabs(dx)));
        if (travel == 0) return;
        int sign = dx < 0 ? -1 : 1;
        needFingerUp();
        double y = row->bounds().cy();
        // press where the finger reaches the row, on the side it moves away from
        long start = -1;
        std::string cover;  // what the finger meets first where it does not
        for (long k = 0; k <= 54; ++k) {
            long x = sign < 0 ? 590 - k * 10 : 50 + k * 10;
            Clip* t = rt().hitTarget(static_cast<double>(x), y);
            if (t && row->contains(t)) {
                start = x;
                break;
            }
            if (t && cover.empty()) cover = coverText(t, static_cast<double>(x), y);
        }
        if (start < 0) {
            throw Fail{"no place on the strip to press: " +
                       (cover.empty() ? std::string("nothing takes touches along it") : "it is covered by " + cover)};
        }
        long room = sign < 0 ? start - 50 : 590 - start;
        travel = std::min(travel, std::max(room, 11L));
        std::vector<long> steps;
        if (travel <= 10) {
            // every step must end the press under the finger: out and back
            steps = {-sign * 20L, sign * (travel + 20)};
        } else {
            long count = (travel + 19) / 20;
            for (long i = 0; i < count; ++i) steps.push_back(sign * (travel / count + (i < travel % count ? 1 : 0)));
        }
        double x = static_cast<double>(start);
        rt().pointerDown(x, y);
        rt().drain();
        for (long st : steps) {
            x += static_cast<double>(st);
            Clip* t = rt().hitTarget(x, y);
            if (t && !row->contains(t) && blocked.empty()) blocked = coverText(t, x, y);
            rt().pointerMove(x, y);
            rt().drain();
        }
        rt().advanceMs(300);  // held past a glide
        rt().pointerUp(x, y);
        rt().drain();
    }

    void scroll(Clip* target, const std::string& path, bool reveal) {
        wardrobe::StripContainer* s = stripOf(target);
        if (s) settle(s);
        // revealed: between the two masks, where a finger can reach it
        auto between = [&](const eng::Rect& b) {
            auto [l, r] = masks();
            return !underMask(b) && (l.empty() || b.x >= l.right() - 0.5) && (r.empty() || b.right() <= r.x + 0.5);
        };
        auto done = [&] { return reveal ? between(target->bounds()) : underMask(target->bounds()); };
        if (done()) return;
        if (!s) throw Fail{path + " is in no swipe strip"};
        auto [l, r] = masks();
        std::string blocked;  // what took the moves of a drag instead of the row
        for (int attempt = 0; attempt < 20 && !done(); ++attempt) {
            Clip* row = s->row();
            eng::Rect b = target->bounds();
            double goal = reveal ? (l.right() + r.x) / 2 : (b.cx() < (l.right() + r.x) / 2 ? l.cx() : r.cx());
            double want = std::clamp(row->x() + goal - b.cx(), static_cast<double>(s->bottm), static_cast<double>(s->top));
            if (!reveal) {
                eng::Rect moved = b;
                moved.x += want - row->x();
                if (!underMask(moved)) {
                    // the other mask may be reachable
                    double other = goal == l.cx() ? r.cx() : l.cx();
                    want = std::clamp(row->x() + other - b.cx(), static_cast<double>(s->bottm),
                                      static_cast<double>(s->top));
                    moved = b;
                    moved.x += want - row->x();
                    if (!underMask(moved)) throw Fail{path + " cannot be put under a window mask"};
                }
            }
            if (std::fabs(want - row->x()) < 1) break;
            const double before = row->x();
            stroke(s, want - row->x(), blocked);
            settle(s);
            // a drag the row did not follow: the next ones would fare no better
            if (!blocked.empty() && s->row() && std::fabs(s->row()->x() - before) < 1) break;
        }
        if (!done()) {
            std::string why = path + (reveal ? " cannot be revealed" : " cannot be concealed");
            if (!blocked.empty()) why += ": the strip takes no drags: the finger's moves go to " + blocked;
            throw Fail{why};
        }
        rt().advanceFrames(1);
    }

    void open(const std::string& windowClass) {
        Clip* root = running().root.get();
        const stage::WindowDef* def = nullptr;
        for (const auto& w : game::catalog().windows) {
            if (w.windowClass == windowClass) def = &w;
        }
        if (!def || !rt().library().hasBehaviour(windowClass)) {
            throw Fail{"no category has the window " + windowClass};
        }
        Clip* menu = findClass(root, "catMenu");
        Clip* tab = menu ? menu->child("bt" + std::to_string(def->tab)) : nullptr;
        if (!tab) throw Fail{"the category menu has no tab for " + windowClass};
        auto* t = dynamic_cast<stage::SelectionButton*>(tab);
        tapClip(t && t->btMc() ? t->btMc() : tab, "menu.bt" + std::to_string(def->tab));
    }

    RunOptions opts_;
    std::ostream& out_;
    std::ostream& err_;
    Config config_;
    stage::GameSettings settings_;
    std::string tempDir_;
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
