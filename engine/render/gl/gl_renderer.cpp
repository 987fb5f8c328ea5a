/*
 * Draws a scene and its interface through OpenGL ES, to the screen or into a render target, and
 * reads pixels back. A scene and camera are first turned into a draw list and an interface list;
 * the scene is then cleared and drawn as background, opaque meshes, blended meshes and particles,
 * if asked for by way of an image effect, with the interface on top. State holds the programs,
 * buffers, vertex arrays and device cache these paths share. They also share GL's global depth,
 * blend and scissor state, so the order of calls matters. The GL calls need the renderer's context
 * to be current.
 */
#include "engine/render/gl/gl_renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_fingerprint.h"
#include "engine/render/gl/gl_device_cache.h"
#include "engine/render/gl/gl_image_effects.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_scene_target.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/texture_library.h"
#include "engine/ui/ui_draw_list.h"

namespace engine::render::gl {

namespace {

// Frames between looks for device copies nobody uses any more.
constexpr int RELEASE_INTERVAL_FRAMES = 300;

// State's constructor describes this layout to GL through sizeof and offsetof, so fields may be
// reordered, but their component counts must match the attribute calls there. The same holds for
// UiVertex.
struct QuadVertex {
  float position[2];
  float uv[2];
};

struct UiVertex {
  float position[2];
  float uv[2];
  float color[4];
};

void SetColor(GLint location, const glm::vec4& color) {
  glUniform4f(location, color.r, color.g, color.b, color.a);
}

// Colour is blended by the source's alpha; alpha itself by "over", so an opaque picture stays opaque.
void UseAlphaBlending(bool additive) {
  glEnable(GL_BLEND);
  if (additive) {
    // Adds the source times its alpha and leaves the alpha already there alone: colour 0.5 at
    // alpha 0.4 over 0.3 gives 0.2 + 0.3 = 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // Colour 1.0 at alpha 0.25 over 0.2 gives 0.25 + 0.15 = 0.4, while alpha 0.25 over an opaque 1
    // gives 0.25 + 0.75 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

}  // namespace

// The programs compile in the member initialisers, before the constructor's body makes the buffers
// and arrays, so a State has to be both made and destroyed with the context current.
struct GlRenderer::State {
  GlDeviceCache cache;
  GlProgram meshProgram{"mesh", MESH_VERTEX_SHADER, MESH_FRAGMENT_SHADER};
  GlProgram backgroundProgram{"background", BACKGROUND_VERTEX_SHADER, BACKGROUND_FRAGMENT_SHADER};
  GlProgram particleProgram{"particles", PARTICLE_VERTEX_SHADER, PARTICLE_FRAGMENT_SHADER};
  GlProgram quadProgram{"quads", QUAD_VERTEX_SHADER, QUAD_FRAGMENT_SHADER};
  GlProgram uiProgram{"interface", UI_VERTEX_SHADER, UI_FRAGMENT_SHADER};
  GlImageEffects imageEffects;
  // The scene's picture for the image effect; made only while a picture has one.
  GlSceneTarget sceneTarget;
  // Samples of the screen's own framebuffer, which the scene's picture keeps for smooth edges.
  int screenSamples = -1;
  GLuint instanceBuffer = 0;
  GLuint particleBuffer = 0;
  GLuint particleArray = 0;
  GLuint quadBuffer = 0;
  GLuint quadArray = 0;
  // Has no attributes enabled; bound for draws that feed no vertex data, namely the background and
  // the image effect.
  GLuint emptyArray = 0;
  GLuint uiBuffer = 0;
  GLuint uiIndexBuffer = 0;
  GLuint uiArray = 0;
  // Quads the index buffer has corners for.
  std::size_t uiIndexedQuads = 0;
  // Where the last screen frame that was really drawn went; ReadPixels without a target reads this
  // rectangle.
  Viewport lastViewport;
  int framesSinceRelease = 0;
  // Scratch lists kept between frames, so that clear() leaves their capacity for the next picture.
  std::vector<glm::mat4> instances;
  std::vector<UiVertex> uiVertices;

  State() {
    glGenBuffers(1, &instanceBuffer);
    glGenBuffers(1, &particleBuffer);
    glGenBuffers(1, &quadBuffer);
    glGenVertexArrays(1, &emptyArray);

    glGenVertexArrays(1, &particleArray);
    glBindVertexArray(particleArray);
    // glVertexAttribPointer records the buffer bound at that moment, so the buffer must be bound
    // first. Later glBufferData calls may replace the storage without pointing the attributes
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    const auto particleStride = static_cast<GLsizei>(sizeof(ParticleInstance));
    glEnableVertexAttribArray(PARTICLE_CENTRE);
    glVertexAttribPointer(PARTICLE_CENTRE, 3, GL_FLOAT, GL_FALSE, particleStride,
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, position)));
    // A divisor of 1 moves the attribute on once per particle, not per vertex. All three
    // attributes do so, which leaves the vertex number as the only thing that differs between a
    // particle's four corners.
    glVertexAttribDivisor(PARTICLE_CENTRE, 1);
    glEnableVertexAttribArray(PARTICLE_SIZE);
    glVertexAttribPointer(PARTICLE_SIZE, 1, GL_FLOAT, GL_FALSE, particleStride,
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, size)));
    glVertexAttribDivisor(PARTICLE_SIZE, 1);
    glEnableVertexAttribArray(PARTICLE_COLOR);
    glVertexAttribPointer(PARTICLE_COLOR, 4, GL_FLOAT, GL_FALSE, particleStride,
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(PARTICLE_COLOR, 1);

    glGenVertexArrays(1, &quadArray);
    glBindVertexArray(quadArray);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    const auto quadStride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(QUAD_POSITION);
    glVertexAttribPointer(QUAD_POSITION, 2, GL_FLOAT, GL_FALSE, quadStride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(QUAD_UV);
    glVertexAttribPointer(QUAD_UV, 2, GL_FLOAT, GL_FALSE, quadStride,
                          reinterpret_cast<const void*>(offsetof(QuadVertex, uv)));

    glGenBuffers(1, &uiBuffer);
    glGenBuffers(1, &uiIndexBuffer);
    glGenVertexArrays(1, &uiArray);
    glBindVertexArray(uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    const auto uiStride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(UI_POSITION);
    glVertexAttribPointer(UI_POSITION, 2, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(UI_UV);
    glVertexAttribPointer(UI_UV, 2, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(UI_COLOR);
    glVertexAttribPointer(UI_COLOR, 4, GL_FLOAT, GL_FALSE, uiStride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    // The index buffer binding belongs to the bound vertex array, so this has to happen while
    // uiArray is bound. DrawUi relies on it and binds only the array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIndexBuffer);
    glBindVertexArray(0);
  }

  ~State() {
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &particleBuffer);
    glDeleteBuffers(1, &quadBuffer);
    glDeleteVertexArrays(1, &particleArray);
    glDeleteVertexArrays(1, &quadArray);
    glDeleteVertexArrays(1, &emptyArray);
    glDeleteBuffers(1, &uiBuffer);
    glDeleteBuffers(1, &uiIndexBuffer);
    glDeleteVertexArrays(1, &uiArray);
  }

  // Image effects are left out on purpose: they compile on first use, and one that fails only
  // means the scene is drawn without it.
  bool IsReady() const {
    return meshProgram.IsValid() && backgroundProgram.IsValid() && particleProgram.IsValid() &&
           quadProgram.IsValid() && uiProgram.IsValid();
  }

  // An empty name and a name the library does not know both give the white picture, so the caller
  // has a texture to bind in either case.
  GLuint TextureFor(const std::string& name) {
    if (name.empty()) return cache.GetWhiteTexture();
    const std::shared_ptr<Texture> texture = TextureLibrary::Global().Find(name);
    return texture ? cache.GetTexture(*texture) : cache.GetWhiteTexture();
  }

  // Runs without depth test or depth writes, so the cleared depth stays at its farthest and
  // everything drawn later can cover the background. The four strip corners come without vertex
  // data.
  void DrawBackground(const DrawList& list) {
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    backgroundProgram.Use();
    SetColor(backgroundProgram.Uniform("uLeftTop"), list.leftTop);
    SetColor(backgroundProgram.Uniform("uRightTop"), list.rightTop);
    SetColor(backgroundProgram.Uniform("uLeftBottom"), list.leftBottom);
    SetColor(backgroundProgram.Uniform("uRightBottom"), list.rightBottom);
    glBindVertexArray(emptyArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }

  void DrawMeshes(const DrawList& list) {
    if (list.opaque.empty() && list.blended.empty()) return;
    // Every model matrix of the picture goes up in one buffer; each batch draws its own range of it.
    instances.clear();
    // Opaque models go first, then blended ones, batch by batch. The draw loops below must walk
    // the batches in this same order, since `first` is only a running count of the models already
    // passed.
    for (const MeshBatch& batch : list.opaque)
      instances.insert(instances.end(), batch.models.begin(), batch.models.end());
    for (const MeshBatch& batch : list.blended)
      instances.insert(instances.end(), batch.models.begin(), batch.models.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(glm::mat4)),
                 instances.data(), GL_STREAM_DRAW);

    meshProgram.Use();
    const glm::mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(meshProgram.Uniform("uLightDirection"), 1, glm::value_ptr(list.light.direction));
    glUniform3fv(meshProgram.Uniform("uLightColor"), 1, glm::value_ptr(list.light.color));
    glUniform1f(meshProgram.Uniform("uAmbient"), list.light.ambient);
    glUniform3fv(meshProgram.Uniform("uViewDirection"), 1, glm::value_ptr(list.cameraForward));
    glUniform1i(meshProgram.Uniform("uMainTex"), 0);
    glActiveTexture(GL_TEXTURE0);

    // Depth testing and writing are switched on here because DrawBackground leaves both off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    std::size_t first = 0;
    for (const MeshBatch& batch : list.opaque) {
      DrawBatch(batch, first);
      first += batch.models.size();
    }
    // Blended surfaces are still tested against the opaque depth but write none, so they are
    // hidden behind solid things without cutting holes in each other. They blend in the order of
    // the list.
    glDepthMask(GL_FALSE);
    for (const MeshBatch& batch : list.blended) {
      UseAlphaBlending(batch.surface.additive);
      DrawBatch(batch, first);
      first += batch.models.size();
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
  }

  // Draws all models of one batch with a single instanced call, reading them from `firstInstance`
  // on in the buffer DrawMeshes has filled. DrawMeshes must also have made meshProgram current and
  // set the uniforms shared by the picture. A mesh without indices draws nothing, but the caller
  // still counts its models, so later batches keep their right range.
  void DrawBatch(const MeshBatch& batch, std::size_t firstInstance) {
    const GlMesh& mesh = cache.GetMesh(batch.mesh);
    if (mesh.indexCount == 0) return;
    const SurfaceParameters& surface = batch.surface;
    SetColor(meshProgram.Uniform("uColor"), surface.color);
    SetColor(meshProgram.Uniform("uActiveColor"), surface.activeColor);
    glUniform1f(meshProgram.Uniform("uActivity"), surface.activity);
    glUniform1f(meshProgram.Uniform("uEmission"), surface.emission);
    glUniform1f(meshProgram.Uniform("uRim"), surface.rim);
    glUniform1f(meshProgram.Uniform("uUnlit"), surface.unlit ? 1.0f : 0.0f);
    glUniform1f(meshProgram.Uniform("uScale"), surface.scale);
    glUniform2f(meshProgram.Uniform("uUvOffset"), surface.uvOffset.x, surface.uvOffset.y);
    glBindTexture(GL_TEXTURE_2D, TextureFor(surface.mainTexture));

    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const std::size_t base = firstInstance * sizeof(glm::mat4);
    // A matrix attribute takes four locations, one per column. The draw call has no first-instance
    // argument, so the pointers are aimed at the batch's range every time: for firstInstance 2,
    // base is 128, and column 3 starts at byte 128 + 48 = 176. This also attaches the instance
    // buffer to the mesh's own vertex array, which knows nothing of it until then.
    for (GLuint column = 0; column < 4; ++column) {
      const GLuint location = MODEL + column;
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
      glVertexAttribDivisor(location, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(batch.models.size()));
  }

  void DrawParticles(const DrawList& list) {
    if (list.particles.empty()) return;
    particleProgram.Use();
    const glm::mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(particleProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(particleProgram.Uniform("uCameraRight"), 1, glm::value_ptr(list.cameraRight));
    glUniform3fv(particleProgram.Uniform("uCameraUp"), 1, glm::value_ptr(list.cameraUp));
    glUniform1i(particleProgram.Uniform("uMainTex"), 0);
    glActiveTexture(GL_TEXTURE0);
    // Set again rather than taken from DrawMeshes, which returns early for a picture without
    // meshes and then leaves the background's state in place. Particles are hidden by solid things
    // but write no depth.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    for (const ParticleBatch& batch : list.particles) {
      const SurfaceParameters surface = SurfaceParameters::From(batch.material.get());
      UseAlphaBlending(surface.additive);
      glUniform1f(particleProgram.Uniform("uHasTexture"), surface.mainTexture.empty() ? 0.0f : 1.0f);
      glBindTexture(GL_TEXTURE_2D, TextureFor(surface.mainTexture));
      // Each batch replaces the buffer's whole contents just before its draw, so every batch
      // starts at instance 0. GL keeps the earlier contents for draws already issued.
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(batch.instances.size() * sizeof(ParticleInstance)),
                   batch.instances.data(), GL_STREAM_DRAW);
      glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.instances.size()));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

  // Draws the scene into `framebuffer` (the viewport set), through the list's image effect where it
  // has one: the scene goes into the effect's own picture first, then through the effect's program.
  void DrawScene(const DrawList& list, GLuint framebuffer, const Viewport& viewport, int samples) {
    // With unusable programs Draw does no more than clear, so there is nothing to put through an
    // effect. Get also gives null for an unknown or failed effect, and both cases take the plain
    // path below.
    GlProgram* effect = list.HasImageEffect() && IsReady() ? imageEffects.Get(list.imageEffect) : nullptr;
    if (!effect) {
      // The picture without an effect lets go of the effect's memory at once.
      sceneTarget.Release();
      Draw(list);
      return;
    }
    // The scissor rectangle on the screen is the viewport's, which may start away from the corner.
    // The effect's picture is given only a size, so that rectangle could cut part of it away.
    glDisable(GL_SCISSOR_TEST);
    const bool drawn = sceneTarget.Begin({viewport.width, viewport.height}, samples);
    if (drawn) Draw(list);
    // Back to the caller's framebuffer before looking at `drawn`, because both outcomes go on to
    // draw there: the fallback draws the scene directly, the other path draws the effect.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    if (!drawn) {
      Draw(list);
      return;
    }
    const GLuint picture = sceneTarget.End();
    // Bound once more, so the effect lands in the caller's framebuffer whatever End leaves bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    imageEffects.Draw(*effect, list.imageEffectMaterial.get(), picture, {viewport.width, viewport.height},
                      emptyArray);
  }

  // Asks GL once and keeps the answer, -1 meaning not asked yet. GL_SAMPLES describes the bound
  // framebuffer, so the screen's is bound first and stays bound. A screen without multisampling
  // reports 0, which becomes 1; a report of 8 becomes 4.
  int GetScreenSamples() {
    if (screenSamples < 0) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      GLint samples = 0;
      glGetIntegerv(GL_SAMPLES, &samples);
      // Four are smooth enough; more would cost a phone memory the effect does not need.
      screenSamples = std::clamp<int>(samples, 1, 4);
    }
    return screenSamples;
  }

  void Draw(const DrawList& list) {
    glDisable(GL_CULL_FACE);
    // glClear obeys the depth mask, so with writes still off from an earlier pass the old depth
    // would stay and hide the new picture.
    glDepthMask(GL_TRUE);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!IsReady()) return;
    if (list.hasBackground) DrawBackground(list);
    DrawMeshes(list);
    DrawParticles(list);
  }

  // The interface over the picture: every quad goes up at once, and each batch is one indexed draw of
  // its range, its texture (white when none) times the quads' colours, blended by alpha without depth.
  void DrawUi(const ui::UiDrawList& list) {
    if (list.IsEmpty() || !uiProgram.IsValid()) return;
    const std::size_t quads = static_cast<std::size_t>(list.GetQuadCount());
    uiVertices.clear();
    uiVertices.reserve(quads * 4);
    for (const ui::UiBatch& batch : list.batches) {
      for (const ui::UiQuad& quad : batch.quads) {
        const glm::vec4& c = quad.color;
        // The corners go round the quad: min, then max x, then max, then max y. The index pattern
        // 0 1 2, 0 2 3 below depends on this order.
        uiVertices.push_back({{quad.min.x, quad.min.y}, {quad.uvMin.x, quad.uvMin.y}, {c.r, c.g, c.b, c.a}});
        uiVertices.push_back({{quad.max.x, quad.min.y}, {quad.uvMax.x, quad.uvMin.y}, {c.r, c.g, c.b, c.a}});
        uiVertices.push_back({{quad.max.x, quad.max.y}, {quad.uvMax.x, quad.uvMax.y}, {c.r, c.g, c.b, c.a}});
        uiVertices.push_back({{quad.min.x, quad.max.y}, {quad.uvMin.x, quad.uvMax.y}, {c.r, c.g, c.b, c.a}});
      }
    }
    glBindVertexArray(uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)),
                 uiVertices.data(), GL_STREAM_DRAW);
    // The indices are the same for any picture, so they are rebuilt only when there are more quads
    // than ever before, and at least doubled to make that rare: with 100 indexed, a picture of 101
    // makes room for 200. The upload reaches uiIndexBuffer because uiArray is bound above.
    if (quads > uiIndexedQuads) {
      uiIndexedQuads = std::max(quads, uiIndexedQuads * 2);
      std::vector<GLuint> indices;
      indices.reserve(uiIndexedQuads * 6);
      // Quad 0 uses vertices 0 to 3 and quad 1 uses 4 to 7, so quad 1's indices are 4 5 6, 4 6 7.
      for (GLuint corner = 0; corner < uiIndexedQuads * 4; corner += 4) {
        for (const GLuint offset : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(corner + offset);
      }
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                   indices.data(), GL_STATIC_DRAW);
    }

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    UseAlphaBlending(false);
    uiProgram.Use();
    // Kept at 1 or more, so the shader never gets a zero size.
    glUniform2f(uiProgram.Uniform("uPixelSize"), static_cast<float>(std::max(list.pixelSize.x, 1)),
                static_cast<float>(std::max(list.pixelSize.y, 1)));
    glUniform1i(uiProgram.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    std::size_t first = 0;
    for (const ui::UiBatch& batch : list.batches) {
      glBindTexture(GL_TEXTURE_2D,
                    batch.texture ? cache.GetTexture(*batch.texture) : cache.GetWhiteTexture());
      // The last argument is a byte offset into the index buffer: after a first batch of 3 quads,
      // the second starts at 3 × 6 × 4 = 72. Batches must be walked in the order their vertices
      // were gathered.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads.size() * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(first * 6 * sizeof(GLuint)));
      first += batch.quads.size();
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

  // Overwrites the figures with those of the picture just drawn, counting two triangles per
  // interface quad. Screen frames and render targets both advance the release counter; screen
  // frames that are skipped do not.
  void CountAndMaybeRelease(RenderStats& stats, const DrawList& list, const ui::UiDrawList& uiList) {
    stats.uiDrawCalls = uiList.GetDrawCallCount();
    stats.uiQuads = uiList.GetQuadCount();
    stats.drawCalls = list.GetDrawCallCount() + stats.uiDrawCalls;
    stats.triangles = list.GetTriangleCount() + stats.uiQuads * 2;
    stats.objects = list.objects;
    stats.particles = list.GetParticleCount();
    if (++framesSinceRelease >= RELEASE_INTERVAL_FRAMES) {
      framesSinceRelease = 0;
      cache.ReleaseUnused();
    }
  }

  // Returns the pixels with the top row first, or an empty image when either side is not positive.
  // It leaves `framebuffer` bound, so ReadPixels binds the screen again after reading a target.
  resources::Image Read(GLuint framebuffer, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                                       4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    resources::Image image{width, height, std::vector<std::uint8_t>(bottomUp.size())};
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    // GL hands over the bottom row first. With a height of 3, image row 0 is copied from row 2,
    // row 1 from row 1 and row 2 from row 0.
    for (int row = 0; row < height; ++row) {
      std::memcpy(image.rgba.data() + static_cast<std::size_t>(row) * rowBytes,
                  bottomUp.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
    return image;
  }
};

GlRenderer::GlRenderer() : _state(std::make_unique<State>()) {
  if (!_state->IsReady()) LogError("GL: the renderer's shaders are not usable; frames show the clear colour");
}

// Defined here, where State is a complete type, as the unique_ptr needs in order to delete it.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::IsReady() const {
  return _state->IsReady();
}

std::string GlRenderer::GetDeviceDescription() const {
  // glGetString gives null when it fails, for instance without a current context; a "?" then
  // stands in for that part.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer ? renderer : "?") + " (" + (version ? version : "?") + ")";
}

void GlRenderer::RenderFrame(scene::Scene& scene, const Camera& camera, const Viewport& viewport) {
  const DrawList list = BuildDrawList(scene, camera, {viewport.width, viewport.height});
  const ui::UiDrawList uiList = ui::BuildUiDrawList(scene, {viewport.width, viewport.height});
  // Both lists are built before this check because the fingerprint is taken from them. A frame
  // that is skipped returns before this method's own GL calls and leaves lastViewport as it was.
  if (!ShouldDrawScreen(SkipsUnchangedFrames() ? FingerprintFrame(list, uiList, viewport) : 0)) return;
  _state->lastViewport = viewport;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  // glClear ignores the viewport and obeys only the scissor, so without this the scene's clear
  // would wipe the whole window instead of the viewport's part.
  glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
  glEnable(GL_SCISSOR_TEST);
  _state->DrawScene(list, 0, viewport, _state->GetScreenSamples());
  if (_state->IsReady()) _state->DrawUi(uiList);
  glDisable(GL_SCISSOR_TEST);
  _state->CountAndMaybeRelease(_stats, list, uiList);
}

// Draws scene and interface into the multisampled framebuffer where the target has one, and
// resolves the result into the target's texture at the end. The interface is drawn before that
// step, so it is part of what is resolved.
void GlRenderer::RenderToTarget(scene::Scene& scene, const Camera& camera, RenderTarget& target) {
  const DrawList list = BuildDrawList(scene, camera, target.GetSize());
  const GlTarget& device = _state->cache.GetTarget(target);
  const bool multisampled = device.multisampleFramebuffer != 0;
  const GLuint framebuffer = multisampled ? device.multisampleFramebuffer : device.framebuffer;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, device.size.x, device.size.y);
  _state->DrawScene(list, framebuffer, {0, 0, device.size.x, device.size.y}, device.samples);
  // DrawScene leaves the scissor on after an effect. It must be off from here on, as the
  // interface, the blit and a later ClearTarget are all cut by it.
  glDisable(GL_SCISSOR_TEST);
  const ui::UiDrawList uiList = ui::BuildUiDrawList(scene, target.GetSize());
  if (_state->IsReady()) _state->DrawUi(uiList);
  if (multisampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, device.multisampleFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, device.framebuffer);
    // Resolving multisampled pictures needs source and destination rectangles that are the same,
    // hence the repeated size. Only colour is copied; the resolved framebuffer's depth is left as
    // it was.
    glBlitFramebuffer(0, 0, device.size.x, device.size.y, 0, 0, device.size.x, device.size.y,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  _state->CountAndMaybeRelease(_stats, list, uiList);
}

// Clears the framebuffer behind the target's texture, not the multisampled one, which
// RenderToTarget clears itself through Draw. Depth is cleared only for a target that has it, and
// the mask must be on for that to work.
void GlRenderer::ClearTarget(RenderTarget& target, const glm::vec4& color) {
  const GlTarget& device = _state->cache.GetTarget(target);
  glBindFramebuffer(GL_FRAMEBUFFER, device.framebuffer);
  glViewport(0, 0, device.size.x, device.size.y);
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | (target.HasDepth() ? GL_DEPTH_BUFFER_BIT : 0));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws over what the target already holds, without clearing and past any multisampling. With no
// quads, or without a usable program, the target is left untouched. No texture means white, so the
// quads show the tint.
void GlRenderer::DrawTexturedQuads(RenderTarget& target, const Texture* texture, const glm::vec4& tint,
                                   std::span<const TexturedQuad> quads) {
  if (quads.empty() || !_state->quadProgram.IsValid()) return;
  std::vector<QuadVertex> vertices;
  vertices.reserve(quads.size() * 6);
  for (const TexturedQuad& quad : quads) {
    // Each quad becomes six plain vertices, two triangles sharing the corners 0 and 2, since this
    // path has no index buffer.
    for (const std::size_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
      const QuadCorner& c = quad[corner];
      vertices.push_back({{c.position.x, c.position.y}, {c.uv.x, c.uv.y}});
    }
  }
  const GlTarget& device = _state->cache.GetTarget(target);
  glActiveTexture(GL_TEXTURE0);
  const GLuint picture = texture ? _state->cache.GetTexture(*texture) : _state->cache.GetWhiteTexture();
  glBindFramebuffer(GL_FRAMEBUFFER, device.framebuffer);
  glViewport(0, 0, device.size.x, device.size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  UseAlphaBlending(false);
  _state->quadProgram.Use();
  glUniform1i(_state->quadProgram.Uniform("uTexture"), 0);
  SetColor(_state->quadProgram.Uniform("uTint"), tint);
  glBindTexture(GL_TEXTURE_2D, picture);
  glBindVertexArray(_state->quadArray);
  glBindBuffer(GL_ARRAY_BUFFER, _state->quadBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QuadVertex)),
               vertices.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Without a target it reads the screen where the last drawn frame went; with one, it reads the
// resolved framebuffer, so the result includes what DrawTexturedQuads added after the scene.
resources::Image GlRenderer::ReadPixels(const RenderTarget* target) {
  if (!target) {
    const Viewport& viewport = _state->lastViewport;
    return _state->Read(0, viewport.x, viewport.y, viewport.width, viewport.height);
  }
  const GlTarget& device = _state->cache.GetTarget(*target);
  resources::Image image = _state->Read(device.framebuffer, 0, 0, device.size.x, device.size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

void GlRenderer::ReleaseUnused() {
  _state->cache.ReleaseUnused();
}

}  // namespace engine::render::gl
