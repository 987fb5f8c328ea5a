// Delayed and repeating calls by name, on scaled time (so they wait while the game is paused).
// A call dies with its owner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine::time {

class Clock;

class InvokeScheduler {
 public:
  explicit InvokeScheduler(const Clock& clock) : _clock(clock) {}

  // Calls `call` after `delay` seconds; with a repeat rate above 0 it then repeats at that rate.
  void Invoke(const Lifetime& owner, const std::string& name, std::function<void()> call, float delay,
              float repeatRate = 0.0f);
  void Cancel(const Lifetime& owner, const std::string& name);
  void CancelAll(const Lifetime& owner);
  bool IsInvoking(const Lifetime& owner, const std::string& name) const;

  // Called by the frame loop once per frame.
  void Run();

 private:
  struct Entry {
    const Lifetime* owner = nullptr;
    std::weak_ptr<char> ownerToken;
    std::string name;
    std::function<void()> call;
    double due = 0.0;
    float repeatRate = 0.0f;
    bool cancelled = false;
  };

  const Clock& _clock;
  std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace engine::time
