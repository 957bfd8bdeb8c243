/*
 * Stops a world's clock while its list of holders is not empty. The list and the saved time scale
 * are a service of the world, so each world freezes on its own.
 */
#include "ui/menus/play_freeze.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/world.h"

namespace cub {
namespace {

struct FreezeState {
  std::vector<const void*> holders;
  float timeScale = 1;  // the scale found when the first holder came
};

FreezeState& StateOf(eng::World& w) {
  if (auto* s = w.Service<FreezeState>()) return *s;
  return w.SetService(std::make_shared<FreezeState>());
}

}  // namespace

void PlayFreeze::Hold(eng::World& w, const void* holder) {
  FreezeState& s = StateOf(w);
  if (std::find(s.holders.begin(), s.holders.end(), holder) != s.holders.end()) return;
  // Read for the first holder only, since a later one would save the 0 already set. From scale 1:
  // A holds, B holds, A releases and it stays 0, B releases and it is 1 again.
  if (s.holders.empty()) s.timeScale = w.time().timeScale;
  s.holders.push_back(holder);
  w.time().timeScale = 0;
}

void PlayFreeze::Release(eng::World& w, const void* holder) {
  FreezeState* s = w.Service<FreezeState>();
  if (!s) return;
  auto it = std::find(s->holders.begin(), s->holders.end(), holder);
  if (it == s->holders.end()) return;
  s->holders.erase(it);
  if (s->holders.empty()) w.time().timeScale = s->timeScale;
}

bool PlayFreeze::Held(const eng::World& w) {
  const FreezeState* s = w.Service<FreezeState>();
  return s && !s->holders.empty();
}

}  // namespace cub
