/*
 * Draws the pictures of face parts in code, from a name such as "Glasses 2". The name's prefix
 * finds an entry in a table, its number picks the picture, and the entry's draw function paints
 * the picture's items into one painter, which then gives the finished texture. Shapes are distance
 * functions, negative inside, and are painted back to front, so a later layer covers an earlier
 * one. Skins and hair have no such function: they shade whole sides of the head from points on it,
 * so that patterns run on across the cube's edges.
 */
#include "game/customisation/face_part_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "game/customisation/part_painter.h"

namespace game::customisation {

namespace {

using glm::ivec2;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Takes red, green and blue from the high, middle and low byte: 0x2B2540 gives 43, 37 and 64, each
// divided by 255. Alpha is opaque unless given, as it is for the lenses.
constexpr vec4 Rgb(unsigned hex, float alpha = 1.0f) {
  return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
          static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

constexpr vec4 INK = Rgb(0x2B2540);
constexpr vec4 WHITE = Rgb(0xFFFFFF);
constexpr vec4 MOUTH = Rgb(0x6B2E3A);
constexpr vec4 TONGUE = Rgb(0xFF7D86);
constexpr vec4 GREY(float v, float a = 1.0f) {
  return {v, v, v, a};
}

// Cells are {column, row} in a grid of three by three, with row 0 at the bottom. The crown sits in
// the middle with the face below it, the back above it and the two sides beside it; the chin takes
// the free cell to the right of the face.
constexpr ivec2 FACE{1, 0};
constexpr ivec2 CHIN{2, 0};
constexpr ivec2 LEFT{0, 1};
constexpr ivec2 CROWN{1, 1};
constexpr ivec2 RIGHT{2, 1};
constexpr ivec2 BACK{1, 2};
constexpr std::array<ivec2, 6> HEAD_CELLS{FACE, CHIN, LEFT, CROWN, RIGHT, BACK};
constexpr std::array<ivec2, 5> HAIR_CELLS{FACE, LEFT, CROWN, RIGHT, BACK};
// The sign that mirrors a part: −1 for the half with the smaller x, 1 for the other.
constexpr std::array<float, 2> SIDES{-1.0f, 1.0f};

// Items 0 to 8 fill the grid row by row from the bottom: item 5 goes to column 2, row 1.
ivec2 NinePatchCell(int item) {
  return {item % 3, item / 3};
}

// Gives 0.31 and 0.69 for the two sides. Eyes, brows, glasses and the patch of skin 8 take their x
// from here, so a change moves them together.
float EyeX(float side) {
  return 0.5f + side * 0.19f;
}
constexpr float EYE_Y = 0.55f;

// The lower or upper half of a ring.
float HalfRing(vec2 p, vec2 centre, float radius, float thickness, bool upper) {
  // The thickness counts to both sides of the radius, so the band is twice as wide: radius 0.09
  // and thickness 0.024 cover 0.066 to 0.114. The cut is negative on the half to keep.
  const float ring = std::abs(sdf::Circle(p, centre, radius)) - thickness;
  const float cut = upper ? centre.y - p.y : p.y - centre.y;
  return sdf::Intersect(ring, cut);
}

// A triangle from three corners given anticlockwise; outside the nearest edge's line.
float Triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
  // Turning the edge's direction clockwise gives a normal that points out of an anticlockwise
  // triangle, so a point is inside when it lies behind all three lines. With clockwise corners no
  // point does, and nothing is painted. Two equal corners have no direction to normalise.
  auto edge = [p](vec2 from, vec2 to) {
    const vec2 along = glm::normalize(to - from);
    const vec2 outward(along.y, -along.x);
    return glm::dot(p - from, outward);
  };
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

// A shape with a darker outline, for parts drawn in white that a colour tints.
void PaintOutlined(PartPainter& painter, ivec2 cell, const PartPainter::Distance& shape,
                   float outline = 0.018f, const vec4& fill = WHITE, const vec4& edge = GREY(0.62f)) {
  // The whole shape goes down in the edge colour first, then the same shape shrunk by the
  // outline's width in the fill colour, which leaves a rim. A shape thinner than the outline keeps
  // no fill. The second lambda holds the shape by reference, so it is good only until this call
  // returns.
  painter.Paint(cell, edge, shape);
  painter.Paint(cell, fill, [&shape, outline](vec2 p) { return shape(p) + outline; });
}

// ---- Skins: the whole head in white, with a pattern of its own ----

vec4 Cheeks(vec2 p, float strength) {
  // The smaller of two distances joins the two cheeks into one shape.
  const float d = std::min(sdf::Ellipse(p, {0.19f, 0.34f}, {0.1f, 0.065f}),
                           sdf::Ellipse(p, {0.81f, 0.34f}, {0.1f, 0.065f}));
  // The blush fades over about 0.036 to each side of the ellipse's edge: full strength at d =
  // −0.036, half at 0 and none at 0.036. Away from the cheeks the result is white, so multiplying
  // a skin by it changes nothing there.
  const float k = glm::clamp(0.5f - d * 14.0f, 0.0f, 1.0f) * strength;
  return glm::mix(WHITE, Rgb(0xFFB3A8), k);
}

// Works in two passes: first the six sides of the head are shaded with tone and pattern, then
// skins 2, 6, 7 and 8 get marks on the face cell, which must come later to lie on top.
std::shared_ptr<engine::render::Texture> DrawSkin(int number, const std::string& name) {
  PartPainter painter;
  // Inside at every point, so the shading fills the cell to its edges.
  const auto everywhere = [](vec2) { return -1.0f; };
  for (const ivec2 cell : HEAD_CELLS) {
    painter.PaintShaded(
        cell,
        [cell, number](vec2 p) {
          // The pattern is worked out from the point on the head and not from the place in the
          // cell, so spots and stripes meet at the cube's edges. The tone below is 0.94 at head.y
          // −0.5 and full white from 0.1 upwards.
          const vec3 head = HeadPoint(cell, p);
          // A soft shade towards the chin gives the cube some roundness.
          vec4 c = glm::mix(GREY(0.9f), WHITE, glm::clamp(head.y + 0.9f, 0.0f, 1.0f));
          // The spotted skin 4 and the striped skin 5 go without blush; skin 3 has it at full
          // strength.
          if (cell == FACE && number != 4 && number != 5) c *= Cheeks(p, number == 3 ? 1.0f : 0.55f);
          if (number == 4) {
            // Each spot is a ball in head space: x, y and z of its centre, then its radius. Where
            // a ball cuts the surface of the head a round spot shows, even across an edge. Being
            // static, the table is built once and not for each point.
            static const std::array<vec4, 9> SPOTS{{{-0.35f, 0.4f, 0.1f, 0.16f},
                                                    {0.3f, 0.5f, -0.2f, 0.2f},
                                                    {-0.5f, -0.2f, -0.1f, 0.18f},
                                                    {0.5f, 0.1f, 0.3f, 0.14f},
                                                    {0.0f, -0.1f, -0.5f, 0.22f},
                                                    {0.1f, -0.5f, 0.2f, 0.17f},
                                                    {0.34f, 0.26f, 0.5f, 0.12f},
                                                    {-0.3f, -0.3f, 0.5f, 0.08f},
                                                    {-0.2f, 0.5f, -0.45f, 0.15f}}};
            float d = 1.0f;
            for (const vec4& spot : SPOTS) d = std::min(d, glm::length(head - vec3(spot)) - spot.w);
            // The factor 170 blends over about 0.003 to each side of the edge, which keeps the
            // spots crisp where the cheeks are soft.
            c = glm::mix(c, GREY(0.42f), glm::clamp(0.5f - d * 170.0f, 0.0f, 1.0f));
          }
          // The face stays plain below 0.72, behind the eyes and mouth; the forehead above it and
          // the other sides carry the stripes.
          if (number == 5 && !(cell == FACE && p.y < 0.72f)) {
            // The sine runs aslant through the head. It starts to darken at 0.55 and is fully dark
            // from about 0.66, so the dark stripes come out narrower than the light gaps.
            const float stripe = std::sin(17.0f * (head.x + head.z * 0.6f) + 4.0f * head.y);
            c = glm::mix(c, GREY(0.5f), glm::clamp((stripe - 0.55f) * 9.0f, 0.0f, 1.0f));
          }
          return c;
        },
        everywhere);
  }
  // Calls the shape with the centre of each cheek, x 0.19 and 0.81. The centre moves but the shape
  // is not mirrored, so the freckles lie the same way round on both.
  auto onBothCheeks = [&painter](const vec4& color, const auto& shape) {
    for (const float side : SIDES) {
      const vec2 cheek(0.5f + side * 0.31f, 0.36f);
      painter.Paint(FACE, color, [&shape, cheek](vec2 p) { return shape(p, cheek); });
    }
  };
  // Skins 1, 3, 4 and 5 are complete after the shading and take the default.
  switch (number) {
    case 2:
      onBothCheeks(Rgb(0xC79A82), [](vec2 p, vec2 c) {
        float d = 1.0f;
        // Starting at 1, outside, the distance drops to that of the nearest freckle, so five dots
        // are painted as one shape.
        for (const vec2 o : {vec2(-0.06f, 0.02f), vec2(0.0f, -0.03f), vec2(0.05f, 0.025f), vec2(0.02f, 0.06f),
                             vec2(-0.03f, -0.05f)}) {
          d = std::min(d, sdf::Circle(p, c + o, 0.013f));
        }
        return d;
      });
      break;
    case 6:
      onBothCheeks(Rgb(0xFF8FA8), [](vec2 p, vec2 c) { return sdf::Heart(p, c, 0.09f); });
      break;
    case 7:
      onBothCheeks(Rgb(0xF2C8A0), [](vec2 p, vec2 c) { return sdf::Star(p, c, 0.055f); });
      break;
    case 8:
      // A darker patch round the eye with the larger x. At 0.19 by 0.21 it is bigger than the
      // round eye's 0.136 by 0.166, so it shows all round it.
      painter.Paint(
          FACE, GREY(0.55f),
          [](vec2 p) {
            return sdf::Ellipse(p, {EyeX(1.0f), EYE_Y + 0.02f}, {0.19f, 0.21f});
          },
          3.0f);
      break;
    default:
      break;
  }
  return painter.Finish(name);
}

// ---- Eyes: nine pairs, in their own colours ----

void RoundEye(PartPainter& painter, ivec2 cell, vec2 centre, float side, float scale, const vec4& iris) {
  // The layers go from back to front: dark rim, white, iris, pupil, glint. Sizes and offsets are
  // multiplied by the scale, so a larger eye keeps its proportions and its centre.
  painter.Paint(cell, INK, [=](vec2 p) { return sdf::Ellipse(p, centre, vec2(0.136f, 0.166f) * scale); });
  painter.Paint(cell, WHITE, [=](vec2 p) { return sdf::Ellipse(p, centre, vec2(0.116f, 0.146f) * scale); });
  // The minus sign moves each pupil towards the nose, and both sit a little below the centre: at
  // scale 1 the eye at 0.31 has its pupil at 0.326.
  const vec2 pupil = centre + vec2(-side * 0.016f, -0.028f) * scale;
  painter.Paint(cell, iris, [=](vec2 p) { return sdf::Circle(p, pupil, 0.08f * scale); });
  // A pupil would not show on an iris of the same ink, so it is left out.
  if (iris != INK) painter.Paint(cell, INK, [=](vec2 p) { return sdf::Circle(p, pupil, 0.042f * scale); });
  painter.Paint(cell, WHITE,
                [=](vec2 p) { return sdf::Circle(p, pupil + vec2(0.03f, 0.035f) * scale, 0.028f * scale); });
}

void ClosedEye(PartPainter& painter, ivec2 cell, vec2 centre) {
  // An arc bulging upwards. Its centre lies 0.04 below the eye's, so the middle of the line comes
  // 0.05 above it.
  painter.Paint(cell, INK,
                [=](vec2 p) { return HalfRing(p, centre - vec2(0.0f, 0.04f), 0.09f, 0.024f, true); });
}

// Paints both eyes of a pair into one cell, one side after the other. Item 8 has no case of its
// own and takes the default.
void DrawEyesItem(PartPainter& painter, int item) {
  const ivec2 cell = NinePatchCell(item);
  for (const float side : SIDES) {
    const vec2 c(EyeX(side), EYE_Y);
    switch (item) {
      case 0:
        RoundEye(painter, cell, c, side, 1.0f, INK);
        break;
      case 1:
        ClosedEye(painter, cell, c);
        break;
      case 2:
        painter.Paint(cell, INK, [=](vec2 p) { return sdf::Ellipse(p, c, {0.055f, 0.07f}); });
        painter.Paint(cell, WHITE, [=](vec2 p) { return sdf::Circle(p, c + vec2(0.018f, 0.025f), 0.018f); });
        break;
      case 3:
        // Sleepy: the upper lid comes down over half the eye.
        painter.Paint(cell, INK, [=](vec2 p) {
          // The term p.y minus a height is negative below that height, so the cut keeps the lower
          // part. The ink reaches 0.02 higher than the white and the pupil, which stop at c.y.
          return sdf::Intersect(sdf::Ellipse(p, c, {0.13f, 0.15f}), p.y - (c.y + 0.02f));
        });
        painter.Paint(cell, WHITE, [=](vec2 p) {
          return sdf::Intersect(sdf::Ellipse(p, c, {0.11f, 0.13f}), p.y - c.y);
        });
        painter.Paint(cell, INK, [=](vec2 p) {
          return sdf::Intersect(sdf::Circle(p, c + vec2(-side * 0.01f, -0.03f), 0.065f), p.y - c.y);
        });
        // The lid goes on last to hide the flat cuts: its stroke covers c.y − 0.012 to c.y +
        // 0.032, and the cuts lie at c.y and c.y + 0.02.
        painter.Paint(cell, INK, [=](vec2 p) {
          return sdf::Segment(p, c + vec2(-0.14f, 0.01f), c + vec2(0.14f, 0.01f), 0.022f);
        });
        break;
      case 4:
        RoundEye(painter, cell, c, side, 1.08f, Rgb(0x3E7BD6));
        painter.Paint(cell, WHITE, [=](vec2 p) { return sdf::Circle(p, c + vec2(-0.04f, -0.07f), 0.014f); });
        break;
      case 5:
        // A wink: the eye with the smaller x stays open and the other is shut.
        if (side < 0.0f) {
          RoundEye(painter, cell, c, side, 1.0f, INK);
        } else {
          ClosedEye(painter, cell, c);
        }
        break;
      case 6:
        // Subtracting from a distance grows the shape and adding shrinks it. The ink star is 0.012
        // larger and the yellow one 0.008 smaller, which leaves a rim of about 0.02; the hearts
        // below do the same.
        painter.Paint(cell, INK, [=](vec2 p) { return sdf::Star(p, c, 0.15f) - 0.012f; });
        painter.Paint(cell, Rgb(0xFFC933), [=](vec2 p) { return sdf::Star(p, c, 0.15f) + 0.008f; });
        break;
      case 7:
        painter.Paint(cell, INK, [=](vec2 p) { return sdf::Heart(p, c, 0.24f) - 0.012f; });
        painter.Paint(cell, Rgb(0xE8436B), [=](vec2 p) { return sdf::Heart(p, c, 0.24f) + 0.008f; });
        painter.Paint(cell, WHITE, [=](vec2 p) { return sdf::Circle(p, c + vec2(-0.05f, 0.04f), 0.022f); });
        break;
      default:
        RoundEye(painter, cell, c, side, 0.92f, Rgb(0x5A9E4B));
        for (int lash = 0; lash < 3; ++lash) {
          // The lashes fan out at 0.35, 0.73 and 1.11 radians above the horizontal, and the side's
          // sign turns them away from the nose. Their roots at 0.12 by 0.14 lie just inside the
          // eye's rim of about 0.125 by 0.153, so no gap shows.
          const float angle = 0.35f + 0.38f * static_cast<float>(lash);
          const vec2 dir(side * std::cos(angle), std::sin(angle));
          const vec2 root = c + vec2(dir.x * 0.12f, dir.y * 0.14f);
          painter.Paint(cell, INK, [=](vec2 p) { return sdf::Segment(p, root, root + dir * 0.06f, 0.012f); });
        }
        break;
    }
  }
}

// ---- Mouths ----

void DrawMouthItem(PartPainter& painter, int item) {
  const ivec2 cell = NinePatchCell(item);
  const vec2 m(0.5f, 0.335f);
  // The lower half of an ellipse with its flat top at m.y. The returned lambda holds its values by
  // copy, so the cases can use it again to clip teeth and tongues.
  auto openSmile = [m](float width, float depth) {
    return [=](vec2 p) { return sdf::Intersect(sdf::Ellipse(p, m, {width, depth}), p.y - m.y); };
  };
  switch (item) {
    case 0: {
      const auto mouth = openSmile(0.15f, 0.13f);
      painter.Paint(cell, MOUTH, mouth);
      // Adding 0.012 to the mouth's distance shrinks the area the tongue may fill, so a dark rim
      // stays visible round it.
      painter.Paint(cell, TONGUE, [mouth](vec2 p) {
        return sdf::Intersect(sdf::Circle(p, {0.5f, 0.2f}, 0.075f), mouth(p) + 0.012f);
      });
      break;
    }
    case 1:
      painter.Paint(cell, MOUTH,
                    [m](vec2 p) { return HalfRing(p, m + vec2(0.0f, 0.06f), 0.13f, 0.026f, false); });
      break;
    case 2: {
      const auto mouth = openSmile(0.2f, 0.15f);
      painter.Paint(cell, MOUTH, mouth);
      // The teeth are the part of the shrunken mouth above m.y − 0.045, which is 0.29: a white
      // strip under the upper edge.
      painter.Paint(cell, WHITE,
                    [mouth, m](vec2 p) { return sdf::Intersect(mouth(p) + 0.014f, m.y - 0.045f - p.y); });
      painter.Paint(cell, TONGUE, [mouth](vec2 p) {
        return sdf::Intersect(sdf::Ellipse(p, {0.5f, 0.2f}, {0.09f, 0.05f}), mouth(p) + 0.014f);
      });
      break;
    }
    case 3:
      painter.Paint(cell, MOUTH, [](vec2 p) { return sdf::Ellipse(p, {0.5f, 0.28f}, {0.065f, 0.08f}); });
      painter.Paint(cell, TONGUE, [](vec2 p) {
        return sdf::Intersect(sdf::Ellipse(p, {0.5f, 0.24f}, {0.045f, 0.035f}),
                              sdf::Ellipse(p, {0.5f, 0.28f}, {0.05f, 0.065f}));
      });
      break;
    case 4:
      // Two small arcs with centres at 0.445 and 0.555 and a radius of 0.055, so they meet at x
      // 0.5.
      for (const float side : SIDES) {
        painter.Paint(cell, MOUTH, [side](vec2 p) {
          return HalfRing(p, {0.5f + side * 0.055f, 0.34f}, 0.055f, 0.02f, false);
        });
      }
      break;
    case 5:
      painter.Paint(cell, MOUTH, [](vec2 p) { return sdf::Ellipse(p, {0.56f, 0.25f}, {0.075f, 0.095f}); });
      painter.Paint(cell, TONGUE, [](vec2 p) { return sdf::Ellipse(p, {0.56f, 0.25f}, {0.055f, 0.075f}); });
      painter.Paint(cell, Rgb(0xE0566A), [](vec2 p) {
        return sdf::Segment(p, {0.56f, 0.3f}, {0.56f, 0.21f}, 0.008f);
      });
      // The smile is painted after the tongue so that its line crosses over it.
      painter.Paint(cell, MOUTH,
                    [m](vec2 p) { return HalfRing(p, m + vec2(0.0f, 0.05f), 0.13f, 0.026f, false); });
      break;
    case 6:
      painter.Paint(cell, MOUTH, [](vec2 p) {
        return sdf::Intersect(HalfRing(p, {0.53f, 0.4f}, 0.12f, 0.026f, false), 0.4f - p.x);
      });
      painter.Paint(cell, MOUTH, [](vec2 p) { return sdf::Circle(p, {0.41f, 0.33f}, 0.026f); });
      break;
    case 7: {
      const auto mouth = openSmile(0.13f, 0.11f);
      painter.Paint(cell, MOUTH, mouth);
      for (const float side : SIDES) {
        // Clipping to the mouth keeps the two front teeth from standing out over its flat top.
        painter.Paint(cell, WHITE, [side, mouth](vec2 p) {
          return sdf::Intersect(sdf::Box(p, {0.5f + side * 0.026f, 0.3f}, {0.022f, 0.04f}, 0.008f),
                                mouth(p) + 0.004f);
        });
      }
      break;
    }
    default:
      painter.Paint(cell, MOUTH,
                    [m](vec2 p) { return HalfRing(p, m + vec2(0.0f, 0.04f), 0.11f, 0.024f, false); });
      painter.Paint(cell, WHITE, [](vec2 p) {
        return Triangle(p, {0.42f, 0.27f}, {0.47f, 0.275f}, {0.45f, 0.22f}) - 0.004f;
      });
      break;
  }
}

// ---- Eyebrows, in white for the hair colour ----

void DrawEyebrowsItem(PartPainter& painter, int item) {
  const ivec2 cell = NinePatchCell(item);
  // The single brow spans both eyes, so it is painted once, before the loop over the sides. Its
  // two strokes share the point at 0.5, 0.75 and join there.
  if (item == 8) {
    PaintOutlined(painter, cell, [](vec2 p) {
      return sdf::Union(sdf::Segment(p, {0.17f, 0.78f}, {0.5f, 0.75f}, 0.032f),
                        sdf::Segment(p, {0.5f, 0.75f}, {0.83f, 0.78f}, 0.032f));
    });
    return;
  }
  for (const float side : SIDES) {
    const float x = EyeX(side);
    // The inner end is the one next to the nose: for the eye at 0.31 it lies at 0.41 and the outer
    // end at 0.21. Slanted brows are built from these two, which mirrors them.
    const float inner = x - side * 0.1f;
    const float outer = x + side * 0.1f;
    PartPainter::Distance shape;
    switch (item) {
      case 0:
        shape = [x](vec2 p) {
          // The second term keeps what lies above 0.72, so the ends of the half ring are cut off
          // and a shallow arch remains.
          return sdf::Intersect(HalfRing(p, {x, 0.67f}, 0.12f, 0.024f, true), 0.72f - p.y);
        };
        break;
      case 1:
        shape = [x](vec2 p) { return sdf::Segment(p, {x - 0.1f, 0.77f}, {x + 0.1f, 0.77f}, 0.034f); };
        break;
      case 2:
        shape = [x](vec2 p) {
          return sdf::Intersect(HalfRing(p, {x, 0.72f}, 0.1f, 0.02f, true), 0.76f - p.y);
        };
        break;
      case 3:
        // Low at the nose and high outside gives a stern look; the default case slopes the other
        // way.
        shape = [inner, outer](vec2 p) { return sdf::Segment(p, {inner, 0.73f}, {outer, 0.8f}, 0.03f); };
        break;
      case 4:
        shape = [x](vec2 p) { return sdf::Circle(p, {x, 0.79f}, 0.038f); };
        break;
      case 5:
        shape = [inner, x, outer](vec2 p) {
          return std::min({sdf::Circle(p, {inner, 0.76f}, 0.044f), sdf::Circle(p, {x, 0.785f}, 0.05f),
                           sdf::Circle(p, {outer, 0.765f}, 0.042f)});
        };
        break;
      case 6:
        shape = [x](vec2 p) { return sdf::Segment(p, {x - 0.09f, 0.81f}, {x + 0.09f, 0.82f}, 0.016f); };
        break;
      default:
        shape = [inner, outer](vec2 p) { return sdf::Segment(p, {inner, 0.81f}, {outer, 0.74f}, 0.026f); };
        break;
    }
    // The outline has to stay below the thinnest brow, item 6 with a stroke of 0.016: 0.014 leaves
    // it a thin line of fill, and the usual 0.018 would leave none.
    PaintOutlined(painter, cell, shape, 0.014f);
  }
}

// ---- Glasses: three pairs a picture, each row a pair: left arm, front, right arm ----

struct GlassesLook {
  vec4 frame;
  // An alpha below 1 lets the eyes behind show through; 0.92 is almost solid.
  vec4 lens;
  int shape;  // 0 round, 1 square, 2 heart, 3 star, 4 aviator, 5 goggles, 6 monocle
  // Counted to both sides of the lens's outline, so the rim is twice this wide. It is also the
  // arm's thickness, except for goggles.
  float thickness;
};

// Indexed by the item's number across the pictures, three to a picture: entries 3 to 5 belong to
// picture 2. Changing the order changes which pair a catalogue item shows.
const std::array<GlassesLook, 9> GLASSES{{
    {Rgb(0x2B2540), Rgb(0xCFE6FF, 0.3f), 0, 0.022f},
    {Rgb(0xD8384A), Rgb(0xCFE6FF, 0.3f), 1, 0.026f},
    {Rgb(0x1F1C2C), Rgb(0x1F2633, 0.92f), 1, 0.03f},
    {Rgb(0xFF5C9A), Rgb(0xFF9CC5, 0.55f), 2, 0.022f},
    {Rgb(0xE8A515), Rgb(0xFFE27A, 0.45f), 3, 0.02f},
    {Rgb(0xC89B3C), Rgb(0x8A5A2B, 0.7f), 4, 0.014f},
    {Rgb(0x3E8E7E), Rgb(0xA8F0FF, 0.45f), 5, 0.04f},
    {Rgb(0xF5F5F5), Rgb(0xE23B3B, 0.75f), 1, 0.026f},
    {Rgb(0xD4A63A), Rgb(0xE8F4FF, 0.35f), 6, 0.018f},
}};

// One shape serves both the lens and the rim round it, so the two fit. Round glasses and the
// monocle share the default.
float LensShape(vec2 p, vec2 c, int shape) {
  switch (shape) {
    case 1:
      return sdf::Box(p, c, {0.14f, 0.11f}, 0.04f);
    case 2:
      return sdf::Heart(p, c, 0.3f);
    case 3:
      return sdf::Star(p, c, 0.17f, 0.55f);
    case 4:
      return sdf::Union(sdf::Ellipse(p, c + vec2(0.0f, -0.02f), {0.14f, 0.12f}),
                        sdf::Box(p, c + vec2(0.0f, 0.05f), {0.14f, 0.05f}, 0.03f));
    case 5:
      return sdf::Circle(p, c, 0.16f);
    default:
      return sdf::Circle(p, c, 0.14f);
  }
}

void DrawGlassesItem(PartPainter& painter, int item) {
  // A pair takes a whole row, so the table is read with the full item number but the row comes
  // from the remainder: item 7 is entry 7, drawn in row 1.
  const int row = item % 3;
  const GlassesLook& look = GLASSES[static_cast<std::size_t>(item)];
  const float t = look.thickness;
  const bool monocle = look.shape == 6;
  const float armY = EYE_Y + 0.04f;
  // The arms: from the front edge of a side back towards the ear. Goggles have a strap all round.
  const float armEnd = look.shape == 5 ? 1.2f : 0.6f;
  // A strap is 0.07 thick in place of the rim's thickness. Its end at 1.2 lies beyond the cell, so
  // it runs off the edge with no round end showing.
  const float armWidth = look.shape == 5 ? 0.07f : t;
  {
    for (int column : {0, 2}) {
      if (monocle && column == 0) continue;
      // The front edge of the side in column 0 is at u = 1 and that in column 2 at u = 0, so the
      // arms run in opposite directions: from 1 to 0.4 and from 0 to 0.6.
      const float front = column == 0 ? 1.0f : 0.0f;
      const float back = column == 0 ? 1.0f - armEnd : armEnd;
      painter.Paint({column, row}, look.frame, [=](vec2 p) {
        // v runs up the side, u from the front edge backwards.
        const vec2 q(p.x, p.y);
        return sdf::Segment(vec2(q.x, q.y), vec2(front, armY), vec2(back, armY), armWidth);
      });
    }
  }
  const ivec2 cell{1, row};
  for (const float side : SIDES) {
    // The monocle sits on the eye with the larger x, so the other lens is skipped, like the arm in
    // column 0 above.
    if (monocle && side < 0.0f) continue;
    const vec2 c(EyeX(side), EYE_Y);
    painter.Paint(cell, look.lens, [=](vec2 p) { return LensShape(p, c, look.shape); });
    // Painted after the lens, so the solid rim covers the lens's edge. Taking the absolute
    // distance turns the filled shape into a line along its outline.
    painter.Paint(cell, look.frame, [=](vec2 p) { return std::abs(LensShape(p, c, look.shape)) - t; });
    // The hinge out to the side of the face.
    const float edge = side < 0.0f ? 0.0f : 1.0f;
    // The hinge starts on the rim, at 0.16 for the larger goggles and 0.13, just inside the 0.14
    // of the round lens, for the rest. It ends at the cell's edge at armY, the height at which the
    // arm begins on the side.
    const float rim = c.x + side * (look.shape == 5 ? 0.16f : 0.13f);
    painter.Paint(cell, look.frame, [=](vec2 p) {
      return sdf::Segment(p, {rim, armY}, {edge, armY}, armWidth);
    });
  }
  if (monocle) {
    // The monocle's cord hangs from the lower part of its rim towards the lower corner of the
    // face.
    painter.Paint(cell, look.frame, [](vec2 p) {
      return sdf::Segment(p, {EyeX(1.0f) + 0.05f, EYE_Y - 0.14f}, {0.92f, 0.1f}, 0.008f);
    });
  } else {
    // The bridge is a small arch over the nose. Its feet at 0.44 and 0.56 come down next to the
    // inner edges of round lenses, at 0.45 and 0.55.
    painter.Paint(cell, look.frame, [=](vec2 p) {
      return sdf::Intersect(HalfRing(p, {0.5f, EYE_Y + 0.0f}, 0.06f, t * 0.8f, true), -1.0f);
    });
  }
}

// ---- Ears, in white for the skin colour; drawn as the left ear seen from outside (front to the left) ----

void DrawEarsItem(PartPainter& painter, int item) {
  const ivec2 cell = NinePatchCell(item);
  const vec4 inside = Rgb(0xF2C4C0);
  // The switch fills both shapes, and its default makes sure that neither is left empty; calling
  // an empty std::function throws.
  PartPainter::Distance outer;
  PartPainter::Distance inner;
  switch (item) {
    case 0:
      outer = [](vec2 p) { return sdf::Ellipse(p, {0.5f, 0.5f}, {0.15f, 0.21f}); };
      inner = [](vec2 p) { return sdf::Ellipse(p, {0.49f, 0.5f}, {0.08f, 0.13f}); };
      break;
    case 1:
      outer = [](vec2 p) {
        return sdf::Union(sdf::Ellipse(p, {0.5f, 0.46f}, {0.14f, 0.18f}),
                          Triangle(p, {0.38f, 0.5f}, {0.64f, 0.5f}, {0.78f, 0.95f}) - 0.01f);
      };
      inner = [](vec2 p) {
        return sdf::Union(sdf::Ellipse(p, {0.5f, 0.46f}, {0.07f, 0.11f}),
                          Triangle(p, {0.46f, 0.5f}, {0.6f, 0.5f}, {0.7f, 0.8f}));
      };
      break;
    case 2:
      outer = [](vec2 p) { return sdf::Circle(p, {0.52f, 0.62f}, 0.21f); };
      inner = [](vec2 p) { return sdf::Circle(p, {0.52f, 0.62f}, 0.13f); };
      break;
    case 3:
      outer = [](vec2 p) { return sdf::Ellipse(p, {0.52f, 0.42f}, {0.15f, 0.34f}); };
      inner = [](vec2 p) { return sdf::Ellipse(p, {0.53f, 0.4f}, {0.08f, 0.25f}); };
      break;
    case 4:
      outer = [](vec2 p) { return Triangle(p, {0.3f, 0.45f}, {0.78f, 0.45f}, {0.6f, 0.97f}) - 0.03f; };
      inner = [](vec2 p) { return Triangle(p, {0.42f, 0.5f}, {0.68f, 0.5f}, {0.59f, 0.8f}); };
      break;
    case 5:
      outer = [](vec2 p) {
        return std::min({sdf::Segment(p, {0.35f, 0.5f}, {0.85f, 0.85f}, 0.07f),
                         sdf::Segment(p, {0.35f, 0.5f}, {0.9f, 0.55f}, 0.07f),
                         sdf::Segment(p, {0.35f, 0.5f}, {0.82f, 0.22f}, 0.07f)});
      };
      inner = [](vec2 p) {
        return std::min({sdf::Segment(p, {0.4f, 0.52f}, {0.8f, 0.8f}, 0.015f),
                         sdf::Segment(p, {0.4f, 0.5f}, {0.84f, 0.55f}, 0.015f),
                         sdf::Segment(p, {0.4f, 0.48f}, {0.77f, 0.27f}, 0.015f)});
      };
      break;
    case 6:
      outer = [](vec2 p) { return sdf::Circle(p, {0.5f, 0.6f}, 0.23f); };
      inner = [](vec2 p) { return sdf::Circle(p, {0.5f, 0.6f}, 0.12f); };
      break;
    case 7:
      outer = [](vec2 p) { return sdf::Ellipse(p, {0.56f, 0.6f}, {0.12f, 0.36f}); };
      inner = [](vec2 p) { return sdf::Ellipse(p, {0.56f, 0.62f}, {0.06f, 0.27f}); };
      break;
    default:
      outer = [](vec2 p) { return sdf::Ellipse(p, {0.55f, 0.45f}, {0.3f, 0.34f}); };
      inner = [](vec2 p) { return sdf::Ellipse(p, {0.57f, 0.46f}, {0.2f, 0.24f}); };
      break;
  }
  // The outlined ear goes first and the pink inside on top. Each inner shape is smaller than its
  // outer one, so the tinted part stays visible round it.
  PaintOutlined(painter, cell, outer, 0.02f);
  painter.Paint(cell, inside, inner, 1.5f);
}

// ---- Facial hair: three a picture, one a column: face (top row), chin (middle), sides (bottom) ----
// Where a beard meets the cube's edge its height on the face is the height it starts with on the side,
// so it runs on round the corner without a step.

struct FacialHairShapes {
  // The three parts are painted into separate cells. The chin's upper edge, v = 1, is the one that
  // joins the lower edge of the face.
  PartPainter::Distance face;
  PartPainter::Distance chin;
  PartPainter::Distance sides;  // u from the front edge backwards, v up the side
};

// Two flat ellipses side by side. Each reaches 0.55 of the width from its centre while the centres
// lie half a width from the middle, so they overlap there: for 0.16 they share x 0.492 to 0.508.
// Droop lowers both.
float Moustache(vec2 p, float width, float droop) {
  return sdf::Union(sdf::Ellipse(p, {0.5f - width * 0.5f, 0.41f - droop}, {width * 0.55f, 0.05f}),
                    sdf::Ellipse(p, {0.5f + width * 0.5f, 0.41f - droop}, {width * 0.55f, 0.05f}));
}

FacialHairShapes FacialHairItem(int item) {
  // Outside at every point, so nothing is painted for a part the item does not have.
  const PartPainter::Distance none = [](vec2) { return 1.0f; };
  switch (item) {
    case 0:
      return {[](vec2 p) { return Moustache(p, 0.16f, 0.0f); }, none, none};
    case 1:
      return {[](vec2 p) {
                // The beard's upper edge is a curve, 0.3 high in the middle and 0.55 at the cube's
                // edges. The side part starts at the same 0.55 for u = 0, then slopes down and
                // stops at u = 0.55. Changing one height means changing the other.
                const float jaw = p.y - (0.3f + 0.25f * std::pow(std::abs(p.x - 0.5f) * 2.0f, 2.0f));
                return sdf::Union(jaw, Moustache(p, 0.17f, 0.0f));
              },
              [](vec2 p) { return 0.35f - p.y; },
              [](vec2 p) { return std::max(p.y - 0.55f + p.x * 0.3f, p.x - 0.55f); }};
    case 2:
      return {[](vec2 p) {
                return sdf::Box(p, {0.5f, 0.09f}, {0.09f, 0.12f}, 0.06f);
              },
              [](vec2 p) {
                return sdf::Ellipse(p, {0.5f, 1.0f}, {0.1f, 0.2f});
              },
              none};
    case 3:
      return {[](vec2 p) {
                return std::min(sdf::Box(p, {0.0f, 0.45f}, {0.06f, 0.17f}, 0.03f),
                                sdf::Box(p, {1.0f, 0.45f}, {0.06f, 0.17f}, 0.03f));
              },
              none,
              [](vec2 p) {
                return sdf::Box(p, {0.12f, 0.45f}, {0.14f, 0.17f}, 0.04f);
              }};
    case 4:
      // The same join as in the full beard, here at 0.45: 0.3 plus 0.15 on the face, and 0.45 on
      // the side.
      return {[](vec2 p) { return p.y - (0.3f + 0.15f * std::pow(std::abs(p.x - 0.5f) * 2.0f, 2.0f)); },
              [](vec2 p) { return 0.4f - p.y; }, [](vec2 p) { return std::max(p.y - 0.45f, p.x - 0.5f); }};
    case 5:
      return {[](vec2 p) {
                // The face's edge reaches 0.3 plus 0.2, which is the 0.5 the side part begins
                // with. The chin is covered completely.
                const float beard = p.y - (0.3f + 0.2f * std::pow(std::abs(p.x - 0.5f) * 2.0f, 2.0f));
                return sdf::Union(beard, Moustache(p, 0.2f, 0.015f));
              },
              [](vec2) { return -1.0f; },
              [](vec2 p) { return std::max(p.y - 0.5f + p.x * 0.35f, p.x - 0.7f); }};
    case 6:
      return {[](vec2 p) {
                return std::min({Moustache(p, 0.14f, 0.0f), HalfRing(p, {0.31f, 0.46f}, 0.05f, 0.018f, true),
                                 HalfRing(p, {0.69f, 0.46f}, 0.05f, 0.018f, true)});
              },
              none, none};
    case 7:
      return {[](vec2 p) {
                // A thin strap: a band up to 0.07 along the jaw and strips 0.05 wide at both
                // edges. Adding 1 above half height pushes the strips outside, which ends them
                // there.
                return std::min(p.y - 0.07f, std::min(p.x - 0.05f, 0.95f - p.x) + (p.y > 0.5f ? 1.0f : 0.0f));
              },
              [](vec2 p) { return 0.86f - p.y; },
              [](vec2 p) {
                // The strip on the side covers u from 0 to 0.12. Above 0.5 the added height
                // narrows it until it ends in a point at about 0.56.
                return std::min(p.y - 0.07f, std::abs(p.x - 0.06f) - 0.06f + std::max(p.y - 0.5f, 0.0f));
              }};
    default:
      return {[](vec2 p) {
                return sdf::Union(sdf::Ellipse(p, {0.5f, 0.37f}, {0.2f, 0.08f}), Moustache(p, 0.22f, 0.03f));
              },
              none, none};
  }
}

void DrawFacialHairItem(PartPainter& painter, int item) {
  // An item fills one column from top to bottom, so item 7 goes to column 1 of picture 3. The
  // shapes do not know where a cell ends, so a beard running past the edge gets no outline along
  // it.
  const int column = item % 3;
  const FacialHairShapes shapes = FacialHairItem(item);
  PaintOutlined(painter, {column, 2}, shapes.face, 0.016f);
  PaintOutlined(painter, {column, 1}, shapes.chin, 0.016f);
  PaintOutlined(painter, {column, 0}, shapes.sides, 0.016f);
}

// ---- Hair: one style a picture, painted over the head's five upper sides ----

float Smooth(float edge0, float edge1, float x) {
  // Rises from 0 to 1 between the two edges with a flat start and finish, and stays constant
  // outside them; halfway it gives 0.5. The edges must differ, or it divides by zero.
  const float t = glm::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// How far a point of the head lies outside the hair (negative under it), in head units.
float HairDistance(int style, vec3 h) {
  // Is 0 up to z = 0.3 and reaches 1 at the face, z = 0.5, so a fringe takes shape there without a
  // break at the corners. The styles mainly give a hairline's height minus h.y, which is negative
  // above the line, so the crown is covered.
  const float front = Smooth(0.3f, 0.5f, h.z);
  switch (style) {
    case 1:  // tidy, with a little wave at the fringe
      return 0.14f + 0.44f * h.z + 0.025f * std::sin(h.x * 22.0f) * front - h.y;
    case 2: {  // spiky fringe
      // A zigzag with eight teeth over the width of the head. The 8.5 keeps the value positive, as
      // fmod takes the sign of its first argument. On the face the line moves between 0.37 and
      // 0.27; at x = 0 it is at a tip, 0.27.
      const float zig = std::abs(std::fmod(h.x * 8.0f + 8.5f, 1.0f) - 0.5f) * 2.0f;
      return 0.22f + 0.3f * h.z - 0.1f * (1.0f - zig) * front - h.y;
    }
    case 3:  // bowl cut, over the ears
      // The hair hangs to −0.28 at the sides and back and rises to 0.24 on the face.
      return glm::mix(-0.28f, 0.24f, front) - h.y;
    case 4: {  // long, parted in the middle, over the ears
      // Beyond 0.36 from the middle the hairline drops steeply, to about −0.65 at the edge of the
      // face, where it nearly meets the sides. Their −0.7 lies below the head, so the sides and
      // back are covered down to the chin.
      const float part = 0.33f - 7.0f * std::max(std::abs(h.x) - 0.36f, 0.0f) -
                         0.12f * std::max(0.12f - std::abs(h.x), 0.0f) * 8.0f;
      return glm::mix(-0.7f, part, front) - h.y;
    }
    case 5:  // a mohawk from front to back
      // The larger of the two distances keeps only what meets both conditions: near the middle
      // line and above the rising hairline. The sine makes the strip's edge wavy.
      return std::max(std::abs(h.x) - 0.11f - 0.02f * std::sin(h.z * 30.0f), 0.1f + 0.3f * h.z - h.y);
    case 6: {  // curly, over the ears
      const float curls = 0.035f * std::sin(h.x * 38.0f) * std::cos(h.z * 38.0f);
      return glm::mix(-0.24f, 0.3f + 0.03f * std::sin(h.x * 40.0f), front) + curls - h.y;
    }
    case 7: {  // short, with a bun at the back
      const float bun = h.z < -0.49f ? sdf::Circle({h.x, h.y}, {0.0f, 0.18f}, 0.2f) : 1.0f;
      return std::min(0.1f + 0.5f * h.z - h.y, bun);
    }
    default: {  // a swoop across the brow
      // On the face the line climbs from 0.14 at one edge to 0.36 at the other; at the sides and
      // back it stays at 0.05.
      const float swoop = glm::mix(0.05f, 0.14f + 0.22f * (h.x + 0.5f), front);
      return swoop - h.y;
    }
  }
}

std::shared_ptr<engine::render::Texture> DrawHair(int style, const std::string& name) {
  PartPainter painter;
  for (const ivec2 cell : HAIR_CELLS) {
    // The second function decides where hair is painted and the first how bright it is. Both use
    // HairDistance with the same point, so the dark rim follows the hairline.
    painter.PaintShaded(
        cell,
        [cell, style](vec2 p) {
          const vec3 h = HeadPoint(cell, p);
          const float d = HairDistance(style, h);
          // Brightness swings between 0.86 and 1 in fine lines, and the inner sine bends them so
          // they do not look ruled.
          const float strands =
              0.93f + 0.07f * std::sin(46.0f * (h.x + 0.35f * h.z) + 5.0f * std::sin(h.z * 7.0f));
          // Darkens the edge: 0.6 at the hairline, rising to full brightness about 0.033 inside
          // it.
          const float rim = glm::mix(0.6f, 1.0f, glm::clamp(-d * 30.0f, 0.0f, 1.0f));
          return GREY(strands * rim);
        },
        [cell, style](vec2 p) { return HairDistance(style, HeadPoint(cell, p)); });
  }
  return painter.Finish(name);
}

// ---- The pictures by name ----

using SheetDrawer = void (*)(PartPainter&, int item);

struct Sheet {
  // Also the highest number a name may carry, so the catalogue's picture numbers have to stay
  // within it.
  int pictures;
  int itemsPerPicture;
  SheetDrawer draw;  // null for the one-picture-per-item categories (skins, hair)
};

// The keys end in a space and are compared from the start of a name, so "Hair " does not match
// "Facial Hair 1", and no key is the beginning of another. The table is built on the first call.
const std::map<std::string, Sheet>& Sheets() {
  static const std::map<std::string, Sheet> SHEETS = {
      {"Skin ", {8, 1, nullptr}},
      {"Mouths ", {1, 9, &DrawMouthItem}},
      {"Eyes ", {1, 9, &DrawEyesItem}},
      {"Eyebrows ", {1, 9, &DrawEyebrowsItem}},
      {"Glasses ", {3, 3, &DrawGlassesItem}},
      {"Ears ", {1, 9, &DrawEarsItem}},
      {"Facial Hair ", {3, 3, &DrawFacialHairItem}},
      {"Hair ", {8, 1, nullptr}},
  };
  return SHEETS;
}

}  // namespace

// The prefix has to match a key exactly, with its space at the end; an unknown one counts as 0
// pictures.
int CountFacePartPictures(const std::string& prefix) {
  const auto found = Sheets().find(prefix);
  return found == Sheets().end() ? 0 : found->second.pictures;
}

// Draws a new picture on each call and keeps none. A name with an unknown prefix, or with a
// missing, malformed or out-of-range number, gives null.
std::shared_ptr<engine::render::Texture> DrawFacePartPicture(const std::string& name) {
  for (const auto& [prefix, sheet] : Sheets()) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string digits = name.substr(prefix.size());
    // With one to three characters, all digits, stoi can neither throw nor overflow. A sign or a
    // space is refused, while leading zeros pass: "Eyes 01" is picture 1. Giving up at once is
    // enough, as no other key can match.
    if (digits.size() > 3 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return nullptr;
    }
    const int number = std::stoi(digits);
    if (number < 1 || number > sheet.pictures) return nullptr;
    // Skins and hair have to leave here, because their table entries hold a null draw function
    // that the loop below would call.
    if (prefix == "Skin ") return DrawSkin(number, name);
    if (prefix == "Hair ") return DrawHair(number, name);
    PartPainter painter;
    for (int item = 0; item < sheet.itemsPerPicture; ++item) {
      // Turns picture and place into a number that runs on through the category: picture 3 of the
      // glasses draws items 6, 7 and 8. They share one painter and so end up in one texture.
      sheet.draw(painter, (number - 1) * sheet.itemsPerPicture + item);
    }
    return painter.Finish(name);
  }
  return nullptr;
}

}  // namespace game::customisation
