#include "tests/antenna/FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

int g_countdown = 0;  // 0: disarmed; otherwise allocations left until the failing one
bool g_fired = false;
bool g_nothrowOnly = false;
long g_allocations = 0;  // allocations that reached these operators

// True when this allocation is the one chosen to fail.
bool ShouldFail(bool nothrow) {
  if (g_countdown == 0 || (g_nothrowOnly && !nothrow)) return false;
  if (--g_countdown != 0) return false;
  g_fired = true;
  return true;
}

void* Allocate(std::size_t size, bool nothrow) {
  ++g_allocations;
  if (ShouldFail(nothrow)) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  void* memory = Allocate(size, false);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

namespace testsupport {

AllocationFailure::AllocationFailure(int nth, Counted counted) {
  g_countdown = nth;
  g_nothrowOnly = counted == Counted::kNothrowOnly;
  g_fired = false;
}

AllocationFailure::~AllocationFailure() { g_countdown = 0; }

bool AllocationFailure::Fired() const { return g_fired; }

bool AllocationFailuresCanBeInjected() {
  const long before = g_allocations;
  // A direct call of the allocation function, which unlike a new-expression
  // the compiler may not leave out.
  ::operator delete(::operator new(1, std::nothrow));
  return g_allocations != before;
}

}  // namespace testsupport

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, true); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
