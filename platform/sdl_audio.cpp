// Music and effects through SDL2_mixer, and telling the game when a track ends.
#include "platform/sdl_audio.h"

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

// SDL's headers do not build cleanly under our warning flags.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <SDL.h>
#include <SDL_mixer.h>
#pragma GCC diagnostic pop

#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
#define DRESSUP_MIX_HAS_POSITION 1
#else
#define DRESSUP_MIX_HAS_POSITION 0
#endif

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr int kEffectChannels = 16;

// SDL_mixer has one music stream and a hook without context, so the state the
// hook touches is global. Track ids start at 1; 0 means "none".
std::atomic<std::uint64_t> g_playingTrack{0};  // the track on the stream
std::atomic<std::uint64_t> g_endedTrack{0};    // the last one that ended by itself
std::atomic<bool> g_mixerTaken{false};         // one service drives the mixer at a time
// SDL's audio as a service left it that found no device. Shutting it down waits
// for SDL's device watcher thread (ALSA's sleeps in 100 ms steps), so it is kept
// up: until the next service starts, which shuts it down before it starts its
// own (and so reads SDL_AUDIODRIVER afresh), or to the end of the process.
std::atomic<bool> g_audioKept{false};

// Set while we call into the mixer ourselves: the hook then reports our own
// halt (stop, replacement, close), which is no end of the track.
thread_local bool t_ownMixerCall = false;

struct OwnMixerCall {
    OwnMixerCall() { t_ownMixerCall = true; }
    ~OwnMixerCall() { t_ownMixerCall = false; }
    OwnMixerCall(const OwnMixerCall&) = delete;
    OwnMixerCall& operator=(const OwnMixerCall&) = delete;
};

// Runs on the audio thread (natural end) or inside our own mixer call.
void SDLCALL onMusicFinished() {
    if (t_ownMixerCall) return;
    g_endedTrack.store(g_playingTrack.load());
}

int mixVolume(double v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

std::string joinPath(const std::string& dir, std::string_view file) {
    return (fs::path(dir) / fs::path(std::string(file))).string();
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A decoded music file. Freed with its last holder, or by the service's close
// (which empties `mus`), whichever comes first.
struct Music {
    Mix_Music* mus = nullptr;
    double durationMs = -1;  // unknown
    Music() = default;
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;
    ~Music() {
        if (mus) {
            OwnMixerCall own;
            Mix_FreeMusic(mus);
        }
    }
};

}  // namespace

namespace detail {

class MusicChannel;

struct AudioCore : std::enable_shared_from_this<AudioCore> {
    AudioCore(eng::Runtime* runtime, std::string dir);
    void close();
    std::shared_ptr<eng::Sound> load(std::string_view file);
    std::shared_ptr<eng::SoundChannel> start(const std::shared_ptr<Music>& music, double startMs);
    void halt(const MusicChannel* ch);
    void playEffect(std::string_view name);
    void setVolume(double v);
    void pump();

    eng::Runtime* rt;
    std::string assetsDir;
    bool ownsMixer = false;
    bool sdlAudio = false;
    bool mixInit = false;
    bool open = false;
    double volume = 1.0;

    std::uint64_t lastTrack = 0;
    std::uint64_t currentTrack = 0;        // 0: the stream is idle
    std::shared_ptr<Music> currentMusic;   // keeps the playing file alive
    std::weak_ptr<MusicChannel> current;   // its channel, if anyone holds it
    std::vector<std::weak_ptr<Music>> musics;
    std::map<std::string, Mix_Chunk*, std::less<>> effects;  // nullptr: failed to load
};

class MusicChannel final : public eng::SoundChannel {
public:
    MusicChannel(std::weak_ptr<AudioCore> core, std::shared_ptr<Music> music, std::uint64_t track,
                 double startMs)
        : core_(std::move(core)), music_(std::move(music)), track_(track), startMs_(startMs),
          startTicks_(SDL_GetTicks64()) {}

    double position() const override { return playing_ ? livePosition() : frozen_; }
    bool playing() const override { return playing_; }
    void stop() override {
        if (!playing_) return;
        finish(livePosition());
        if (auto core = core_.lock()) core->halt(this);
    }

    // The stream moved on: keep where this channel was.
    void finish(double atMs) {
        frozen_ = atMs;
        playing_ = false;
    }
    double livePosition() const {
        double ms = -1;
#if DRESSUP_MIX_HAS_POSITION
        if (music_->mus) {
            if (double s = Mix_GetMusicPosition(music_->mus); s >= 0) ms = s * 1000.0;
        }
#endif
        // The codec cannot tell: count the wall clock since the start.
        if (ms < 0) ms = startMs_ + static_cast<double>(SDL_GetTicks64() - startTicks_);
        // a start past the end reads as the end until the stream notices
        if (music_->durationMs >= 0) ms = std::min(ms, music_->durationMs);
        return ms;
    }
    double endPosition() const { return music_->durationMs >= 0 ? music_->durationMs : livePosition(); }
    std::uint64_t track() const { return track_; }

private:
    std::weak_ptr<AudioCore> core_;
    std::shared_ptr<Music> music_;
    std::uint64_t track_;
    double startMs_;
    std::uint64_t startTicks_;
    bool playing_ = true;
    double frozen_ = 0;
};

namespace {

class MusicFile final : public eng::Sound {
public:
    // `music` null: a file that exists, on a service without a device
    MusicFile(std::weak_ptr<AudioCore> core, std::shared_ptr<Music> music)
        : core_(std::move(core)), music_(std::move(music)) {}
    std::shared_ptr<eng::SoundChannel> play(double startMs) override {
        auto core = core_.lock();
        if (!core || !core->open || !music_ || !music_->mus) return nullptr;
        return core->start(music_, startMs);
    }

private:
    std::weak_ptr<AudioCore> core_;
    std::shared_ptr<Music> music_;
};

}  // namespace

namespace {

void alsaSilent(const char*, int, const char*, int, const char*, ...) {}

// ALSA writes a page of its own errors to standard error when no sound card
// answers; the game says so once, in its own words. SDL opens the same library
// later and finds the handler set. Without ALSA there is nothing to quiet.
void quietAlsa() {
    static const bool done = [] {
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!lib) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"));
        if (set) set(&alsaSilent);
        return true;  // the library stays loaded, as SDL keeps it
    }();
    (void)done;
}

}  // namespace

AudioCore::AudioCore(eng::Runtime* runtime, std::string dir) : rt(runtime), assetsDir(std::move(dir)) {
    bool expected = false;
    if (!g_mixerTaken.compare_exchange_strong(expected, true)) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "audio: another sound service holds the mixer; running silent");
        return;
    }
    ownsMixer = true;
    quietAlsa();
    if (g_audioKept.exchange(false)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL_AUDIODRIVER is read here: an unknown driver fails, and we go silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "audio: no audio (%s); running silent", SDL_GetError());
        return;
    }
    sdlAudio = true;
    mixInit = true;
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "audio: no MP3 decoder (%s)", Mix_GetError());
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "audio: cannot open a device (%s); running silent", Mix_GetError());
        // no wait for the device watcher now: the subsystem is kept (see g_audioKept)
        sdlAudio = false;
        g_audioKept.store(true);
        return;
    }
    open = true;
    Mix_AllocateChannels(kEffectChannels);
    g_playingTrack.store(0);
    g_endedTrack.store(0);
    Mix_HookMusicFinished(&onMusicFinished);
    setVolume(volume);
}

void AudioCore::close() {
    if (open) {
        Mix_HookMusicFinished(nullptr);
        if (auto ch = current.lock(); ch && ch->playing()) ch->finish(ch->livePosition());
        {
            OwnMixerCall own;
            Mix_HaltMusic();
        }
        Mix_HaltChannel(-1);
        // Sounds and channels may outlive the service: they keep their Music,
        // emptied here so that nothing touches the mixer after it is gone.
        for (auto& w : musics) {
            if (auto m = w.lock(); m && m->mus) {
                OwnMixerCall own;
                Mix_FreeMusic(m->mus);
                m->mus = nullptr;
            }
        }
        musics.clear();
        currentMusic.reset();
        current.reset();
        currentTrack = 0;
        for (auto& [name, chunk] : effects) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        effects.clear();
        Mix_CloseAudio();
        open = false;
    }
    if (mixInit) {
        Mix_Quit();
        mixInit = false;
    }
    if (sdlAudio) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio = false;
    }
    if (ownsMixer) {
        g_playingTrack.store(0);
        g_endedTrack.store(0);
        g_mixerTaken.store(false);
        ownsMixer = false;
    }
}

std::shared_ptr<eng::Sound> AudioCore::load(std::string_view file) {
    if (!SdlAudio::isSafeRelativePath(file)) return nullptr;
    const std::string path = joinPath(assetsDir, file);
    if (!isRegularFile(path)) return nullptr;
    if (!open) return std::make_shared<MusicFile>(weak_from_this(), nullptr);

    Mix_Music* mus = Mix_LoadMUS(path.c_str());
    if (!mus) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "audio: cannot decode %s (%s)", path.c_str(), Mix_GetError());
        return nullptr;
    }
    auto music = std::make_shared<Music>();
    music->mus = mus;
#if DRESSUP_MIX_HAS_POSITION
    if (double d = Mix_MusicDuration(mus); d > 0) music->durationMs = d * 1000.0;
#endif
    std::erase_if(musics, [](const std::weak_ptr<Music>& w) { return w.expired(); });
    musics.push_back(music);
    return std::make_shared<MusicFile>(weak_from_this(), std::move(music));
}

std::shared_ptr<eng::SoundChannel> AudioCore::start(const std::shared_ptr<Music>& music, double startMs) {
    if (!std::isfinite(startMs) || startMs < 0) startMs = 0;
    // An end not yet pumped belongs to the old track: deliver it before the
    // stream moves on.
    pump();
    if (auto old = current.lock(); old && old->playing()) old->finish(old->livePosition());
    current.reset();

    double from = startMs;
    int rc = 0;
    {
        OwnMixerCall own;
        // Start and seek under one lock, so nothing plays from 0 first. SDL_mixer
        // plays once for a count of 1 (as for 0); the position is in seconds.
        rc = Mix_FadeInMusicPos(music->mus, 1, 0, startMs / 1000.0);
        if (rc != 0 && startMs > 0) {
            // a codec that cannot seek still plays, from the start
            from = 0;
            rc = Mix_PlayMusic(music->mus, 1);
        }
    }
    currentTrack = 0;
    currentMusic.reset();
    g_playingTrack.store(0);
    if (rc != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "audio: cannot play (%s)", Mix_GetError());
        OwnMixerCall own;
        Mix_HaltMusic();  // whatever state the failure left, the stream is idle now
        return nullptr;
    }
    const std::uint64_t track = ++lastTrack;
    // Published after the start: an end of the old track that races with it is
    // then filed under the old id, which nobody waits for any more.
    g_playingTrack.store(track);
    currentTrack = track;
    currentMusic = music;
    auto ch = std::make_shared<MusicChannel>(weak_from_this(), music, track, from);
    current = ch;
    return ch;
}

void AudioCore::halt(const MusicChannel* ch) {
    auto cur = current.lock();
    if (!open || cur.get() != ch || currentTrack != ch->track()) return;
    {
        OwnMixerCall own;
        Mix_HaltMusic();
    }
    g_playingTrack.store(0);
    currentTrack = 0;
    currentMusic.reset();
    current.reset();
}

void AudioCore::pump() {
    if (!open || currentTrack == 0) return;
    const bool hooked = g_endedTrack.load() == currentTrack;
    // The hook can miss a track that ends in the instant between its start and
    // the publication of its id; the stream itself says it is idle then.
    if (!hooked && Mix_PlayingMusic() != 0) return;
    g_endedTrack.store(0);
    g_playingTrack.store(0);
    currentTrack = 0;
    auto ch = current.lock();
    current.reset();
    if (ch && ch->playing()) {
        ch->finish(ch->endPosition());
        if (rt) {
            rt->post([ch]() {
                eng::Event e;
                e.type = eng::Ev::SoundComplete;
                ch->dispatch(e);
            });
        }
    }
    currentMusic.reset();
}

void AudioCore::playEffect(std::string_view name) {
    if (!open || !SdlAudio::isSafeRelativePath(name)) return;
    std::string file(name);
    if (fs::path(file).extension().empty()) file += ".wav";
    auto it = effects.find(file);
    if (it == effects.end()) {
        const std::string path = joinPath(assetsDir, file);
        Mix_Chunk* chunk = isRegularFile(path) ? Mix_LoadWAV(path.c_str()) : nullptr;
        if (!chunk) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "audio: no effect %s", path.c_str());
        // a failure is kept too: no disk access for it on every click
        it = effects.emplace(std::move(file), chunk).first;
    }
    if (!it->second) return;
    // -1 when every channel is busy: that instance is dropped
    Mix_PlayChannel(-1, it->second, 0);
}

void AudioCore::setVolume(double v) {
    if (std::isnan(v)) return;
    volume = std::clamp(v, 0.0, 1.0);
    if (!open) return;
    // Both last for what starts later: the music volume is global, and each
    // effect channel keeps its own.
    Mix_VolumeMusic(mixVolume(volume));
    Mix_Volume(-1, mixVolume(volume));
}

}  // namespace detail

// ---- SdlAudio -----------------------------------------------------------------

SdlAudio::SdlAudio(eng::Runtime* rt, std::string assetsDir)
    : core_(std::make_shared<detail::AudioCore>(rt, std::move(assetsDir))) {
    if (!core_->open) core_->close();  // give back what a failed open took
}

SdlAudio::~SdlAudio() { core_->close(); }

std::shared_ptr<eng::Sound> SdlAudio::load(std::string_view file) { return core_->load(file); }

void SdlAudio::playEffect(std::string_view name) { core_->playEffect(name); }

void SdlAudio::setVolume(double v) { core_->setVolume(v); }

double SdlAudio::volume() const { return core_->volume; }

void SdlAudio::pump() { core_->pump(); }

bool SdlAudio::hasDevice() const { return core_->open; }

const std::string& SdlAudio::assetsDir() const { return core_->assetsDir; }

std::string SdlAudio::defaultAssetsDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "assets";
    return (exe.parent_path() / "assets").string();
}

bool SdlAudio::isSafeRelativePath(std::string_view file) {
    if (file.empty() || file.find('\0') != std::string_view::npos) return false;
    fs::path p{std::string(file)};
    if (p.has_root_path()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace platform
