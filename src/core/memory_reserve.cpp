/*
 * Holds one nothrow block in a file-local pointer; resetting it gives the memory back.
 */
#include "core/memory_reserve.hpp"

#include <memory>
#include <new>

namespace {
std::unique_ptr<char[]> reserve;
}  // namespace

void setAsideMemory(std::size_t bytes) {
  reserve.reset();
  reserve.reset(new (std::nothrow) char[bytes]);
}

void releaseSetAsideMemory() { reserve.reset(); }
