// Zimbor's face texture: one 512 × 512 picture shared by the cube's six sides, laid out as a 3 × 3 grid
// of cells (front, chin, left, top, right and back of the head). Compose draws the chosen part
// pictures into it layer by layer, each tinted by its colour, and widens every square it draws by a
// one-pixel rim so no seam shows where the cube's sides meet.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "game/customisation/customization_items.h"

namespace game::customisation {

class ZimborTexture {
 public:
  using Picture = std::shared_ptr<engine::render::Texture>;
  // Hands over the picture of a part that was set without one, just before the part is drawn.
  using PictureSource = std::function<Picture(CustomizationCategory)>;

  static constexpr int TEXTURE_SIZE = 512;
  static constexpr float PIXEL_SIZE = 1.0f / TEXTURE_SIZE;
  static constexpr float QUAD_SIZE = 168.0f * PIXEL_SIZE;
  static constexpr float INDEX_POS_MULT = 170.0f * PIXEL_SIZE;
  static constexpr float INDEX_POS_OFFSET = 2.0f * PIXEL_SIZE;

  // Which rim strips a square gets, and the one-pixel step that points outwards in the picture for
  // each side.
  struct Edges {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    glm::vec2 leftDirection{-PIXEL_SIZE, 0.0f};
    glm::vec2 topDirection{0.0f, PIXEL_SIZE};
    glm::vec2 rightDirection{PIXEL_SIZE, 0.0f};
    glm::vec2 bottomDirection{0.0f, -PIXEL_SIZE};

    static const Edges NO_EDGES;
    static const Edges TOP_EDGE;
    static const Edges LEFT_RIGHT_EDGES;
    static const Edges ALL_EDGES;
    static const Edges EXCEPT_LEFT_EDGE;
    static const Edges EXCEPT_TOP_EDGE;
    static const Edges EXCEPT_RIGHT_EDGE;
    static const Edges EXCEPT_BOTTOM_EDGE;
    static const Edges GLASSES_LEFT_SIDE_EDGE;
    static const Edges GLASSES_RIGHT_SIDE_EDGE;
    static const Edges FACIAL_HAIR_LEFT_SIDE_EDGE;
    static const Edges FACIAL_HAIR_RIGHT_SIDE_EDGE;
  };

  // The start of cell i (0, 1 or 2) on either axis: 2, 172 or 342 pixels, in texture coordinates.
  static float GetPositionForIndex(int i);
  // The lower-left corner of sub-picture i of a picture holding nine (three rows of three, the first
  // row at the bottom), three columns, or three rows.
  static glm::vec2 CalcOffsetFor9PatchIndex(int i);
  static glm::vec2 CalcOffsetFor3ColumnIndex(int i);
  static glm::vec2 CalcOffsetFor3RowsIndex(int i);

  // Each square is drawn only round what its cell of the picture shows: a see-through texel leaves the
  // face as it is, so skipping it changes nothing but the cost. Off, every square is drawn whole.
  bool trimToContent = true;

  ZimborTexture() = default;
  ~ZimborTexture();
  ZimborTexture(const ZimborTexture&) = delete;
  ZimborTexture& operator=(const ZimborTexture&) = delete;

  // Makes the render target (registered in the texture library under GetName()).
  void Setup();

  void SetSkin(Picture skinTexture, const glm::vec4& skinColor);
  void SetEyes(Picture eyesTexture, int eyesIndex);
  void SetMouth(Picture mouthTexture, int mouthIndex);
  void SetEyebrows(Picture eyebrowsTexture, const glm::vec4& eyebrowsColor, int eyebrowsIndex);
  void SetFacialHair(Picture facialHairTexture, const glm::vec4& facialHairColor, int facialHairIndex,
                     bool facialHairUnderMouth);
  void SetHair(Picture hairTexture, const glm::vec4& hairColor, bool hairCoverEars);
  void SetGlasses(Picture glassesTexture, int glassesIndex);
  void SetEars(Picture earsTexture, const glm::vec4& earsColor, int earsIndex);

  // Draws the face into the render target with the renderer the app chose (nothing without one);
  // with releaseTextures each part picture is forgotten as soon as its part is drawn. A part set
  // without a picture takes one from `source`, held only while that part is drawn, so a face composed
  // this way never holds more than one picture at a time.
  void Compose(bool releaseTextures, const PictureSource& source = {});
  void Compose(engine::render::Renderer& renderer, bool releaseTextures, const PictureSource& source = {});
  // The render target; a material shows it by GetName().
  engine::render::RenderTarget* Get() const { return _rt.get(); }
  const std::string& GetName() const { return _name; }
  void ReleaseTextures();

 private:
  using Quads = std::vector<engine::render::TexturedQuad>;
  // The four texture corners of an upright source cell whose lower-left corner is `uv`.
  struct Corners {
    glm::vec2 uv1, uv2, uv3, uv4;
  };
  enum class Orientation { Upright, TurnedLeft, TurnedRight, TurnedGlassesLeft };

  // The texels of a cell that show anything, from the cell's lower-left corner: [min, max) on each
  // axis, empty when min reaches max.
  struct CellContent {
    glm::ivec2 min{0};
    glm::ivec2 max{168};
  };
  // A picture's nine cells, column x and row y (from the bottom) at 3 × y + x.
  using Content = std::array<CellContent, 9>;

  static Corners CornersOf(glm::vec2 sourceCell, Orientation orientation);
  // The square at target cell (x, y) showing the source cell whose lower-left corner is `sourceCell`,
  // turned by `orientation`; with `content`, only round what that cell shows.
  static void DrawQuad(Quads& quads, int x, int y, glm::vec2 sourceCell, Orientation orientation,
                       const Edges& edges, const Content* content);
  static void DrawQuad(Quads& quads, glm::vec2 lowerLeft, glm::vec2 upperRight, const Corners& uv,
                       const Edges& edges);
  // What each cell of the picture shows, measured once per picture; nullptr for a picture that is no
  // 512 × 512 sheet of cells (drawn whole).
  const Content* GetContent(const Picture& picture);
  void DrawPart(engine::render::Renderer& renderer, const Picture& picture, const glm::vec4& color,
                const Quads& quads, bool drawWithoutPicture = false);
  void DrawSkin(engine::render::Renderer& renderer, const Picture& picture);
  void DrawEyes(engine::render::Renderer& renderer, const Picture& picture);
  void DrawMouth(engine::render::Renderer& renderer, const Picture& picture);
  void DrawEyebrows(engine::render::Renderer& renderer, const Picture& picture);
  void DrawFacialHair(engine::render::Renderer& renderer, const Picture& picture);
  void DrawHair(engine::render::Renderer& renderer, const Picture& picture);
  void DrawGlasses(engine::render::Renderer& renderer, const Picture& picture);
  void DrawEars(engine::render::Renderer& renderer, const Picture& picture);

  std::unique_ptr<engine::render::RenderTarget> _rt;
  // By picture id: its version when measured and what its cells show; only the last composition's.
  std::unordered_map<std::uint64_t, std::pair<std::uint64_t, Content>> _content;
  std::unordered_map<std::uint64_t, std::pair<std::uint64_t, Content>> _contentInUse;
  std::string _name;
  Picture _skinTexture;
  glm::vec4 _skinColor{1.0f};
  Picture _eyesTexture;
  glm::vec2 _eyesOffset{0.0f};
  Picture _mouthTexture;
  glm::vec2 _mouthOffset{0.0f};
  Picture _eyebrowsTexture;
  glm::vec4 _eyebrowsColor{1.0f};
  glm::vec2 _eyebrowsOffset{0.0f};
  Picture _facialHairTexture;
  glm::vec4 _facialHairColor{1.0f};
  glm::vec2 _facialHairOffset{0.0f};
  bool _facialHairUnderMouth = false;
  Picture _hairTexture;
  glm::vec4 _hairColor{1.0f};
  bool _hairCoverEars = false;
  Picture _earsTexture;
  glm::vec4 _earsColor{1.0f};
  glm::vec2 _earsOffset{0.0f};
  Picture _glassesTexture;
  glm::vec2 _glassesOffset{0.0f};
};

}  // namespace game::customisation
