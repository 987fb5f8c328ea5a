// Timed routines as C++20 coroutines. A routine is started on an owner; its first step runs before
// Start returns, and every `co_await` hands control back to the frame loop until the wait is over:
//   co_await NextFrame{};          resume in the next frame
//   co_await NextFixedStep{};      resume after the next fixed step
//   co_await WaitSeconds{0.5f};    resume once 0.5 s of scaled time have passed
//   co_await WaitRealSeconds{1};   the same on unscaled time (runs while the game is paused)
//   co_await WaitUntil{cond};      resume in the first frame in which cond() is true
//   co_await OtherRoutine();       run it on the same owner and resume once it has finished
// Stopping a routine, or destroying its owner, frees it without running another step.
// Routines must not be lambdas with captures: the lambda dies before the routine's later steps.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine::time {

class Clock;
class RoutineScheduler;

struct NextFrame {};
struct NextFixedStep {};
struct WaitSeconds {
  float seconds = 0.0f;
};
struct WaitRealSeconds {
  float seconds = 0.0f;
};
struct WaitUntil {
  std::function<bool()> condition;
};

// Identifies a started routine; stays valid (and simply reports "not running") after it ends.
struct RoutineHandle {
  std::uint64_t id = 0;
  bool IsSet() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { Started, NextFrame, NextFixedStep, ScaledSeconds, RealSeconds, Condition, Routine };
  Kind kind = Kind::Started;
  double seconds = 0.0;
  std::function<bool()> condition;
  RoutineHandle routine;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle handle);
    void await_resume() const noexcept {}
  };

  struct ChildAwaiter {
    Routine& child;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle handle);
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }

    WaitAwaiter await_transform(NextFrame) { return {{RoutineWait::Kind::NextFrame, 0.0, {}, {}}}; }
    WaitAwaiter await_transform(NextFixedStep) { return {{RoutineWait::Kind::NextFixedStep, 0.0, {}, {}}}; }
    WaitAwaiter await_transform(WaitSeconds wait) {
      return {{RoutineWait::Kind::ScaledSeconds, wait.seconds, {}, {}}};
    }
    WaitAwaiter await_transform(WaitRealSeconds wait) {
      return {{RoutineWait::Kind::RealSeconds, wait.seconds, {}, {}}};
    }
    WaitAwaiter await_transform(WaitUntil wait) {
      return {{RoutineWait::Kind::Condition, 0.0, std::move(wait.condition), {}}};
    }
    WaitAwaiter await_transform(RoutineHandle other) {
      return {{RoutineWait::Kind::Routine, 0.0, {}, other}};
    }
    ChildAwaiter await_transform(Routine& child) { return {child}; }
    ChildAwaiter await_transform(Routine&& child) { return {child}; }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(_handle); }
  // Hands the coroutine over to a scheduler.
  Handle Release() { return std::exchange(_handle, {}); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  void Reset() {
    if (_handle) _handle.destroy();
    _handle = {};
  }
  Handle _handle;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine's first step now and keeps it until it ends, is stopped or its owner dies.
  RoutineHandle Start(const Lifetime& owner, Routine routine);
  // Stops a routine; a routine that stops itself ends when its current step returns.
  void Stop(RoutineHandle handle);
  void StopAll(const Lifetime& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t RunningCount() const;

  // Called by the frame loop after every fixed step, and once per frame after the per-frame hooks.
  void ResumeAfterFixedStep();
  void ResumeFrame();

 private:
  friend struct Routine::WaitAwaiter;
  friend struct Routine::ChildAwaiter;

  struct Entry {
    std::uint64_t id = 0;
    Routine::Handle handle;
    const Lifetime* owner = nullptr;
    std::weak_ptr<char> ownerToken;
    RoutineWait wait;
    std::uint64_t stamp = 0;
    double deadline = 0.0;
    bool running = false;
    bool dead = false;
  };

  void SetWait(std::uint64_t id, RoutineWait wait);
  void Resume(Entry& entry);
  void Kill(Entry& entry);
  bool IsDue(const Entry& entry, bool fixedPass) const;
  void ResumeDue(bool fixedPass);
  void RemoveDead();
  Entry* Find(std::uint64_t id) const;

  const Clock& _clock;
  std::vector<std::unique_ptr<Entry>> _entries;
  std::unordered_map<std::uint64_t, Entry*> _byId;
  std::uint64_t _lastId = 0;
  int _passDepth = 0;
};

}  // namespace engine::time
