// Field lists: every component and data asset names its editor-set fields once, in
// Fields(FieldVisitor&); the same list reads JSON, writes JSON and clones with reference remapping.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/gradient.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace Engine {

class FieldVisitor;

// A Ref<T> field seen without its T: the visitor can set it from any Object, and the slot checks
// that the object is a T.
struct RefSlot {
    RefBase* ref;
    std::type_index type;
    void* (*cast)(Object*);  // the object as T*, or nullptr when it is not a T
    // Points the reference at `o` (nullptr clears it); false when `o` is not a T.
    bool Set(Object* o) const {
        if (!o) {
            ref->Reset();
            return true;
        }
        void* p = cast(o);
        if (!p) return false;
        *ref = RefBase(o->Id(), p);
        return true;
    }
};

// A list field seen without its element type.
class ListAdapter {
  public:
    virtual ~ListAdapter() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t n) = 0;
    // Visits element i under the name `name` (its index as text).
    virtual void VisitElement(FieldVisitor& v, std::size_t i, const char* name) = 0;
};

// A nested record (a plain struct with its own Fields) seen without its type.
class RecordAdapter {
  public:
    virtual ~RecordAdapter() = default;
    virtual void Fields(FieldVisitor& v) = 0;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(const char* name, bool& v) = 0;
    virtual void Visit(const char* name, int& v) = 0;
    virtual void Visit(const char* name, std::int64_t& v) = 0;
    virtual void Visit(const char* name, float& v) = 0;
    virtual void Visit(const char* name, double& v) = 0;
    virtual void Visit(const char* name, std::string& v) = 0;
    virtual void Visit(const char* name, Vector2& v) = 0;
    virtual void Visit(const char* name, Vector3& v) = 0;
    virtual void Visit(const char* name, Vector2Int& v) = 0;
    virtual void Visit(const char* name, Vector3Int& v) = 0;
    virtual void Visit(const char* name, Quaternion& v) = 0;
    virtual void Visit(const char* name, Color& v) = 0;
    virtual void Visit(const char* name, AnimationCurve& v) = 0;
    virtual void Visit(const char* name, Gradient& v) = 0;
    virtual void VisitRef(const char* name, const RefSlot& slot) = 0;
    virtual void VisitList(const char* name, ListAdapter& list) = 0;
    virtual void VisitRecord(const char* name, RecordAdapter& record) = 0;

    void operator()(const char* name, bool& v) { Visit(name, v); }
    void operator()(const char* name, int& v) { Visit(name, v); }
    void operator()(const char* name, std::int64_t& v) { Visit(name, v); }
    void operator()(const char* name, float& v) { Visit(name, v); }
    void operator()(const char* name, double& v) { Visit(name, v); }
    void operator()(const char* name, std::string& v) { Visit(name, v); }
    void operator()(const char* name, Vector2& v) { Visit(name, v); }
    void operator()(const char* name, Vector3& v) { Visit(name, v); }
    void operator()(const char* name, Vector2Int& v) { Visit(name, v); }
    void operator()(const char* name, Vector3Int& v) { Visit(name, v); }
    void operator()(const char* name, Quaternion& v) { Visit(name, v); }
    void operator()(const char* name, Color& v) { Visit(name, v); }
    void operator()(const char* name, AnimationCurve& v) { Visit(name, v); }
    void operator()(const char* name, Gradient& v) { Visit(name, v); }

    template <class E>
    requires std::is_enum_v<E>
    void operator()(const char* name, E& e) {
        int v = static_cast<int>(e);
        Visit(name, v);
        e = static_cast<E>(v);
    }

    template <class T>
    void operator()(const char* name, Ref<T>& r) {
        VisitRef(name, RefSlot{&r, std::type_index(typeid(T)), [](Object* o) -> void* {
                                   using U = std::remove_const_t<T>;
                                   return static_cast<void*>(const_cast<U*>(dynamic_cast<T*>(o)));
                               }});
    }

    template <class T>
    void operator()(const char* name, std::vector<T>& list) {
        static_assert(!std::is_same_v<T, bool>, "use std::vector<int> for flags");
        struct Adapter final : ListAdapter {
            explicit Adapter(std::vector<T>& l) : list(l) {}
            std::size_t Size() const override { return list.size(); }
            void Resize(std::size_t n) override { list.resize(n); }
            void VisitElement(FieldVisitor& v, std::size_t i, const char* n) override {
                v(n, list[i]);
            }
            std::vector<T>& list;
        } adapter(list);
        VisitList(name, adapter);
    }

    template <class T>
    requires HasFields<T> &&(!std::is_base_of_v<Object, T>)void operator()(const char* name,
                                                                           T& record) {
        struct Adapter final : RecordAdapter {
            explicit Adapter(T& r) : rec(r) {}
            void Fields(FieldVisitor& v) override { rec.Fields(v); }
            T& rec;
        } adapter(record);
        VisitRecord(name, adapter);
    }
};

}  // namespace Engine
