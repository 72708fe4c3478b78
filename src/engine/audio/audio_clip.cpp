/*
 * Turns WAV and Ogg Vorbis files into clips by reading their headers; no samples are decoded here.
 * A loader fetches the bytes, hands them to the matching parser and throws DataError with the
 * parser's reason if that fails, so it builds a clip only from facts that passed the checks. Clips
 * both short and small keep their file's bytes, others just the path and the facts. Constructors
 * and destructor maintain a shared set of living clips, which All() copies; it has no lock, so
 * those calls must not overlap across threads.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>
#include <system_error>
#include <unordered_set>

#include "engine/assets/resource_files.h"
#include "engine/assets/resources.h"
#include "engine/core/errors.h"

namespace Engine {

namespace {

// The caller must have checked that four bytes are readable at `at`. Going through unsigned char
// keeps bytes from 0x80 up from sign-extending over the others: 44 AC 00 00 gives 0xAC44, which is
// 44100.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

namespace {
std::unordered_set<AudioClip*>& Live() {
    static std::unordered_set<AudioClip*> live;
    return live;
}
}  // namespace

AudioClip::AudioClip() {
    Live().insert(this);
}

AudioClip::AudioClip(std::filesystem::path file, std::string resourcePath, const WavInfo& info,
                     std::string bytes)
    : file_(std::move(file)),
      path_(std::move(resourcePath)),
      length_(info.lengthSeconds),
      channels_(info.channels),
      frequency_(info.sampleRate),
      bytes_(std::move(bytes)) {
    Live().insert(this);
}

AudioClip::~AudioClip() {
    Live().erase(this);
}

std::vector<AudioClip*> AudioClip::All() {
    return {Live().begin(), Live().end()};
}

std::unique_ptr<AudioClip> AudioClip::Make(std::string resourcePath, double lengthSeconds) {
    WavInfo info;
    info.lengthSeconds = lengthSeconds;
    return std::make_unique<AudioClip>(std::filesystem::path(), std::move(resourcePath), info);
}

AudioClip::WavInfo AudioClip::ParseWav(std::string_view b) {
    return ParseWav(b, b.size());
}

AudioClip::WavInfo AudioClip::ParseWav(std::string_view b, std::uint64_t fileSize) {
    WavInfo info;
    // A figure below the bytes in hand would make `fileSize - body` wrap round to a huge number.
    fileSize = std::max<std::uint64_t>(fileSize, b.size());
    auto fail = [&](std::string why) {
        info.ok = false;
        info.problem = std::move(why);
        return info;
    };
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        return fail("not a RIFF/WAVE file");
    bool haveFormat = false, haveData = false;
    int format = 0, blockAlign = 0;
    std::size_t at = 12;
    // Chunks are walked with their declared sizes; a size running past the end ends the walk
    // (a truncated data chunk still plays what is there).
    while (at + 8 <= b.size() && !(haveFormat && haveData)) {
        const std::string_view id = b.substr(at, 4);
        const std::uint64_t size = U32(b, at + 4);
        const std::size_t body = at + 8;
        const std::uint64_t available = fileSize - body;
        const std::size_t readable = b.size() - body;
        if (id == "fmt ") {
            if (size < 16 || readable < 16) return fail("format chunk too short");
            format = U16(b, body);
            info.channels = U16(b, body + 2);
            info.sampleRate = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            info.bitsPerSample = U16(b, body + 14);
            // 0xFFFE marks the extensible form, whose real format code is the first two bytes of
            // the sub-format field, 24 bytes in.
            if (format == 0xFFFE && size >= 26 && readable >= 26) format = U16(b, body + 24);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail("data chunk before the format chunk");
            // A header declaring 1000 bytes with 600 left in the file counts 600, so the length
            // covers what is there.
            info.dataBytes = std::min(size, available);
            haveData = true;
        }
        // Chunks are padded to an even size: one of 5 bytes takes 6. The sums are 64-bit, so a
        // declared size near 4 GiB cannot wrap to an earlier offset and repeat the walk.
        if (size + (size & 1) > available) break;
        const std::uint64_t next = body + size + (size & 1);
        // When only a file's head is given, stepping over a long data chunk ends here; both flags
        // are set by then, so the parse can still succeed.
        if (next > b.size()) break;
        at = static_cast<std::size_t>(next);
    }
    if (!haveFormat) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    if (format != 1 && format != 3) return fail("not PCM or float samples");
    // A rate above the int range has turned negative and fails here too. Ruling out a zero block
    // size and rate also protects the divisions below.
    if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1000 ||
        info.sampleRate > 384000 || blockAlign <= 0)
        return fail("implausible format");
    const int bits = info.bitsPerSample;
    const bool knownDepth = format == 1 ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                        : (bits == 32 || bits == 64);
    if (!knownDepth) return fail("unsupported sample size");
    if (blockAlign != info.channels * bits / 8) return fail("block size does not match the format");
    // Integer division drops a partial last frame. 176400 bytes at 4 per frame are 44100 frames,
    // one second at 44100 Hz.
    info.lengthSeconds =
        static_cast<double>(info.dataBytes / static_cast<std::uint64_t>(blockAlign)) /
        info.sampleRate;
    info.ok = true;
    return info;
}

std::unique_ptr<Object> AudioClip::LoadFile(const std::filesystem::path& fullPath,
                                            const std::string& resourcePath) {
    const std::string file = resourcePath + ".wav";
    std::error_code ec;
    const std::uint64_t fileSize = std::filesystem::file_size(fullPath, ec);
    if (ec) throw DataError(file, "", "cannot open the sound file");
    if (fileSize <= kMaxHeldBytes) {
        std::string bytes = ResourceFiles::Read(fullPath, file, kMaxHeldBytes);
        const WavInfo info = ParseWav(bytes);
        if (!info.ok) throw DataError(file, "", info.problem);
        // Long clips stream from the file; their bytes are not needed.
        if (info.lengthSeconds >= kStreamSeconds) bytes.clear();
        return std::make_unique<AudioClip>(fullPath, resourcePath, info, std::move(bytes));
    }
    ResourceFiles::Opened(file);
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw DataError(file, "", "cannot open the sound file");
    // The header and the chunk list sit at the front; the sample bytes only need counting, so
    // a long clip (the music) is not read whole just to learn its length.
    constexpr std::size_t kHead = 64 * 1024;
    std::string bytes(kHead, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    WavInfo info = ParseWav(bytes, fileSize);
    if (!info.ok && bytes.size() < fileSize) {
        // Chunks before the samples that do not fit the head: read the file whole after all.
        info = ParseWav(ResourceFiles::Read(fullPath, file, Resources::kMaxMediaBytes));
    }
    if (!info.ok) throw DataError(file, "", info.problem);
    // No bytes are passed on this route, so a file over kMaxHeldBytes leaves Bytes() empty even
    // when the clip lasts under kStreamSeconds.
    return std::make_unique<AudioClip>(fullPath, resourcePath, info);
}

namespace {
// Starts at the highest byte and shifts it up as lower ones join: for 44 AC it goes 0xAC, then
// 0xAC44. The caller checks the range, and `bytes` may be at most 8.
std::uint64_t LittleEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
}  // namespace

AudioClip::WavInfo AudioClip::ParseOgg(std::string_view head, std::string_view tail) {
    WavInfo info;
    auto fail = [&](const char* why) {
        info.problem = why;
        return info;
    };
    // The first page: "OggS", 27 header bytes, the segment table, then the identification
    // packet: 0x01 "vorbis", version (4), channels (1), sample rate (4).
    if (head.size() < 27 || head.substr(0, 4) != "OggS") return fail("not an Ogg file");
    // Byte 26 counts the segments and the table has one byte for each, so a page with one segment
    // has its packet at 28.
    const std::size_t packet = 27 + static_cast<unsigned char>(head[26]);
    if (head.size() < packet + 16 || head.substr(packet, 7) != "\x01vorbis")
        return fail("not Ogg Vorbis");
    info.channels = static_cast<unsigned char>(head[packet + 11]);
    info.sampleRate = static_cast<int>(LittleEndian(head, packet + 12, 4));
    if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1000 ||
        info.sampleRate > 384000)
        return fail("implausible format");
    // The last page's granule position is the stream's length in samples.
    const std::size_t last = tail.rfind("OggS");
    if (last == std::string_view::npos || tail.size() < last + 14) return fail("no last page");
    // The position takes bytes 6 to 13 of the page header, hence the 14 above. 441000 samples at
    // 44100 Hz make 10 seconds, whatever the channel count.
    const std::uint64_t samples = LittleEndian(tail, last + 6, 8);
    info.lengthSeconds = static_cast<double>(samples) / info.sampleRate;
    info.ok = true;
    return info;
}

std::unique_ptr<Object> AudioClip::LoadOggFile(const std::filesystem::path& fullPath,
                                               const std::string& resourcePath) {
    const std::string file = resourcePath + ".ogg";
    std::string bytes = ResourceFiles::Read(fullPath, file, Resources::kMaxMediaBytes);
    constexpr std::size_t kPage = 64 * 1024;  // an Ogg page is at most 65307 bytes
    const std::string_view all = bytes;
    // A last page that ends the file starts within its final 65307 bytes, so this window holds it
    // whole; a 100000-byte file is searched from 33952. A shorter file is passed entire, as the
    // subtraction would wrap.
    const WavInfo info =
        ParseOgg(all, all.substr(all.size() > kPage + 512 ? all.size() - kPage - 512 : 0));
    if (!info.ok) throw DataError(file, "", info.problem);
    // Long clips stream from the file; their bytes are not needed.
    if (info.lengthSeconds >= kStreamSeconds || bytes.size() > kMaxHeldBytes) bytes.clear();
    // `all` points into `bytes`, so it must not be used once they are cleared or moved; `info`
    // holds its own copies.
    return std::make_unique<AudioClip>(fullPath, resourcePath, info, std::move(bytes));
}

}  // namespace Engine
