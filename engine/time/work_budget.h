// A few milliseconds of the frame for work that can wait: started when the frame hands them out, it
// tells whether any of them is left. Real time, as the frame's length is; nothing the game decides
// depends on it, only how soon background work is done.
#pragma once

#include <chrono>

namespace engine::time {

class WorkBudget {
 public:
  explicit WorkBudget(double seconds)
      : _end(std::chrono::steady_clock::now() +
             std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                 std::chrono::duration<double>(seconds))) {}
  bool HasTimeLeft() const { return std::chrono::steady_clock::now() < _end; }

 private:
  std::chrono::steady_clock::time_point _end;
};

}  // namespace engine::time
