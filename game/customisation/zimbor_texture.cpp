/*
 * Paints a whole face into one render target, a sheet of three by three cells of which six are
 * used. The setters only store pictures, colours and the place of the chosen variant; nothing is
 * drawn until Compose, which creates the target on first use and paints the parts in layers. Each
 * draw method turns its part into quads, trimmed to the visible texels GetContent measured, and
 * DrawPart hands them to the renderer. The measurements are carried over from one composition to
 * the next.
 */
#include "game/customisation/zimbor_texture.h"

#include <atomic>

#include "engine/render/texture_library.h"

namespace game::customisation {

using engine::render::QuadCorner;
using engine::render::Renderer;
using engine::render::TexturedQuad;

namespace {

using Edges = ZimborTexture::Edges;

Edges MakeEdges(bool left, bool top, bool right, bool bottom) {
  Edges edges;
  edges.left = left;
  edges.top = top;
  edges.right = right;
  edges.bottom = bottom;
  return edges;
}

// The sides turned in the target take a horizontal outward step at their bottom side.
Edges BottomOnly(glm::vec2 bottomDirection) {
  // The bottom of a turned square runs along the left or right side of its source cell, so a step
  // out of the source there is a step in x.
  Edges edges = MakeEdges(false, false, false, true);
  edges.bottomDirection = bottomDirection * ZimborTexture::PIXEL_SIZE;
  return edges;
}

// A C++ remainder keeps the sign of the dividend; the addition brings −1 to 2.
int Wrap3(int i) {
  return ((i % 3) + 3) % 3;
}

int Div3(int i) {
  return Wrap3(i / 3);
}

std::atomic<int> faceCount{0};

}  // namespace

const Edges Edges::NO_EDGES = MakeEdges(false, false, false, false);
const Edges Edges::TOP_EDGE = MakeEdges(false, true, false, false);
const Edges Edges::LEFT_RIGHT_EDGES = MakeEdges(true, false, true, false);
const Edges Edges::ALL_EDGES = MakeEdges(true, true, true, true);
const Edges Edges::EXCEPT_LEFT_EDGE = MakeEdges(false, true, true, true);
const Edges Edges::EXCEPT_TOP_EDGE = MakeEdges(true, false, true, true);
const Edges Edges::EXCEPT_RIGHT_EDGE = MakeEdges(true, true, false, true);
const Edges Edges::EXCEPT_BOTTOM_EDGE = MakeEdges(true, true, true, false);
// The sign depends on the orientation drawn with it: TurnedGlassesLeft puts the source's right
// side at the bottom, so outward is +x, while TurnedLeft and TurnedRight put its left side there,
// so outward is −x.
const Edges Edges::GLASSES_LEFT_SIDE_EDGE = BottomOnly({1.0f, 0.0f});
const Edges Edges::GLASSES_RIGHT_SIDE_EDGE = BottomOnly({-1.0f, 0.0f});
const Edges Edges::FACIAL_HAIR_LEFT_SIDE_EDGE = BottomOnly({-1.0f, 0.0f});
const Edges Edges::FACIAL_HAIR_RIGHT_SIDE_EDGE = BottomOnly({-1.0f, 0.0f});

float ZimborTexture::GetPositionForIndex(int i) {
  return INDEX_POS_MULT * static_cast<float>(i) + INDEX_POS_OFFSET;
}

// Nine variants share a picture, counted along the rows: index 7 gives column 1, row 2, and index
// 9 wraps back to the first cell.
glm::vec2 ZimborTexture::CalcOffsetFor9PatchIndex(int i) {
  return {GetPositionForIndex(Wrap3(i)), GetPositionForIndex(Div3(i))};
}

// A variant fills a whole column, so only x selects it; DrawFacialHair picks the rows itself.
// Glasses are the reverse, one variant to a row.
glm::vec2 ZimborTexture::CalcOffsetFor3ColumnIndex(int i) {
  return {GetPositionForIndex(Wrap3(i)), GetPositionForIndex(0)};
}

glm::vec2 ZimborTexture::CalcOffsetFor3RowsIndex(int i) {
  return {GetPositionForIndex(0), GetPositionForIndex(Wrap3(i))};
}

// The name is empty when Setup never ran, and then there is nothing to remove. The entry goes
// while _rt still exists, since members are destroyed after this body.
ZimborTexture::~ZimborTexture() {
  if (!_name.empty()) engine::render::TextureLibrary::Global().Remove(_name);
}

// Does its work once; later compositions repaint the same target under the same library name.
void ZimborTexture::Setup() {
  if (_rt) return;
  _name = "ZimborFace#" + std::to_string(++faceCount);
  _rt = std::make_unique<engine::render::RenderTarget>(glm::ivec2(TEXTURE_SIZE), false, _name);
  engine::render::TextureLibrary::Global().Add(_name, _rt->GetTexture());
}

void ZimborTexture::SetSkin(Picture skinTexture, const glm::vec4& skinColor) {
  _skinTexture = std::move(skinTexture);
  _skinColor = skinColor;
}

void ZimborTexture::SetEyes(Picture eyesTexture, int eyesIndex) {
  _eyesTexture = std::move(eyesTexture);
  _eyesOffset = CalcOffsetFor9PatchIndex(eyesIndex);
}

void ZimborTexture::SetMouth(Picture mouthTexture, int mouthIndex) {
  _mouthTexture = std::move(mouthTexture);
  _mouthOffset = CalcOffsetFor9PatchIndex(mouthIndex);
}

void ZimborTexture::SetEyebrows(Picture eyebrowsTexture, const glm::vec4& eyebrowsColor, int eyebrowsIndex) {
  _eyebrowsTexture = std::move(eyebrowsTexture);
  _eyebrowsColor = eyebrowsColor;
  _eyebrowsOffset = CalcOffsetFor9PatchIndex(eyebrowsIndex);
}

void ZimborTexture::SetFacialHair(Picture facialHairTexture, const glm::vec4& facialHairColor,
                                  int facialHairIndex, bool facialHairUnderMouth) {
  _facialHairTexture = std::move(facialHairTexture);
  _facialHairColor = facialHairColor;
  _facialHairOffset = CalcOffsetFor3ColumnIndex(facialHairIndex);
  _facialHairUnderMouth = facialHairUnderMouth;
}

void ZimborTexture::SetHair(Picture hairTexture, const glm::vec4& hairColor, bool hairCoverEars) {
  _hairTexture = std::move(hairTexture);
  _hairColor = hairColor;
  _hairCoverEars = hairCoverEars;
}

void ZimborTexture::SetGlasses(Picture glassesTexture, int glassesIndex) {
  _glassesTexture = std::move(glassesTexture);
  _glassesOffset = CalcOffsetFor3RowsIndex(glassesIndex);
}

void ZimborTexture::SetEars(Picture earsTexture, const glm::vec4& earsColor, int earsIndex) {
  _earsTexture = std::move(earsTexture);
  _earsColor = earsColor;
  _earsOffset = CalcOffsetFor9PatchIndex(earsIndex);
}

void ZimborTexture::ReleaseTextures() {
  _skinTexture.reset();
  _eyesTexture.reset();
  _mouthTexture.reset();
  _eyebrowsTexture.reset();
  _facialHairTexture.reset();
  _hairTexture.reset();
  _earsTexture.reset();
  _glassesTexture.reset();
}

// Without a renderer nothing is painted and no target is made, yet the pictures are still let go
// when asked.
void ZimborTexture::Compose(bool releaseTextures, const PictureSource& source) {
  if (Renderer::instance) {
    Compose(*Renderer::instance, releaseTextures, source);
  } else if (releaseTextures) {
    ReleaseTextures();
  }
}

// The renderer draws quads straight into the target, so there is no render target to remember and
// restore around the drawing.
void ZimborTexture::Compose(Renderer& renderer, bool releaseTextures, const PictureSource& source) {
  using C = CustomizationCategory;
  using Draw = void (ZimborTexture::*)(Renderer&, const Picture&);
  Setup();
  renderer.ClearTarget(*_rt, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
  // A picture lives here only while its part is drawn when nobody else holds it: a released one goes
  // with its part, and one from the source is asked for just then.
  auto layer = [&](Picture& set, C category, Draw draw) {
    // Moving empties the member, so a later composition has to be given the picture again or get
    // it from the source.
    Picture picture = releaseTextures ? std::move(set) : set;
    if (!picture && source) picture = source(category);
    (this->*draw)(renderer, picture);
  };
  // What the pictures of this composition show stays measured; the rest is forgotten.
  _contentInUse.clear();
  // Later layers cover earlier ones, so the order of these calls decides what hides what.
  layer(_skinTexture, C::Skin, &ZimborTexture::DrawSkin);
  layer(_eyesTexture, C::Eyes, &ZimborTexture::DrawEyes);
  // Facial hair goes either under the mouth or, further down, over mouth and eyebrows; the
  // opposite tests paint it exactly once.
  if (_facialHairUnderMouth) layer(_facialHairTexture, C::FacialHair, &ZimborTexture::DrawFacialHair);
  layer(_mouthTexture, C::Mouth, &ZimborTexture::DrawMouth);
  layer(_eyebrowsTexture, C::Eyebrows, &ZimborTexture::DrawEyebrows);
  if (!_facialHairUnderMouth) layer(_facialHairTexture, C::FacialHair, &ZimborTexture::DrawFacialHair);
  // Hair that leaves the ears free lies below glasses and ears; hair that covers them comes last
  // and so lies over the glasses too.
  if (!_hairCoverEars) layer(_hairTexture, C::Hair, &ZimborTexture::DrawHair);
  layer(_glassesTexture, C::Glasses, &ZimborTexture::DrawGlasses);
  layer(_earsTexture, C::Ears, &ZimborTexture::DrawEars);
  if (_hairCoverEars) layer(_hairTexture, C::Hair, &ZimborTexture::DrawHair);
  // The swap waits for the last layer, since GetContent still reads the previous composition's
  // measurements from _content.
  _content.swap(_contentInUse);
  _contentInUse.clear();
}

// Corners come in the target's order: lower left, lower right, upper right, upper left.
// TurnedRight and TurnedGlassesLeft are quarter turns in opposite directions, while TurnedLeft
// also mirrors: it shows source point (y, x) at target point (x, y), where TurnedRight shows (y,
// 168 − x). Those two are therefore mirror images of each other.
ZimborTexture::Corners ZimborTexture::CornersOf(glm::vec2 cell, Orientation orientation) {
  const float q = QUAD_SIZE;
  const glm::vec2 ll = cell;
  const glm::vec2 lr = cell + glm::vec2(q, 0.0f);
  const glm::vec2 ur = cell + glm::vec2(q, q);
  const glm::vec2 ul = cell + glm::vec2(0.0f, q);
  switch (orientation) {
    case Orientation::Upright:
      return {ll, lr, ur, ul};
    case Orientation::TurnedLeft:
      return {ll, ul, ur, lr};
    case Orientation::TurnedRight:
      return {ul, ll, lr, ur};
    case Orientation::TurnedGlassesLeft:
      return {lr, ur, ul, ll};
  }
  return {ll, lr, ur, ul};
}

// Without measurements the full square is drawn; with them only the visible part, at the place and
// scale it has in the full square.
void ZimborTexture::DrawQuad(Quads& quads, int x, int y, glm::vec2 sourceCell, Orientation orientation,
                             const Edges& edges, const Content* content) {
  const Corners uv = CornersOf(sourceCell, orientation);
  const glm::vec2 lowerLeft(GetPositionForIndex(x), GetPositionForIndex(y));
  if (!content) {
    DrawQuad(quads, lowerLeft, lowerLeft + glm::vec2(QUAD_SIZE), uv, edges);
    return;
  }
  // Undoes GetPositionForIndex to get the column and row back; rounding absorbs float error.
  // Column 1, row 2 reads entry 7.
  const glm::ivec2 cell = glm::clamp(glm::ivec2(glm::round((sourceCell - INDEX_POS_OFFSET) / INDEX_POS_MULT)),
                                     glm::ivec2(0), glm::ivec2(2));
  const CellContent& shown = (*content)[static_cast<std::size_t>(3 * cell.y + cell.x)];
  // An empty cell keeps min at 168 and max at 0, so it adds neither a quad nor a rim.
  if (shown.min.x >= shown.max.x || shown.min.y >= shown.max.y) return;
  // The shown texels in the target square's own texels: the turned squares swap and mirror the axes as
  // their corners do.
  constexpr int Q = 168;
  const glm::ivec2 lo = shown.min;
  const glm::ivec2 hi = shown.max;
  glm::ivec2 from = lo;
  glm::ivec2 to = hi;
  switch (orientation) {
    case Orientation::Upright:
      break;
    case Orientation::TurnedLeft:
      from = {lo.y, lo.x};
      to = {hi.y, hi.x};
      break;
    case Orientation::TurnedRight:
      // A visible part from (10, 20) to (50, 60) lands at (108, 10) to (148, 50). The source's y
      // runs against the target's x, so its two bounds change places and from stays below to.
      from = {Q - hi.y, lo.x};
      to = {Q - lo.y, hi.x};
      break;
    case Orientation::TurnedGlassesLeft:
      from = {lo.y, Q - hi.x};
      to = {hi.y, Q - lo.x};
      break;
  }
  // The picture along the square's sides, one texel per pixel.
  const glm::vec2 alongX = (uv.uv2 - uv.uv1) / static_cast<float>(Q);
  const glm::vec2 alongY = (uv.uv4 - uv.uv1) / static_cast<float>(Q);
  auto at = [&](int tx, int ty) {
    return uv.uv1 + alongX * static_cast<float>(tx) + alongY * static_cast<float>(ty);
  };
  const Corners part{at(from.x, from.y), at(to.x, from.y), at(to.x, to.y), at(from.x, to.y)};
  // A rim repeats the texels along its side, so it is kept only where the shown part reaches that side.
  Edges trimmed = edges;
  // If the part stops short of a side, a rim there would move inwards with it and draw a copied
  // line inside the cell.
  trimmed.left = edges.left && from.x == 0;
  trimmed.bottom = edges.bottom && from.y == 0;
  trimmed.right = edges.right && to.x == Q;
  trimmed.top = edges.top && to.y == Q;
  DrawQuad(quads, lowerLeft + glm::vec2(from) * PIXEL_SIZE, lowerLeft + glm::vec2(to) * PIXEL_SIZE, part,
           trimmed);
}

// Adds the square and, for each wanted side, a strip one pixel wide outside it. The strip's outer
// vertices take the side's own coordinates and its inner ones lie a step into the source, so it
// shows the outermost texels again and filtering at the border meets the part's own colour. A
// corner needs both its sides: ALL_EDGES makes nine quads, EXCEPT_TOP_EDGE six and TOP_EDGE two.
void ZimborTexture::DrawQuad(Quads& quads, glm::vec2 lowerLeft, glm::vec2 upperRight, const Corners& uv,
                             const Edges& e) {
  const float left = lowerLeft.x;
  const float bottom = lowerLeft.y;
  const float right = upperRight.x;
  const float top = upperRight.y;
  const float p = PIXEL_SIZE;
  auto add = [&quads](QuadCorner a, QuadCorner b, QuadCorner c, QuadCorner d) {
    quads.push_back(TexturedQuad{a, b, c, d});
  };
  add({{left, bottom}, uv.uv1}, {{right, bottom}, uv.uv2}, {{right, top}, uv.uv3}, {{left, top}, uv.uv4});
  if (e.left) {
    add({{left - p, bottom}, uv.uv1}, {{left, bottom}, uv.uv1 - e.leftDirection},
        {{left, top}, uv.uv4 - e.leftDirection}, {{left - p, top}, uv.uv4});
  }
  if (e.top) {
    add({{left, top + p}, uv.uv4}, {{right, top + p}, uv.uv3}, {{right, top}, uv.uv3 - e.topDirection},
        {{left, top}, uv.uv4 - e.topDirection});
  }
  if (e.right) {
    add({{right, bottom}, uv.uv2 - e.rightDirection}, {{right + p, bottom}, uv.uv2},
        {{right + p, top}, uv.uv3}, {{right, top}, uv.uv3 - e.rightDirection});
  }
  if (e.bottom) {
    add({{left, bottom}, uv.uv1 - e.bottomDirection}, {{right, bottom}, uv.uv2 - e.bottomDirection},
        {{right, bottom - p}, uv.uv2}, {{left, bottom - p}, uv.uv1});
  }
  if (e.left && e.top) {
    const glm::vec2 c = uv.uv4;
    add({{left - p, top + p}, c - e.leftDirection - e.topDirection}, {{left, top + p}, c - e.topDirection},
        {{left, top}, c}, {{left - p, top}, c - e.leftDirection});
  }
  if (e.top && e.right) {
    const glm::vec2 c = uv.uv3;
    add({{right, top + p}, c - e.topDirection}, {{right + p, top + p}, c - e.topDirection - e.rightDirection},
        {{right + p, top}, c - e.rightDirection}, {{right, top}, c});
  }
  if (e.left && e.bottom) {
    const glm::vec2 c = uv.uv1;
    add({{left - p, bottom - p}, c - e.leftDirection - e.bottomDirection},
        {{left, bottom - p}, c - e.bottomDirection}, {{left, bottom}, c},
        {{left - p, bottom}, c - e.leftDirection});
  }
  if (e.bottom && e.right) {
    const glm::vec2 c = uv.uv2;
    add({{right, bottom - p}, c - e.bottomDirection},
        {{right + p, bottom - p}, c - e.bottomDirection - e.rightDirection},
        {{right + p, bottom}, c - e.rightDirection}, {{right, bottom}, c});
  }
}

// Finds the box of visible texels in each of the nine cells. It returns nullptr when trimming is
// off or the pixels don't have the expected size, and the callers then draw whole cells. The
// result points into _contentInUse, so it must not be kept beyond the composition.
const ZimborTexture::Content* ZimborTexture::GetContent(const Picture& picture) {
  if (!trimToContent || !picture || picture->GetWidth() != TEXTURE_SIZE ||
      picture->GetHeight() != TEXTURE_SIZE ||
      picture->GetPixels().size() != static_cast<std::size_t>(TEXTURE_SIZE) * TEXTURE_SIZE * 4) {
    return nullptr;
  }
  const std::uint64_t id = picture->GetId();
  // The version has to match as well as the id, so a picture whose pixels changed is measured
  // again.
  if (const auto used = _contentInUse.find(id);
      used != _contentInUse.end() && used->second.first == picture->GetVersion()) {
    return &used->second.second;
  }
  if (const auto known = _content.find(id);
      known != _content.end() && known->second.first == picture->GetVersion()) {
    // Copied into _contentInUse so that the measurement survives the swap at the end of Compose.
    return &(_contentInUse[id] = known->second).second;
  }
  Content content;
  const std::vector<std::uint8_t>& rgba = picture->GetPixels();
  for (int cy = 0; cy < 3; ++cy) {
    for (int cx = 0; cx < 3; ++cx) {
      // Cells are 168 texels wide with two between them, starting at 2, 172 and 342.
      const int x0 = 2 + 170 * cx;
      const int y0 = 2 + 170 * cy;
      // Starts inside out, so the first visible texel sets both ends.
      CellContent shown{glm::ivec2(168), glm::ivec2(0)};
      for (int y = 0; y < 168; ++y) {
        // Rows of the picture run from the top.
        const std::size_t row = static_cast<std::size_t>(TEXTURE_SIZE - 1 - (y0 + y)) * TEXTURE_SIZE;
        for (int x = 0; x < 168; ++x) {
          if (rgba[(row + static_cast<std::size_t>(x0 + x)) * 4 + 3] == 0) continue;
          shown.min = glm::min(shown.min, glm::ivec2(x, y));
          // The upper end is exclusive: a single texel at (5, 7) gives min (5, 7) and max (6, 8).
          shown.max = glm::max(shown.max, glm::ivec2(x + 1, y + 1));
        }
      }
      content[static_cast<std::size_t>(3 * cy + cx)] = shown;
    }
  }
  return &(_contentInUse[id] = {picture->GetVersion(), content}).second;
}

// A null picture gets through only with drawWithoutPicture, which DrawSkin alone sets, so the skin
// colour reaches the renderer even without a skin picture.
void ZimborTexture::DrawPart(Renderer& renderer, const Picture& picture, const glm::vec4& color,
                             const Quads& quads, bool drawWithoutPicture) {
  if (!picture && !drawWithoutPicture) return;
  renderer.DrawTexturedQuads(*_rt, picture.get(), color, quads);
}

// Paints the six used cells, each from the same place in the picture, so the skin needs no variant
// offset.
void ZimborTexture::DrawSkin(Renderer& renderer, const Picture& picture) {
  Quads quads;
  const Content* content = GetContent(picture);
  for (const glm::ivec2 cell : {glm::ivec2(1, 0), glm::ivec2(2, 0), glm::ivec2(0, 1), glm::ivec2(1, 1),
                                glm::ivec2(2, 1), glm::ivec2(1, 2)}) {
    const glm::vec2 source(GetPositionForIndex(cell.x), GetPositionForIndex(cell.y));
    DrawQuad(quads, cell.x, cell.y, source, Orientation::Upright, Edges::ALL_EDGES, content);
  }
  DrawPart(renderer, picture, _skinColor, quads, true);
}

// Cell (1, 0) is the front of the face; eyes, mouth and eyebrows are each one square there without
// a rim.
void ZimborTexture::DrawEyes(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  Quads quads;
  const Content* content = GetContent(picture);
  DrawQuad(quads, 1, 0, _eyesOffset, Orientation::Upright, Edges::NO_EDGES, content);
  DrawPart(renderer, picture, glm::vec4(1.0f), quads);
}

void ZimborTexture::DrawMouth(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  Quads quads;
  const Content* content = GetContent(picture);
  DrawQuad(quads, 1, 0, _mouthOffset, Orientation::Upright, Edges::NO_EDGES, content);
  DrawPart(renderer, picture, glm::vec4(1.0f), quads);
}

void ZimborTexture::DrawEyebrows(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  Quads quads;
  const Content* content = GetContent(picture);
  DrawQuad(quads, 1, 0, _eyebrowsOffset, Orientation::Upright, Edges::NO_EDGES, content);
  DrawPart(renderer, picture, _eyebrowsColor, quads);
}

// The rows of the chosen column are the pieces: row 2 for the front, row 1 for cell (2, 0) and row
// 0 for both side cells, mirrored by the two orientations.
void ZimborTexture::DrawFacialHair(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  const float column = _facialHairOffset.x;
  auto row = [column](int y) { return glm::vec2(column, GetPositionForIndex(y)); };
  Quads quads;
  const Content* content = GetContent(picture);
  DrawQuad(quads, 1, 0, row(2), Orientation::Upright, Edges::EXCEPT_TOP_EDGE, content);
  DrawQuad(quads, 2, 0, row(1), Orientation::Upright, Edges::TOP_EDGE, content);
  DrawQuad(quads, 0, 1, row(0), Orientation::TurnedLeft, Edges::FACIAL_HAIR_LEFT_SIDE_EDGE, content);
  DrawQuad(quads, 2, 1, row(0), Orientation::TurnedRight, Edges::FACIAL_HAIR_RIGHT_SIDE_EDGE, content);
  DrawPart(renderer, picture, _facialHairColor, quads);
}

// Hair uses the picture's cells in place and leaves out (2, 0), which only skin and facial hair
// cover. The outer cells drop the rim on the side that lies along the sheet's border.
void ZimborTexture::DrawHair(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  Quads quads;
  const Content* content = GetContent(picture);
  auto cell = [&quads, content](int x, int y, const Edges& edges) {
    const glm::vec2 source(GetPositionForIndex(x), GetPositionForIndex(y));
    DrawQuad(quads, x, y, source, Orientation::Upright, edges, content);
  };
  cell(1, 0, Edges::EXCEPT_BOTTOM_EDGE);
  cell(0, 1, Edges::EXCEPT_LEFT_EDGE);
  cell(1, 1, Edges::ALL_EDGES);
  cell(2, 1, Edges::EXCEPT_RIGHT_EDGE);
  cell(1, 2, Edges::EXCEPT_TOP_EDGE);
  DrawPart(renderer, picture, _hairColor, quads);
}

// The columns of the chosen row are left side, front and right side. Each side has its own
// drawing, so the left one is turned without the mirroring that TurnedLeft would add.
void ZimborTexture::DrawGlasses(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  const float row = _glassesOffset.y;
  auto column = [row](int x) { return glm::vec2(GetPositionForIndex(x), row); };
  Quads quads;
  const Content* content = GetContent(picture);
  DrawQuad(quads, 0, 1, column(0), Orientation::TurnedGlassesLeft, Edges::GLASSES_LEFT_SIDE_EDGE, content);
  DrawQuad(quads, 1, 0, column(1), Orientation::Upright, Edges::LEFT_RIGHT_EDGES, content);
  DrawQuad(quads, 2, 1, column(2), Orientation::TurnedRight, Edges::GLASSES_RIGHT_SIDE_EDGE, content);
  DrawPart(renderer, picture, glm::vec4(1.0f), quads);
}

// One drawing serves both ears: TurnedLeft and TurnedRight show the same source cell as mirror
// images.
void ZimborTexture::DrawEars(Renderer& renderer, const Picture& picture) {
  if (!picture) return;
  Quads quads;
  const Content* content = GetContent(picture);
  DrawQuad(quads, 0, 1, _earsOffset, Orientation::TurnedLeft, Edges::NO_EDGES, content);
  DrawQuad(quads, 2, 1, _earsOffset, Orientation::TurnedRight, Edges::NO_EDGES, content);
  DrawPart(renderer, picture, _earsColor, quads);
}

}  // namespace game::customisation
