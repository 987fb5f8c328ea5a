/*
 * Keeps named calls as shared entries, each with its owner's address and a weak token that tells
 * whether the owner still lives. Cancelling only marks an entry; Run skips the marked ones, makes
 * the calls that are due and erases what is finished.
 */
#include "engine/time/invoke.h"

#include "engine/time/clock.h"

namespace engine::time {

void InvokeScheduler::Invoke(const Lifetime& owner, const std::string& name, std::function<void()> call,
                             float delay, float repeatRate) {
  auto entry = std::make_shared<Entry>();
  entry->owner = &owner;
  entry->ownerToken = owner.Token();
  entry->name = name;
  entry->call = std::move(call);
  entry->due = _clock.Time() + delay;
  entry->repeatRate = repeatRate;
  _entries.push_back(std::move(entry));
}

void InvokeScheduler::Cancel(const Lifetime& owner, const std::string& name) {
  for (auto& entry : _entries) {
    if (entry->owner == &owner && entry->name == name) entry->cancelled = true;
  }
}

void InvokeScheduler::CancelAll(const Lifetime& owner) {
  for (auto& entry : _entries) {
    if (entry->owner == &owner) entry->cancelled = true;
  }
}

bool InvokeScheduler::IsInvoking(const Lifetime& owner, const std::string& name) const {
  for (const auto& entry : _entries) {
    if (!entry->cancelled && !entry->ownerToken.expired() && entry->owner == &owner && entry->name == name) {
      return true;
    }
  }
  return false;
}

void InvokeScheduler::Run() {
  // A call may add entries and so reallocate the list; the copy keeps the loop valid, and new
  // entries wait for the next Run.
  const auto snapshot = _entries;
  for (const auto& entry : snapshot) {
    if (entry->cancelled || entry->ownerToken.expired()) {
      entry->cancelled = true;
      continue;
    }
    if (_clock.Time() < entry->due) continue;
    if (entry->repeatRate > 0.0f) {
      // Counted from the old due time, so late frames cause no drift: due 1.0 at rate 0.5, run at
      // 1.2, is next due at 1.5. One Run makes at most one call per entry.
      entry->due += entry->repeatRate;
    } else {
      // Marked before the call, so IsInvoking does not count this entry while its own call runs.
      entry->cancelled = true;
    }
    entry->call();
  }
  std::erase_if(_entries, [](const std::shared_ptr<Entry>& entry) { return entry->cancelled; });
}

}  // namespace engine::time
