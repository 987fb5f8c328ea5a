// Marks the root object of the main content's managers: the first one becomes the instance and lives
// across every content-unit load; a copy that arrives later (the main content loaded a second time)
// destroys its own object at once, taking its managers with it.
#pragma once

#include "engine/scene/behaviour.h"

namespace game::flow {

class SingletonGameObject : public engine::scene::Behaviour {
 public:
  // The scene's one SingletonGameObject, or nullptr.
  static SingletonGameObject* instance(const engine::scene::Scene& scene);

  ~SingletonGameObject() override;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game::flow
