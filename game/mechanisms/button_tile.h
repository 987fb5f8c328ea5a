// A button: a tile that powers the tiles it feeds while it is pressed. A regular button is pressed while
// anything stands on it, a sticky one stays pressed once pressed, a toggle flips on every entry, and a
// tool button takes only tools (of its colour, or any), swallows the tool into the floor and stays
// pressed for good. Its cap sinks and lights up; it may paint the wires it feeds in its own colours.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/scene/object.h"
#include "engine/time/routine.h"
#include "game/animation/activity_shader_toggler.h"
#include "game/board/static_materials.h"
#include "game/board/tile.h"
#include "game/board/tool_color.h"

namespace game::board {
class Tool;
}

namespace game::mechanisms {

class ButtonTile : public board::Tile {
 public:
  enum class ButtonType : int32_t { Regular = 0, Sticky = 1, Toggle = 2, Tool = 3 };

  // Authored.
  ButtonType buttonType = ButtonType::Regular;
  // When set, only this very tool presses the button.
  board::Tool* requiresSpecificTool = nullptr;
  // Offers activity to wire tiles only.
  bool activateWiresOnly = false;
  // A toggle button that is pressed when the level starts.
  bool toggleActiveOnStart = false;
  float absorptionDepth = 0.35f;
  float absorptionDuration = 0.5f;
  // What a tool button accepts (Any: every colour); also the colour it paints its wires.
  board::ToolColor toolColor = board::ToolColor::Red;
  // The cap that sinks and lights up; made at set-up when none was given.
  engine::scene::Object* pressablePart = nullptr;
  float pressablePartPressDuration = 0.3f;
  float pressablePartPressDepth = 0.05f;
  glm::vec4 pressablePartActiveColor{1.0f};
  glm::vec4 pressablePartInactiveColor{1.0f};
  // At set-up, gives the wires it feeds the button's colours.
  bool propagateColorToWires = false;
  std::shared_ptr<const engine::audio::AudioClip> activatedSfx;
  std::shared_ptr<const engine::audio::AudioClip> deactivatedSfx;

  ButtonTile();
  ~ButtonTile() override;

  bool IsPressed() const { return _isPressed; }
  bool IsToolAbsorbed() const { return _isToolAbsorbed; }
  // Pressed (regular, sticky, toggle) or holding its tool (tool button).
  bool IsButtonActive() const;
  // A pressed sticky button, or a tool button that has swallowed its tool.
  bool IsButtonPermanentlyActive() const;
  const animation::ActivityShaderToggler* GetPressablePartToggler() const {
    return _pressablePartToggler.get();
  }

  // The scene's pair of a look: the kind, and for tool buttons the colour (Any takes the blue look);
  // nullptr before the scene's first button of that look was set up.
  static const board::StaticMaterials* GetSharedMaterials(engine::scene::Scene& scene, ButtonType type,
                                                          board::ToolColor color);

  SupportedActivity GetSupportedActivityInDirection(Tile& tile, board::TileDirection tileDirection) override;
  bool CanZimborEnter(bool willToolBeBelow) override;
  bool CanToolEnter(int toolsCount, bool ignoreZimbor) override;
  bool HasToolToGive() const override;
  // Pressed, and holding its tool; the tool it asks for by name.
  std::int32_t GetSolverState() const override { return (_isPressed ? 1 : 0) | (_isToolAbsorbed ? 2 : 0); }
  const board::Tool* GetToolAskedForByName() const override { return requiresSpecificTool; }

 protected:
  void OnPreSetup() override;
  void OnSetup() override;
  void OnLevelStart() override;
  void OnZimborEntered() override;
  void OnZimborWillLeave() override;
  void OnToolEntered() override;
  void OnToolWillLeave() override;

 private:
  void SetPressState(bool pressed);
  void UpdateActivity();
  // A regular button lets go when the last guest starts to leave.
  void ReleaseWhenEmpty();
  bool CanReactToTool() const;
  void AbsorbTool();
  engine::time::Routine AbsorptionRoutine();
  void PropagateColorToWires();
  void SetupMaterials();
  void SetupPressablePartToggler();
  // The name of a look among the scene's shared pairs.
  static const char* GetLookName(ButtonType type, board::ToolColor color);

  float _pressSpeed = 1.0f;
  glm::vec3 _basePosition{0.0f};
  glm::vec3 _pressablePartBasePosition{0.0f};
  bool _isPressed = false;
  bool _isToolAbsorbed = false;
  std::unique_ptr<animation::ActivityShaderToggler> _pressablePartToggler;
  const board::StaticMaterials* _materials = nullptr;
};

}  // namespace game::mechanisms
