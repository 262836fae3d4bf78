#pragma once

#include <cstdint>
#include <string>

namespace Engine {

template <class T>
class Ref;

struct ObjectAccess;

/// The base of every engine object (scene objects, transforms, behaviours, and later colliders, bodies,
/// materials, templates). It carries an instance id, a name, a destroyed flag and the intrusive
/// reference count behind `Ref<T>`.
///
/// Engine objects live on the heap and are made only by the engine's factories; they are reached
/// through `Ref<T>`, which keeps the memory alive. An object is freed when the last `Ref` to it goes,
/// so a destroyed object's plain fields stay readable while anything still refers to it.
class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique in the process, increasing in creation order, never reused (ids count from 1).
    [[nodiscard]] std::int32_t instanceId() const noexcept { return instanceId_; }
    [[nodiscard]] const std::string& name() const noexcept { return name_; }
    /// True once the engine has destroyed the object; a `Ref` to it then reads as missing.
    [[nodiscard]] bool isDestroyed() const noexcept { return destroyed_; }
    /// The dynamic type's C++ name, for messages ("Engine::SceneObject").
    [[nodiscard]] std::string TypeName() const;
    /// "name (TypeName)", the object's text form in messages.
    [[nodiscard]] std::string ToString() const;

  protected:
    explicit Object(std::string name = {});

  private:
    template <class T>
    friend class Ref;
    friend struct ObjectAccess;

    void AddRef() const noexcept { ++refCount_; }
    /// Out of line, so static analysis sees an opaque call instead of a `delete` behind a count it
    /// cannot follow.
    void Release() const noexcept;

    std::int32_t instanceId_;
    std::string name_;
    /// Number of shares in this object; it deletes itself when the count returns to 0. It is born with
    /// one, which the factory's Ref<T>::Adopt takes over, so that a Ref its constructor takes to
    /// itself and drops again cannot free it half built.
    mutable std::int32_t refCount_ = 1;
    bool destroyed_ = false;
};

}  // namespace Engine
