#pragma once

namespace quillora {

// wxWidgets accepts item ids below 0x7FFF, keeps 4999-5999 for its stock items, and
// some of the program's 16-bit command ids lie beyond or inside those (menu commands
// from 32768 up, the recent-projects items from 5000). Objects keep the program's ids;
// what is handed to wxWidgets is the id itself when the toolkit takes it as it is, else
// an id reserved for it from the toolkit's own pool, the same one every time.
int toWxId(int commandId);
// The program's id for an id that toWxId gave.
int fromWxId(int wxId);

}  // namespace quillora
