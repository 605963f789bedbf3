#pragma once
#include <cstdint>

#include "foundation/util/CodePage.h"

namespace quillora::test {

// The code page of texts a person of another language has, for as long as the object
// lives; Western again after, as every other test expects.
class CodePageInUse {
 public:
  explicit CodePageInUse(uint16_t number) {
    const CodePage* page = CodePage::byNumber(number);
    useCodePage(page ? *page : CodePage::western());
  }
  ~CodePageInUse() { useCodePage(CodePage::western()); }
  CodePageInUse(const CodePageInUse&) = delete;
  CodePageInUse& operator=(const CodePageInUse&) = delete;
};

}  // namespace quillora::test
