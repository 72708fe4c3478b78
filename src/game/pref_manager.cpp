/*
 * Wraps Engine::Prefs in typed getters and setters and keeps no state of its own. The 64-bit and
 * bool forms are encoded on the way in and decoded on the way out, so a key has to be read with
 * the getter that matches its setter. GetLong and GetBool treat an unexpected value quietly, while
 * GetIntInRange logs it and can turn to the backup.
 */
#include "game/pref_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

using Engine::Prefs;

void PrefManager::SetInt(const std::string& key, int value) {
    Prefs::SetInt(key, value);
}

int PrefManager::GetInt(const std::string& key, int defaultValue) {
    return Prefs::GetInt(key, defaultValue);
}

void PrefManager::SetString(const std::string& key, const std::string& value) {
    Prefs::SetString(key, value);
}

std::string PrefManager::GetString(const std::string& key, const std::string& defaultValue) {
    return Prefs::GetString(key, defaultValue);
}

void PrefManager::SetLong(const std::string& key, std::int64_t value) {
    Prefs::SetString(key, std::to_string(value));
}

std::int64_t PrefManager::GetLong(const std::string& key, std::int64_t defaultValue) {
    // The default takes the same path as a stored value: for an absent key and a default of -7 the
    // text is "-7", which parses back to -7.
    const std::string text = Prefs::GetString(key, std::to_string(defaultValue));
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no leading '+'; a stored "+5" is still a number to a person.
    if (last - first > 1 && *first == '+' && first[1] != '-') ++first;
    const auto [end, ec] = std::from_chars(first, last, value);
    // Text left over counts as failure: "12x" parses to 12 but stops at the x, so the result is 0,
    // not defaultValue.
    if (ec != std::errc() || end != last || first == last) return 0;
    return value;
}

void PrefManager::SetBool(const std::string& key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

bool PrefManager::GetBool(const std::string& key, bool defaultValue) {
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

int PrefManager::GetIntInRange(const std::string& key, int min, int max, int defaultValue) {
    // One message per key and run: the value is read again at every turn.
    auto report = [&](const std::string& what) {
        if (Prefs::Store().FirstReportOf(key))
            Engine::Log::Error(fmt::format("Stored \"{}\" {}", key, what));
    };
    // Has to come before the two reads below: an absent key would also give back both defaults and
    // be taken for an entry of another type.
    if (!Prefs::HasKey(key)) return defaultValue;
    // Only an entry of another type gives back each default it is given.
    const int value = Prefs::GetInt(key, 0);
    if (value != Prefs::GetInt(key, 1)) {
        const auto backup = Prefs::BackupInt(key);
        if (backup && *backup >= min && *backup <= max) {
            report(fmt::format("is not a number; using {} from the backup", *backup));
            return *backup;
        }
        report(fmt::format("is not a number and the backup has none; using {}", defaultValue));
        // Returned as given, without clamping, so the caller's default should already lie within
        // min and max.
        return defaultValue;
    }
    if (value < min || value > max) {
        const int clamped = std::clamp(value, min, max);
        report(fmt::format("is {}, outside {} to {}; using {}", value, min, max, clamped));
        return clamped;
    }
    return value;
}

bool PrefManager::HasKey(const std::string& key) {
    return Prefs::HasKey(key);
}

void PrefManager::Clear() {
    Prefs::DeleteAll();
}
