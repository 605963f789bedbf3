/*
 * Paints small images procedurally, pixel by pixel, and converts finished pictures into other byte
 * layouts. A painter starts from a fully transparent canvas made by blank, works out a colour and
 * an opacity for a pixel from distances, noise or rectangles, and stores them through put, which
 * overwrites whatever was there. Colours stay as doubles, nominally 0 to 1, until put turns them
 * into bytes, and they are stored without being multiplied by alpha. The converters near the
 * middle read such a picture and apply or extract the alpha. Painters share no mutable state, so
 * they can be called in any order.
 */
#include "resources/generator/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace quillora::xdas {

namespace {

constexpr double pi = 3.14159265358979323846;

struct Color {
  double r, g, b;
};

double clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

// The edges may be given in descending order, which turns the rise into a fall. For
// smoothstep(1.0, 0.55, d) the result is 0 at d = 1, 1 at d = 0.55 and 0.5 halfway between. The
// two edges must differ, because their difference is the divisor.
double smoothstep(double edge0, double edge1, double x) {
  const double t = clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3.0 - 2.0 * t);
}

Color mix(const Color& a, const Color& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Piecewise-linear colour ramp over stops sorted by position.
template <size_t N>
Color ramp(const std::array<std::pair<double, Color>, N>& stops, double t) {
  // Positions outside the stops take the nearest end colour. This test also guarantees that t lies
  // above the first stop when the loop starts, so the segment found there has a span greater than
  // zero.
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < N; ++i) {
    if (t <= stops[i].first) {
      const double span = stops[i].first - stops[i - 1].first;
      // With the flame's stops, t = 0.15 lies halfway between 0.00 and 0.30 and gives {0.89, 0.25,
      // 0.035}.
      return mix(stops[i - 1].second, stops[i].second, (t - stops[i - 1].first) / span);
    }
  }
  return stops.back().second;
}

// Deterministic value noise: the pictures come out the same on every build.
double lattice(int x, int y, uint32_t seed) {
  // The hash relies on unsigned arithmetic wrapping around, which is well defined, and the casts
  // make negative coordinates usable too.
  uint32_t h =
      static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Keeps the low 24 bits and divides by their maximum, so both 0 and 1 can occur.
  return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Blends the lattice values at the four corners of the cell around the point, first along x, then
// along y. At whole coordinates the result is exactly the lattice value.
double valueNoise(double x, double y, uint32_t seed) {
  // floor rather than a plain cast, so that negative coordinates also pick the cell below them and
  // the fraction stays within 0 to 1.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  // The smoothed fraction has zero slope at both ends of a cell, so neighbouring cells join
  // without a visible crease.
  const double tx = smoothstep(0.0, 1.0, x - fx);
  const double ty = smoothstep(0.0, 1.0, y - fy);
  const double top = lattice(ix, iy, seed) + (lattice(ix + 1, iy, seed) - lattice(ix, iy, seed)) * tx;
  const double bottom =
      lattice(ix, iy + 1, seed) + (lattice(ix + 1, iy + 1, seed) - lattice(ix, iy + 1, seed)) * tx;
  return top + (bottom - top) * ty;
}

// Four octaves, 0..1.
double fractalNoise(double x, double y, uint32_t seed) {
  double sum = 0.0;
  double amplitude = 0.5;
  double total = 0.0;
  for (int octave = 0; octave < 4; ++octave) {
    // Each octave has its own seed. With a shared one, all octaves would read the same lattice
    // point at the origin and reinforce each other there.
    sum += amplitude * valueNoise(x, y, seed + static_cast<uint32_t>(octave) * 101u);
    total += amplitude;
    x *= 2.0;
    y *= 2.0;
    amplitude *= 0.5;
  }
  // The amplitudes 0.5, 0.25, 0.125 and 0.0625 add up to 0.9375, so dividing by the total restores
  // the full 0 to 1 range.
  return sum / total;
}

uint8_t toByte(double v) {
  // Clamping first keeps the rounded value within 0 to 255, so the cast can't wrap. An input of
  // 0.5 becomes 127.5 and rounds to 128.
  return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0));
}

Picture blank(int width, int height) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  // Zero bytes mean transparent black, which is why painters can simply skip pixels they leave
  // empty. The sizes are widened before multiplying, so the product isn't computed in int.
  picture.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  return picture;
}

// Replaces the pixel without blending, so later calls cover earlier ones. The coordinates must lie
// inside the picture, as the index is used as computed: in a picture 16 wide, x = 3 and y = 2 lead
// to byte (2 * 16 + 3) * 4 = 140.
void put(Picture& picture, int x, int y, const Color& color, double alpha) {
  uint8_t* p =
      &picture
           .rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 4];
  p[0] = toByte(color.r);
  p[1] = toByte(color.g);
  p[2] = toByte(color.b);
  p[3] = toByte(alpha);
}

// 1 inside, falling to 0 over the outermost pixels, so that no picture ends in a hard
// edge when it is scaled up.
double edgeFade(const Picture& picture, double x, double y, double margin) {
  // The distance to the closest border, measured from the pixel centre. An outermost pixel is 0.5
  // away, so a margin of 3 leaves it about 0.07 of its opacity.
  const double nearest = std::min({x, y, picture.width - x, picture.height - y});
  return smoothstep(0.0, margin, nearest);
}

}  // namespace

// Adds up light from round glows and four crossing rays, then derives both opacity and colour from
// the sum.
Picture paintStar() {
  Picture picture = blank(150, 162);
  const double cx = picture.width / 2.0;
  const double cy = picture.height / 2.0;
  const Color white{1.0, 1.0, 1.0};
  const Color halo{0.72, 0.85, 1.0};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Sampling at pixel centres keeps the shape symmetric about the middle of the canvas.
      const double px = x + 0.5;
      const double py = y + 0.5;
      const double dx = px - cx;
      const double dy = py - cy;
      const double r = std::hypot(dx, dy);

      // The core deliberately exceeds 1: after clamping, it forms a solid disc instead of a single
      // bright point.
      double intensity = 1.4 * std::exp(-std::pow(r / 5.0, 2.0));
      intensity += 0.55 * std::exp(-std::pow(r / 14.0, 2.0)) + 0.22 * std::exp(-std::pow(r / 36.0, 2.0));
      // A ray along an axis: narrowing and fading towards its tip.
      auto ray = [](double along, double across, double length, double width, double strength) {
        const double t = std::abs(along) / length;
        // Leaving here keeps 1 - t positive, as raising a negative number to the power 1.6 would
        // give NaN.
        if (t >= 1.0) return 0.0;
        // The constant part keeps the width above zero near the tip, where it serves as a divisor.
        const double w = width * (1.0 - t) + 0.35;
        return strength * std::exp(-std::pow(across / w, 2.0)) * std::pow(1.0 - t, 1.6);
      };
      // The vertical ray: dy runs along it and dx across it. Its length of 80 ends one pixel short
      // of the border.
      intensity += ray(dy, dx, cy - 1.0, 2.2, 1.0);
      intensity += ray(dx, dy, cx - 1.0, 2.0, 0.95);
      // The same offset in axes turned by 45 degrees, used for the two shorter diagonal rays.
      const double u = (dx + dy) / std::sqrt(2.0);
      const double v = (dx - dy) / std::sqrt(2.0);
      intensity += ray(u, v, 40.0, 1.3, 0.6);
      intensity += ray(v, u, 40.0, 1.3, 0.6);

      const double alpha = clamp01(intensity) * edgeFade(picture, px, py, 3.0);
      // The colour stays at the halo tint up to an intensity of about 0.18 and reaches pure white
      // at about 0.89.
      put(picture, x, y, mix(halo, white, clamp01(intensity * 1.4 - 0.25)), alpha);
    }
  }
  return picture;
}

Picture paintFlame() {
  Picture picture = blank(43, 50);
  const double cx = picture.width / 2.0;
  const double base = picture.height - 1.5;  // the root sits just above the bottom edge
  const double height = base - 2.0;
  const std::array<std::pair<double, Color>, 5> heatRamp = {{
      {0.00, {0.80, 0.10, 0.02}},
      {0.30, {0.98, 0.40, 0.05}},
      {0.55, {1.00, 0.72, 0.16}},
      {0.78, {1.00, 0.92, 0.50}},
      {1.00, {1.00, 1.00, 0.88}},
  }};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      const double v = (base - py) / height;  // 0 at the root, 1 at the tip
      // Besides skipping empty rows, this keeps the bases of the powers and roots below from going
      // negative. With base 48.5 and height 46.5, rows 2 to 47 remain.
      if (v <= 0.0 || v >= 1.0) continue;
      // A round root (a quarter ellipse up to 0.3), narrowing to a swaying tip.
      const double below = v < 0.3 ? (0.3 - v) / 0.3 : 0.0;
      // The height of an ellipse arc: at v = 0.15, below is 0.5 and rise is about 0.87. From 0.3
      // upwards it stays at 1 and only the taper shapes the flame.
      const double rise = std::sqrt(1.0 - below * below);
      // Multiplying by v pins the root in place. The bend goes right at first and crosses to the
      // left at about v = 0.7.
      const double sway = 2.2 * std::sin(v * 4.5) * v;
      const double turbulence = 1.0 + 0.32 * (fractalNoise(px * 0.22, py * 0.16, 7) - 0.5) * v;
      const double halfWidth = 17.5 * rise * std::pow(1.0 - v, 1.15) * turbulence;
      // The sideways distance in units of the local half width, so 1 is the outline at every
      // height. The lower bound avoids dividing by almost nothing at the tip.
      const double d = std::abs(px - cx - sway) / std::max(halfWidth, 1e-3);

      const double body = smoothstep(1.0, 0.55, d) * smoothstep(1.0, 0.8, v);
      // A faint rim that reaches beyond the outline, up to d = 1.5, and fades out at both root and
      // tip.
      const double glow = 0.3 * smoothstep(1.5, 1.0, d) * smoothstep(1.0, 0.5, v) * smoothstep(0.0, 0.1, v);
      // The hottest spot sits on the centre line a quarter of the way up.
      const double core = std::exp(-(d * d * 2.5 + std::pow((v - 0.25) / 0.2, 2.0)));
      // The root burns cooler than the body above it.
      const double heat = clamp01((1.0 - d * d) * (1.0 - 0.8 * v) * smoothstep(-0.1, 0.2, v) + 0.6 * core);
      const double alpha = std::max(body, glow) * edgeFade(picture, px, py, 1.5);
      if (alpha <= 0.0) continue;
      // Where the rim outweighs the body, heat is meaningless because d is near or above 1, so a
      // fixed dark orange from the ramp is used.
      put(picture, x, y, ramp(heatRamp, body > glow ? heat : 0.15), alpha);
    }
  }
  return picture;
}

Picture paintSmoke() {
  Picture picture = blank(48, 53);
  // Billows of the cloud, each lit like a soft sphere from the upper left and a little
  // from the front; where they overlap, their shading blends.
  struct Puff {
    double x, y, radius;
  };
  const Puff puffs[] = {
      {24.0, 33.0, 13.0}, {15.0, 28.0, 10.0}, {33.0, 27.0, 10.5}, {20.0, 17.0, 9.5},
      {30.0, 15.0, 8.5},  {13.0, 39.0, 8.0},  {34.0, 39.0, 9.0},  {25.0, 23.0, 10.0},
  };
  // The light direction is close to unit length, so its dot product with a sphere normal can be
  // used directly as brightness. Negative y points up in the picture.
  const double lx = -0.5, ly = -0.6, lz = 0.62;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      const double grain = fractalNoise(px * 0.16, py * 0.16, 23);
      // The share of background still showing through. Each billow multiplies it down, so overlaps
      // thicken the cloud without exceeding full cover: two dense centres leave 0.2 * 0.2 = 0.04.
      double clear = 1.0;
      double weights = 0.0;
      double light = 0.0;
      for (const Puff& puff : puffs) {
        const double nx = (px - puff.x) / puff.radius;
        const double ny = (py - puff.y) / puff.radius;
        // The noise moves each billow's rim in and out.
        const double d2 = (nx * nx + ny * ny) * (0.8 + 0.4 * grain);
        clear *= 1.0 - 0.8 * smoothstep(1.15, 0.1, d2);
        const double weight = std::exp(-2.5 * d2);
        // The depth part of a sphere's normal. Outside the rim d2 exceeds 1, and the lower bound
        // keeps the root valid.
        const double nz = std::sqrt(std::max(0.0, 1.0 - d2));
        light += weight * clamp01(nx * lx + ny * ly + nz * lz);
        weights += weight;
      }
      const double alpha = 0.85 * (1.0 - clear) * edgeFade(picture, px, py, 3.0);
      if (alpha <= 0.0) continue;
      // The light is a weighted average, so the nearest billow dominates. The result stays between
      // 0.35 and 0.93, which leaves room for the slight blue tint added below.
      const double shade = 0.4 + 0.48 * (weights > 0.0 ? light / weights : 0.0) + 0.1 * (grain - 0.5);
      put(picture, x, y, {shade, shade, shade * 1.03}, alpha);
    }
  }
  return picture;
}

Picture paintExplosion() {
  Picture picture = blank(150, 150);
  const double cx = picture.width / 2.0;
  const double cy = picture.height / 2.0;
  const double reach = 72.0;
  const std::array<std::pair<double, Color>, 6> heatRamp = {{
      {0.00, {0.30, 0.10, 0.05}},
      {0.18, {0.78, 0.20, 0.05}},
      {0.38, {0.98, 0.45, 0.08}},
      {0.60, {1.00, 0.74, 0.22}},
      {0.82, {1.00, 0.93, 0.60}},
      {1.00, {1.00, 1.00, 0.92}},
  }};
  // Sparks flung out beyond the fireball: angle, distance (of the reach) and size.
  struct Spark {
    double angle, distance, size;
  };
  std::vector<Spark> sparks;
  for (int i = 0; i < 26; ++i) {
    // The second lattice coordinate separates the three properties of a spark, so its angle,
    // distance and size vary independently. Distances run from 0.62 to 0.95 of the reach, which
    // keeps spark centres on the canvas.
    sparks.push_back(
        {lattice(i, 1, 91) * 2.0 * pi, 0.62 + 0.33 * lattice(i, 2, 91), 0.9 + 1.3 * lattice(i, 3, 91)});
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const double px = x + 0.5;
      const double py = y + 0.5;
      const double dx = px - cx;
      const double dy = py - cy;
      const double rho = std::hypot(dx, dy) / reach;
      const double theta = std::atan2(dy, dx);
      // Ragged lobes: noise sampled around a circle, so the outline closes seamlessly,
      // plus sharp flame tongues.
      const double lobes = fractalNoise(2.2 + 1.6 * std::cos(theta), 2.2 + 1.6 * std::sin(theta), 41);
      // Cutting off negative cosines leaves eight tongues; the even power would otherwise turn the
      // negative half into eight more. The lobes shift the phase, so the spacing is uneven.
      const double tongues = std::pow(std::max(0.0, std::cos(8.0 * theta + 5.0 * lobes)), 10.0) *
                             fractalNoise(3.0 + 2.5 * std::cos(theta), 3.0 + 2.5 * std::sin(theta), 43);
      // Stays between 0.5 and 1.1 of the reach and is never zero, so the division below is sound.
      const double radius = 0.5 + 0.3 * lobes + 0.3 * tongues;
      const double f = rho / radius;
      const double turbulence = fractalNoise(px / 11.0, py / 11.0, 57);

      const double heat =
          clamp01(1.05 - f + 0.45 * (turbulence - 0.5) + 0.5 * std::exp(-std::pow(rho / 0.16, 2.0)));
      // May reach 1.1 where the noise is high, and is clamped after the sparks have been added.
      double alpha = smoothstep(1.3, 0.75, f) * (0.8 + 0.3 * turbulence);
      Color color = ramp(heatRamp, heat);

      for (const Spark& spark : sparks) {
        const double sx = cx + std::cos(spark.angle) * spark.distance * reach;
        const double sy = cy + std::sin(spark.angle) * spark.distance * reach;
        const double glint = std::exp(-std::pow(std::hypot(px - sx, py - sy) / spark.size, 2.0));
        if (glint > 0.02) {
          // The spark's share of the colour depends on what is already there: over empty
          // background it is 1, over a fully opaque fireball with glint 1 it is 0.5. This must
          // read alpha before the next line raises it.
          color = mix(color, {1.0, 0.88, 0.45}, clamp01(glint / std::max(alpha + glint, 1e-6)));
          alpha = std::max(alpha, glint);
        }
      }
      alpha = clamp01(alpha) * edgeFade(picture, px, py, 4.0);
      if (alpha <= 0.0) continue;
      put(picture, x, y, color, alpha);
    }
  }
  return picture;
}

namespace {

// What the project icon shows at one point: its colour and coverage (0 outside).
std::pair<Color, double> projectIconAt(double x, double y) {
  const Color outline{0.20, 0.25, 0.35};
  const Color paper{1.0, 1.0, 1.0};
  const Color shade{0.86, 0.91, 0.97};
  const Color ink{0.55, 0.60, 0.68};
  const Color accent{0.05, 0.55, 0.62};
  constexpr double left = 8, right = 40, top = 3, bottom = 45, fold = 10;
  // The sheet with its upper right corner folded over.
  const bool onSheet =
      x >= left && x <= right && y >= top && y <= bottom && (x - (right - fold)) <= (y - top);
  if (!onSheet) return {paper, 0.0};
  // The difference for the cut is measured along an axis, so dividing by the root of 2 turns it
  // into the perpendicular distance the other edges use.
  const double edge = std::min(
      {x - left, right - x, y - top, bottom - y, ((y - top) - (x - (right - fold))) / std::sqrt(2.0)});
  if (edge < 1.5) return {outline, 1.0};
  // The fold's back, a triangle below the cut.
  if (x >= right - fold && y <= top + fold) {
    if (std::min(x - (right - fold), (top + fold) - y) < 1.2) return {outline, 1.0};
    return {shade, 1.0};
  }
  // A ring with a tail, the program's mark, over three lines of text.
  const double cx = 24, cy = 31, radius = 7.5, dx = x - cx, dy = y - cy;
  const double ring = std::fabs(std::sqrt(dx * dx + dy * dy) - radius);
  if (ring < 1.8) return {accent, 1.0};
  // Coordinates along and across the diagonal towards the lower right. The tail starts 2 units
  // inside the ring's radius, so the two join without a gap.
  const double along = (dx + dy) / std::sqrt(2.0), across = (dx - dy) / std::sqrt(2.0);
  if (along > radius - 2 && along < radius + 5 && std::fabs(across) < 1.6) return {accent, 1.0};
  for (const double line : {10.0, 14.0, 18.0}) {
    // The top line ends at 28, short of the fold that begins at 30. The lower lines can run on to
    // 35.
    if (std::fabs(y - line) < 1.0 && x > 13 && x < (line == 10.0 ? 28 : 35)) return {ink, 1.0};
  }
  return {mix(paper, shade, clamp01((y - top) / (bottom - top))), 1.0};
}

}  // namespace

// Averages 16 samples per pixel, taken at offsets 0.125, 0.375, 0.625 and 0.875 in each direction,
// to smooth the edges.
Picture paintProjectIcon() {
  constexpr int size = 48, samples = 4;
  Picture picture = blank(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const auto [color, coverage] = projectIconAt(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
          r += color.r * coverage;
          g += color.g * coverage;
          b += color.b * coverage;
          a += coverage;
        }
      }
      // Dividing by the summed coverage averages only the samples that hit the icon, so edge
      // pixels keep their true colour and just become more transparent. Four outline samples give
      // the plain outline colour at alpha 0.25. Pixels without any hit are skipped, which also
      // avoids 0 / 0.
      if (a > 0) put(picture, x, y, {r / a, g / a, b / a}, a / (samples * samples));
    }
  }
  return picture;
}

Picture paintSplash() {
  constexpr int width = 360, height = 200;
  const Color paper{0.96, 0.97, 0.99};
  const Color deep{0.04, 0.30, 0.42};
  const Color accent{0.05, 0.55, 0.62};
  const Color light{0.55, 0.85, 0.88};
  Picture picture = blank(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // The upper left stays pale so that the version line reads well over it.
      const double wave = 120 + 28 * std::sin(px / width * 2 * pi) + 10 * fractalNoise(px / 40, py / 40, 7);
      Color color = paper;
      if (py > wave)
        color = mix(accent, deep, clamp01((py - wave) / (height - wave)));
      else
        color = mix(paper, light, smoothstep(wave - 14, wave, py) * 0.6);
      // The ring mark with its tail, large on the right.
      const double cx = 270, cy = 78, radius = 40, dx = px - cx, dy = py - cy;
      const double ring = std::fabs(std::sqrt(dx * dx + dy * dy) - radius);
      const double along = (dx + dy) / std::sqrt(2.0), across = (dx - dy) / std::sqrt(2.0);
      // Full strength within 8 pixels of the circle, fading out by 9.5, which smooths the edge
      // without extra samples.
      double mark = smoothstep(9.5, 8.0, ring);
      if (along > radius - 8 && along < radius + 30)
        mark = std::max(mark, smoothstep(8.5, 7.0, std::fabs(across)));
      // The mark straddles the wave, so it switches from accent above the edge to paper below it
      // to keep its contrast.
      color = mix(color, py > wave ? paper : accent, mark);
      put(picture, x, y, color, 1.0);
    }
  }
  return picture;
}

// Drops alpha after scaling each colour by it. Adding 127 before the division rounds to nearest:
// 200 at alpha 128 gives 25727 / 255 = 100. The largest input, 255 * 255, still gives 255.
std::vector<uint8_t> premultipliedRgb(const Picture& picture) {
  std::vector<uint8_t> rgb;
  rgb.reserve(picture.rgba.size() / 4 * 3);
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    const unsigned alpha = picture.rgba[i + 3];
    for (size_t c = 0; c < 3; ++c)
      rgb.push_back(static_cast<uint8_t>((picture.rgba[i + c] * alpha + 127) / 255));
  }
  return rgb;
}

// One byte per pixel, in the same order as premultipliedRgb, so the two results line up pixel for
// pixel.
std::vector<uint8_t> alphaPlane(const Picture& picture) {
  std::vector<uint8_t> alpha;
  alpha.reserve(picture.rgba.size() / 4);
  for (size_t i = 3; i < picture.rgba.size(); i += 4) alpha.push_back(picture.rgba[i]);
  return alpha;
}

// Four bytes per pixel with alpha first: {200, 100, 50, 128} becomes {128, 100, 50, 25}.
std::vector<uint8_t> premultipliedArgb(const Picture& picture) {
  std::vector<uint8_t> argb;
  argb.reserve(picture.rgba.size());
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    const unsigned alpha = picture.rgba[i + 3];
    argb.push_back(static_cast<uint8_t>(alpha));
    for (size_t c = 0; c < 3; ++c)
      argb.push_back(static_cast<uint8_t>((picture.rgba[i + c] * alpha + 127) / 255));
  }
  return argb;
}

Picture paintPageIcon(PageIcon kind) {
  constexpr int size = 16;
  const Color ink{0.15, 0.20, 0.30};
  const Color guide{0.05, 0.55, 0.62};
  Picture picture = blank(size, size);
  // The right and bottom bounds are exclusive. Nothing is clipped, so every rectangle has to fit
  // within 0 to 16.
  auto fill = [&picture](int left, int top, int right, int bottom, const Color& color) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) put(picture, x, y, color, 1.0);
  };
  // Bar lengths of the alignment pictures, longest in the middle.
  constexpr int lengths[] = {10, 14, 7};
  switch (kind) {
    case PageIcon::alignLeft:
    case PageIcon::alignCenter:
    case PageIcon::alignRight:
      for (int i = 0; i < 3; ++i) {
        // Bars are two pixels thick and start at rows 3, 7 and 11. Only their left end depends on
        // the alignment: the first one, 10 long, starts at 2, 3 or 4.
        const int length = lengths[i], top = 3 + i * 4;
        const int left = kind == PageIcon::alignLeft    ? 2
                         : kind == PageIcon::alignRight ? 14 - length
                                                        : (16 - length) / 2;
        fill(left, top, left + length, top + 2, ink);
      }
      if (kind == PageIcon::alignLeft) fill(1, 1, 2, 15, guide);
      // The centre guide crosses the bars and is drawn after them so that it stays visible.
      if (kind == PageIcon::alignCenter) fill(7, 1, 9, 15, guide);
      if (kind == PageIcon::alignRight) fill(14, 1, 15, 15, guide);
      break;
    case PageIcon::alignTop:
    case PageIcon::alignMiddle:
    case PageIcon::alignBottom:
      for (int i = 0; i < 3; ++i) {
        const int length = lengths[i], left = 3 + i * 4;
        const int top = kind == PageIcon::alignTop      ? 2
                        : kind == PageIcon::alignBottom ? 14 - length
                                                        : (16 - length) / 2;
        fill(left, top, left + 2, top + length, ink);
      }
      if (kind == PageIcon::alignTop) fill(1, 1, 15, 2, guide);
      if (kind == PageIcon::alignMiddle) fill(1, 7, 15, 9, guide);
      if (kind == PageIcon::alignBottom) fill(1, 14, 15, 15, guide);
      break;
    case PageIcon::moveUp:
    case PageIcon::moveDown:
      for (int row = 0; row < 6; ++row) {
        // The head widens by one pixel each side per row, then the shaft follows.
        const int y = kind == PageIcon::moveUp ? 2 + row : 13 - row;
        // Row 0 covers columns 7 and 8, row 5 covers columns 2 to 13. Both directions share this
        // loop because only y is mirrored.
        fill(7 - row, y, 9 + row, y + 1, ink);
      }
      if (kind == PageIcon::moveUp)
        fill(6, 8, 10, 14, ink);
      else
        fill(6, 2, 10, 8, ink);
      break;
  }
  return picture;
}

Picture paintTreeIcon(TreeIcon kind) {
  constexpr int size = 16;
  Picture picture = blank(size, size);
  auto fill = [&picture](int left, int top, int right, int bottom, const Color& color) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) put(picture, x, y, color, 1.0);
  };
  const Color outline{0.45, 0.33, 0.08};
  switch (kind) {
    case TreeIcon::folder:
    case TreeIcon::openFolder: {
      const Color back{0.93, 0.74, 0.30};
      const Color front{0.99, 0.85, 0.45};
      fill(1, 3, 7, 5, outline);  // the tab
      // The border is what remains of this larger rectangle after the smaller one is painted over
      // it, so the order matters.
      fill(1, 4, 15, 14, outline);
      fill(2, 5, 14, 13, back);
      if (kind == TreeIcon::folder) {
        fill(2, 7, 14, 13, front);
      } else {
        // The front leans open: each row starts a little further right.
        for (int y = 8; y < 14; ++y) fill(2 + (13 - y) / 2, y, 15 - (13 - y) / 3, y + 1, front);
        // The upper edge of the open front, starting at column 4 just like the front's first row
        // beneath it.
        fill(4, 7, 15, 8, outline);
      }
      break;
    }
    case TreeIcon::effect:
    case TreeIcon::userEffect: {
      const bool own = kind == TreeIcon::userEffect;
      const Color letter = own ? Color{0.80, 0.30, 0.05} : Color{0.10, 0.30, 0.70};
      const Color streak = own ? Color{0.98, 0.68, 0.25} : Color{0.45, 0.70, 0.95};
      // A capital A: two legs narrowing to the top and a bar.
      for (int y = 2; y < 14; ++y) {
        // Grows by one every two rows, from 0 to 5. The legs coincide at the top, and at the
        // bottom the right one ends exactly at the canvas edge, 16.
        const int half = (y - 2) / 2;
        fill(9 - half, y, 11 - half, y + 1, letter);
        fill(9 + half, y, 11 + half, y + 1, letter);
      }
      fill(7, 9, 13, 10, letter);
      // Motion streaks on its left.
      fill(0, 5, 4, 6, streak);
      fill(1, 8, 5, 9, streak);
      fill(0, 11, 3, 12, streak);
      // A dark square marks the user's own effects. It covers the foot of the right leg, so it has
      // to come after the letter.
      if (own) fill(12, 12, 16, 16, Color{0.20, 0.20, 0.20});
      break;
    }
  }
  return picture;
}

}  // namespace quillora::xdas

namespace quillora::xdas {

Picture paintProgramIcon() {
  constexpr int size = 48, samples = 4;
  const Color deep{0.04, 0.30, 0.42};
  const Color accent{0.05, 0.55, 0.62};
  const Color paper{0.96, 0.97, 0.99};
  Picture picture = blank(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const double px = x + (sx + 0.5) / samples, py = y + (sy + 0.5) / samples;
          // A rounded tile, darker towards the bottom, with the ring mark and its tail.
          const double cornerX = std::max({0.0, 10.0 - px, px - 38.0});
          const double cornerY = std::max({0.0, 10.0 - py, py - 38.0});
          if (std::sqrt(cornerX * cornerX + cornerY * cornerY) > 8.0 || px < 2 || py < 2 || px > 46 ||
              py > 46)
            continue;
          Color color = mix(accent, deep, clamp01((py - 2) / 44));
          const double dx = px - 22, dy = py - 22;
          const double ring = std::fabs(std::sqrt(dx * dx + dy * dy) - 11);
          const double along = (dx + dy) / std::sqrt(2.0), across = (dx - dy) / std::sqrt(2.0);
          if (ring < 3.0 || (along > 8 && along < 22 && std::fabs(across) < 2.8)) color = paper;
          r += color.r;
          g += color.g;
          b += color.b;
          a += 1;
        }
      }
      // Dropped samples added neither colour nor coverage, so the tile's rim fades in alpha
      // without darkening.
      if (a > 0) put(picture, x, y, {r / a, g / a, b / a}, a / (samples * samples));
    }
  }
  return picture;
}

Picture paintToolbarStrip() {
  constexpr int width = 16, height = 15, count = 10;
  const Color ink{0.15, 0.20, 0.30};
  const Color paper{1.0, 1.0, 1.0};
  const Color accent{0.05, 0.55, 0.62};
  const Color warm{0.85, 0.55, 0.10};
  const Color folder{0.93, 0.75, 0.30};
  Picture picture = blank(width * count, height);
  // The left column of the current image. The helpers below capture it by reference, so it must be
  // set before each image is drawn.
  int offset = 0;
  // Coordinates are relative to the current image and clipped to its 16 by 15 cell, so no shape
  // can spill into its neighbours.
  auto fill = [&](int left, int top, int right, int bottom, const Color& color) {
    for (int y = std::max(0, top); y < std::min(height, bottom); ++y)
      for (int x = std::max(0, left); x < std::min(width, right); ++x)
        put(picture, offset + x, y, color, 1.0);
  };
  auto sheet = [&](int left, int top, int right, int bottom) {
    fill(left, top, right, bottom, ink);
    fill(left + 1, top + 1, right - 1, bottom - 1, paper);
  };
  auto play = [&](int left, int top, int size, const Color& color) {
    for (int row = 0; row < size; ++row) {
      // Widens to the middle row and narrows again: for size 9 the rows are 1, 2, 3, 4, 5, 4, 3,
      // 2, 1 pixels wide.
      const int reach = row < size / 2 ? row : size - 1 - row;
      fill(left, top + row, left + reach + 1, top + row + 1, color);
    }
  };
  auto arrowRight = [&](int left, int y, int length, const Color& color) {
    fill(left, y, left + length, y + 2, color);
    for (int i = 0; i < 4; ++i) fill(left + length - 1 - i, y - 3 + i, left + length - i, y + 5 - i, color);
  };
  // The case number is the image's position in the strip. Another image needs a higher count as
  // well as a new case, as count sets both the strip's width and the end of this loop.
  for (int image = 0; image < count; ++image) {
    offset = image * width;
    switch (image) {
      case 0:  // New Project: a blank sheet with a spark
        sheet(3, 1, 13, 15);
        fill(10, 1, 13, 4, warm);
        break;
      case 1:  // Open Project: an open folder
        fill(1, 3, 7, 5, ink);
        fill(1, 5, 14, 14, ink);
        fill(2, 6, 13, 13, folder);
        fill(4, 8, 15, 14, ink);
        fill(5, 9, 15, 13, folder);
        break;
      case 2:  // Save Project: a disk
        fill(2, 1, 14, 15, ink);
        fill(4, 2, 12, 7, paper);
        fill(5, 9, 11, 14, accent);
        break;
      case 3:  // Show Effects List: a list of lines with bullets
        for (int row = 0; row < 4; ++row) {
          fill(1, 2 + row * 3, 3, 4 + row * 3, accent);
          fill(5, 2 + row * 3, 15, 3 + row * 3, ink);
        }
        break;
      case 4:  // Show Effect Properties: three sliders
        for (int row = 0; row < 3; ++row) {
          fill(1, 3 + row * 4, 15, 4 + row * 4, ink);
          // Spreads the knobs unevenly: rows 0, 1 and 2 put them at columns 3, 8 and 4.
          const int knob = 3 + ((row * 5) % 9);
          fill(knob, 1 + row * 4, knob + 3, 6 + row * 4, accent);
        }
        break;
      case 5:  // Preview All Text: a play mark over two lines
        play(2, 1, 9, accent);
        fill(9, 10, 15, 11, ink);
        fill(2, 12, 15, 13, ink);
        break;
      case 6:  // Preview Selected Text: a play mark and a letter
        play(1, 3, 9, accent);
        fill(8, 3, 15, 5, ink);
        fill(10, 5, 13, 14, ink);
        break;
      case 7:  // Export SWF: an arrow out of a frame
        fill(1, 2, 3, 14, ink);
        fill(1, 2, 8, 4, ink);
        fill(1, 12, 8, 14, ink);
        arrowRight(4, 7, 11, accent);
        break;
      case 8:  // Export FLA: an arrow into a sheet
        sheet(7, 1, 15, 15);
        fill(9, 4, 13, 5, ink);
        fill(9, 7, 13, 8, ink);
        arrowRight(0, 10, 9, warm);
        break;
      case 9:  // Help: a question mark
        fill(4, 2, 12, 4, accent);
        fill(10, 4, 12, 7, accent);
        fill(7, 7, 11, 9, accent);
        fill(7, 9, 9, 11, accent);
        fill(7, 12, 9, 14, accent);
        fill(4, 4, 6, 6, accent);
        break;
    }
  }
  return picture;
}

}  // namespace quillora::xdas
