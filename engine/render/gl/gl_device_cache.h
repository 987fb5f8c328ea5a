// The GL renderer's copies on the graphics device: a vertex array per mesh (uploaded again when the
// mesh's version moves on), a texture per picture (likewise), and a framebuffer per render target (its
// colour attachment is the target's texture, so a material can show it; the target's pixels then live
// on the device alone). Copies of meshes and pictures that are gone are let go of by ReleaseUnused.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/mesh.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace engine::render::gl {

struct GlMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  std::uint64_t version = 0;
  std::weak_ptr<const Mesh> source;
};

struct GlTarget {
  GLuint framebuffer = 0;  // colour: the target's texture
  GLuint depthBuffer = 0;
  glm::ivec2 size{0};
  // With multisampling, pictures of the scene go here first and are resolved into `framebuffer`.
  GLuint multisampleFramebuffer = 0;
  GLuint multisampleColor = 0;
  GLuint multisampleDepth = 0;
  GLsizei samples = 1;
};

class GlDeviceCache {
 public:
  GlDeviceCache();
  ~GlDeviceCache();
  GlDeviceCache(const GlDeviceCache&) = delete;
  GlDeviceCache& operator=(const GlDeviceCache&) = delete;

  // The mesh on the device, up to date. The vertex array's instance attributes (the model matrix) are
  // left for the caller to point at its instance buffer.
  const GlMesh& GetMesh(const std::shared_ptr<const Mesh>& mesh);
  // The picture on the device, up to date (a render target's is never uploaded again: it is drawn into).
  GLuint GetTexture(const Texture& texture);
  // A 1 × 1 white picture, for surfaces without one.
  GLuint GetWhiteTexture() const { return _white; }
  // The target's framebuffer, made (or remade after a size change) on first use.
  const GlTarget& GetTarget(const RenderTarget& target);

  void ReleaseUnused();

 private:
  struct TextureEntry {
    GLuint texture = 0;
    std::uint64_t version = 0;
    std::weak_ptr<char> alive;
    glm::ivec2 size{0};
  };
  struct TargetEntry {
    GlTarget target;
    std::weak_ptr<char> alive;
  };

  void Upload(GlMesh& entry, const Mesh& mesh);
  static void Delete(GlTarget& target);

  std::unordered_map<std::uint64_t, GlMesh> _meshes;
  std::unordered_map<std::uint64_t, TextureEntry> _textures;
  std::unordered_map<std::uint64_t, TargetEntry> _targets;
  GLuint _white = 0;
};

}  // namespace engine::render::gl
