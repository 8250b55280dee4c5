/*
 * Turns a rectangle and its fill settings into textured triangles and hands them to the renderer.
 * Draw works out the final colour, then writes a plain quad itself or has BuildGeometry make the
 * filled shape; both paths go through the context's scratch buffers. Shapes are built in the
 * element's own units and mapped to raster pixels as the vertices are written. Sprite coordinates
 * are taken against the whole rectangle, so a partial fill uncovers part of the sprite instead of
 * squeezing it.
 */
#include "engine/ui_image.h"

#include <algorithm>
#include <cmath>

namespace torvane {
namespace {

constexpr float Pi = 3.14159265358979323846f;

// Sprite coordinates run from the top-left; own units run up.
Vector2 UvOf(const Rect& r, Vector2 p) {
  // A side of zero length gives 0 instead of a division by zero.
  float u = r.Width != 0 ? (p.X - r.X) / r.Width : 0;
  float v = r.Height != 0 ? 1 - (p.Y - r.Y) / r.Height : 0;
  return {u, v};
}

// Two triangles sharing the diagonal from corner 0 to corner 2, which relies on QuadCorners going
// round the rectangle in order.
constexpr int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

void QuadCorners(const Rect& part, Vector2 (&corners)[4]) {
  corners[0] = part.Min();
  corners[1] = {part.XMax(), part.Y};
  corners[2] = part.Max();
  corners[3] = {part.X, part.YMax()};
}

void AddQuad(const Rect& full, const Rect& part, std::vector<Vector2>& positions, std::vector<Vector2>& uvs,
             std::vector<int>& indices) {
  // The vectors may already hold vertices, so the new indices start after them.
  int base = static_cast<int>(positions.size());
  Vector2 corners[4];
  QuadCorners(part, corners);
  for (const Vector2& c : corners) {
    positions.push_back(c);
    uvs.push_back(UvOf(full, c));
  }
  for (int i : QuadIndices) indices.push_back(base + i);
}

// Where the ray from the centre at this angle leaves the rectangle.
Vector2 EdgePoint(const Rect& r, float radians) {
  Vector2 c = r.Center();
  float dx = std::cos(radians), dy = std::sin(radians);
  float halfW = r.Width / 2, halfH = r.Height / 2;
  // A ray parallel to a pair of sides never meets them, so that pair is skipped; the nearer of the
  // remaining hits is the exit. At angle 0 in a 200 by 100 rectangle only the X test counts: t =
  // 100, the middle of the right side.
  float t = 1e30f;
  if (std::fabs(dx) > 1e-6f) t = std::min(t, halfW / std::fabs(dx));
  if (std::fabs(dy) > 1e-6f) t = std::min(t, halfH / std::fabs(dy));
  return {c.X + dx * t, c.Y + dy * t};
}

}  // namespace

void Image::BuildGeometry(const Rect& rect, FillMethod method, FillOrigin origin, float amount, bool clockwise,
                          std::vector<Vector2>& positions, std::vector<Vector2>& uvs, std::vector<int>& indices) {
  float f = method == FillMethod::None ? 1.0f : std::clamp(amount, 0.0f, 1.0f);
  // Nothing is appended here, which Draw recognises by the empty index list.
  if (f <= 0 || rect.Width <= 0 || rect.Height <= 0) return;
  switch (method) {
    case FillMethod::None:
      AddQuad(rect, rect, positions, uvs, indices);
      return;
    case FillMethod::Horizontal: {
      Rect part = rect;
      part.Width = rect.Width * f;
      // Keeps the right edge fixed: a width of 200 at 0.25 gives a strip 50 wide starting at X +
      // 150.
      if (origin == FillOrigin::Right) part.X = rect.XMax() - part.Width;
      AddQuad(rect, part, positions, uvs, indices);
      return;
    }
    case FillMethod::Vertical: {
      Rect part = rect;
      part.Height = rect.Height * f;
      if (origin == FillOrigin::Top) part.Y = rect.YMax() - part.Height;
      AddQuad(rect, part, positions, uvs, indices);
      return;
    }
    case FillMethod::Radial360:
      break;
  }

  // Angles are in radians, counter-clockwise from the right.
  float start = 0;
  switch (origin) {
    case FillOrigin::Right:
      start = 0;
      break;
    case FillOrigin::Top:
      start = Pi / 2;
      break;
    case FillOrigin::Left:
      start = Pi;
      break;
    case FillOrigin::Bottom:
      start = 3 * Pi / 2;
      break;
  }
  float sweep = f * 2 * Pi * (clockwise ? -1.0f : 1.0f);
  // Between the corners the rim is straight, so a fan through every corner passed is exact.
  float cornerAngles[4] = {std::atan2(rect.Height, rect.Width), std::atan2(rect.Height, -rect.Width),
                           std::atan2(-rect.Height, -rect.Width), std::atan2(-rect.Height, rect.Width)};
  float steps[4];
  int stepCount = 0;
  for (float corner : cornerAngles) {
    // The corner's offset from the start in the direction of the sweep, in [0, 2 pi).
    float offset = clockwise ? start - corner : corner - start;
    // fmod keeps the sign of its argument, so a negative offset still needs a full turn added:
    // -pi/4 becomes 7 pi/4.
    offset = std::fmod(offset, 2 * Pi);
    if (offset < 0) offset += 2 * Pi;
    // Corners on the start or at the end of the sweep are left out, because the rim points added
    // there already cover them.
    if (offset <= 0 || offset >= std::fabs(sweep)) continue;
    // Kept in order as they come: at most four.
    int at = stepCount++;
    // The fan needs its corners in sweep order, while the array lists them in a fixed order that
    // does not depend on the start or direction.
    while (at > 0 && steps[at - 1] > offset) {
      steps[at] = steps[at - 1];
      --at;
    }
    steps[at] = offset;
  }

  Vector2 centre = rect.Center();
  int base = static_cast<int>(positions.size());
  positions.push_back(centre);
  uvs.push_back(UvOf(rect, centre));
  auto addRim = [&](float offset) {
    float angle = start + (clockwise ? -offset : offset);
    Vector2 p = EdgePoint(rect, angle);
    positions.push_back(p);
    uvs.push_back(UvOf(rect, p));
  };
  addRim(0);
  for (int i = 0; i < stepCount; ++i) addRim(steps[i]);
  addRim(std::fabs(sweep));
  int rimCount = static_cast<int>(positions.size()) - base - 1;
  // Each pair of neighbouring rim points makes a triangle with the centre. A square filled a
  // quarter clockwise from the top has three rim points (top middle, corner, right middle), so two
  // triangles.
  for (int i = 0; i + 1 < rimCount; ++i) {
    indices.push_back(base);
    indices.push_back(base + 1 + i);
    indices.push_back(base + 2 + i);
  }
}

void Image::Draw(const UiDrawContext& context, const Rect& localRect) {
  Color color = EffectiveColor();
  color.A *= context.GroupAlpha;
  if (color.A <= 0) return;
  if (Fill == FillMethod::None) {
    // Most images are a plain quad: straight into the vertices, the same ones BuildGeometry makes.
    if (localRect.Width <= 0 || localRect.Height <= 0) return;
    Vector2 corners[4];
    QuadCorners(localRect, corners);
    context.Vertices.resize(4);
    for (int i = 0; i < 4; ++i) {
      context.Vertices[i] = {context.LocalToRaster.Apply(corners[i]), color, UvOf(localRect, corners[i])};
    }
    context.Indices.assign(std::begin(QuadIndices), std::end(QuadIndices));
    context.Target.DrawTriangles(Sprite.get(), context.Vertices, context.Indices);
    return;
  }
  // Reused across frames: an idle frame does not allocate.
  static thread_local std::vector<Vector2> positions, uvs;
  // BuildGeometry appends, so leftovers from an earlier image would be drawn again unless all the
  // buffers start empty.
  positions.clear();
  uvs.clear();
  context.Vertices.clear();
  context.Indices.clear();
  BuildGeometry(localRect, Fill, Origin, FillAmount, FillClockwise, positions, uvs, context.Indices);
  if (context.Indices.empty()) return;
  for (size_t i = 0; i < positions.size(); ++i) {
    context.Vertices.push_back({context.LocalToRaster.Apply(positions[i]), color, uvs[i]});
  }
  context.Target.DrawTriangles(Sprite.get(), context.Vertices, context.Indices);
}

}  // namespace torvane
