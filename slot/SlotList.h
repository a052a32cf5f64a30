#pragma once
// A list of visible slots, at most one grid full. Every query of the machine answers with one;
// it lives on the stack, so the phases of a spin, which ask for neighbours and sources many
// times, allocate nothing.

#include <array>
#include <cassert>
#include <cstddef>

class Slot;

class SlotList {
public:
    static constexpr std::size_t kCapacity = 20;  // 5 x 4 visible slots

    void push_back(Slot* slot) {
        assert(count_ < kCapacity);
        slots_[count_++] = slot;
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Slot* operator[](std::size_t i) const { return slots_[i]; }
    Slot* const* begin() const { return slots_.data(); }
    Slot* const* end() const { return slots_.data() + count_; }

private:
    std::array<Slot*, kCapacity> slots_{};
    std::size_t count_ = 0;
};
