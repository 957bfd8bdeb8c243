#pragma once
// The target of a level: its kind and, for a cub level, the counter of rescued cubs. One
// manager per loaded level description, held by LevelData.
#include <cstdint>
#include <memory>

namespace cub {

/// Target kind of a level, as level texts give it (MODE line).
enum class TargetType : std::int32_t { Top = 0, Round = 1, RescuePets = 2 };

class ITargetCheck {
 public:
  virtual ~ITargetCheck() = default;
  /// Whether the target's count has reached its total.
  virtual bool CheckTargetComplete() const = 0;
};

/// A counter towards a total; counts start at 0 and only grow.
class Target : public ITargetCheck {
 public:
  std::int32_t target_count = 0;
  std::int32_t total_target_count = 0;

  /// Adds `inc` to target_count.
  virtual void AddTargetCount(std::int32_t inc) { target_count += inc; }
  bool CheckTargetComplete() const override { return target_count >= total_target_count; }
};

/// The counter of the RescuePets kind: cubs rescued against cubs in the level.
class CubTarget : public Target {};

class TargetManager {
 public:
  /// Makes the counter for `kind`: a CubTarget for RescuePets; none for the other kinds (Top
  /// and Round log "Please add some cubs to the level!").
  explicit TargetManager(TargetType kind);

  TargetType targetType;
  std::unique_ptr<Target> target;  // empty for kinds without a counter

  TargetType GetTarget() const { return targetType; }
  /// The counter's values; 0 without a counter.
  std::int32_t GetTargetCount() const;
  std::int32_t GetTotalTargetCount() const;
  /// Adds to the count; nothing without a counter.
  void AddTargetCount(std::int32_t inc);
  /// Sets the total; nothing without a counter.
  void SetTotalTargetCount(std::int32_t n);
  /// The counter's rule; false without a counter.
  bool CheckTargetComplete() const;
};

}  // namespace cub
