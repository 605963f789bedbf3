#pragma once
// The pictures of the stored effect movies, painted procedurally so that the build can
// draw them: no picture files are kept in the source tree.
#include <cstdint>
#include <vector>

namespace quillora::xdas {

// Rows from the top, red, green, blue, alpha per pixel, colours not premultiplied.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// A white sparkle with a soft pale-blue halo, four long rays and four short ones
// (150 x 162).
Picture paintStar();
// A flickering flame standing on the bottom edge, white-hot at its root (43 x 50).
Picture paintFlame();
// A soft grey puff lit from the upper left (48 x 53).
Picture paintSmoke();
// A fireball with ragged lobes, hot core and flying sparks (150 x 150).
Picture paintExplosion();
// The desktop's icon for project files: a sheet with a folded corner, lines of text and
// the program's ring mark (48 x 48).
Picture paintProjectIcon();
// The picture of the splash window and the about box: a pale band for the version line
// at the upper left, the program's ring mark and a sweep of colour (360 x 200).
Picture paintSplash();

// The small pictures of the Text page's buttons (16 x 16): three bars aligned left,
// centred or right; three bars standing on the top, the middle or the bottom; an arrow
// up or down.
enum class PageIcon {
  alignLeft,
  alignCenter,
  alignRight,
  alignTop,
  alignMiddle,
  alignBottom,
  moveUp,
  moveDown
};
Picture paintPageIcon(PageIcon kind);

// The small pictures of the effect tree (16 x 16): a closed folder, an open folder, an
// effect (a letter with its motion streaks) and an effect the user saved (the same in warm
// colours with a pen mark).
enum class TreeIcon { folder, openFolder, effect, userEffect };
Picture paintTreeIcon(TreeIcon kind);

// The program's own icon: the ring mark on a rounded tile (48 x 48).
Picture paintProgramIcon();
// The main window's toolbar pictures side by side, each 16 x 15: New, Open, Save,
// Effects, FX Properties, Preview All, Preview Text, Export SWF, Export FLA, Help.
Picture paintToolbarStrip();

// Premultiplied red, green, blue rows (3 bytes a pixel), as JPEG-with-alpha pictures
// store their colours.
std::vector<uint8_t> premultipliedRgb(const Picture& picture);
// The alpha plane, one byte a pixel.
std::vector<uint8_t> alphaPlane(const Picture& picture);
// Premultiplied alpha, red, green, blue per pixel, as lossless pictures with alpha store
// them.
std::vector<uint8_t> premultipliedArgb(const Picture& picture);

}  // namespace quillora::xdas
