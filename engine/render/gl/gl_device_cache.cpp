/*
 * Keeps the GL copies of meshes, textures and render targets, each under its source's id, and
 * brings them up to date when they are asked for. The first request generates the GL names; later
 * ones upload again only when the stored version, or a texture's size, no longer fits. A target's
 * colour picture is an ordinary entry among the textures, so GetTarget goes through GetTexture.
 * Entries only watch their sources without keeping them alive, and ReleaseUnused deletes those
 * whose source is gone. A GL context must be current throughout, for the constructor and
 * destructor too.
 */
#include "engine/render/gl/gl_device_cache.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/gl_shaders.h"

namespace engine::render::gl {

namespace {

// Interleaved vertex: position, normal, uv, colour.
struct Vertex {
  // Twelve floats, 48 bytes a vertex. Upload takes the offsets from these fields, but the
  // component counts are written out there and must be changed along with the array sizes here.
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};

// Acts on whichever texture is bound, so the caller binds first. The minifying filter has to be
// set because GL's default reads mipmaps, and these textures have a single level.
void ApplySampling(const Texture& texture) {
  const GLint filter = texture.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
  const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Picture rows run from the top; GL's from the bottom, where texture coordinate v = 0 is.
std::vector<std::uint8_t> FlipRows(const Texture& texture) {
  const auto rowBytes = static_cast<std::size_t>(texture.GetWidth()) * 4;
  const auto height = static_cast<std::size_t>(texture.GetHeight());
  const std::vector<std::uint8_t>& pixels = texture.GetPixels();
  std::vector<std::uint8_t> flipped(pixels.size());
  for (std::size_t row = 0; row < height; ++row) {
    // With three rows, row 0 is taken from picture row 2, row 1 from row 1 and row 2 from row 0.
    std::memcpy(flipped.data() + row * rowBytes, pixels.data() + (height - 1 - row) * rowBytes, rowBytes);
  }
  return flipped;
}

}  // namespace

GlDeviceCache::GlDeviceCache() {
  glGenTextures(1, &_white);
  glBindTexture(GL_TEXTURE_2D, _white);
  // One opaque white texel: a colour multiplied by a sample of it stays as it was.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlDeviceCache::~GlDeviceCache() {
  for (auto& [id, mesh] : _meshes) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
  }
  // Targets go before textures, because a colour texture still attached to a framebuffer would
  // keep its storage until that framebuffer was deleted.
  for (auto& [id, entry] : _targets) Delete(entry.target);
  for (auto& [id, entry] : _textures) glDeleteTextures(1, &entry.texture);
  glDeleteTextures(1, &_white);
}

const GlMesh& GlDeviceCache::GetMesh(const std::shared_ptr<const Mesh>& mesh) {
  GlMesh& entry = _meshes[mesh->GetId()];
  // GL does not hand out the name 0, so 0 marks an entry that the lookup above has just created.
  if (entry.vertexArray == 0) {
    glGenVertexArrays(1, &entry.vertexArray);
    glGenBuffers(1, &entry.vertexBuffer);
    glGenBuffers(1, &entry.indexBuffer);
    entry.source = mesh;
  }
  if (entry.version != mesh->GetVersion()) Upload(entry, *mesh);
  return entry;
}

void GlDeviceCache::Upload(GlMesh& entry, const Mesh& mesh) {
  // Recorded before the check, so a bad mesh is logged once for each version and not on every
  // request. An edit that raises the version gives it another try.
  entry.version = mesh.GetVersion();
  if (!mesh.IsValid()) {
    LogError("GL: mesh '" + mesh.name + "' has lists of different lengths or bad indices; not drawn");
    entry.indexCount = 0;
    return;
  }
  std::vector<Vertex> vertices(mesh.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3& p = mesh.positions[i];
    // An empty list stands for a default in every vertex (normal up, uv zero, white), so all
    // meshes share one layout. Indexing the filled lists relies on IsValid having compared their
    // lengths above.
    const glm::vec3 n = mesh.normals.empty() ? glm::vec3(0, 1, 0) : mesh.normals[i];
    const glm::vec2 uv = mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[i];
    const glm::vec4 c = mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
  }
  // The vertex array records the attribute formats, the buffer behind each attribute and the
  // element buffer, so it has to be bound before any of them is set.
  glBindVertexArray(entry.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(POSITION);
  glVertexAttribPointer(POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(NORMAL);
  glVertexAttribPointer(NORMAL, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(UV);
  glVertexAttribPointer(UV, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(COLOR);
  glVertexAttribPointer(COLOR, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  // Unbound so that an element buffer bound later by other code does not replace this mesh's own.
  glBindVertexArray(0);
  entry.indexCount = static_cast<GLsizei>(mesh.indices.size());
}

GLuint GlDeviceCache::GetTexture(const Texture& texture) {
  TextureEntry& entry = _textures[texture.GetId()];
  if (entry.texture == 0) {
    glGenTextures(1, &entry.texture);
    entry.alive = texture.Token();
  }
  // Version 0 stands for an entry that has had no upload yet.
  const bool fresh = entry.version == 0;
  // A render target's version is ignored after the first upload, because the newer picture is the
  // one drawn on the device and an upload would overwrite it. A change of size still gives any
  // texture new storage.
  if (fresh || (!texture.IsRenderTarget() && entry.version != texture.GetVersion()) ||
      entry.size != texture.GetSize()) {
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    // A render target's pixels may live on the device alone (see GetTarget): then it starts undefined
    // there, to be cleared or drawn into.
    const bool inMemory = texture.GetPixels().size() == static_cast<std::size_t>(texture.GetWidth()) *
                                                            static_cast<std::size_t>(texture.GetHeight()) * 4;
    const std::vector<std::uint8_t> rows = inMemory ? FlipRows(texture) : std::vector<std::uint8_t>();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.GetWidth(), texture.GetHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, inMemory ? rows.data() : nullptr);
    entry.version = texture.GetVersion();
    entry.size = texture.GetSize();
  } else {
    glBindTexture(GL_TEXTURE_2D, entry.texture);
  }
  // Done on every request, so a changed filter or wrap takes effect without a new version.
  ApplySampling(texture);
  return entry.texture;
}

const GlTarget& GlDeviceCache::GetTarget(const RenderTarget& target) {
  TargetEntry& entry = _targets[target.GetId()];
  // Must run before the pixels are let go below, so that whatever the picture held in memory
  // reaches the device first.
  const GLuint colour = GetTexture(*target.GetTexture());
  if (entry.target.framebuffer != 0) return entry.target;
  // The target is drawn into on the device from now on, and read back from there, so its copy in
  // memory (a megabyte for Zimbor's face) is let go.
  std::vector<std::uint8_t>().swap(target.GetTexture()->EditPixels());
  // Watches the colour texture's token, as the texture's own entry does, so both expire together.
  entry.alive = target.GetTexture()->Token();
  GlTarget& made = entry.target;
  made.size = target.GetSize();
  glGenFramebuffers(1, &made.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, made.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
  if (target.HasDepth()) {
    glGenRenderbuffers(1, &made.depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, made.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, made.size.x, made.size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made.depthBuffer);
  }
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("GL: render target '" + target.GetTexture()->name + "' cannot be drawn into");
  }

  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // GL rejects a sample count above the device's limit: 8 asked for where 4 is the most gives 4. A
  // count of 1 means that no multisample framebuffer is made.
  made.samples = std::min<GLsizei>(target.GetSamples(), maxSamples);
  if (made.samples > 1) {
    // This second framebuffer has colour and depth storage of its own. What is drawn into it
    // appears in the colour texture only after being resolved into made.framebuffer.
    glGenFramebuffers(1, &made.multisampleFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, made.multisampleFramebuffer);
    glGenRenderbuffers(1, &made.multisampleColor);
    glBindRenderbuffer(GL_RENDERBUFFER, made.multisampleColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, made.samples, GL_RGBA8, made.size.x, made.size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, made.multisampleColor);
    glGenRenderbuffers(1, &made.multisampleDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, made.multisampleDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, made.samples, GL_DEPTH_COMPONENT24, made.size.x,
                                     made.size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, made.multisampleDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Drawn without multisampling, then.
      glDeleteFramebuffers(1, &made.multisampleFramebuffer);
      glDeleteRenderbuffers(1, &made.multisampleColor);
      glDeleteRenderbuffers(1, &made.multisampleDepth);
      // Zero names tell Delete that there is nothing here to delete.
      made.multisampleFramebuffer = made.multisampleColor = made.multisampleDepth = 0;
      made.samples = 1;
    }
  }
  // The framebuffer bound before the call is not restored when a target is made, so a caller
  // should bind the one it draws into after GetTarget returns.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return made;
}

// Leaves the colour texture alone, since its entry in _textures owns it. The names are not reset,
// so the entry must be dropped afterwards, as both callers do.
void GlDeviceCache::Delete(GlTarget& target) {
  glDeleteFramebuffers(1, &target.framebuffer);
  if (target.depthBuffer) glDeleteRenderbuffers(1, &target.depthBuffer);
  if (target.multisampleFramebuffer) glDeleteFramebuffers(1, &target.multisampleFramebuffer);
  if (target.multisampleColor) glDeleteRenderbuffers(1, &target.multisampleColor);
  if (target.multisampleDepth) glDeleteRenderbuffers(1, &target.multisampleDepth);
}

// Goes through targets before textures for the same reason as the destructor. In each loop erase
// returns the next entry, so the iterator is advanced by hand only when an entry stays.
void GlDeviceCache::ReleaseUnused() {
  for (auto it = _meshes.begin(); it != _meshes.end();) {
    if (!it->second.source.expired()) {
      ++it;
      continue;
    }
    glDeleteVertexArrays(1, &it->second.vertexArray);
    glDeleteBuffers(1, &it->second.vertexBuffer);
    glDeleteBuffers(1, &it->second.indexBuffer);
    it = _meshes.erase(it);
  }
  for (auto it = _targets.begin(); it != _targets.end();) {
    if (!it->second.alive.expired()) {
      ++it;
      continue;
    }
    Delete(it->second.target);
    it = _targets.erase(it);
  }
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (!it->second.alive.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.texture);
    it = _textures.erase(it);
  }
}

}  // namespace engine::render::gl
