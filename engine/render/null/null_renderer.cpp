/*
 * Turns a scene into draw lists and keeps a record of the draws and totals instead of sending them
 * to a device. RenderFrame and RenderToTarget both go through Record, which replaces the lists and
 * calls of the previous picture. Pixels come from the painting helpers, which work on the kept
 * lists: at once for a target, and only when ReadPixels asks for the screen. The background has to
 * be painted before the interface, since it overwrites every pixel.
 */
#include "engine/render/null/null_renderer.h"

#include "engine/render/null/software_canvas.h"

namespace engine::render::null {

namespace {

// A batch must have a mesh, whose name is read unchecked, but may lack a material, which leaves
// the name empty. The pointers are borrowed from the batch, so they are meant to be read while
// Record's list is the current one.
NullRenderer::DrawCall MeshCall(const MeshBatch& batch, bool blended) {
  NullRenderer::DrawCall call;
  call.kind = NullRenderer::DrawCall::Kind::Mesh;
  call.mesh = batch.mesh.get();
  call.material = batch.material.get();
  call.meshName = batch.mesh->name;
  call.materialName = batch.material ? batch.material->name : std::string();
  call.instances = static_cast<int>(batch.models.size());
  call.triangles = batch.GetTriangleCount();
  call.blended = blended;
  return call;
}

// What the background pass leaves in a picture: the gradient, or the clear colour without one.
void PaintBackground(Texture& canvas, const DrawList& list) {
  if (list.hasBackground) {
    FillGradient(canvas, list.leftTop, list.rightTop, list.leftBottom, list.rightBottom);
  } else {
    Fill(canvas, list.clearColor);
  }
}

// The interface's quads over what is there, as the GL renderer blends them.
void PaintUi(Texture& canvas, const ui::UiDrawList& list) {
  const glm::vec2 size(canvas.GetSize());
  for (const ui::UiBatch& batch : list.batches) {
    for (const ui::UiQuad& quad : batch.quads) {
      // Quads come in pixels, while DrawQuads expects 0 to 1 across the canvas: (50, 20) on a 200
      // by 100 canvas becomes (0.25, 0.2).
      const glm::vec2 min = quad.min / size;
      const glm::vec2 max = quad.max / size;
      const TexturedQuad corners = {{{min, quad.uvMin},
                                     {{max.x, min.y}, {quad.uvMax.x, quad.uvMin.y}},
                                     {max, quad.uvMax},
                                     {{min.x, max.y}, {quad.uvMin.x, quad.uvMax.y}}}};
      // One call per quad, because the colour may change from quad to quad while DrawQuads takes a
      // single tint.
      DrawQuads(canvas, batch.texture.get(), quad.color, std::span(&corners, 1));
    }
  }
}

}  // namespace

// Takes the lists by value so that they can be moved into the members at the end. The calls are
// added in drawing order: background, opaque, blended, particles, image effect, interface.
void NullRenderer::Record(DrawList list, ui::UiDrawList uiList) {
  ++_renderCount;
  _lastCalls.clear();
  if (list.hasBackground) {
    DrawCall background;
    background.kind = DrawCall::Kind::Background;
    background.triangles = 2;
    _lastCalls.push_back(background);
  }
  for (const MeshBatch& batch : list.opaque) _lastCalls.push_back(MeshCall(batch, false));
  for (const MeshBatch& batch : list.blended) _lastCalls.push_back(MeshCall(batch, true));
  for (const ParticleBatch& batch : list.particles) {
    DrawCall call;
    call.kind = DrawCall::Kind::Particles;
    call.material = batch.material.get();
    call.materialName = batch.material ? batch.material->name : std::string();
    call.instances = static_cast<int>(batch.instances.size());
    // Each particle counts as a quad of two triangles, so 10 particles make 20.
    call.triangles = call.instances * 2;
    call.blended = true;
    _lastCalls.push_back(call);
  }
  if (list.HasImageEffect()) {
    DrawCall call;
    call.kind = DrawCall::Kind::ImageEffect;
    call.material = list.imageEffectMaterial.get();
    call.materialName = list.imageEffect;
    call.triangles = 1;
    _lastCalls.push_back(call);
  }
  for (const ui::UiBatch& batch : uiList.batches) {
    DrawCall call;
    call.kind = DrawCall::Kind::Ui;
    call.texture = batch.texture.get();
    call.instances = static_cast<int>(batch.quads.size());
    call.triangles = call.instances * 2;
    call.blended = true;
    _lastCalls.push_back(call);
  }
  _stats.uiDrawCalls = uiList.GetDrawCallCount();
  _stats.uiQuads = uiList.GetQuadCount();
  // The interface is added to the scene's own totals: 3 quads raise the triangle count by 6.
  _stats.drawCalls = list.GetDrawCallCount() + _stats.uiDrawCalls;
  _stats.triangles = list.GetTriangleCount() + _stats.uiQuads * 2;
  _stats.objects = list.objects;
  _stats.particles = list.GetParticleCount();
  // The moves come last, since everything above still reads the lists.
  _lastList = std::move(list);
  _lastUiList = std::move(uiList);
}

void NullRenderer::RenderFrame(scene::Scene& scene, const Camera& camera, const Viewport& viewport) {
  // Kept because ReadPixels sizes the screen picture by it; nothing is painted here.
  _lastViewport = viewport;
  const glm::ivec2 size(viewport.width, viewport.height);
  Record(BuildDrawList(scene, camera, size), ui::BuildUiDrawList(scene, size));
}

void NullRenderer::RenderToTarget(scene::Scene& scene, const Camera& camera, RenderTarget& target) {
  // Record has to run first, as the painting below reads the lists it stores.
  Record(BuildDrawList(scene, camera, target.GetSize()), ui::BuildUiDrawList(scene, target.GetSize()));
  PaintBackground(*target.GetTexture(), _lastList);
  PaintUi(*target.GetTexture(), _lastUiList);
}

void NullRenderer::ClearTarget(RenderTarget& target, const glm::vec4& color) {
  Fill(*target.GetTexture(), color);
}

void NullRenderer::DrawTexturedQuads(RenderTarget& target, const Texture* texture, const glm::vec4& tint,
                                     std::span<const TexturedQuad> quads) {
  // Counts calls, not quads, so an empty span counts too. These draws don't enter the recorded
  // calls.
  ++_quadBatchCount;
  DrawQuads(*target.GetTexture(), texture, tint, quads);
}

resources::Image NullRenderer::ReadPixels(const RenderTarget* target) {
  if (target) return target->GetTexture()->ToImage();
  // A screen without area gives an empty image.
  if (_lastViewport.width <= 0 || _lastViewport.height <= 0) return {};
  // The screen has no stored pixels, so each call paints it afresh from the last recorded lists.
  Texture screen(_lastViewport.width, _lastViewport.height, {});
  PaintBackground(screen, _lastList);
  PaintUi(screen, _lastUiList);
  return screen.ToImage();
}

}  // namespace engine::render::null
