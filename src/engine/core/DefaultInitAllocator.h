// An allocator whose vectors leave new plain elements as they are when they grow, instead of
// zeroing them: a builder that grows its buffer by a face and then writes the face in place pays
// for one write, not two, and never copies it through a temporary.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

template <class T>
struct DefaultInitAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;
    template <class U>
    struct rebind {
        using other = DefaultInitAllocator<U>;
    };

    template <class U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        std::allocator_traits<std::allocator<T>>::construct(static_cast<std::allocator<T>&>(*this), at,
                                                            std::forward<Args>(args)...);
    }
};

// A vector that grows without zeroing: resize it, then write the new elements.
template <class T>
using UnzeroedVector = std::vector<T, DefaultInitAllocator<T>>;

}  // namespace engine
