#include "foundation/image/Resampler.h"

#include <algorithm>
#include <cmath>

#include "foundation/image/ImageBuffer.h"

namespace quillora {

namespace {

// The source positions and weights that make one output position.
struct Contribution {
  std::vector<double> weights;
  int first = 0;
  int last = 0;
};

// Triangle filter weights for scaling n positions to m (no half-pixel offset: output k
// is centred on source k / scale).
std::vector<Contribution> weightTable(int n, int m) {
  const double scale = static_cast<double>(m) / static_cast<double>(n);
  double support = 1;
  double filterScale = 1;
  if (scale < 1) {
    support = 1 / scale;
    filterScale = scale;
  }
  const int capacity = 2 * static_cast<int>(std::ceil(support)) + 1;
  std::vector<Contribution> table(static_cast<size_t>(m));
  for (int k = 0; k < m; ++k) {
    Contribution& contribution = table[static_cast<size_t>(k)];
    const double centre = k / scale;
    int first = std::max(0, static_cast<int>(std::floor(centre - support)));
    int last = std::min(n - 1, static_cast<int>(std::ceil(centre + support)));
    // Keep to the capacity, trimming on the side away from the nearer edge.
    while (last - first + 1 > capacity) {
      if (first >= (n - 1) / 2)
        --last;
      else
        ++first;
    }
    contribution.first = first;
    contribution.last = last;
    contribution.weights.resize(static_cast<size_t>(last - first + 1));
    double sum = 0;
    for (int i = first; i <= last; ++i) {
      const double weight = filterScale * std::max(0.0, 1 - std::fabs(centre - i) * filterScale);
      contribution.weights[static_cast<size_t>(i - first)] = weight;
      sum += weight;
    }
    if (sum > 0) {
      for (double& weight : contribution.weights) weight /= sum;
    }
  }
  return table;
}

uint8_t toByte(double value) {
  return static_cast<uint8_t>(std::clamp(value + 0.5, 0.0, 255.0));
}

// One pass along lines of n samples, making lines of m: `lines` lines whose samples lie
// `step` pixels apart and whose starts lie `lineStride` pixels apart, in both images.
void resampleLines(const uint8_t* in, uint8_t* out, int n, int m, int lines, size_t inLineStride,
                   size_t outLineStride, size_t inStep, size_t outStep, int channels) {
  const std::vector<Contribution> table = weightTable(n, m);
  for (int line = 0; line < lines; ++line) {
    const uint8_t* source = in + inLineStride * static_cast<size_t>(line);
    uint8_t* target = out + outLineStride * static_cast<size_t>(line);
    for (int k = 0; k < m; ++k) {
      const Contribution& contribution = table[static_cast<size_t>(k)];
      for (int c = 0; c < channels; ++c) {
        double value = 0;
        for (int i = contribution.first; i <= contribution.last; ++i)
          value += contribution.weights[static_cast<size_t>(i - contribution.first)] *
                   source[inStep * static_cast<size_t>(i) + static_cast<size_t>(c)];
        target[outStep * static_cast<size_t>(k) + static_cast<size_t>(c)] = toByte(value);
      }
    }
  }
}

}  // namespace

std::vector<uint8_t> resampleImage(std::span<const uint8_t> pixels, ImageSize source, ImageSize destination,
                                   int bitsPerPixel) {
  if (source.width == destination.width && source.height == destination.height) return {};
  if (bitsPerPixel != 24 && bitsPerPixel != 32) return {};
  const int channels = bitsPerPixel / 8;
  const auto allowed = [channels](ImageSize size) {
    return size.width > 0 && size.height > 0 &&
           imageSizeAllowed(static_cast<uint64_t>(size.width), static_cast<uint64_t>(size.height),
                            static_cast<uint64_t>(channels));
  };
  if (!allowed(source) || !allowed(destination)) return {};
  const auto bytes = [channels](int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels);
  };
  if (pixels.size() < bytes(source.width, source.height)) return {};

  const size_t pixel = static_cast<size_t>(channels);
  // Horizontal pass: every source row to the destination width.
  std::vector<uint8_t> wide;
  if (destination.width != source.width) {
    wide.resize(bytes(destination.width, source.height));
    resampleLines(pixels.data(), wide.data(), source.width, destination.width, source.height,
                  pixel * static_cast<size_t>(source.width), pixel * static_cast<size_t>(destination.width),
                  pixel, pixel, channels);
  } else {
    wide.assign(pixels.begin(),
                pixels.begin() + static_cast<std::ptrdiff_t>(bytes(source.width, source.height)));
  }
  if (destination.height == source.height) return wide;

  // Vertical pass: every column of the intermediate image to the destination height.
  std::vector<uint8_t> out(bytes(destination.width, destination.height));
  const size_t row = pixel * static_cast<size_t>(destination.width);
  resampleLines(wide.data(), out.data(), source.height, destination.height, destination.width, pixel, pixel,
                row, row, channels);
  return out;
}

}  // namespace quillora
