// PrefManager: typed access to the preferences store for the store-page pieces (flags as 1 / 0).
#pragma once

#include <string>

namespace Vantrel::Store {

class PrefManager {
  public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int def = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetBool(const std::string& key, bool value);
    // True exactly when the stored int (or `def` as 1 / 0 when absent) is 1.
    static bool GetBool(const std::string& key, bool def = false);
    static bool HasKey(const std::string& key);
    static void RemoveKey(const std::string& key);
    // Deletes every key of the store.
    static void Clear();
};

}  // namespace Vantrel::Store
