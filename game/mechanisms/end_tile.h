// The end tile: Zimbor rolling onto it (without a tool under it) completes the level and hands it over
// to the level flow, or, on the last tile of a chapter, opens the credits instead. Its glow stretches
// upwards while the finished level waits to be hidden.
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/signal.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class EndTile : public board::Tile {
 public:
  // Authored.
  // A glow that stretches upwards while the level ends; made at set-up when none was given.
  engine::scene::Object* highlightObject = nullptr;
  // The glow's final vertical scale.
  float endScale = 3.0f;
  // No sound and no completion comment.
  bool silentEnding = false;
  // The last tile of a chapter: opens the credits instead of the next level.
  bool chapterEnding = false;
  // The completion sound.
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  bool IsEndTile() const override { return true; }

 protected:
  void OnSetup() override;
  void OnLevelUnloadDelay(float progress) override;
  void OnZimborEntered() override;

 private:
  std::shared_ptr<engine::render::Material> _highlightObjectMaterial;
  int _materialScaleId = -1;
};

}  // namespace game::mechanisms
