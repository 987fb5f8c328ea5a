#include "game/flow/singleton_game_object.h"

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game::flow {

SingletonGameObject* SingletonGameObject::instance = nullptr;

SingletonGameObject::~SingletonGameObject() {
  if (instance == this) instance = nullptr;
}

void SingletonGameObject::Awake() {
  if (instance && instance != this) {
    GetScene().Destroy(GetObject());
    return;
  }
  instance = this;
  GetScene().KeepAlive(GetObject());
}

void SingletonGameObject::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace game::flow
