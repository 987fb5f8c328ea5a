/*
 * Feeds the contents of a frame's draw lists, in a fixed order, through one running 64-bit hash.
 * Meshes and textures go in by address and version instead of by content, which is quick but means
 * that an edit must raise the version to be noticed, and that fingerprints can only be compared
 * within one run of the program. Batch lists and texts put in their length before their contents,
 * so items cannot slide from one list into the next unnoticed.
 */
#include "engine/render/frame_fingerprint.h"

#include <cstring>
#include <string>
#include <type_traits>

#include "engine/render/texture_library.h"

namespace engine::render {

namespace {

// FNV-1a over 64-bit words: quick, and a changed float anywhere changes the result.
class Hasher {
 public:
  // Takes whole 8-byte words, then the remaining bytes in a word filled up with zeros: 20 bytes
  // make two words and a tail of 4. That filling looks the same as real zero bytes, which is why
  // Text puts the length in first. The memcpy allows data that is not aligned to 8 bytes.
  void Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      Word(word);
    }
    std::uint64_t tail = 0;
    if (i < size) {
      std::memcpy(&tail, bytes + i, size - i);
      Word(tail);
    }
  }
  template <typename T>
  void Value(const T& value) {
    // Refuses types such as std::string, whose own bytes hold a pointer and not the contents.
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&value, sizeof(T));
  }
  void Text(const std::string& text) {
    Value(text.size());
    Bytes(text.data(), text.size());
  }
  void Texture(const render::Texture* texture) {
    Value(texture);
    Value(texture ? texture->GetVersion() : 0);
  }
  std::uint64_t Get() const { return _hash; }

 private:
  void Word(std::uint64_t word) {
    _hash ^= word;
    _hash *= 0x100000001b3ull;
    // Multiplying carries a difference only towards the higher bits; this folds the high bits back
    // into the low ones.
    _hash ^= _hash >> 29;
  }
  std::uint64_t _hash = 0xcbf29ce484222325ull;
};

void AddSurface(Hasher& hash, const SurfaceParameters& surface) {
  hash.Value(surface.color);
  hash.Value(surface.activeColor);
  hash.Value(surface.activity);
  hash.Value(surface.scale);
  hash.Value(surface.uvOffset);
  hash.Value(surface.emission);
  hash.Value(surface.rim);
  // One bit for each flag, so every combination has its own number: unlit and transparent together
  // give 1 + 4 = 5.
  hash.Value(static_cast<int>(surface.unlit) | static_cast<int>(surface.additive) << 1 |
             static_cast<int>(surface.transparent) << 2);
  hash.Text(surface.mainTexture);
  // The picture's content may change under the same name (the face drawn anew).
  if (!surface.mainTexture.empty()) hash.Texture(TextureLibrary::Global().Find(surface.mainTexture).get());
}

void AddBatches(Hasher& hash, const std::vector<MeshBatch>& batches) {
  hash.Value(batches.size());
  for (const MeshBatch& batch : batches) {
    hash.Value(batch.mesh.get());
    hash.Value(batch.mesh ? batch.mesh->GetVersion() : 0);
    AddSurface(hash, batch.surface);
    hash.Value(batch.models.size());
    hash.Bytes(batch.models.data(), batch.models.size() * sizeof(glm::mat4));
  }
}

}  // namespace

std::uint64_t FingerprintFrame(const DrawList& list, const ui::UiDrawList& uiList, const Viewport& viewport) {
  Hasher hash;
  hash.Value(viewport);
  hash.Value(list.view);
  hash.Value(list.projection);
  hash.Value(list.clearColor);
  hash.Value(list.hasBackground);
  // Corner colours that are not drawn are left out, so changing them does not count as a new
  // picture.
  if (list.hasBackground) {
    hash.Value(list.leftTop);
    hash.Value(list.rightTop);
    hash.Value(list.leftBottom);
    hash.Value(list.rightBottom);
  }
  hash.Value(list.light);
  AddBatches(hash, list.opaque);
  AddBatches(hash, list.blended);
  hash.Value(list.particles.size());
  for (const ParticleBatch& batch : list.particles) {
    hash.Value(batch.emitter);
    if (batch.material) AddSurface(hash, SurfaceParameters::From(batch.material.get()));
    hash.Value(batch.instances.size());
    hash.Bytes(batch.instances.data(), batch.instances.size() * sizeof(ParticleInstance));
  }
  hash.Text(list.imageEffect);
  if (list.imageEffectMaterial) {
    // The id goes in beside the value, so two parameters that exchange their values change the
    // result.
    for (const auto& [id, value] : list.imageEffectMaterial->GetFloats()) {
      hash.Value(id);
      hash.Value(value);
    }
    for (const auto& [id, value] : list.imageEffectMaterial->GetColors()) {
      hash.Value(id);
      hash.Value(value);
    }
    for (const auto& [id, value] : list.imageEffectMaterial->GetVectors()) {
      hash.Value(id);
      hash.Value(value);
    }
  }
  hash.Value(uiList.pixelSize);
  hash.Value(uiList.batches.size());
  for (const ui::UiBatch& batch : uiList.batches) {
    hash.Texture(batch.texture.get());
    hash.Value(batch.quads.size());
    hash.Bytes(batch.quads.data(), batch.quads.size() * sizeof(ui::UiQuad));
  }
  return hash.Get();
}

}  // namespace engine::render
