/*
 * Effects built here live in the program-wide EffectRegistry, which the fixture fills on
 * construction and empties on destruction. One effect class serves both entrance and exit, told
 * apart by a flag given to its constructor. An entrance looks up its default exit in that same
 * registry, so the exits have to be registered first.
 */
#pragma once
// Small effect classes for the registry, XML and panel tests: each has one own parameter
// (its speed) and the generic attributes and panel rows, as most effect classes do.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora::test {

class SpeedTestEffect : public TextEffect {
 public:
  static constexpr int32_t kDefaultSpeed = 1000;

  explicit SpeedTestEffect(const std::string& display, bool exit = false) : exit_(exit) {
    setName(display, true);
    if (exit_) controlIdBase = 100;
    resetToDefaults();
  }

  std::unique_ptr<TextEffect> clone() const override {
    auto copy = std::make_unique<SpeedTestEffect>(name, exit_);
    copy->copySettings(this);
    return copy;
  }
  void copyParameters(const TextEffect& other) override {
    // The cast is unchecked, so other must be a SpeedTestEffect.
    speed = static_cast<const SpeedTestEffect&>(other).speed;
  }
  void setDefaults() override {
    speed = kDefaultSpeed;
    // An entrance effect starts with a fresh "[None]" exit effect, when the registry has one.
    if (!exit_) {
      // The registry keeps its own "[None]" and the entrance owns a copy, so changing one
      // entrance's exit leaves the others alone. If nothing is found, outEffect stays as it was.
      if (TextEffect* none = findExit("[None]")) outEffect = none->clone();
    }
  }
  bool onCommand(int controlId, uint32_t message) override { return onOutEffectCommand(controlId, message); }

  bool writeXml(XmlWriter& out) override {
    writeApplyXml(out);
    writeDisplayXml(out);
    // The text first closes the quote of the attribute before it and leaves its own open: a speed
    // of 1000 adds " speed="1000 and whatever is written next must close it.
    out.writeRaw("\" speed=\"").writeLong(speed);
    return true;
  }
  bool readXml(const XmlNode&, const XmlNode& attributes) override {
    readApplyXml(attributes);
    readDisplayXml(attributes);
    XmlNode node;
    // Without the attribute, speed keeps the value it had.
    if (attributes.getItem("speed", node)) speed = node.getInt(0);
    return true;
  }

  bool createPanel(Dialog* parent, int context, const Rect& rect) override {
    int x = rect.left;
    int y = rect.top;
    addApplyControls(parent, context, x, y, true);
    addDisplayControls(parent, context, x, y);
    if (!exit_) addOutEffectControls(parent, context, x, y);
    updatePanel();
    return true;
  }
  bool destroyPanel() override {
    removeApplyControls();
    removeDisplayControls();
    if (!exit_) removeOutEffectControls();
    return true;
  }
  void updatePanel() override {
    showApplySettings();
    showDisplaySettings();
    showOutEffectSettings();
  }
  bool readPanel() override {
    readApplySettings();
    readDisplaySettings();
    readOutEffectPanel();
    return true;
  }

  int32_t speed = kDefaultSpeed;

 private:
  // The pointer belongs to the registry and dangles once that is cleared.
  static TextEffect* findExit(const std::string& wanted) {
    for (const auto& effect : EffectRegistry::instance().exitEffects()) {
      if (effect->name == wanted) return effect.get();
    }
    return nullptr;
  }

  bool exit_;
};

// Fills the program's registry with a few entrance and exit effects and empties it again.
class RegistryFixture {
 public:
  RegistryFixture() {
    EffectRegistry& registry = EffectRegistry::instance();
    registry.clear();
    // Exits go in before the entrances, whose setDefaults searches for "[None]" among them.
    for (const char* exitName : {"[None]", "Fade Out", "Blow Out", "Spin Out"}) {
      registry.addOut(std::make_unique<SpeedTestEffect>(exitName, true));
    }
    for (const char* entranceName : {"Pulse", "Wave", "360", "Zoom In"}) {
      registry.add(std::make_unique<SpeedTestEffect>(entranceName));
    }
  }
  ~RegistryFixture() { EffectRegistry::instance().clear(); }
  RegistryFixture(const RegistryFixture&) = delete;
  RegistryFixture& operator=(const RegistryFixture&) = delete;

  // The name must be one of the four registered entrances, since the result is dereferenced
  // unchecked. The reference lasts only until the registry is cleared.
  static SpeedTestEffect& entrance(const std::string& name) {
    return static_cast<SpeedTestEffect&>(*EffectRegistry::instance().findEntrance(name));
  }
};

}  // namespace quillora::test
