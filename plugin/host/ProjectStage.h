#pragma once
#include <cstdint>
#include <string>

#include "foundation/xml/XmlNode.h"

namespace quillora {

// The stage a project was made for: the host's movie takes its size and background
// colour, so the text shows as the project's author saw it.
struct ProjectStage {
  int width = 320;
  int height = 240;
  // 0x00BBGGRR, as the project file stores it.
  uint32_t backgroundColor = 0;
  // The letters of the project's texts that the code page has not got: the library reads
  // each as "?", and only the host can tell its user.
  UnheldLetters unheldLetters;
  // Whether the file names the code page of its texts, and whether those the library reads
  // hold letters above ASCII: without a name, those are read as the host's language's.
  bool namesCodePage = false;
  bool lettersAboveAscii = false;
};

// Reads the stage from the project's "text_data" elements (a later one overrides an
// earlier one, as the library reads them), and the letters they hold that the code page
// lacks; a size outside the program's limits is ignored as the program ignores it. Values
// the file lacks keep their defaults; false only when the file cannot be read as a project.
bool readProjectStage(const std::string& path, ProjectStage& stage);

}  // namespace quillora
