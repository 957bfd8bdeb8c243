#pragma once
// A boost button on the game screen (one per boost): it owns its boost (BoostBase::Choice),
// shows the stock and the check mark once the field is built, and passes presses on.
//
//   auto& b = button.AddComponent<Boost>();
//   b.boostType = BoostType::AimBoost;  b.check = tick.ref();  b.count = stock.ref<eng::Text>();
//   onClick.Subscribe([&b] { b.OnClickBoost(); });
#include <memory>

#include "economy/init_script.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "play/boosts/boost_base.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

namespace cub {

class Boost : public eng::Component {
 public:
  BoostType boostType = BoostType::ExtraSwitchBallsBoost;
  eng::Ref<eng::Object> check;  // the check mark, shown while the boost is in use
  eng::Ref<eng::Text> count;    // the stock
  std::unique_ptr<BoostBase> _boost;

  /// The press of the button.
  void OnClickBoost();
  /// The set-up once the field is built: stock shown, check mark hidden, ExtraRegister.
  void SetUp();

  /// Makes its boost and asks to be told when the field has been built.
  void Awake() override;
};

}  // namespace cub
