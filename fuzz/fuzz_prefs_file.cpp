// Feeds arbitrary bytes to the preferences store as its file. Loading never crashes; a file that
// does not load is moved aside untouched; a file that loads is left as it was, backed up before the
// first save, and what the store writes loads back to the very same bytes.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "fuzz_support.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr const char* kSentinel = "fuzz.sentinel";
constexpr int kSentinelValue = 12345;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::ErrorCounter& log = Fuzz::QuietLog();
    const fs::path& dir = Fuzz::FreshScratch("prefs");
    const fs::path file = dir / "prefs.json";
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }

    std::string firstSave;
    {
        log.errors = 0;
        Engine::PrefsStore store(file);
        const bool damaged = log.errors > 0;
        if (damaged) {
            if (log.errors != 1) Fuzz::Broken("a damaged file is reported more than once");
            if (fs::exists(file)) Fuzz::Broken("a damaged file was left in place");
            if (ReadAll(fs::path(file) += ".corrupt") != input)
                Fuzz::Broken("the file moved aside differs from the damaged file");
        } else if (ReadAll(file) != input) {
            Fuzz::Broken("loading changed a good file");
        }
        store.SetInt(kSentinel, kSentinelValue);
        if (!store.Flush()) Fuzz::Broken("the first save failed");
        if (!damaged && ReadAll(fs::path(file) += ".bak") != input)
            Fuzz::Broken("the backup differs from the file that loaded");
        firstSave = ReadAll(file).value_or("");
    }

    const int errorsBefore = log.errors;
    Engine::PrefsStore again(file);
    if (log.errors != errorsBefore) Fuzz::Broken("a file the store wrote does not load");
    if (again.GetInt(kSentinel) != kSentinelValue) Fuzz::Broken("a saved value was lost");
    // Writing the reloaded values again must give the same file: nothing is lost on the way.
    again.DeleteKey(kSentinel);
    again.SetInt(kSentinel, kSentinelValue);
    if (!again.Flush()) Fuzz::Broken("the second save failed");
    if (ReadAll(file) != firstSave) Fuzz::Broken("a reload and save changed the file");
    return 0;
}
