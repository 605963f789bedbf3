#pragma once
// The stored effect movies ("XDAS") and FLA pieces ("XDAF"), drawn at build time by
// generator/GenerateXdas.cpp.
#include <span>

#include "foundation/util/ResourceData.h"

namespace quillora {

// The icon resource ("ICON", PNG) that the desktop shows for project files.
inline constexpr int kProjectIconId = 129;
// The program's icon and the main window's toolbar strip (type "BITMAP").
inline constexpr int kProgramIconId = 128;
inline constexpr int kToolbarBitmapId = 216;
// The picture ("GfXX", PNG) of the splash window and the about box.
inline constexpr int kSplashPictureId = 206;

// The icons ("ICON", PNG) of the Text page: alignment radio buttons and the move buttons.
inline constexpr int kAlignBottomIconId = 219;
inline constexpr int kAlignCenterIconId = 220;
inline constexpr int kAlignLeftIconId = 221;
inline constexpr int kAlignRightIconId = 222;
inline constexpr int kAlignTopIconId = 223;
inline constexpr int kAlignMiddleIconId = 224;
inline constexpr int kMoveDownIconId = 262;
inline constexpr int kMoveUpIconId = 263;

// The icons ("ICON", PNG) of the effect tree: folder, open folder, effect, user's effect.
inline constexpr int kTreeFolderIconId = 213;
inline constexpr int kTreeOpenFolderIconId = 214;
inline constexpr int kTreeEffectIconId = 215;
inline constexpr int kTreeUserEffectIconId = 258;

// Under the program's ids.
std::span<const ResourceEntry> storedMovieRows();
// The same movies and pieces under the plug-in library's ids, for the table it registers as its
// module's resources.
std::span<const ResourceEntry> pluginStoredMovieRows();
// The pictures drawn with the movies that are not movies: the project file icon, the
// splash picture, the Text page's icons and the effect tree's icons.
std::span<const ResourceEntry> storedIconRows();

}  // namespace quillora
