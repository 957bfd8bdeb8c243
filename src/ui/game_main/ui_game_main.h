#pragma once
// The game screen's own component (one per game scene, reached through Instance()): it holds
// the pause button, the registry of the powers that can sit on the launcher bubble, and the
// lamps by colour, which it charges as bubbles burst.
//
//   UiGameMain::Instance()->AddIPower(*this, rainbow);   // at set-up, owner = the boost button
//   UiGameMain::Instance()->GetPower(rainbow);           // takes back any other power first
//
// Powers and lamps are registered with the component that owns them; once that component is
// destroyed its entries are skipped. The registry is walked in order of registration.
#include <map>
#include <vector>

#include "field/item_enums.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "ui/game_main/i_power_ball.h"

namespace eng {
class Object;
}

namespace cub {

class UiGameMain : public eng::Component {
 public:
  /// The game screen of the current scene, or null.
  static UiGameMain* Instance() { return instance_.get(); }

  /// The pause button (the pause panel opens from its place).
  eng::Ref<eng::Object> pause;

  /// The pause button: opens the pause panel from the button's place and sets the status Pause.
  /// Only while the player is in play (Playing, or a shot resolving); elsewhere (banners, the
  /// level's end, a panel already open) it does nothing.
  void Pause();

  /// Registers a power owned by `owner` (a second registration of the same power is ignored).
  void AddIPower(eng::Component& owner, IPowerBall& power);
  /// Takes back every other registered power that is on the launcher bubble, then puts this
  /// one on.
  void GetPower(IPowerBall& power);
  /// Registers the lamp charged by bubbles of `color` (a later lamp of the colour replaces it).
  void AddLamp(ItemColor color, eng::Component& owner, ILampFill& lamp);
  /// A bubble of `color` burst: its lamp, if the screen has one, is filled by one step.
  void AddItemPower(ItemColor color);

  /// The live powers, in order of registration (tests, the bot).
  std::vector<IPowerBall*> Powers() const;
  /// The lamp of a colour, or null.
  ILampFill* LampOf(ItemColor color) const;

  /// Becomes Instance (a second screen in the scene destroys its own object).
  void Awake() override;
  /// Binds the pause button.
  void Start() override;
  /// Listens to the bubbles' bursts while enabled.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Forgets the instance, as at process start (tests).
  static void Reset() { instance_.reset(); }

 private:
  struct PowerEntry {
    eng::Ref<eng::Component> owner;
    IPowerBall* power = nullptr;
  };
  struct LampEntry {
    eng::Ref<eng::Component> owner;
    ILampFill* lamp = nullptr;
  };

  static inline eng::Ref<UiGameMain> instance_;
  std::vector<PowerEntry> _power;
  std::map<ItemColor, LampEntry> lamp;
  eng::Event<ItemColor>::Id destroyId_ = 0;
};

}  // namespace cub
