// Objects and their liveness: everything that can be destroyed (scene objects, components, data
// assets, resources) is an Object with a generation-checked id; Ref<T> is the one way to hold
// another.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Object;

// A slot index plus the generation the slot had when the object was created; a destroyed object's
// slot gets a new generation, so a stale id resolves to nothing.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never a live generation
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

// The table of live objects. Lookups are a bounds check and a compare.
class ObjectRegistry {
  public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
    static Object* Resolve(ObjectId id) {
        auto& s = Slots();
        if (id.index >= s.size()) return nullptr;
        const Slot& slot = s[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    // Calls `fn` on every live object in slot order (fn must not create or destroy objects).
    template <class Fn>
    static void ForEachLive(Fn&& fn) {
        for (const Slot& slot : Slots())
            if (slot.object) fn(*slot.object);
    }

  private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Inline: every Ref test goes through here. Never freed, because objects held by other statics
    // (the resource cache) are destroyed at exit after this function's statics would be.
    static std::vector<Slot>& Slots() {
        static auto* slots = new std::vector<Slot>(1);  // slot 0 unused: a zero id never resolves
        return *slots;
    }
    static std::vector<std::uint32_t>& FreeList();
};

class Object {
  public:
    Object() : id_(ObjectRegistry::Add(this)) {}
    virtual ~Object() { ObjectRegistry::Remove(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }
    // The class name as registered in the type catalogue (or a readable fallback).
    virtual std::string ClassName() const;
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // There is no liveness test on a raw pointer: a pointer to a freed object cannot be asked
    // anything. Hold a Ref (an id) to ask whether an object still exists.

  private:
    ObjectId id_;
    std::string name_;
};

// Untyped part of Ref<T>: the id and the pointer the id was taken from.
class RefBase {
  public:
    RefBase() = default;
    RefBase(ObjectId id, void* ptr) : id_(id), ptr_(ptr) {}
    ObjectId Id() const { return id_; }
    bool Alive() const { return ptr_ && ObjectRegistry::Resolve(id_) != nullptr; }
    explicit operator bool() const { return Alive(); }
    Object* GetObject() const { return Alive() ? ObjectRegistry::Resolve(id_) : nullptr; }
    void Reset() { *this = RefBase(); }

  protected:
    ObjectId id_;
    void* ptr_ = nullptr;  // T*, which may differ from the Object* when T is an interface
};

// A weak reference that reads empty once its target is destroyed. T may be an Object class or an
// interface implemented by one.
template <class T>
class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}    // NOLINT
    Ref(T* p) { Assign(p); }  // NOLINT: a Ref is made from a pointer wherever one is at hand
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {  // NOLINT
        Assign(o.Get());
    }

    T* Get() const { return Alive() ? static_cast<T*>(ptr_) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    void Assign(T* p) {
        if (!p) {
            Reset();
            return;
        }
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = p;
        else
            o = dynamic_cast<const Object*>(p);
        if (!o) {
            Reset();
            return;
        }
        id_ = o->Id();
        ptr_ = const_cast<std::remove_const_t<T>*>(p);
    }
};

// Casts an object to T (class or interface); nullptr when it is null or not a T.
template <class T>
T* Cast(Object* o) {
    return o ? dynamic_cast<T*>(o) : nullptr;
}

}  // namespace Engine
