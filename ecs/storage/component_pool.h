#pragma once

#include "ecs/storage/component_kinds.h"
#include "ecs/storage/dynamic_array.h"

#include <any>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zelto::Ecs {

namespace detail {
[[noreturn]] void ThrowEmptyDebugValue();
[[noreturn]] void ThrowDebugValueOfOtherType();
}  // namespace detail

/// A world's untyped view of the pool of one component type, for the operations that know a
/// component only by its type index. It also keeps, for the world, which slot each entity's component
/// of the type holds, indexed by the entity's slot: a component is found with one read of its own
/// type's table, without the entity's record.
class IComponentPool {
  public:
    IComponentPool() = default;
    IComponentPool(const IComponentPool&) = delete;
    IComponentPool& operator=(const IComponentPool&) = delete;
    virtual ~IComponentPool() = default;

    /// True for a data-less tag type, whose pool keeps no slots.
    [[nodiscard]] virtual bool IsDataIgnored() const noexcept = 0;
    /// Resets slot `idx` (reset hook or zero-fill) and puts it on the free stack.
    virtual void RecycleComp(int idx) = 0;
    /// Recycles the component of entity slot `entityIdx`, which holds one, as `RecycleComp` does, and
    /// then forgets that the entity holds it: one call for a teardown during which no reset hook runs.
    virtual void RecycleAndForgetEntity(int entityIdx) = 0;
    /// A copy of slot `idx`, type-erased.
    [[nodiscard]] virtual std::any DebugGetComponent(int idx) = 0;
    /// Overwrites slot `idx` with the record held in `o`, which must be of the pool's type.
    virtual void DebugSetComponent(int idx, const std::any& o) = 0;
    /// Where the record of slot `idx` lives (the shared placeholder for a tag type); null for a
    /// negative slot of a type with data. Slots never move, so the address stays valid for the pool's
    /// life.
    [[nodiscard]] virtual void* SlotAddress(int idx) = 0;

    /// Whether recycling a slot runs a reset hook, that is code that may look at the world.
    [[nodiscard]] bool resetRunsHook() const noexcept { return resetRunsHook_; }

    /// The slot of the component of entity slot `entityIdx`, or -1 when that entity holds none.
    [[nodiscard]] int SlotOfEntity(int entityIdx) const noexcept {
        const auto at = static_cast<std::size_t>(static_cast<std::uint32_t>(entityIdx));
        return at < entitySlots_.size() ? entitySlots_[at] : -1;
    }
    /// Records that entity slot `entityIdx` (not negative) holds its component in slot `slot`.
    void SetSlotOfEntity(int entityIdx, int slot) {
        const auto at = static_cast<std::size_t>(entityIdx);
        if (at >= entitySlots_.size()) [[unlikely]] {
            GrowEntitySlots(at);
        }
        entitySlots_[at] = slot;
    }
    /// Records that entity slot `entityIdx` holds no component of the type.
    void ForgetEntity(int entityIdx) noexcept {
        const auto at = static_cast<std::size_t>(static_cast<std::uint32_t>(entityIdx));
        if (at < entitySlots_.size()) {
            entitySlots_[at] = -1;
        }
    }

  protected:
    // Set by the typed pool, which knows its type's hooks.
    bool resetRunsHook_ = false;

  private:
    // Room for entity slot `at`: a power of two, at least 64 entries, the new ones -1.
    [[gnu::noinline]] void GrowEntitySlots(std::size_t at) {
        constexpr std::size_t Least = 64;
        entitySlots_.resize(std::bit_ceil(at + 1 > Least ? at + 1 : Least), -1);
    }

    // Entity slot to component slot, -1 for none.
    std::vector<int> entitySlots_;
};

/// Every component of type `T` in one world: records by value in the slots of one growable array,
/// known by slot index, freed slots handed out again last-freed-first and exactly as their reset left
/// them. A data-less tag type keeps one shared placeholder record and no slots.
///
/// References returned by `GetComponent` stay valid until the slot is recycled: slots never move.
template <Component T>
class ComponentPool final : public IComponentPool {
  public:
    ComponentPool() {
        resetRunsHook_ = HasCustomReset<T> && !DataIgnored<T>;
        if constexpr (!DataIgnored<T>) {
            components = DynamicArray<T>(InitialCapacity);
            freeComponentIndices = DynamicArray<int>(InitialCapacity);
        }
    }

    [[nodiscard]] bool IsDataIgnored() const noexcept override { return DataIgnored<T>; }

    /// The slot for a new component: the most recently freed one, else a new slot prepared by the
    /// create hook or zero-filled. Always 0 for a tag type.
    int NewComponent() {
        if constexpr (DataIgnored<T>) {
            return 0;
        } else {
            if (freeComponentIndices.numberOfItems > 0) {
                const int top = freeComponentIndices.numberOfItems - 1;
                const int idx = freeComponentIndices.Unchecked(top);
                freeComponentIndices.numberOfItems = top;
                return idx;
            }
            T& slot = components.Add();
            const int idx = components.numberOfItems - 1;
            if constexpr (HasCustomCreate<T>) {
                try {
                    T::CustomCreate(slot);
                } catch (...) {
                    // Leave the pool as it was: the fresh slot goes back, zero again, to the end.
                    slot = T{};
                    --components.numberOfItems;
                    throw;
                }
            } else {
                slot = T{};
            }
            return idx;
        }
    }

    /// Slot `i`; for a tag type the shared placeholder, whatever `i` is.
    T& GetComponent(int i) {
        if constexpr (DataIgnored<T>) {
            return ignoreData;
        } else {
            return components[i];
        }
    }

    /// Slot `i`, one in use or free (never a tag type's), without the indexer's check.
    T& ComponentInSlot(int i) noexcept requires(!DataIgnored<T>) { return components.Unchecked(i); }

    /// A zeroed record for a read of a component that an entity does not hold: not a slot, so a write
    /// to it is lost. Valid until the next such read.
    T& AbsentComponent() {
        absentRecord_ = T{};
        return absentRecord_;
    }

    void RecycleComp(int idx) override {
        if constexpr (!DataIgnored<T>) {
            Recycle(components[idx], idx);
        }
    }

    void RecycleAndForgetEntity(int entityIdx) override {
        if constexpr (!DataIgnored<T>) {
            // The pool's own table names a slot it made.
            const int idx = SlotOfEntity(entityIdx);
            Recycle(components.Unchecked(idx), idx);
        }
        ForgetEntity(entityIdx);
    }

    [[nodiscard]] void* SlotAddress(int idx) override {
        if constexpr (DataIgnored<T>) {
            return &ignoreData;
        } else {
            return idx < 0 ? nullptr : &components[idx];
        }
    }

    [[nodiscard]] std::any DebugGetComponent(int idx) override { return std::any(GetComponent(idx)); }

    void DebugSetComponent(int idx, const std::any& o) override {
        if constexpr (!DataIgnored<T>) {
            T& slot = components[idx];
            if (!o.has_value()) {
                detail::ThrowEmptyDebugValue();
            }
            const T* value = std::any_cast<T>(&o);
            if (value == nullptr) {
                detail::ThrowDebugValueOfOtherType();
            }
            slot = *value;
        }
    }

    /// Slots ever made (in use or free); 0 for a tag type.
    [[nodiscard]] int slotCount() const noexcept { return components.numberOfItems; }
    /// Capacity of the slot array; 0 for a tag type, which makes none.
    [[nodiscard]] int slotCapacity() const noexcept { return components.capacity(); }
    /// Slots waiting on the free stack.
    [[nodiscard]] int freeSlotCount() const noexcept { return freeComponentIndices.numberOfItems; }
    /// Capacity of the free stack; 0 for a tag type.
    [[nodiscard]] int freeStackCapacity() const noexcept { return freeComponentIndices.capacity(); }

  private:
    static constexpr int InitialCapacity = 64;

    void Recycle(T& slot, int idx) {
        if constexpr (HasCustomReset<T>) {
            T::CustomReset(slot);
        } else {
            slot = T{};
        }
        freeComponentIndices.Add() = idx;
    }

    DynamicArray<T> components;
    // Stack of free slot indices; its last element is the most recently freed.
    DynamicArray<int> freeComponentIndices;
    // The record every access of a tag type returns, shared by all entities of the world.
    T ignoreData{};
    T absentRecord_{};
};

}  // namespace Zelto::Ecs
