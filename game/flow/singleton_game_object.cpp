/*
 * Claims the scene's one service slot on waking: the winner is kept alive, while a copy whose
 * claim fails destroys its object and returns before reaching KeepAlive.
 */
#include "game/flow/singleton_game_object.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game::flow {

SingletonGameObject* SingletonGameObject::instance(const engine::scene::Scene& scene) {
  return scene.GetService<SingletonGameObject>();
}

SingletonGameObject::~SingletonGameObject() = default;

void SingletonGameObject::Awake() {
  if (!GetScene().ClaimService(this)) {
    GetScene().Destroy(GetObject());
    return;
  }
  GetScene().KeepAlive(GetObject());
}

void SingletonGameObject::OnDestroy() {
  GetScene().ReleaseService(this);
}

}  // namespace game::flow
