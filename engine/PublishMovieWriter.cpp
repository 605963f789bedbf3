/*
 * Exports a document as SWF for a caller that holds it only as an untyped pointer, which must
 * really be a TextDocument.
 */
#include "engine/PublishMovieWriter.h"

#include "engine/TextDocument.h"
#include "foundation/ui/WaitCursor.h"

namespace quillora {

bool writeMovieCallback(const PathString& path, int minimumStage, void* document) {
  if (document == nullptr) return false;
  WaitCursor wait;
  return static_cast<TextDocument*>(document)->exportSwf(
      path, -1, minimumStage ? TextDocument::kExportForPublishing : 0);
}

}  // namespace quillora
