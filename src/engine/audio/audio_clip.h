// Sound clips: WAV (or Ogg Vorbis) files under the resource folder, read while the scene that
// refers to them loads. A short clip holds its file's bytes until the sound backend has decoded
// them (which it does before the scene's first frame ends); a long one (the music) holds only its
// header's facts and is streamed from its file by the backend.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace Engine {

class AudioClip final : public Object {
  public:
    // What a WAV header says; `ok` is false when the bytes are not a PCM/float WAV we can play.
    struct WavInfo {
        bool ok = false;
        std::string problem;  // why not, for the log
        int channels = 0;
        int sampleRate = 0;
        int bitsPerSample = 0;
        std::uint64_t dataBytes = 0;
        double lengthSeconds = 0;
    };

    // Clips at least this long are streamed from their file, not held decoded.
    static constexpr double kStreamSeconds = 5;
    // Files up to this size are read whole at load.
    static constexpr std::uint64_t kMaxHeldBytes = 1u << 20;

    AudioClip();
    ~AudioClip() override;
    // A clip of `file` known as `resourcePath`, with the length read from its header.
    AudioClip(std::filesystem::path file, std::string resourcePath, const WavInfo& info,
              std::string bytes = {});
    // A clip made in code (tests): no file, the given length.
    static std::unique_ptr<AudioClip> Make(std::string resourcePath, double lengthSeconds);

    // Parses the RIFF header of a WAV file held in memory; never reads past `bytes`.
    static WavInfo ParseWav(std::string_view bytes);
    // The same from the first bytes of a file of `fileSize` bytes: sizes are checked against
    // the whole file, fields are read from `head` (a chunk list past it reads as missing).
    static WavInfo ParseWav(std::string_view head, std::uint64_t fileSize);
    // The "clip" loader: reads the header of the file; throws DataError when it is not a WAV.
    static std::unique_ptr<Object> LoadFile(const std::filesystem::path& fullPath,
                                            const std::string& resourcePath);
    // What an Ogg Vorbis file's identification header and last page say (the length from the
    // last page's sample position); `bitsPerSample` stays 0. Never reads past `bytes`; `tail`
    // is the file's last bytes, where its last page lies.
    static WavInfo ParseOgg(std::string_view head, std::string_view tail);
    // The "clip" loader of .ogg files (the music of the browser build, which is downloaded).
    static std::unique_ptr<Object> LoadOggFile(const std::filesystem::path& fullPath,
                                               const std::string& resourcePath);
    // Every clip alive, for the backend to decode at a scene load.
    static std::vector<AudioClip*> All();

    // The resource path ("Audio/place"), also the clip's identity in recordings.
    const std::string& Path() const { return path_; }
    const std::filesystem::path& File() const { return file_; }
    // Length in seconds.
    double Length() const { return length_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    // The file's bytes while held (a short clip not decoded yet), else empty.
    const std::string& Bytes() const { return bytes_; }
    // Lets the bytes go (the backend holds the samples now).
    void ReleaseBytes() { std::string().swap(bytes_); }

  private:
    std::filesystem::path file_;
    std::string path_;
    double length_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
    std::string bytes_;
};

}  // namespace Engine
