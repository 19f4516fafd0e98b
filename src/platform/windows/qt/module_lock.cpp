#include "windows/module_lock.h"

#include <chrono>
#include <mutex>
#include <utility>

#include "windows/qt/desk.h"

namespace pravu {
namespace {

std::timed_mutex mutex;
thread_local int depth = 0;

void Acquire() {
  // The holder may be waiting for the GUI thread to draw for it, so that thread keeps serving while it waits its turn.
  while (!mutex.try_lock_for(std::chrono::milliseconds(1))) qt::ServeOtherThreads();
}

}  // namespace

ModuleLock::ModuleLock() {
  if (depth++ == 0) Acquire();
}

ModuleLock::~ModuleLock() {
  if (--depth == 0) mutex.unlock();
}

ModuleLock::Release::Release() : depth_(std::exchange(depth, 0)) {
  if (depth_ > 0) mutex.unlock();
}

ModuleLock::Release::~Release() {
  if (depth_ > 0) Acquire();
  depth = depth_;
}

}  // namespace pravu
