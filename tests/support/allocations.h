#pragma once

#ifdef VELORIN_SANITIZED
#include <gtest/gtest.h>
#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstdint>

/// The bytes that the process has allocated, and the most of them since `Reset`, as the sanitizer's allocator counts
/// them: what it keeps of what was freed, and what the machine's load leaves resident, are not counted.
struct Allocations {
  static inline std::atomic<int64_t> now, most;

  Allocations() {
    static const bool isInstalled = __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t size) {
          const int64_t after = now += static_cast<int64_t>(size);
          for (int64_t before = most; after > before && !most.compare_exchange_weak(before, after);) {
          }
        },
        [](const volatile void* block) {
          now -= static_cast<int64_t>(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
        });
    EXPECT_TRUE(isInstalled);
  }
  void Reset() { most = now.load(); }
  int64_t MostSinceReset() const { return most - now; }
};
#endif
