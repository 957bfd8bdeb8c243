#include "platform/core/pool.h"

#include <array>
#include <mutex>
#include <vector>

namespace eng::pool {
namespace {

constexpr std::size_t kStep = alignof(std::max_align_t);  // block sizes are multiples of this
constexpr std::size_t kClasses = kLargest / kStep;
constexpr std::size_t kChunk = 64 * 1024;  // carved into blocks of one size as needed

struct FreeBlock {
  FreeBlock* next;
};

struct State {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> free{};
  char* chunk = nullptr;  // the rest of the chunk being carved
  std::size_t left = 0;
};

// Never destroyed: a block may be given back from a static's destructor at exit.
State& Pool() {
  static State* state = new State;
  return *state;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

void* Take(std::size_t bytes) {
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) return ::operator new(bytes);
  const std::size_t c = ClassOf(bytes);
  const std::size_t size = (c + 1) * kStep;
  State& s = Pool();
  std::lock_guard lock(s.mutex);
  if (FreeBlock* b = s.free[c]) {
    s.free[c] = b->next;
    return b;
  }
  if (s.left < size) {
    // The unused tail of the old chunk stays unused; chunks are never returned.
    s.chunk = static_cast<char*>(::operator new(kChunk));
    s.left = kChunk;
  }
  void* p = s.chunk;
  s.chunk += size;
  s.left -= size;
  return p;
}

void Give(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) {
    ::operator delete(p);
    return;
  }
  const std::size_t c = ClassOf(bytes);
  State& s = Pool();
  std::lock_guard lock(s.mutex);
  auto* b = static_cast<FreeBlock*>(p);
  b->next = s.free[c];
  s.free[c] = b;
}

}  // namespace eng::pool
