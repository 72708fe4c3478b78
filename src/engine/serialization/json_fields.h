// Reading and writing field lists as JSON. The reader fills the fields a JSON object names (absent
// fields keep their defaults) and throws DataError naming the file and JSON pointer of a bad value.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/fields.h"

namespace Engine {

// Turns a reference value ({"object": ..}, {"asset": ..}, ...) into the object it names for `slot`;
// nullptr for none. Throws DataError for a reference to something missing.
using RefResolver = std::function<Object*(const nlohmann::json& ref, const RefSlot& slot,
                                          const std::string& pointer)>;

class JsonFieldReader final : public FieldVisitor {
  public:
    JsonFieldReader(const nlohmann::json& object, std::string file, std::string pointer,
                    RefResolver resolver);

    // Reads every field of `target` that the object names.
    template <class T>
    void Read(T& target) {
        target.Fields(*this);
    }

    void Visit(const char* name, bool& v) override;
    void Visit(const char* name, int& v) override;
    void Visit(const char* name, std::int64_t& v) override;
    void Visit(const char* name, float& v) override;
    void Visit(const char* name, double& v) override;
    void Visit(const char* name, std::string& v) override;
    void Visit(const char* name, Vector2& v) override;
    void Visit(const char* name, Vector3& v) override;
    void Visit(const char* name, Vector2Int& v) override;
    void Visit(const char* name, Vector3Int& v) override;
    void Visit(const char* name, Quaternion& v) override;
    void Visit(const char* name, Color& v) override;
    void Visit(const char* name, AnimationCurve& v) override;
    void Visit(const char* name, Gradient& v) override;
    void VisitRef(const char* name, const RefSlot& slot) override;
    void VisitList(const char* name, ListAdapter& list) override;
    void VisitRecord(const char* name, RecordAdapter& record) override;

    // Value parsers shared with other loaders; `where` is the JSON pointer for messages.
    static float ToFloat(const nlohmann::json& j, const std::string& file,
                         const std::string& where);
    static Vector3 ToVector3(const nlohmann::json& j, const std::string& file,
                             const std::string& where);
    static Color ToColor(const nlohmann::json& j, const std::string& file,
                         const std::string& where);
    static Quaternion ToQuaternion(const nlohmann::json& j, const std::string& file,
                                   const std::string& where);

  private:
    const nlohmann::json* Member(const char* name) const;
    std::string Where(const char* name) const;
    [[noreturn]] void Fail(const char* name, const std::string& what) const;

    const nlohmann::json& object_;
    std::string file_;
    std::string pointer_;
    RefResolver resolver_;
    // List elements are visited with their index as name against this array.
    const nlohmann::json* array_ = nullptr;
};

// Writes field lists as JSON (references as asset paths or object names).
class JsonFieldWriter final : public FieldVisitor {
  public:
    nlohmann::json& Result() { return out_; }

    void Visit(const char* name, bool& v) override { Put(name, v); }
    void Visit(const char* name, int& v) override { Put(name, v); }
    void Visit(const char* name, std::int64_t& v) override { Put(name, v); }
    void Visit(const char* name, float& v) override { Put(name, v); }
    void Visit(const char* name, double& v) override { Put(name, v); }
    void Visit(const char* name, std::string& v) override { Put(name, v); }
    void Visit(const char* name, Vector2& v) override { Put(name, {v.x, v.y}); }
    void Visit(const char* name, Vector3& v) override { Put(name, {v.x, v.y, v.z}); }
    void Visit(const char* name, Vector2Int& v) override { Put(name, {v.x, v.y}); }
    void Visit(const char* name, Vector3Int& v) override { Put(name, {v.x, v.y, v.z}); }
    void Visit(const char* name, Quaternion& v) override { Put(name, {v.x, v.y, v.z, v.w}); }
    void Visit(const char* name, Color& v) override { Put(name, v.ToHex()); }
    void Visit(const char* name, AnimationCurve& v) override;
    void Visit(const char* name, Gradient& v) override;
    void VisitRef(const char* name, const RefSlot& slot) override;
    void VisitList(const char* name, ListAdapter& list) override;
    void VisitRecord(const char* name, RecordAdapter& record) override;

  private:
    void Put(const char* name, nlohmann::json value);
    nlohmann::json out_ = nlohmann::json::object();
    bool inList_ = false;
};

}  // namespace Engine
