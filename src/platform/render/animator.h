#pragma once
// A small stand-in for a state-machine animator: named states that each play a clip,
// transitions taken when a trigger is set (from one state or from any), and an automatic move
// to a next state when a state's clip ends. Triggers stay set until a transition uses them, as
// in the common engines. Parameters (bools, ints, floats) are kept for game code to read.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/render/animation_clip.h"

namespace eng {

struct AnimatorState {
  std::string name;
  ClipRef clip;          // may be null: the state only lasts
  float speed = 1;
  std::string next;      // taken when a non-looping clip ends; "" stays
};

struct AnimatorTransition {
  std::string from;      // "" = from any state
  std::string trigger;
  std::string to;
};

/// States and transitions, shareable between animators (a template's controller).
struct AnimatorController {
  std::vector<AnimatorState> states;  // the first is the entry state
  std::vector<AnimatorTransition> transitions;
  const AnimatorState* Find(std::string_view name) const;
};

class Animator : public Component {
 public:
  std::shared_ptr<const AnimatorController> controller;
  float speed = 1;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool v) { bools_[std::string(name)] = v; }
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int v) { ints_[std::string(name)] = v; }
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float v) { floats_[std::string(name)] = v; }
  float GetFloat(std::string_view name) const;

  /// Jumps to a state and plays it from its start.
  void Play(std::string_view state);
  const std::string& currentState() const { return state_; }
  /// Fraction of the current state's clip played (1 and more once it has ended).
  float normalizedTime() const;
  /// Raised with a state's name when it is entered.
  Event<const std::string&> stateEntered;

  void Start() override;
  void Update() override;
  /// Advances by dt seconds: pending triggers first, then the clip.
  void Advance(float dt);

 private:
  void Enter(const AnimatorState& s);
  std::string state_;
  float time_ = 0;
  std::vector<std::string> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace eng
