// Typed values on the preferences store. Ints, floats, texts and bools use the store's own entry
// kinds (a bool as the int 1 or 0); every other type is kept as a text entry in its JSON record
// form (value_json.h).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/errors.h"
#include "engine/prefs/prefs.h"
#include "engine/serialization/json_parse.h"
#include "object_essentials/value_json.h"

namespace Vantrel::ObjectEssentials {

class PrefManager {
  public:
    // Whether T has an entry kind of its own in the store (int, float, string, bool).
    template <class T>
    static constexpr bool IsBuildInType() {
        return std::is_same_v<T, int> || std::is_same_v<T, float> ||
               std::is_same_v<T, std::string> || std::is_same_v<T, bool>;
    }
    static bool IsBuildInType(std::type_index type) {
        return type == typeid(int) || type == typeid(float) || type == typeid(std::string) ||
               type == typeid(bool);
    }

    // The value stored under `s`, or `def` when there is none. A stored text that is not the JSON
    // form of T throws DataError naming the key.
    template <class T>
    static T Get(const std::string& s, T def) {
        if constexpr (IsBuildInType<T>()) {
            return GetBuildInValue<T>(s, std::move(def));
        } else {
            if (!Engine::Prefs::HasKey(s)) return def;
            const std::string text = Engine::Prefs::GetString(s);
            try {
                return ValueJson<T>::FromJson(Engine::ParseJson(text));
            } catch (const nlohmann::json::exception& e) {
                throw Engine::DataError("preferences", s, e.what());
            }
        }
    }

    // A type without an entry kind of its own is stored as the text of its JSON form.
    template <class T>
    static void Set(const std::string& s, const T& value) {
        if constexpr (IsBuildInType<T>())
            SetBuildInValue<T>(s, value);
        else
            Engine::Prefs::SetString(s, ValueJson<T>::ToJson(value).dump());
    }

    static void Delete(const std::string& s) { Engine::Prefs::DeleteKey(s); }

    // The typed entry for a built-in T.
    template <class T>
    static T GetBuildInValue(const std::string& key, T def) {
        static_assert(IsBuildInType<T>());
        if constexpr (std::is_same_v<T, int>) {
            return Engine::Prefs::GetInt(key, def);
        } else if constexpr (std::is_same_v<T, float>) {
            return Engine::Prefs::GetFloat(key, def);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return Engine::Prefs::GetString(key, def);
        } else {
            if (!Engine::Prefs::HasKey(key)) return def;
            return Engine::Prefs::GetInt(key, def ? 1 : 0) > 0;
        }
    }

    template <class T>
    static void SetBuildInValue(const std::string& key, const T& value) {
        static_assert(IsBuildInType<T>());
        if constexpr (std::is_same_v<T, int>)
            Engine::Prefs::SetInt(key, value);
        else if constexpr (std::is_same_v<T, float>)
            Engine::Prefs::SetFloat(key, value);
        else if constexpr (std::is_same_v<T, std::string>)
            Engine::Prefs::SetString(key, value);
        else
            Engine::Prefs::SetInt(key, value ? 1 : 0);
    }
};

}  // namespace Vantrel::ObjectEssentials
