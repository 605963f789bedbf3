#pragma once
// The attribute names of an effect's written XML, shared by the tests and the fuzz target
// (which has no test framework).
#include <cctype>
#include <string>
#include <vector>

namespace quillora::test {

// The names before each `="` of the XML text, in their order.
inline std::vector<std::string> attributeNamesIn(const std::string& written) {
  std::vector<std::string> names;
  for (size_t at = written.find("=\""); at != std::string::npos; at = written.find("=\"", at + 1)) {
    size_t start = at;
    while (start > 0 &&
           (std::isalnum(static_cast<unsigned char>(written[start - 1])) || written[start - 1] == '_'))
      --start;
    if (start < at) names.push_back(written.substr(start, at - start));
  }
  return names;
}

}  // namespace quillora::test
