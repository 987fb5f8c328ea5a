// The renderer without a graphics device, for tests, tools and the headless game. Every picture of the
// scene is worked out into the same draw list the GL renderer draws (and counted the same way) and kept
// for inspection. Pixels are real where the CPU can make them cheaply: targets and the screen show the
// background (gradient or clear colour) and the interface's quads, and textured quads are drawn into
// targets in software, so the face texture and the interface can be checked headless. Meshes,
// particles and the image effect are counted, not drawn.
#pragma once

#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::render::null {

class NullRenderer : public Renderer {
 public:
  // One draw as the GL renderer would issue it.
  struct DrawCall {
    enum class Kind { Background, Mesh, Particles, ImageEffect, Ui };
    Kind kind = Kind::Mesh;
    std::string meshName;
    std::string materialName;
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    // The interface batch's texture (null: plain white).
    const Texture* texture = nullptr;
    // Instances of the mesh, particles, or the interface batch's quads.
    int instances = 1;
    int triangles = 0;
    bool blended = false;
  };

  void RenderFrame(scene::Scene& scene, const Camera& camera, const Viewport& viewport) override;
  void RenderToTarget(scene::Scene& scene, const Camera& camera, RenderTarget& target) override;
  void ClearTarget(RenderTarget& target, const glm::vec4& color) override;
  void DrawTexturedQuads(RenderTarget& target, const Texture* texture, const glm::vec4& tint,
                         std::span<const TexturedQuad> quads) override;
  resources::Image ReadPixels(const RenderTarget* target) override;

  // The last picture of the scene, and its draws in the order the GL renderer issues them.
  const DrawList& GetLastDrawList() const { return _lastList; }
  const ui::UiDrawList& GetLastUiDrawList() const { return _lastUiList; }
  const std::vector<DrawCall>& GetLastDrawCalls() const { return _lastCalls; }
  // Pictures of the scene made so far (frames and targets).
  int GetRenderCount() const { return _renderCount; }
  // Batches of quads drawn into targets so far.
  int GetQuadBatchCount() const { return _quadBatchCount; }

 private:
  void Record(DrawList list, ui::UiDrawList uiList);

  DrawList _lastList;
  ui::UiDrawList _lastUiList;
  std::vector<DrawCall> _lastCalls;
  Viewport _lastViewport;
  int _renderCount = 0;
  int _quadBatchCount = 0;
};

}  // namespace engine::render::null
