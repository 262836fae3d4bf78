#pragma once

#include "engine/core/ref.h"

namespace Engine {

class Collider;
struct Collision;

/// The contact reports of the physics step, for a behaviour that derives from this interface as well
/// as from Behaviour. Each report of a collider goes to every such behaviour on the collider's object
/// and, when the collider is attached to a body on another object, on the body's object too (see
/// docs/physics.md for which pairs report and when). Reports arrive inside each physics step, right
/// after it; the frame's FixedUpdates have run before. Each callback does nothing by default.
class ContactListener {
  public:
    /// A solid contact began: the first step in which the pair touches.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    /// A solid contact ended: the first step in which the pair no longer touches (or one of them left
    /// the physics world). The record holds no contact points.
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    /// `other` began to overlap a trigger of this object, or this object's collider began to overlap
    /// the trigger `other`.
    virtual void OnTriggerEnter(Ref<Collider> /*other*/) {}
    /// The overlap with `other` ended; `other` reads as missing when it was destroyed meanwhile.
    virtual void OnTriggerExit(Ref<Collider> /*other*/) {}

  protected:
    ContactListener() = default;
    ContactListener(const ContactListener&) = default;
    ContactListener& operator=(const ContactListener&) = default;
    ~ContactListener() = default;
};

}  // namespace Engine
