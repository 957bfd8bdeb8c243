#pragma once
// A boost bought with gems and kept in stock (InitScript): the rainbow bubble
// (ColorBallBoost), the super aim (AimBoost) and the broader vision (ExtraSwitchBallsBoost).
// Each boost button (Boost) owns one. A press in Playing spends one from stock and applies the
// boost, or with an empty stock opens the boost shop, whose purchase adds one and applies it;
// a press while the boost is in use (its check mark shown) runs ClickOnEnable, which takes the
// rainbow back and does nothing for the other two.
#include <memory>
#include <string>

#include "economy/init_script.h"
#include "platform/core/ref.h"

namespace eng {
class Component;
class Object;
class Text;
}  // namespace eng

namespace cub {

class BoostBase {
 public:
  virtual ~BoostBase() = default;

  /// The boost for a type (0 broader vision, 1 rainbow, 2 super aim); null for another value.
  static std::unique_ptr<BoostBase> Choice(BoostType type);

  BoostType m_BoostType = BoostType::ExtraSwitchBallsBoost;
  eng::Ref<eng::Object> UsingDisplay;  // the button's check mark: shown while the boost is in use
  eng::Ref<eng::Text> _countText;      // the stock
  /// The button that owns the boost: registrations and shot handlers live as long as it does.
  eng::Ref<eng::Component> owner;

  /// Set-up once the field is built; nothing in the base (the rainbow registers its power).
  virtual void ExtraRegister() {}
  /// A press while the boost is in use; nothing in the base.
  virtual void ClickOnEnable() {}
  /// Spends one from stock and applies the boost.
  virtual void SpendBoost() = 0;

  /// The press: nothing outside Playing; in use: ClickOnEnable; otherwise ClickOnDisable.
  void Click();
  /// Plays "click"; spends from stock, or opens the boost shop when the stock is empty (its
  /// purchase runs Purchased with the price).
  void ClickOnDisable();
  /// The shop's purchase at `price`: BuyBoost(1, price), the gain notice, SpendBoost.
  void Purchased(int price);
  /// Gems -price, stock +amount, the stock text updated.
  void BuyBoost(int amount, int price);
  /// The stock into the stock text.
  void ShowCount();
  void SetText(const std::string& text);
  void SetCheck(bool check);
  /// The check mark is shown.
  bool InUse() const;
  /// The stock of this boost.
  int Stock() const;

 protected:
  /// Stock -1, the text updated, the check mark shown: the end of every SpendBoost.
  void TakeFromStock();
};

}  // namespace cub
