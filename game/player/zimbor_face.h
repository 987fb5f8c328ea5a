// What Zimbor asks of the face maker above it (the customisation manager, which hangs it on the scene):
// a face texture of his own, composed from the worn face or from an authored test face, and dressing his
// cube with it. With nobody there Zimbor keeps the default face drawn by the looks.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/texture.h"

namespace engine::scene {
class Object;
class Scene;
}  // namespace engine::scene

namespace game::player {

// A face texture one cube owns.
class IZimborFace {
 public:
  virtual ~IZimborFace() = default;
  // The name a material shows the texture by.
  virtual const std::string& GetTextureName() const = 0;
};

// The authored test face: pictures, colours and sub-pictures handed straight to the face texture.
struct ZimborTestFace {
  using Picture = std::shared_ptr<engine::render::Texture>;
  Picture skinTexture;
  glm::vec4 skinColor{1.0f};
  Picture eyesTexture;
  int eyesIndex = 0;
  Picture mouthTexture;
  int mouthIndex = 0;
  Picture eyebrowsTexture;
  glm::vec4 eyebrowsColor{1.0f};
  int eyebrowsIndex = 0;
  Picture facialHairTexture;
  glm::vec4 facialHairColor{1.0f};
  int facialHairIndex = 0;
  bool facialHairUnderMouth = false;
  Picture glassesTexture;
  int glassesIndex = 0;
  Picture hairTexture;
  glm::vec4 hairColor{1.0f};
  bool hairCoverEars = false;
  Picture earsTexture;
  glm::vec4 earsColor{1.0f};
  int earsIndex = 0;
};

class IZimborFaces {
 public:
  // The scene's face maker, or nullptr.
  static IZimborFaces* Of(const engine::scene::Scene& scene);
  virtual ~IZimborFaces() = default;
  virtual std::unique_ptr<IZimborFace> CreateZimborFace() = 0;
  // Composes the worn face (its pictures loaded for it and let go afterwards).
  virtual void ComposeWornFace(IZimborFace& face) = 0;
  virtual void ComposeTestFace(IZimborFace& face, const ZimborTestFace& testFace) = 0;
  // Gives a cube object the mesh that shows the whole face texture and puts the texture on its own
  // material.
  virtual void Dress(engine::scene::Object& cube, const IZimborFace& face) = 0;
};

}  // namespace game::player
