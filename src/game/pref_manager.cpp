/*
 * Passes ints and texts straight to the engine's preferences and builds 64-bit values and bools on
 * those two kinds, so a key has to be read as the type it was written as.
 */
#include "game/pref_manager.h"

#include <charconv>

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
    // The default goes through text as well, so an absent key takes the same parse as a stored
    // value and yields the default unchanged.
    const std::string text = Prefs::GetString(key, std::to_string(defaultValue));
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no leading '+'; a stored "+5" is still a number to a person.
    if (last - first > 1 && *first == '+' && first[1] != '-') ++first;
    // By now "+5" has become "5", while "+-5" still has its plus and fails here instead of passing
    // as -5.
    const auto [end, ec] = std::from_chars(first, last, value);
    // Text left over after the digits is refused too: "12a" gives 0, not 12.
    if (ec != std::errc() || end != last || first == last) return 0;
    return value;
}

void PrefManager::SetBool(const std::string& key, bool value) {
    Prefs::SetInt(key, value ? 1 : 0);
}

bool PrefManager::GetBool(const std::string& key, bool defaultValue) {
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool PrefManager::HasKey(const std::string& key) {
    return Prefs::HasKey(key);
}

void PrefManager::Clear() {
    Prefs::DeleteAll();
}
