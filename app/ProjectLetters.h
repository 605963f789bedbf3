#pragma once
#include <span>
#include <string_view>

#include "foundation/util/PathString.h"

class wxWindow;

namespace quillora {

class XmlReader;

// What a project file says of the code page of its letters, told as it is opened.

// A file that names a code page the program does not hold cannot be read right: it is
// refused, the box naming the file and the value it names. True when it was.
bool refusedForItsCodePage(wxWindow* owner, const XmlReader& reader, const PathString& file);

// A file that names none (as every earlier version wrote them) is read in the person's
// code page. Where that is not Western and the file's texts hold letters above ASCII, the
// person hears in which letters it was read and how to read it in others. Attributes of
// the names given hold file names, which are no text.
void tellReadWithoutCodePage(wxWindow* owner, const XmlReader& reader, const PathString& file,
                             std::span<const std::string_view> fileNameAttributes);

}  // namespace quillora
