#include "game/presentation/audio_controller.h"

#include "engine/scene/scene.h"

namespace game::presentation {

AudioController* AudioController::instance = nullptr;

AudioController::~AudioController() {
  if (instance == this) instance = nullptr;
}

void AudioController::Awake() {
  if (instance && instance != this) {
    GetScene().Destroy(GetObject());
    return;
  }
  instance = this;
}

void AudioController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AudioController::PlayZimborSfx(std::shared_ptr<const engine::audio::AudioClip> clip) {
  Play(Channel::Zimbor, std::move(clip));
}

void AudioController::PlayTileSfx(std::shared_ptr<const engine::audio::AudioClip> clip) {
  Play(Channel::Tiles, std::move(clip));
}

void AudioController::PlayUiSfx(std::shared_ptr<const engine::audio::AudioClip> clip) {
  Play(Channel::Ui, std::move(clip));
}

void AudioController::Play(Channel channel, std::shared_ptr<const engine::audio::AudioClip> clip) {
  if (!clip) return;
  _played.push_back({channel, std::move(clip)});
}

}  // namespace game::presentation
