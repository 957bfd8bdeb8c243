// The block pool behind scene objects and components: blocks held at once never overlap, are
// aligned, and come back to be used again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/core/pool.h"

namespace {

struct Held {
  unsigned char* p;
  std::size_t bytes;
  unsigned char mark;
};

TEST(Pool, BlocksHeldTogetherAreAlignedAndApart) {
  std::vector<Held> held;
  for (int round = 0; round < 3; ++round)
    for (std::size_t bytes : {std::size_t(1), std::size_t(15), std::size_t(16), std::size_t(17), std::size_t(200),
                              std::size_t(1000), eng::pool::kLargest, eng::pool::kLargest + 1, std::size_t(5000)}) {
      auto* p = static_cast<unsigned char*>(eng::pool::Take(bytes));
      ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignof(std::max_align_t), 0u) << bytes;
      // Three rounds of nine sizes give marks 1 to 27, so each held block has its own value and it
      // fits a byte.
      const auto mark = static_cast<unsigned char>(held.size() + 1);
      std::memset(p, mark, bytes);
      held.push_back({p, bytes, mark});
    }
  // Checked only after every block is filled, so an overlap shows as an earlier block carrying a
  // later mark.
  for (const Held& h : held)
    EXPECT_TRUE(std::all_of(h.p, h.p + h.bytes, [&](unsigned char b) { return b == h.mark; }))
        << "a block of " << h.bytes << " bytes was written through another";
  for (const Held& h : held) eng::pool::Give(h.p, h.bytes);
}

TEST(Pool, AGivenBlockIsTakenAgain) {
  void* a = eng::pool::Take(72);
  eng::pool::Give(a, 72);
  // The block given back as 72 bytes now serves an 80-byte request, so 80 is the size passed when
  // it is returned.
  void* b = eng::pool::Take(80);  // the same size class
  EXPECT_EQ(a, b);
  eng::pool::Give(b, 80);
}

TEST(Pool, SharedObjectsAreDestroyedWhileWeakReferencesRemain) {
  struct Counted {
    int* alive;
    explicit Counted(int* a) : alive(a) { ++*alive; }
    ~Counted() { --*alive; }
  };
  int alive = 0;
  std::weak_ptr<Counted> weak;
  {
    // The object and its reference counts normally share one allocation here. Leaving the scope
    // runs the destructor, but weak still needs the counts, so the memory goes back to the
    // allocator only at the reset below.
    auto strong = std::allocate_shared<Counted>(eng::PoolAllocator<Counted>{}, &alive);
    weak = strong;
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(weak.expired());
  weak.reset();
}

}  // namespace
