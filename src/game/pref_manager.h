// The game's typed access to the preferences store: ints and texts as stored, 64-bit values as
// decimal text, bools as the int 1 or 0.
#pragma once

#include <cstdint>
#include <string>

class PrefManager {
  public:
    static void SetInt(const std::string& key, int value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetLong(const std::string& key, std::int64_t value);
    // The 64-bit value under key (defaultValue when absent); 0 when the stored text is not a
    // whole decimal number in range.
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
    // Stores 1 for true, 0 for false.
    static void SetBool(const std::string& key, bool value);
    // True exactly when the stored int (defaultValue as 1 or 0 when absent) is 1.
    static bool GetBool(const std::string& key, bool defaultValue = false);
    // The int under key, kept within [min, max]: a value outside is clamped, an entry that is
    // not an int is taken from the store's backup when it holds one (else defaultValue); each
    // key is reported once a run.
    static int GetIntInRange(const std::string& key, int min, int max, int defaultValue = 0);
    static bool HasKey(const std::string& key);
    // Deletes every key of the store.
    static void Clear();
};
