#pragma once

namespace quillora {

// What a click on the stage runs when the mouse action is clickTAG: the host page names
// the destination in the movie's clickTAG parameter. Only web addresses are opened, so a
// parameter such as "javascript:..." cannot run script in the page.
inline constexpr const char* kClickTagScript =
    "if(_root.clickTAG.substr(0,5)==\"http:\" || _root.clickTAG.substr(0,6)==\"https:\") {\n"
    "getURL(_root.clickTAG, \"_blank\");\n"
    "}";

}  // namespace quillora
