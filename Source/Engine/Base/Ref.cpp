#include "Engine/Base/Ref.h"

#include "Engine/Base/Names.h"

#include <limits>
#include <vector>

namespace Axle {
namespace {

constexpr std::uint32_t k_noSlot = std::numeric_limits<std::uint32_t>::max();
constexpr std::size_t k_firstCapacity = 1024;

constexpr std::uint32_t NextGeneration(std::uint32_t generation) {
    // Generation 0 means "no object", so the counter skips it when it wraps.
    return generation == std::numeric_limits<std::uint32_t>::max() ? 1 : generation + 1;
}

// The slots and their free list. The table outlives every World: generations keep rising, so a handle from an
// earlier run never resolves. Slot is private to Object, hence the template that deduces it.
template <class Slot>
struct SlotTable {
    static inline std::vector<Slot> slots;
    static inline std::uint32_t firstFree = k_noSlot;

    static void Grow(Slot*& view) {
        const std::size_t old = slots.size();
        const std::size_t grown = old == 0 ? k_firstCapacity : old * 2;
        slots.resize(grown);
        for (std::size_t i = old; i < grown; ++i) {
            slots[i] = Slot{nullptr, 0, i + 1 < grown ? static_cast<std::uint32_t>(i + 1) : firstFree};
        }
        firstFree = static_cast<std::uint32_t>(old);
        view = slots.data();
    }

    static Handle Take(Slot*& view, Object* object) {
        if (firstFree == k_noSlot) {
            Grow(view);
        }
        const std::uint32_t index = firstFree;
        Slot& slot = slots[index];
        firstFree = slot.nextFree;
        slot = Slot{object, NextGeneration(slot.generation), k_noSlot};
        return {index, slot.generation};
    }

    static void Release(Handle handle) {
        if (handle.generation == 0 || handle.index >= slots.size()) {
            return;
        }
        Slot& slot = slots[handle.index];
        if (slot.generation != handle.generation || slot.object == nullptr) {
            return; // retired already
        }
        // A new generation empties every Ref at once, before the slot is reused.
        slot = Slot{nullptr, NextGeneration(slot.generation), firstFree};
        firstFree = handle.index;
    }
};

} // namespace

Object::Slot* Object::s_slots = nullptr;

Object::Object() : m_handle(SlotTable<Slot>::Take(s_slots, this)) {}

Object::~Object() {
    SlotTable<Slot>::Release(m_handle);
}

void Object::Retire() {
    SlotTable<Slot>::Release(m_handle);
}

void ThrowEmptyRef(const std::type_info& type) {
    throw EmptyRefError("Use of an empty Ref<" + TypeName(type) + ">");
}

} // namespace Axle
