#pragma once
#include <cstdint>

namespace quillora {

class Control;
class EditField;
struct Rect;

// What the panel rows share: where a control stands, and the seconds and decimals the
// edits show and read back.
namespace EffectCommon {

// Ids of the effect-specific controls; they do not add the control-id base.
constexpr int kSpeedEditId = 6001;
constexpr int kSecondLabelId = 6003;

// A control of the width at (x, y) in its default height.
Rect controlRect(const Control& control, int x, int y, int width);

// Speeds in the panel: seconds with 2 decimals; read back as seconds x 1000 toward zero,
// within 0..INT32_MAX (an empty edit gives 0).
void showSeconds(EditField* edit, int32_t ms);
int32_t readSeconds(const EditField* edit);
// Decimals in the panel, with two decimals.
void showDecimal(EditField* edit, double value);

}  // namespace EffectCommon
}  // namespace quillora
