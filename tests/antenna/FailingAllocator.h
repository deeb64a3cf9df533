// Replaces the global allocation operators of a test executable so that a
// test can make one chosen allocation fail: the throwing forms then throw
// std::bad_alloc and the nothrow forms return null. Every other allocation
// goes to malloc and free. Not thread-safe; meant for single-threaded tests.
#ifndef ANTFAC_TESTS_ANTENNA_FAILINGALLOCATOR_H
#define ANTFAC_TESTS_ANTENNA_FAILINGALLOCATOR_H

namespace testsupport {

// Which allocations are counted towards the failing one.
enum class Counted { kEvery, kNothrowOnly };

// While alive, the `nth` counted allocation from its construction on (1: the
// next one) fails; the ones before and after it succeed.
class AllocationFailure {
 public:
  explicit AllocationFailure(int nth, Counted counted = Counted::kEvery);
  ~AllocationFailure();
  AllocationFailure(const AllocationFailure&) = delete;
  AllocationFailure& operator=(const AllocationFailure&) = delete;

  // True once the chosen allocation has been refused.
  bool Fired() const;
};

// False when this executable's allocation operators are not the ones that
// run, as under valgrind, whose allocator replaces them: failures cannot be
// injected then, and a test that relies on them should skip.
bool AllocationFailuresCanBeInjected();

}  // namespace testsupport

#endif  // ANTFAC_TESTS_ANTENNA_FAILINGALLOCATOR_H
