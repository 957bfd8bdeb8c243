#pragma once
// The scene "game": the field, the launcher area, the screen's bars and the level controller.
//
// World layout (units, y up; the camera shows 7.7 units across, at least 13.68 down, and keeps
// the top edge of its view at y 7.344 on every screen shape: at x 0, y 0.5 on a 540 x 960 phone,
// lower on taller ones, which see more ground below the launcher):
//   "-Meshes" (0, 0), the field container that scrolls, holding "Creator" (the grid builder at
//   (-3.35, 5.2): cell (r, c) at x = -3.35 + 0.67 c (+0.33 on odd rows), y = 5.2 - 0.58 r, so
//   an even row of 11 and an odd row of 10 are centred; an odd row's 11th cell is out of play),
//   "-Ball" (the bubbles) and "TopBorder" (y 5.65); walls "LeftBorder" / "RightBorder" with their
//   inner faces at x -3.85 / 3.85; launcher slots "boxCatapult" (0, -4.6), "boxSecond"
//   (-1.3, -5.3), "boxFirst" (-2.2, -5.6); "kuma" (1.6, -5.2); "CanvasPot" with "Pot" (the
//   catcher, y -6.6) and "Wheel"; "CanvasFwd" (moves left) at (-2.9, -4.3); "CanvasScore" (parent
//   of floating scores); "Target_Icon" (-3.0, 6.7) on the top band "CanvasHud"; the backdrop
//   (sky, meadow with the hill where freed cubs land, ground). Screen canvas "CanvasTop" (it
//   keeps the 540 x 960 reference in view), with a centred column 540 units wide: the level
//   number, the score, the score bar with its three star marks, the pause button, and
//   "LevelError" (hidden), which tells the player a level could not be read and offers a way out.
//
// Other parts of the game add their components to these objects through AddGameScenePart
// instead of editing the scene: the launcher's bear and cannon, the aim line, the swap button,
// the target icon, the flow wiring, the catcher, the star marks' animation.
#include <array>
#include <functional>
#include <string>

namespace eng {
class Button;
class Object;
class Text;
class World;
}  // namespace eng

namespace cub {

class mainscript;
class creatorBall;

/// The scene's named objects, for the parts that complete it.
struct GameSceneRefs {
  eng::Object* camera = nullptr;       // "Main Camera"
  eng::Object* controller = nullptr;   // "mainscript": the level controller
  mainscript* level = nullptr;
  eng::Object* flow = nullptr;         // "GameEvent": the status access point
  eng::Object* meshes = nullptr;       // "-Meshes"
  eng::Object* balls = nullptr;        // "-Ball"
  eng::Object* creator = nullptr;      // "Creator"
  eng::Object* topBorder = nullptr;    // "TopBorder"
  eng::Object* boxCatapult = nullptr;
  eng::Object* boxSecond = nullptr;
  eng::Object* boxFirst = nullptr;
  eng::Object* kuma = nullptr;         // the launcher character's place (empty until a part fills it)
  eng::Object* canvasPot = nullptr;
  eng::Object* pot = nullptr;          // "CanvasPot/Pot", the catcher's trigger box
  eng::Object* wheel = nullptr;        // "CanvasPot/Pot/Wheel", hidden
  eng::Object* canvasFwd = nullptr;
  eng::Text* moves = nullptr;          // "CanvasFwd/Moves"
  eng::Object* canvasScore = nullptr;  // world canvas, 0.01 units per canvas unit
  eng::Object* targetIcon = nullptr;   // "Target_Icon" (an Image on a world canvas)
  eng::Object* canvasTop = nullptr;    // screen canvas of the bars
  eng::Object* column = nullptr;       // "CanvasTop/SafeArea/Column": 540 canvas units wide, centred
  eng::Object* scoreBar = nullptr;
  eng::Object* pauseButton = nullptr;  // "Column/PauseButton" (a Button)
  eng::Button* errorBack = nullptr;    // the level error card's way out
  std::array<eng::Object*, 3> starMarks{};  // on the score bar, at star1..star3 of star3
};

inline constexpr const char* kGameScene = "game";
/// World units the top bar takes at the top of the view (texts keep below it).
inline constexpr float kTopBarHeight = 1.3f;

/// Adds a step run, in registration order, after the scene's own objects exist and before
/// their Awake; a second registration under the same name replaces the first.
void AddGameScenePart(std::string name, std::function<void(eng::World&, const GameSceneRefs&)> part);

/// Makes the game's sound player with its clips unless one lives already (it survives scene
/// loads); the map scene makes it too, so the map's panels sound from the first launch.
void BuildSoundPlayer(eng::World& w);

/// Registers the scene "game" (and the field templates it uses).
void RegisterGameScene();

}  // namespace cub
