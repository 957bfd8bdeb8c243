#pragma once
// The screen as game code reads it: size in pixels, safe area, orientation, dots per inch.
// The backend sets it when the window is made or resized; tests set it directly.
#include "platform/core/math.h"

namespace eng {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class Screen {
 public:
  /// Pixels across and down; default 540 x 960.
  static int width();
  static int height();
  /// The part of the screen free of cut-outs, in pixels from the lower-left corner. Follows the
  /// size (the whole screen) until an explicit safe area is set.
  static Rect safeArea();
  /// Portrait when the screen is at least as tall as wide, else LandscapeLeft.
  static ScreenOrientation orientation();
  static float dpi();

  /// Called by the backend (window size in drawable pixels) and by tests.
  static void SetResolution(int width, int height);
  /// An explicit safe area (a phone's notch); reset by ClearSafeArea.
  static void SetSafeArea(Rect area);
  static void ClearSafeArea();
  static void SetDpi(float dpi);
  /// Back to 540 x 960, whole-screen safe area (tests).
  static void Reset();

  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
};

}  // namespace eng
