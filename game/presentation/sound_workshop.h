// Makes the game's synthesised sounds a slice at a time, a couple of milliseconds of each frame, in the
// order they are first needed: the first level's effects, then the track that is to play, then the
// rest, then the tracks that come next. No frame waits for a sound, and the loader's bar and the first
// level keep their pace. Without a workshop every sound is made at once when it is first asked for.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/behaviour.h"
#include "game/presentation/music_track.h"

namespace game::presentation {

class SoundWorkshop : public engine::scene::Behaviour {
 public:
  // How soon a sound is needed; the more urgent is made first, and sounds of one need in the order
  // they were asked for.
  enum class Need { FirstLevel, MusicNow, Later, MusicNext };
  // Does the next piece of making a sound; true once it is made.
  using Job = std::function<bool()>;

  // ---- Authored ----
  // Real time each frame may spend making sounds.
  float budgetSeconds = 0.002f;

  void Want(Job job, Need need);
  // A track not yet made; asking again for a track already waiting moves it up to the more urgent need.
  void WantTrack(const MusicTrack& track, Need need);
  // Nothing is waiting to be made.
  bool IsIdle() const { return _jobs.empty(); }
  // Makes everything still waiting, now (tools that need the sounds whole).
  void Finish();

  // Spends the frame's budget.
  void Update() override;

 private:
  struct Entry {
    Need need = Need::Later;
    Job job;
    MusicTrack track;  // for the track's jobs, to find them again
  };
  void Insert(Entry entry);

  std::vector<Entry> _jobs;
};

}  // namespace game::presentation
