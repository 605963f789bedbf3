#pragma once
#include <memory>
#include <string>

#include "engine/TextEffect.h"
#include "swf/SwfFileWriter.h"

namespace quillora::test {

// An effect with a length of its own, so that timing and layout have something to add.
class TimedEffect : public TextEffect {
 public:
  explicit TimedEffect(int32_t frames = 0, int32_t ms = 0) : frames_(frames), ms_(ms) {}
  std::unique_ptr<TextEffect> clone() const override {
    auto copy = std::make_unique<TimedEffect>();
    copy->copySettings(this);
    return copy;
  }
  void copyParameters(const TextEffect& other) override {
    const auto& timed = static_cast<const TimedEffect&>(other);
    frames_ = timed.frames_;
    ms_ = timed.ms_;
  }
  int32_t durationFrames() const override { return frames_; }
  int32_t durationMs() const override { return ms_; }

 private:
  int32_t frames_;
  int32_t ms_;
};

// A movie writer that is never opened: the effects read only its frame rate and version.
inline std::unique_ptr<SwfFileWriter> movieAt(float frameRate, uint8_t version = 5) {
  auto movie = std::make_unique<SwfFileWriter>();
  movie->setHeader(550, 400, frameRate, version);
  return movie;
}

}  // namespace quillora::test
