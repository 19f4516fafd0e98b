#pragma once

namespace pravu {

// One thread at a time runs module code, which keeps the process-wide globals and queues whole. Every entry into the
// module holds the lock, and gives it up while it waits for the user. It nests.
class ModuleLock {
 public:
  ModuleLock();
  ModuleLock(const ModuleLock&) = delete;
  ModuleLock& operator=(const ModuleLock&) = delete;
  ~ModuleLock();

  // Lets other threads in, if this one holds the lock.
  class Release {
   public:
    Release();
    Release(const Release&) = delete;
    Release& operator=(const Release&) = delete;
    ~Release();

   private:
    int depth_;
  };
};

}  // namespace pravu
