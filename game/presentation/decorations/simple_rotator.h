// Scenery that turns steadily about one axis on unscaled time: it keeps turning behind a menu.
#pragma once

#include <cstdint>

#include "engine/scene/behaviour.h"

namespace game::presentation::decorations {

class SimpleRotator : public engine::scene::Behaviour {
 public:
  enum class Axis : int32_t { X = 0, Y = 1, Z = 2 };

  // Authored.
  float revolutionsPerSecond = 1.0f;
  Axis axis = Axis::Z;

  void Update() override;

 private:
  float _progress = 0.0f;
};

}  // namespace game::presentation::decorations
