#pragma once
#include "foundation/util/PathString.h"

namespace quillora {

class ProjectorSettings;

// What the Macintosh projector's data and resource forks are named after while they are put
// together, in the private temporary folder (each file gets a unique part added).
inline constexpr const char* kMacDataForkFileName = "~macprj_d.dat";
inline constexpr const char* kMacResourceForkFileName = "~macprj_r.dat";

// The Windows player with the movie appended, then the signature 0xFA123456 and the
// movie's length, both little-endian. The movie is first rewritten when the settings ask
// the player for anything. False when the player stub is missing, the movie is not a
// complete movie, the output is a link the writers do not follow (WriteTarget.h: refused
// first, whatever it names), a file exists at the output and may not be replaced, or a
// write fails; no partial projector is ever left, and a file that was there stays as it was.
bool WriteWindowsProjector(const PathString& output, const PathString& swf, const ProjectorSettings& settings,
                           bool mayReplace);

// The Macintosh projector as a BinHex 4.0 file, replacing one at the output: a data
// fork of the player, the movie, its length and the signature bytes FA 12 34 56 (all
// big-endian), and the player's resource fork, as an application ('APPL', creator
// 'FP98'). Fails as the Windows projector does. The temporary forks and a rewritten movie
// are deleted whatever the outcome.
bool WriteMacProjector(const PathString& swf, const PathString& output, const ProjectorSettings& settings);

}  // namespace quillora
