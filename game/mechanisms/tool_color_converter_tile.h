// The colour converter: a tool laid onto it shrinks away half a cell down with a shake, changes colour
// (red to blue, blue to red; a tool of any colour keeps its own) and grows back. While it converts,
// nothing enters, leaves or is taken. It takes one tool at a time: a second tool or a stack would rest
// on one that is still changing.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/board/tile.h"

namespace game::mechanisms {

class ToolColorConverterTile : public board::Tile {
 public:
  // Authored.
  float conversionDuration = 0.5f;
  float conversionRotationRange = 15.0f;
  float conversionRotationFrequency = 33.0f;
  // Names level files may give the looks; the game's own tool looks stand in for them.
  std::string redToolTemplate;
  std::string blueToolTemplate;
  // What a converted tool looks like in each colour (a mesh and material to copy); may be none.
  engine::scene::Object* redToolLook = nullptr;
  engine::scene::Object* blueToolLook = nullptr;
  // Played when a conversion starts.
  std::shared_ptr<const engine::audio::AudioClip> sfx;

  ToolColorConverterTile();
  ~ToolColorConverterTile() override;

  bool IsWorking() const { return _isWorking; }

  bool CanZimborMove() const override;
  bool CanZimborEnter(bool willToolBeBelow) override;
  bool CanToolEnter(int toolsCount, bool ignoreZimbor) override;
  bool HasToolToGive() const override;
  std::int32_t GetSolverState() const override { return _isWorking ? 1 : 0; }
  bool IsSettling() const override { return _isWorking; }

 protected:
  void OnToolEntered() override;

 private:
  engine::time::Routine Convert();
  engine::time::Routine ConversionHalf(bool disappearing);
  void ApplyEffects(float value);
  void SwitchColor();

  bool _isWorking = false;
  board::Tool* _tool = nullptr;
  glm::vec3 _toolPosition{0.0f};
  glm::quat _toolRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _toolLowPosition{0.0f};
  float _progress = 0.0f;
  float _timeToRotationDraw = 0.0f;
  float _animationSpeed = 0.0f;
  float _conversionRotationTime = 0.0f;
  glm::quat _conversionRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace game::mechanisms
