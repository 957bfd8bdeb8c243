/*
 * Ties a button to its boost: Awake makes the boost and subscribes, and the field's CreateOver
 * event then runs SetUp.
 */
#include "play/boosts/boost.h"

#include "field/creator_ball.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace cub {

void Boost::Awake() {
  _boost = BoostBase::Choice(boostType);
  if (!_boost) {
    eng::Log::Error("Boost \"{}\": no boost of type {}", object().name(), int(boostType));
    return;
  }
  _boost->owner = ref<eng::Component>();
  creatorBall::CreateOver.Subscribe(ref<Boost>(), [this] { SetUp(); });
}

void Boost::SetUp() {
  if (!_boost) return;
  // The references go in before ShowCount and SetCheck, which do nothing through an empty one.
  _boost->_countText = count;
  _boost->ShowCount();
  _boost->UsingDisplay = check;
  _boost->SetCheck(false);
  _boost->ExtraRegister();
}

void Boost::OnClickBoost() {
  if (_boost) _boost->Click();
}

}  // namespace cub
