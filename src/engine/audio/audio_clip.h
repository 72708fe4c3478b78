// Sound clips: WAV files under the resource folder. The clip knows its format and length from the
// header; the samples are decoded by the sound backend when it first plays the clip.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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

    AudioClip() = default;
    // A clip of `file` known as `resourcePath`, with the length read from its header.
    AudioClip(std::filesystem::path file, std::string resourcePath, const WavInfo& info);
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

    // The resource path ("Audio/place"), also the clip's identity in recordings.
    const std::string& Path() const { return path_; }
    const std::filesystem::path& File() const { return file_; }
    // Length in seconds.
    double Length() const { return length_; }
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }

  private:
    std::filesystem::path file_;
    std::string path_;
    double length_ = 0;
    int channels_ = 0;
    int frequency_ = 0;
};

}  // namespace Engine
