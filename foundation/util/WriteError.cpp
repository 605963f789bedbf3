#include "foundation/util/WriteError.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>

namespace quillora {

namespace {

// Kept per thread in plain values: a library loaded with dlopen keeps its thread-local
// data in the static reserve only when that is small and needs no destructor.
thread_local int noted = 0;
thread_local uint32_t refusedText = 0;
thread_local int32_t refusedCount = 0;

// The names of a refusal, rare and of any length, kept by thread beside those values.
struct RefusalNames {
  std::mutex lock;
  std::map<std::thread::id, std::vector<std::string>> byThread;
};

RefusalNames& refusalNames() {
  static RefusalNames names;
  return names;
}

void setRefusalNames(std::vector<std::string> names) {
  RefusalNames& all = refusalNames();
  const std::lock_guard<std::mutex> hold(all.lock);
  if (names.empty())
    all.byThread.erase(std::this_thread::get_id());
  else
    all.byThread[std::this_thread::get_id()] = std::move(names);
}

// The errors a user can meet while saving, each with the sentence that explains it.
struct Reason {
  int error;
  uint32_t textId;
};
// EAGAIN is another program's lock on the file.
constexpr Reason kReasons[] = {
    {ENOSPC, 61570}, {EDQUOT, 61571}, {EROFS, 61572},   {EACCES, 61573}, {EPERM, 61573},
    {EFBIG, 61574},  {EISDIR, 61575}, {ENOTDIR, 61576}, {ENOENT, 61577}, {ENAMETOOLONG, 61578},
    {EIO, 61579},    {EEXIST, 61580}, {ETXTBSY, 61581}, {EBUSY, 61581},  {EAGAIN, 61581},
    {EMFILE, 61582}, {ENFILE, 61582}, {ENXIO, 61677},
};

}  // namespace

void clearWriteError() {
  noted = 0;
  // Names are only ever noted with a sentence.
  if (refusedText != 0) setRefusalNames({});
  refusedText = 0;
  refusedCount = 0;
}

void noteWriteError(int error) {
  if (noted == 0 && refusedText == 0) noted = error;
}

int lastWriteError() {
  return noted;
}

void noteWriteRefusal(uint32_t textId, int32_t count) {
  noteWriteRefusal(WriteRefusal{textId, count, {}});
}

void noteWriteRefusal(const WriteRefusal& refusal) {
  if (noted != 0 || refusedText != 0 || refusal.textId == 0) return;
  refusedText = refusal.textId;
  refusedCount = refusal.count;
  // Also drops what an ended thread of the same id left.
  setRefusalNames(refusal.names);
}

WriteRefusal lastWriteRefusal() {
  WriteRefusal refusal{refusedText, refusedCount, {}};
  if (refusedText == 0) return refusal;
  RefusalNames& all = refusalNames();
  const std::lock_guard<std::mutex> hold(all.lock);
  if (const auto found = all.byThread.find(std::this_thread::get_id()); found != all.byThread.end())
    refusal.names = found->second;
  return refusal;
}

uint32_t writeErrorReasonId(int error) {
  for (const Reason& reason : kReasons) {
    if (reason.error == error) return reason.textId;
  }
  return 0;
}

}  // namespace quillora
