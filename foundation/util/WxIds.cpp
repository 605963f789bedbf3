/*
 * Translates command ids into ids wxWidgets accepts and back, through two maps that are filled
 * together and last as long as the program.
 */
#include "foundation/util/WxIds.h"

#include <wx/defs.h>
#include <wx/windowid.h>

#include <unordered_map>

namespace quillora {

namespace {

struct IdTable {
  std::unordered_map<int, int> toWx;
  std::unordered_map<int, int> toCommand;
};

IdTable& table() {
  static IdTable ids;
  return ids;
}

bool usableAsItIs(int commandId) {
  // 32766 passes unchanged, while 5000 and 32768 each need a reserved id.
  return commandId < 0x7FFF && !(commandId >= wxID_LOWEST && commandId <= wxID_HIGHEST);
}

}  // namespace

int toWxId(int commandId) {
  if (usableAsItIs(commandId)) return commandId;
  IdTable& ids = table();
  if (auto it = ids.toWx.find(commandId); it != ids.toWx.end()) return it->second;
  // Reserved for good: the toolkit never hands this id to anything else.
  const int wxId = wxIdManager::ReserveId();
  ids.toWx.emplace(commandId, wxId);
  ids.toCommand.emplace(wxId, commandId);
  return wxId;
}

int fromWxId(int wxId) {
  const IdTable& ids = table();
  if (auto it = ids.toCommand.find(wxId); it != ids.toCommand.end()) return it->second;
  // An id without an entry was either passed through unchanged by toWxId or never came from it.
  return wxId;
}

}  // namespace quillora
