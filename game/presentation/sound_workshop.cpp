/*
 * Keeps waiting sound jobs in a list sorted by need and works on the front one, slice by slice,
 * until the frame's budget runs out. A job that returns true is done and leaves the list.
 */
#include "game/presentation/sound_workshop.h"

#include <algorithm>

#include "engine/time/work_budget.h"

namespace game::presentation {

void SoundWorkshop::Insert(Entry entry) {
  // The strict comparison places a new job behind those of equal need.
  const auto after = std::find_if(_jobs.begin(), _jobs.end(),
                                  [&entry](const Entry& waiting) { return waiting.need > entry.need; });
  _jobs.insert(after, std::move(entry));
}

void SoundWorkshop::Want(Job job, Need need) {
  if (!job) return;
  Insert({need, std::move(job), {}});
}

void SoundWorkshop::WantTrack(const MusicTrack& track, Need need) {
  if (track.IsEmpty() || track.IsMade()) return;
  const auto waiting = std::find_if(_jobs.begin(), _jobs.end(), [&track](const Entry& entry) {
    return !entry.track.IsEmpty() && entry.track.IsSameTrack(track);
  });
  if (waiting != _jobs.end()) {
    if (waiting->need <= need) return;
    // A track waiting as MusicNext and now wanted as MusicNow is queued afresh, ahead of Later
    // jobs; its progress stays with the maker that the track's copies share.
    _jobs.erase(waiting);
  }
  Insert({need, [track] { return track.MakeSlice(); }, track});
}

void SoundWorkshop::Finish() {
  for (Entry& entry : _jobs) {
    while (!entry.job()) {
    }
  }
  _jobs.clear();
}

void SoundWorkshop::Update() {
  if (_jobs.empty()) return;
  const engine::time::WorkBudget budget(budgetSeconds);
  do {
    // The front job may be asked to go on even once the budget is spent within it: a slice is small.
    if (_jobs.front().job()) _jobs.erase(_jobs.begin());
  } while (!_jobs.empty() && budget.HasTimeLeft());
}

}  // namespace game::presentation
