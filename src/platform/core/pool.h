#pragma once
// Memory for scene objects and components: blocks of a few sizes, kept on free lists when
// released and handed out again, instead of a trip through the general allocator each. A level
// start makes about a thousand objects and twice as many components in one frame.
#include <cstddef>
#include <new>

namespace eng {

namespace pool {
/// Largest block kept on the lists; bigger ones go to operator new.
inline constexpr std::size_t kLargest = 1024;
/// A block of at least `bytes`, aligned for any fundamental type.
void* Take(std::size_t bytes);
/// Gives back a block of Take(bytes).
void Give(void* p, std::size_t bytes) noexcept;
}  // namespace pool

/// An allocator for std::allocate_shared that draws from the pool.
template <class T> struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U> PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding
  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    return static_cast<T*>(pool::Take(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept { pool::Give(p, n * sizeof(T)); }
  template <class U> bool operator==(const PoolAllocator<U>&) const noexcept { return true; }
};

}  // namespace eng
