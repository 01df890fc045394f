// A fixed ring of commands from one producer (the game's frame) to one consumer (the audio
// callback). Neither side ever waits for the other: a push into a full ring is refused, a pop from
// an empty one answers false. Each index is written by one side only; the release/acquire pair
// makes a command's contents visible before its slot is.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace engine {

template <class T, std::size_t N>
class CommandQueue {
    static_assert((N & (N - 1)) == 0, "the ring's size is a power of two");

public:
    bool Push(const T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) >= N) return false;
        items_[tail & (N - 1)] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    bool Pop(T& item) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        item = items_[head & (N - 1)];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<T, N> items_{};
    std::atomic<std::size_t> head_{0};
    std::atomic<std::size_t> tail_{0};
};

}  // namespace engine
