#pragma once

#include <antlr/RecognitionException.hpp>
#include <string>

namespace quillora {

// Raised when a script nests statements or expressions deeper than the parser follows. It is
// a recognition error, so the compile flow reports it with its position like a syntax error,
// but trial parses must let it through instead of taking it as a failed alternative.
class NestingTooDeepException : public antlr::RecognitionException {
 public:
  NestingTooDeepException(const std::string& message, const std::string& fileName, int line, int column)
      : antlr::RecognitionException(message, fileName, line, column) {}
};

}  // namespace quillora
