// Sound on the desktop, through SDL2_mixer: one music stream (the loaded files)
// and a few effect channels (the library's short sounds, WAV files).
//
// Without an audio device the service runs silent: the game goes on, loads of
// files that exist give sounds whose play() returns nullptr.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/runtime.h"
#include "engine/services.h"

namespace platform {

namespace detail {
struct AudioCore;
}

class SdlAudio : public eng::SoundService {
public:
    // `rt` receives the notifications (may be null: then none are sent).
    // `assetsDir` holds the music files and the effects as NAME.wav.
    explicit SdlAudio(eng::Runtime* rt, std::string assetsDir = defaultAssetsDir());
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // `file` relative to the assets folder
    std::shared_ptr<eng::Sound> load(std::string_view file) override;
    // `name` without extension: "ClickSE" plays ClickSE.wav
    void playEffect(std::string_view name) override;
    void setVolume(double v) override;  // clamped to 0..1
    double volume() const override;

    // Call once a frame on the loop thread: a track that ended by itself since
    // the last call gets its Ev::SoundComplete queued.
    void pump();

    bool hasDevice() const;  // false: running silent
    const std::string& assetsDir() const;

    // The folder "assets" beside the running program.
    static std::string defaultAssetsDir();
    // Whether `file` names something inside a folder: relative, not empty, no "..".
    static bool isSafeRelativePath(std::string_view file);

private:
    std::shared_ptr<detail::AudioCore> core_;
};

}  // namespace platform
