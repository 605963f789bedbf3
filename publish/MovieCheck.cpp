#include "publish/MovieCheck.h"

#include "swf/SwfReader.h"
#include "swf/SwfRecord.h"
#include "swf/TagCode.h"

namespace quillora {

bool isCompleteMovie(SwfReader& reader) {
  // The reader keeps what the file holds of the length the header claims.
  if (reader.limit() < static_cast<int64_t>(reader.header().fileLength)) return false;
  const auto& tags = reader.tags();
  return !tags.empty() && tags.back()->tagCode() == TagCode::End;
}

bool isCompleteMovieFile(const PathString& path) {
  SwfReader reader;
  const bool complete = reader.openSummary(path) && isCompleteMovie(reader);
  reader.clearTags(true);
  return complete;
}

}  // namespace quillora
