#pragma once
// The per-scene access point to the game status, and the scene-loaded hook that sets Map when
// the map scene has finished loading. One per scene: a second one destroys its own object.
#include <string>
#include <string_view>

#include "flow/game_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace cub {

class GameEvent : public eng::Component {
 public:
  static constexpr std::string_view kMapScene = "map";

  /// The scene's access point; null when no GameEvent is alive.
  static GameEvent* Instance() { return instance_.get(); }
  /// The current status (the register's StateTag). Static: the value lives in the register,
  /// so code can read and write it with or without a GameEvent in the scene.
  static GameState GameStatus();
  /// Sets the status through the register, running the entry handlers.
  static void SetGameStatus(GameState value);

  /// Forgets the access point, as at process start (tests).
  static void Reset() { instance_.reset(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSceneLoaded(const std::string& sceneName);

  static eng::Ref<GameEvent> instance_;
  eng::Event<const std::string&>::Id sceneLoadedId_ = 0;
};

}  // namespace cub
