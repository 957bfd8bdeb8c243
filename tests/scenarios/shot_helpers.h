#pragma once
// Helpers for the shot scenarios: small level texts, the launcher bubble's colour, cell places,
// and a record of every bubble that bursts (colour, physics step, score before it).
#include <cstdint>
#include <string>
#include <vector>

#include "field/item_enums.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace cub {
class Ball;
}

namespace cub::test {

class Scenario;

/// A RescuePets level text: the given rows on top, empty rows up to 70; `moves` shots.
std::string ShotLevel(const std::vector<std::string>& rows, int moves = 20);

/// World position of cell (row, col) now.
eng::Vec2 CellPos(Scenario& s, int row, int col);
/// The bubble ready in the launcher box (settles first); null when there is none.
Ball* ReadyBall(Scenario& s);
/// Settles, recolours the ready launcher bubble, and shoots it at a world point. Returns the
/// shot bubble (null when no shot could start).
Ball* Shoot(Scenario& s, ItemColor colour, eng::Vec2 aim);
/// Runs until the shot has been resolved (status Playing, nothing pending). False on timeout.
bool Resolve(Scenario& s);

/// Every burst while alive: its colour, the physics step it happened in and the score before.
class BurstLog {
 public:
  explicit BurstLog(Scenario& s);
  ~BurstLog();
  BurstLog(const BurstLog&) = delete;
  BurstLog& operator=(const BurstLog&) = delete;
  struct Entry {
    ItemColor colour;
    std::uint64_t step;
    int scoreBefore;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
  eng::Event<ItemColor>::Id id_;
};

}  // namespace cub::test
