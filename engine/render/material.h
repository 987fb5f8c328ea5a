// A material: a name and the named shader parameters a renderer draws with ("_Activity", "_Color",
// "_ActiveColor", "_Scale", "_UVOffset", ...). Plain data; backends read it when they draw. Parameter
// names map to process-wide ids, so hot paths can look parameters up by number.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine::render {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name(std::move(name)) {}

  // The id of a parameter name; the same name gives the same id for the whole run.
  static int PropertyToID(std::string_view propertyName);
  // The name behind an id, or an empty string for an id never handed out.
  static std::string PropertyName(int id);

  std::string name;

  // Reading a parameter that was never set gives 0 (zero vector, empty texture name).
  void SetFloat(int id, float value) { _floats[id] = value; }
  void SetFloat(std::string_view propertyName, float value) { SetFloat(PropertyToID(propertyName), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view propertyName) const { return GetFloat(PropertyToID(propertyName)); }

  void SetColor(int id, const glm::vec4& color) { _colors[id] = color; }
  void SetColor(std::string_view propertyName, const glm::vec4& color) {
    SetColor(PropertyToID(propertyName), color);
  }
  glm::vec4 GetColor(int id) const;
  glm::vec4 GetColor(std::string_view propertyName) const { return GetColor(PropertyToID(propertyName)); }

  void SetVector(int id, const glm::vec4& vector) { _vectors[id] = vector; }
  void SetVector(std::string_view propertyName, const glm::vec4& vector) {
    SetVector(PropertyToID(propertyName), vector);
  }
  glm::vec4 GetVector(int id) const;
  glm::vec4 GetVector(std::string_view propertyName) const { return GetVector(PropertyToID(propertyName)); }

  // Textures by resource name.
  void SetTexture(int id, std::string textureName) { _textures[id] = std::move(textureName); }
  void SetTexture(std::string_view propertyName, std::string textureName) {
    SetTexture(PropertyToID(propertyName), std::move(textureName));
  }
  std::string GetTexture(int id) const;
  std::string GetTexture(std::string_view propertyName) const {
    return GetTexture(PropertyToID(propertyName));
  }

  // Whether any parameter of that name has been set.
  bool HasProperty(int id) const;
  bool HasProperty(std::string_view propertyName) const { return HasProperty(PropertyToID(propertyName)); }

  // Takes over every parameter of the other material (the name stays).
  void CopyPropertiesFrom(const Material& other);

  // For backends that upload every parameter.
  const std::map<int, float>& GetFloats() const { return _floats; }
  const std::map<int, glm::vec4>& GetColors() const { return _colors; }
  const std::map<int, glm::vec4>& GetVectors() const { return _vectors; }
  const std::map<int, std::string>& GetTextures() const { return _textures; }

 private:
  std::map<int, float> _floats;
  std::map<int, glm::vec4> _colors;
  std::map<int, glm::vec4> _vectors;
  std::map<int, std::string> _textures;
};

}  // namespace engine::render
