// The one place that plays sound, a single instance that outlives level loads. For now it keeps a record
// of every sound asked for, per channel, which is what the board and its tests listen to.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/behaviour.h"

namespace game::presentation {

class AudioController : public engine::scene::Behaviour {
 public:
  enum class Channel { Zimbor, Tiles, Ui };
  struct PlayedSfx {
    Channel channel = Channel::Tiles;
    std::shared_ptr<const engine::audio::AudioClip> clip;
  };

  static AudioController* instance;

  ~AudioController() override;
  // Becomes the instance; a later copy destroys its own object.
  void Awake() override;
  void OnDestroy() override;

  // A missing clip plays nothing.
  void PlayZimborSfx(std::shared_ptr<const engine::audio::AudioClip> clip);
  void PlayTileSfx(std::shared_ptr<const engine::audio::AudioClip> clip);
  void PlayUiSfx(std::shared_ptr<const engine::audio::AudioClip> clip);

  const std::vector<PlayedSfx>& GetPlayedSfx() const { return _played; }
  void ClearPlayedSfx() { _played.clear(); }

 private:
  void Play(Channel channel, std::shared_ptr<const engine::audio::AudioClip> clip);

  std::vector<PlayedSfx> _played;
};

}  // namespace game::presentation
