// Sound making that can stop between small pieces and go on later: a coroutine that does a piece and
// `co_yield`s, so a long track is made a few milliseconds each frame instead of in one long frame that
// stalls the loader or the level. Running it to the end at once gives exactly the same sound.
//   SlicedWork MakeIt(SoundBuffer& out) { for (...) { AddNote(out, ...); co_yield Slice{}; } }
// A piece of work may run another one in slices: `for (SlicedWork part = Part(); part.Step();) co_yield
// Slice{};`.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace game::presentation::sounds {

// What a piece of sliced work yields between its pieces.
struct Slice {};

class SlicedWork {
 public:
  struct promise_type {
    std::exception_ptr error;

    SlicedWork get_return_object() { return SlicedWork(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Slice) noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  SlicedWork() = default;
  SlicedWork(SlicedWork&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
  SlicedWork& operator=(SlicedWork&& other) noexcept {
    if (this != &other) {
      Destroy();
      _handle = std::exchange(other._handle, {});
    }
    return *this;
  }
  SlicedWork(const SlicedWork&) = delete;
  SlicedWork& operator=(const SlicedWork&) = delete;
  ~SlicedWork() { Destroy(); }

  // Does the next piece; false once the work is done (then and after, nothing more runs).
  bool Step() {
    if (IsDone()) return false;
    _handle.resume();
    if (_handle.promise().error) std::rethrow_exception(std::exchange(_handle.promise().error, {}));
    return !_handle.done();
  }
  bool IsDone() const { return !_handle || _handle.done(); }
  // Does what is left at once.
  void Finish() {
    while (Step()) {
    }
  }

 private:
  explicit SlicedWork(Handle handle) : _handle(handle) {}
  void Destroy() {
    if (_handle) _handle.destroy();
    _handle = {};
  }

  Handle _handle;
};

}  // namespace game::presentation::sounds
