// The text_fx element of project and effect files.
#include <algorithm>
#include <array>
#include <string>

#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "foundation/xml/XmlNode.h"
#include "foundation/xml/XmlWriter.h"

namespace quillora {

namespace {

constexpr std::array<const char*, 5> kApplyWords = {"letter", "word", "line", "paragraph", "all"};
constexpr std::array<const char*, 9> kDisplayWords = {"left_to_right", "right_to_left", "middle_in",
                                                      "middle_out",    "middle_in_lr",  "middle_in_rl",
                                                      "middle_out_lr", "middle_out_rl", "random"};

// Exit effects nest one level in files we write; a hostile file must not recurse the
// reader off the stack.
constexpr int kMaxNesting = 8;
int nestingDepth = 0;

template <size_t N>
void writeWord(XmlWriter& out, const std::array<const char*, N>& words, int32_t value) {
  if (value >= 0 && static_cast<size_t>(value) < N) out.writeRaw(words[static_cast<size_t>(value)]);
}

template <size_t N>
void readWord(const XmlNode& attributes, const char* attribute, const std::array<const char*, N>& words,
              int32_t& value) {
  XmlNode node;
  if (!attributes.getItem(attribute, node)) return;
  std::string text;
  node.getString(text);
  for (size_t i = 0; i < N; ++i) {
    if (text == words[i]) {
      value = static_cast<int32_t>(i);
      return;
    }
  }
}

}  // namespace

bool TextEffect::writeTextFxXml(XmlWriter& out) {
  // Names go through the escaping: a quote in a variant's name must not end the value.
  out.writeRaw("<text_fx name=\"");
  out.writeEscaped(name);
  if (hasAlias) {
    out.writeRaw("\" alias=\"");
    out.writeEscaped(alias);
  }
  out.writeRaw("\" version_major=\"").writeUnsignedShort(versionMajor);
  out.writeRaw("\" version_minor=\"").writeUnsignedShort(versionMinor);
  writeXml(out);
  out.writeRaw("\" >\n");
  if (outEffect) outEffect->writeTextFxXml(out);
  out.writeRaw("</text_fx>\n");
  return true;
}

std::string TextEffect::textFxText() {
  XmlWriter out;
  out.openInMemory();
  writeTextFxXml(out);
  return out.text();
}

void TextEffect::writeApplyXml(XmlWriter& out) const {
  out.writeRaw("\" apply=\"");
  writeWord(out, kApplyWords, applyUnit);
  out.writeRaw("\" apply_delay=\"").writeLong(applyDelayMs);
}

void TextEffect::writeDisplayXml(XmlWriter& out) const {
  out.writeRaw("\" display=\"");
  writeWord(out, kDisplayWords, displayOrder);
}

void TextEffect::readApplyXml(const XmlNode& attributes) {
  readWord(attributes, "apply", kApplyWords, applyUnit);
  XmlNode node;
  // As the file gives it, a negative one too: the builds take it from 0 (HeldParameters).
  if (attributes.getItem("apply_delay", node)) applyDelayMs = node.getInt(0);
}

void TextEffect::readDisplayXml(const XmlNode& attributes) {
  readWord(attributes, "display", kDisplayWords, displayOrder);
}

bool TextEffect::readTextFxXml(const XmlNode& element) {
  XmlNode attributes;
  if (element.getAttributes(attributes)) readXml(element, attributes);
  XmlNode children;
  XmlNode first;
  if (element.getChildNodes(children) && children.getLength() > 0 && children.getItem(0, first) &&
      nestingDepth < kMaxNesting) {
    ++nestingDepth;
    std::unique_ptr<TextEffect> exit = EffectRegistry::instance().createFromXml(first, true);
    --nestingDepth;
    // An exit name nothing is registered under is skipped, as an unknown entrance is: the
    // effect keeps the exit it has, which its element without an exit keeps as well, so
    // that a save and a second open and save write the same.
    if (exit) outEffect = std::move(exit);
  }
  return true;
}

}  // namespace quillora
