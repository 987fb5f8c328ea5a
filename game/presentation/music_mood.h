// What the colour moods ask of the music: whether the night track plays, and switching between the day
// and the night track. The audio controller answers it once it plays music; until then nobody does.
#pragma once

namespace game::presentation {

class IMusicMood {
 public:
  virtual ~IMusicMood() = default;
  virtual bool IsNightMusicPlaying() const = 0;
  // Sets the night flag and, when music is on, starts the matching track again.
  virtual void SetNightMusic(bool night) = 0;
};

}  // namespace game::presentation
