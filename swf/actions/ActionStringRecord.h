#pragma once
#include <string>

#include "swf/actions/ActionRecord.h"

namespace quillora {

// Actions whose payload is one zero-terminated string (a frame label, a clip path). The
// text is kept decoded and stored in the movie's encoding.
class ActionStringRecord : public ActionRecord {
 protected:
  // Both return the bytes the whole record takes.
  static uint32_t readText(SwfReader& reader, std::string& text);
  uint32_t writeText(SwfOutputBuffer& buffer, const std::string& text) const;
  // Code, length and terminator around the text, before version 6.
  static size_t textRecordSize(const std::string& text) { return text.size() + 4; }
};

}  // namespace quillora
