#pragma once
// The aim line: while the finger (or the primary mouse button) is held, a dotted line runs from
// the launcher towards the pointer, straight into a bubble or off one wall and on. The same
// computation (AimTrace) leaves the results in the level controller that the shot follows at
// release. A TRIPLE bubble in the launcher shows three lines, the side ones aimed 1.5 units
// left and right of the pointer. The aiming boost lengthens and outlines the part after a bounce.
#include <array>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "play/draw_line_trace.h"
#include "play/play_templates.h"

namespace eng {
class Object;
}

namespace cub {

class KumaAni;
class PaoAni;

class DrawLine : public eng::Component {
 public:
  static constexpr int kLines = 3;
  static constexpr int kFirstDots = 15;
  static constexpr int kSecondDots = 25;
  static constexpr float kFirstSpacing = 1 / 1.5f;  // dots before the bounce, world units
  static constexpr float kSecondSpacing = 0.5f;     // after it
  static constexpr float kSideAim = 1.5f;           // offset of the triple shot's side lines

  bool draw = false;            // the pointer is held: aiming
  eng::Color _col;              // colour of the dots, from the launcher bubble
  /// The line being computed, shared by the three lines (each is computed in turn into it).
  static inline AimPoints waypoints{};
  std::string pointer = kAimDotTemplate;  // template of one dot (with a LinePoint)
  std::array<std::array<eng::Ref<eng::Object>, kFirstDots>, kLines> pointers;
  std::array<std::array<eng::Ref<eng::Object>, kSecondDots>, kLines> pointers2;
  eng::Vec3 _lastMousePos;      // the pointer at the previous computation of line 0
  bool _startAnim = false;      // the pointer rests: the dots keep crawling where they are
  eng::Ref<KumaAni> kumaAni;    // scene: the bear
  eng::Ref<PaoAni> pao;         // scene: the cannon
  eng::Ref<eng::Object> Arrows; // scene: the hint shown while not aiming

  /// Computes line num (0, 1, 2) into points and places its dots.
  void Draw(AimPoints& points, int num);
  /// Places the dots of line num along points.
  void GeneratePositionsPoints(const AimPoints& points, int num);
  /// The landing cell for a line that reaches the top border (into the level controller).
  void GetReversSquare(eng::Vec2 firstPos, eng::Vec2 endPos, int num);
  void HidePoints(int num);
  void HideAllPoints();
  /// Dots after the bounce: 25 with the aiming boost, else 3.
  static int GetAimPoints();
  /// Creates the dots of line num.
  void GeneratePoints(int num);

  /// Creation: the launcher's place into waypoints, the dots, placed once and hidden.
  void Start() override;
  /// The aim update: button down starts aiming, up ends it; while aiming in Playing the
  /// cannon turns, the lines are computed and the dots placed.
  void Update() override;

 private:
  void ShowDot(eng::Object& dot, eng::Vec2 pos, eng::Object* previous);
};

/// The world point under the pointer, with the main camera (the origin when there is none).
eng::Vec3 PointerWorldPosition(const eng::World& w);

}  // namespace cub
