/*
 * Keeps the process-wide record of which component hosts the field, beside the score, the colours
 * in play and the shot lock, which belong to no single host.
 */
#include "field/field_host.h"

#include "platform/core/component.h"
#include "platform/core/process_state.h"

namespace cub {
namespace {

// The host is a component: held weakly, so a destroyed controller reads as no host at once.
struct CurrentHost {
  eng::Ref<eng::Component> component;
  FieldHost* host = nullptr;
};
CurrentHost& Held() {
  static CurrentHost h;
  return h;
}

const eng::ResetOnNewProcess kReset{"FieldHost", [] { FieldHost::ResetHost(); }};

}  // namespace

std::int32_t FieldHost::Score = 0;
ColorsDict FieldHost::colorsDict;
bool FieldHost::StopControl = false;

FieldHost* FieldHost::Current() {
  auto& h = Held();
  return h.component ? h.host : nullptr;
}

void FieldHost::ResetHost() {
  Held() = {};
  Score = 0;
  colorsDict.clear();
  StopControl = false;
}

void FieldHost::BecomeCurrent(eng::Component& self) {
  Held() = {self.ref<eng::Component>(), this};
}

bool FieldHost::OtherIsCurrent() const {
  FieldHost* current = Current();
  return current && current != this;
}

void FieldHost::StopBeingCurrent() {
  auto& h = Held();
  // A host that a newer one has already replaced leaves that record alone, while a record whose
  // component is gone is cleared by any caller.
  if (h.host == this || !h.component) h = {};
}

}  // namespace cub
