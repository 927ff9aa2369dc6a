// ApplyValue's modes and step codes. The operation itself is a member of
// ParameterControls (refresh.h): it shares the focus and edit bookkeeping with
// the refresh.
#pragma once

namespace app {

// EditMode: the value comes from the user; it is clamped, stored and sent.
// DisplayMode: the value comes from the image and is only shown.
enum ApplyMode { EditMode = 0, DisplayMode = 1 };

inline constexpr int StepNone = 0;
inline constexpr int StepUp = 1;     // raw + 1, edit mode only
inline constexpr int StepDown = 11;  // raw - 1, edit mode only

}  // namespace app
