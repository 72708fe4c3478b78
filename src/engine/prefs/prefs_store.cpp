#include "engine/prefs/prefs_store.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/serialization/json_document.h"

namespace Engine {
namespace {

using nlohmann::json;

constexpr std::string_view kFormat = "slidefall-prefs";
// Serialize writes this number and Parse accepts no other, so raising it without teaching Parse
// the old form makes existing files count as damaged.
constexpr int kVersion = 1;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. The JSON writer would
// throw on such bytes at save time, far from the call that brought them in.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length;
        std::uint32_t code;
        // The high bits of the lead byte give the sequence length and its low bits start the code
        // point. E2 82 AC, for example, starts with 0x02, becomes 0x82 after the second byte and
        // 0x20AC after the third.
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // Checked before the loop below, so that a sequence cut off at the end of the text is
        // refused instead of read past its end.
        if (i + static_cast<std::size_t>(length) > n) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to
        // 0 with length 2, which is below 0x80, so it is refused as overlong.
        static constexpr std::uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kMinimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

json FloatToJson(float value);

json EntryJson(const std::variant<int, float, std::string>& entry) {
    if (const int* i = std::get_if<int>(&entry)) return *i;
    if (const float* f = std::get_if<float>(&entry)) return FloatToJson(*f);
    return std::get<std::string>(entry);
}

json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(value);
}

// Undoes FloatToJson. Whole numbers are accepted too, so a "float" of 5 loads as 5.0; other texts
// and types give nullopt, which makes Parse refuse the file.
std::optional<float> FloatFromJson(const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (text == "Infinity") return std::numeric_limits<float>::infinity();
        if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // Narrowing a double beyond the float range is undefined; such a number was not written by us.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(number);
}

// What one entry adds to the saved file: its key and value as JSON plus the indentation, braces
// and type name around them, which never take more than this.
constexpr std::size_t kEntryFrame = 32;
// The dump includes quotes and escapes, so a newline in a text counts as two bytes. Key "hp" with
// int 5 counts 4 + 1 + 32 = 37. The frame is sized for the two-space indentation in Serialize,
// where a float entry uses 31 bytes of it; a deeper indentation would break the bound.
std::size_t EntryBytes(const std::string& key, const json& value) {
    return json(key).dump().size() + value.dump().size() + kEntryFrame;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    auto result = file;
    result += std::string(suffix);
    return result;
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file)
    : PrefsStore(std::move(file), std::make_shared<PosixPrefsFileSystem>()) {}

PrefsStore::PrefsStore(std::filesystem::path file, std::shared_ptr<PrefsFileSystem> fileSystem)
    : file_(std::move(file)), fs_(std::move(fileSystem)) {
    Load();
}

PrefsStore::~PrefsStore() {
    try {
        Flush();
    } catch (...) {
        // A destructor must not throw; Flush already reported what it could.
    }
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

float PrefsStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void PrefsStore::SetFloat(const std::string& key, float value) {
    Put(key, value);
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    // Checked here because Put only checks the key, and measuring such a text there would make the
    // JSON library throw its own exception.
    if (!IsValidUtf8(value)) {
        throw OutOfRangeError(fmt::format("Preference text for key \"{}\" is not valid UTF-8",
                                          IsValidUtf8(key) ? key : std::string("?")));
    }
    if (value.size() > kMaxTextBytes) {
        throw OutOfRangeError(
            fmt::format("Preference text for key \"{}\" is {} bytes long; at most {} are stored",
                        IsValidUtf8(key) && key.size() <= 64 ? key : std::string("?"), value.size(),
                        kMaxTextBytes));
    }
    Put(key, value);
}

bool PrefsStore::HasKey(const std::string& key) const {
    return entries_.contains(key);
}

std::optional<int> PrefsStore::BackupInt(const std::string& key) {
    std::string bytes;
    std::string reason;
    if (fs_->Read(WithSuffix(file_, ".bak"), bytes, kMaxFileBytes)) return std::nullopt;
    const auto entries = Parse(bytes, reason);
    if (!entries) return std::nullopt;
    auto it = entries->find(key);
    if (it == entries->end()) return std::nullopt;
    const int* value = std::get_if<int>(&it->second);
    return value ? std::optional<int>(*value) : std::nullopt;
}

void PrefsStore::DeleteKey(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    // Must come before the erase, which destroys the entry being measured. It takes off what Put
    // or Recount added for this entry, so the unsigned total cannot wrap.
    savedBytes_ -= EntryBytes(key, EntryJson(it->second));
    entries_.erase(it);
    dirty_ = true;
}

void PrefsStore::DeleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    savedBytes_ = 0;
    dirty_ = true;
}

// Needed whenever entries_ is replaced as a whole, as Load does, because Put and DeleteKey only
// adjust the running total.
void PrefsStore::Recount() {
    savedBytes_ = 0;
    for (const auto& [key, entry] : entries_) savedBytes_ += EntryBytes(key, EntryJson(entry));
}

// Every check that can refuse the set runs before the map, savedBytes_ or dirty_ is touched, so a
// refusal leaves the store as it was. The UTF-8 check comes first because EntryBytes dumps the key
// as JSON.
void PrefsStore::Put(const std::string& key, Entry entry) {
    if (!IsValidUtf8(key)) throw OutOfRangeError("Preference key is not valid UTF-8");
    if (key.size() > kMaxTextBytes)
        throw OutOfRangeError(fmt::format("Preference key is {} bytes long; at most {} are stored",
                                          key.size(), kMaxTextBytes));
    auto it = entries_.find(key);
    // A file over the cap would be refused as damaged at the next start: refuse the set instead.
    const std::size_t oldBytes = it == entries_.end() ? 0 : EntryBytes(key, EntryJson(it->second));
    const std::size_t newBytes = EntryBytes(key, EntryJson(entry));
    // The replaced entry is taken off before the new one is added: at 1000 bytes, changing "hp"
    // from 5 to 10 gives 1000 - 37 + 38 = 1001. The 128 bytes held back from the cap cover the
    // outer braces and the format, version and entries lines, which take about 70.
    if (savedBytes_ - oldBytes + newBytes > kMaxFileBytes - kEntryFrame * 4)
        throw OutOfRangeError(fmt::format(
            "Preference \"{}\" not stored: the preferences file would grow past {} bytes",
            key.size() <= 64 ? key : std::string("?"), kMaxFileBytes));
    if (it != entries_.end()) {
        // Writing back the value already held is no change and costs no save. Floats compare by
        // bits so that NaN equals itself and -0 differs from 0 (both survive the file).
        const Entry& old = it->second;
        // The types are compared first, since std::get<float> throws when the old entry is not a
        // float. Replacing int 1 by float 1.0 therefore counts as a change.
        bool same = old.index() == entry.index();
        if (same) {
            if (const float* f = std::get_if<float>(&entry)) {
                same = std::bit_cast<std::uint32_t>(*f) ==
                       std::bit_cast<std::uint32_t>(std::get<float>(old));
            } else {
                same = old == entry;
            }
        }
        if (same) return;
        it->second = std::move(entry);
    } else {
        entries_.emplace(key, std::move(entry));
    }
    savedBytes_ = savedBytes_ - oldBytes + newBytes;
    dirty_ = true;
}

// Builds a separate map and returns it only when every entry is good, so no part of a damaged file
// reaches entries_. One bad entry refuses the whole file.
std::optional<PrefsStore::Entries> PrefsStore::Parse(std::string_view bytes, std::string& reason) {
    std::optional<json> parsed = ParseFormattedDocument(bytes, kFormat, "preferences file", reason);
    if (!parsed) return std::nullopt;
    const json& document = *parsed;
    auto version = document.find("version");
    // An empty result also compares unequal, so a version that IntFromJson cannot take is refused
    // without a separate test.
    if (version == document.end() || IntFromJson(*version) != kVersion) {
        reason = "not \"version\" 1";
        return std::nullopt;
    }
    auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) {
        reason = "no \"entries\" object";
        return std::nullopt;
    }
    Entries result;
    for (const auto& [key, value] : entries->items()) {
        std::optional<Entry> entry;
        // With exactly one member, begin() is valid and the type is unambiguous. An unknown type
        // or unfit content leaves entry empty, and the test after these branches then refuses the
        // file.
        if (value.is_object() && value.size() == 1) {
            auto member = value.begin();
            const std::string& type = member.key();
            const json& content = member.value();
            if (type == "int") {
                if (auto i = IntFromJson(content)) entry = *i;
            } else if (type == "float") {
                if (auto f = FloatFromJson(content)) entry = *f;
            } else if (type == "text") {
                if (content.is_string() &&
                    content.get_ref<const std::string&>().size() <= kMaxTextBytes)
                    entry = content.get<std::string>();
            }
        }
        if (!entry) {
            reason =
                fmt::format("entry \"{}\" is not an int, float or text entry of at most {} bytes",
                            key.size() <= 64 ? key : key.substr(0, 64) + "...", kMaxTextBytes);
            return std::nullopt;
        }
        result.emplace(key, std::move(*entry));
    }
    return result;
}

std::string PrefsStore::Serialize() const {
    json entries = json::object();
    for (const auto& [key, entry] : entries_) {
        if (const int* i = std::get_if<int>(&entry)) {
            entries[key] = {{"int", *i}};
        } else if (const float* f = std::get_if<float>(&entry)) {
            entries[key] = {{"float", FloatToJson(*f)}};
        } else {
            entries[key] = {{"text", std::get<std::string>(entry)}};
        }
    }
    json document = {{"format", kFormat}, {"version", kVersion}, {"entries", std::move(entries)}};
    return document.dump(2) + "\n";
}

std::filesystem::path PrefsStore::CorruptName(PrefsFileSystem& fs,
                                              const std::filesystem::path& file) {
    auto name = WithSuffix(file, ".corrupt");
    for (int n = 1; fs.Exists(name); ++n) name = WithSuffix(file, fmt::format(".corrupt.{}", n));
    return name;
}

void PrefsStore::RemoveStaleTemps() {
    fs_->RemoveStaleTemps(file_);
}

void PrefsStore::Load() {
    RemoveStaleTemps();
    std::string bytes;
    std::string reason;
    if (auto ec = fs_->Read(file_, bytes, kMaxFileBytes);
        ec == std::errc::no_such_file_or_directory) {
        // First run (or the file was deleted on purpose): an empty store, nothing to back up.
        return;
    } else if (ec == std::errc::file_too_large) {
        reason = fmt::format("larger than {} bytes", kMaxFileBytes);
    } else if (ec) {
        // Not readable now (permissions, a folder in its place) says nothing about its content:
        // leave it where it is and never save over it in this run.
        unreadable_ = true;
        Log::Error(
            fmt::format("Preferences file {} cannot be read ({}); running on defaults and "
                        "not saving until it can be read",
                        file_.string(), ec.message()));
        return;
    } else if (auto entries = Parse(bytes, reason)) {
        entries_ = std::move(*entries);
        Recount();
        owed_->backup = std::move(bytes);
        return;
    }

    // Damaged. Keep it for whoever wants to look at it, never overwrite it.
    std::string moved;
    const auto aside = CorruptName(*fs_, file_);
    if (auto ec = fs_->MoveNoReplace(file_, aside)) {
        owed_->damagedInPlace = true;
        moved =
            fmt::format("could not be moved aside ({}) and will not be overwritten", ec.message());
    } else {
        moved = fmt::format("moved to {}", aside.string());
    }

    std::string outcome = "starting with empty preferences";
    const auto backup = WithSuffix(file_, ".bak");
    std::string backupBytes;
    std::string backupReason;
    if (auto ec = fs_->Read(backup, backupBytes, kMaxFileBytes); !ec) {
        if (auto entries = Parse(backupBytes, backupReason)) {
            entries_ = std::move(*entries);
            Recount();
            outcome = fmt::format("loaded the backup {}", backup.string());
        } else {
            outcome =
                fmt::format("the backup {} is damaged too ({}); starting with empty preferences",
                            backup.string(), backupReason);
        }
    } else if (ec != std::errc::no_such_file_or_directory) {
        outcome = fmt::format("the backup {} cannot be read ({}); starting with empty preferences",
                              backup.string(), ec.message());
    }
    Log::Error(fmt::format("Preferences file {} is damaged ({}); {}; {}", file_.string(), reason,
                           moved, outcome));
    // Whatever was recovered goes back into a good file at the next save.
    dirty_ = true;
}

void PrefsStore::UseWriter(DurableWriter* writer) {
    writer_ = writer;
}

void PrefsStore::Save() {
    struct Progress {
        std::filesystem::path movedTo;
    };
    auto progress = std::make_shared<Progress>();
    // The frame goes on changing the entries while the writer writes: it gets its own bytes.
    DurableWriter::Write write = [fs = fs_, file = file_, owed = owed_, progress,
                                  bytes = Serialize()](std::string& step) -> std::error_code {
        // What a damaged or first-loaded file still owes is settled by the first write that gets
        // to it; a write handed over before that one ended must not do it a second time (it
        // would move the new good file aside).
        std::lock_guard lock(owed->mutex);
        if (owed->damagedInPlace) {
            const auto aside = CorruptName(*fs, file);
            if (auto ec = fs->MoveNoReplace(file, aside)) {
                step = "moving the damaged file aside";
                return ec;
            }
            owed->damagedInPlace = false;
            progress->movedTo = aside;
        }
        if (owed->backup) {
            if (auto ec = WriteFileDurably(*fs, WithSuffix(file, ".bak"), *owed->backup, step)) {
                step = "backup: " + step;
                return ec;
            }
            owed->backup.reset();
        }
        return WriteFileDurably(*fs, file, bytes, step);
    };
    DurableWriter::Done done = [self = std::weak_ptr<PrefsStore*>(self_), progress](
                                   std::error_code ec, const std::string& step) {
        const auto store = self.lock();
        if (!store) return;
        if (!progress->movedTo.empty())
            Log::Info(
                fmt::format("Damaged preferences file moved to {}", progress->movedTo.string()));
        (*store)->WriteEnded(ec, step);
    };
    dirty_ = false;
    if (writer_) {
        writer_->Submit(file_, kWriteRank, std::move(write), std::move(done));
    } else {
        std::string step;
        const auto ec = write(step);
        done(ec, step);
    }
}

void PrefsStore::WriteEnded(std::error_code ec, const std::string& step) {
    if (ec) {
        ReportWriteFailure(step, ec.message());
        // The values stay in memory; the next frame tries again.
        dirty_ = true;
        return;
    }
    writeFailureReported_ = false;
}

void PrefsStore::Submit() {
    // Reported at load; the values of this run stay in memory.
    if (!dirty_ || unreadable_) return;
    try {
        Save();
    } catch (const std::exception& e) {
        // Only an allocation failure or a file-system double that throws gets here.
        dirty_ = true;
        ReportWriteFailure("saving", e.what());
    }
}

bool PrefsStore::Flush() {
    if (unreadable_) return !dirty_;
    Submit();
    if (writer_) {
        const bool ended = writer_->Wait(kWriteWait);
        writer_->Deliver();
        if (!ended) {
            Log::Warning(fmt::format("Preferences {} still not on disk after {} ms", file_.string(),
                                     kWriteWait.count()));
            return false;
        }
    }
    return !dirty_;
}

void PrefsStore::ReportWriteFailure(std::string_view step, const std::string& detail) {
    // A full disk fails every frame; one line says it, the next success re-arms the report.
    if (writeFailureReported_) return;
    writeFailureReported_ = true;
    Log::Error(fmt::format("Could not save preferences to {}: {} failed ({})", file_.string(), step,
                           detail));
}

}  // namespace Engine
