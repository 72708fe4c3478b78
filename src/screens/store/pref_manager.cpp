/*
 * Forwards typed reads and writes to the engine's preferences and keeps no state of its own. Flags
 * travel through the int pair, so a flag and an int under one key share the same entry.
 */
#include "screens/store/pref_manager.h"

#include "engine/prefs/prefs.h"

namespace Vantrel::Store {

void PrefManager::SetInt(const std::string& key, int value) {
    Engine::Prefs::SetInt(key, value);
}
int PrefManager::GetInt(const std::string& key, int def) {
    return Engine::Prefs::GetInt(key, def);
}
void PrefManager::SetString(const std::string& key, const std::string& value) {
    Engine::Prefs::SetString(key, value);
}
std::string PrefManager::GetString(const std::string& key, const std::string& def) {
    return Engine::Prefs::GetString(key, def);
}
void PrefManager::SetBool(const std::string& key, bool value) {
    SetInt(key, value ? 1 : 0);
}
bool PrefManager::GetBool(const std::string& key, bool def) {
    return GetInt(key, def ? 1 : 0) == 1;
}
bool PrefManager::HasKey(const std::string& key) {
    return Engine::Prefs::HasKey(key);
}
void PrefManager::RemoveKey(const std::string& key) {
    Engine::Prefs::DeleteKey(key);
}
// Reaches past the keys written through this class: the whole engine store goes, the rating flag
// and threshold included.
void PrefManager::Clear() {
    Engine::Prefs::DeleteAll();
}

}  // namespace Vantrel::Store
