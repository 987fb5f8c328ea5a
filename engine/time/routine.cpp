/*
 * Runs coroutines step by step on behalf of their owners. Start takes over the coroutine, files it
 * under a new id and runs it to its first wait; the awaiters record that wait through SetWait, and
 * each pass of ResumeDue resumes the entries whose wait is over. Ending a routine has two stages:
 * Kill frees the coroutine as soon as it is not executing, and RemoveDead drops the entry once no
 * pass is walking the list.
 */
#include "engine/time/routine.h"

#include <algorithm>

#include "engine/time/clock.h"

namespace engine::time {

void Routine::WaitAwaiter::await_suspend(Handle handle) {
  handle.promise().scheduler->SetWait(handle.promise().id, std::move(wait));
}

bool Routine::ChildAwaiter::await_suspend(Handle handle) {
  RoutineScheduler& scheduler = *handle.promise().scheduler;
  RoutineScheduler::Entry* parent = scheduler.Find(handle.promise().id);
  // Returning false from await_suspend lets the parent continue at once instead of suspending.
  if (!parent || !parent->ownerToken.lock()) return false;
  const RoutineHandle started = scheduler.Start(*parent->owner, std::move(child));
  if (!scheduler.IsRunning(started)) return false;  // finished in its first step: go straight on
  scheduler.SetWait(handle.promise().id, {RoutineWait::Kind::Routine, 0.0, {}, started});
  return true;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : _entries) {
    // Release gave the scheduler ownership of the coroutines, so the unfinished ones must be
    // destroyed here.
    if (entry->handle) entry->handle.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(const Lifetime& owner, Routine routine) {
  if (!routine.IsValid()) return {};
  auto entry = std::make_unique<Entry>();
  // Ids begin at 1, which leaves 0 for a handle that is not set.
  entry->id = ++_lastId;
  entry->handle = routine.Release();
  entry->owner = &owner;
  entry->ownerToken = owner.Token();
  entry->handle.promise().scheduler = this;
  entry->handle.promise().id = entry->id;
  const RoutineHandle handle{entry->id};
  Entry& started = *entry;
  // Must be filed before the first step runs, because a wait in that step looks the entry up by
  // id.
  _byId[entry->id] = entry.get();
  _entries.push_back(std::move(entry));
  Resume(started);
  // Erasing during a pass would shift the indices ResumeDue is walking, so the pass cleans up
  // itself when it ends.
  if (_passDepth == 0) RemoveDead();
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (Entry* entry = Find(handle.id)) Kill(*entry);
}

void RoutineScheduler::StopAll(const Lifetime& owner) {
  for (auto& entry : _entries) {
    if (!entry->dead && entry->owner == &owner) Kill(*entry);
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* entry = Find(handle.id);
  return entry && !entry->dead;
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [](const auto& entry) { return !entry->dead; }));
}

void RoutineScheduler::ResumeAfterFixedStep() {
  ResumeDue(true);
}

void RoutineScheduler::ResumeFrame() {
  ResumeDue(false);
}

void RoutineScheduler::SetWait(std::uint64_t id, RoutineWait wait) {
  Entry* entry = Find(id);
  if (!entry) return;
  entry->wait = std::move(wait);
  switch (entry->wait.kind) {
    case RoutineWait::Kind::NextFixedStep:
      // The step count rises at the start of a step, so a wait begun inside step 7 is over after
      // step 8.
      entry->stamp = _clock.FixedStepCount();
      break;
    case RoutineWait::Kind::ScaledSeconds:
      entry->deadline = _clock.Time() + entry->wait.seconds;
      break;
    case RoutineWait::Kind::RealSeconds:
      entry->deadline = _clock.UnscaledTime() + entry->wait.seconds;
      break;
    default:
      // Used by NextFrame and Condition: a wait stamped in frame 10 can end in frame 11 at the
      // earliest.
      entry->stamp = _clock.FrameCount();
      break;
  }
}

void RoutineScheduler::Resume(Entry& entry) {
  if (entry.dead || entry.running) return;
  if (entry.ownerToken.expired()) {
    Kill(entry);
    return;
  }
  // While this is set, Kill only marks the entry, since destroying a coroutine that is executing
  // is undefined behaviour.
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  // A finished coroutine stays suspended at its end and does not free itself; one stopped during
  // its own step is freed here too.
  if (entry.dead || entry.handle.done()) Kill(entry);
}

void RoutineScheduler::Kill(Entry& entry) {
  entry.dead = true;
  if (entry.running || !entry.handle) return;  // freed when its current step returns
  entry.handle.destroy();
  entry.handle = {};
}

bool RoutineScheduler::IsDue(const Entry& entry, bool fixedPass) const {
  using Kind = RoutineWait::Kind;
  const Kind kind = entry.wait.kind;
  if (fixedPass) return kind == Kind::NextFixedStep && _clock.FixedStepCount() > entry.stamp;
  switch (kind) {
    case Kind::NextFrame:
      return _clock.FrameCount() > entry.stamp;
    case Kind::ScaledSeconds:
      return _clock.Time() >= entry.deadline;
    case Kind::RealSeconds:
      return _clock.UnscaledTime() >= entry.deadline;
    case Kind::Condition:
      // The frame check comes first, so the condition is not called in the frame in which the wait
      // began.
      return _clock.FrameCount() > entry.stamp && entry.wait.condition && entry.wait.condition();
    case Kind::Routine:
      // A stopped routine counts as finished too. A child sits after its parent in the list, so
      // when it ends in a frame pass the parent goes on in the next one.
      return !IsRunning(entry.wait.routine);
    default:
      return false;
  }
}

void RoutineScheduler::ResumeDue(bool fixedPass) {
  ++_passDepth;
  // Routines started during the pass have run their first step already; they wait for the next pass.
  const std::size_t count = _entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The reference survives routines started by Resume: the list may reallocate, but it holds
    // pointers and the entries stay where they are.
    Entry& entry = *_entries[i];
    if (entry.dead) continue;
    if (entry.ownerToken.expired()) {
      Kill(entry);
      continue;
    }
    if (IsDue(entry, fixedPass)) Resume(entry);
  }
  --_passDepth;
  if (_passDepth == 0) RemoveDead();
}

void RoutineScheduler::RemoveDead() {
  std::erase_if(_entries, [this](const std::unique_ptr<Entry>& entry) {
    // A dead entry that is still running is kept, because Resume uses it again when the step
    // returns.
    if (!entry->dead || entry->running) return false;
    _byId.erase(entry->id);
    return true;
  });
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
  const auto found = _byId.find(id);
  return found == _byId.end() ? nullptr : found->second;
}

}  // namespace engine::time
