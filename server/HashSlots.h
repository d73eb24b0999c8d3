// The bound on password hashes running at once. Each argon2id hash takes its full memory cost (64 MiB
// at the shipped cost) and a core for a while: as many run together as there are cores, a bounded number
// wait their turn, and the rest are told the server is busy, so that sign-in floods cannot take the
// memory or the cores every other route needs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tessark::server {

class HashSlots {
  public:
    // `slots` <= 0 takes the number of cores; up to `waiting` more callers wait.
    HashSlots(int slots, int waiting);

    // Holds one slot for its lifetime, or none (busy) when too many wait or `patience` passed.
    class Slot {
      public:
        Slot(HashSlots& slots, std::chrono::milliseconds patience);
        ~Slot();
        Slot(const Slot&) = delete;
        Slot& operator=(const Slot&) = delete;
        explicit operator bool() const { return held_; }

      private:
        HashSlots& slots_;
        bool held_ = false;
    };

    int slots() const { return slots_; }

  private:
    const int slots_;
    const int maxWaiting_;
    std::mutex mutex_;
    std::condition_variable freed_;
    int running_ = 0;
    int waiting_ = 0;
};

}  // namespace tessark::server
