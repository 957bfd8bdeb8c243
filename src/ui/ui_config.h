#pragma once
// The panels' table: each tag's template path and the canvas it goes on.
#include <string>
#include <string_view>

#include "ui/config_base.h"
#include "ui/ui_tag.h"

namespace cub {

struct UiParam {
  bool CoverMap = true;
  std::string TemplatePath;  // "UiPrefabs/MenuWin"
  std::string CanvasPath;    // "CanvasMenu" or "WorldCanvas"
};

class UiConfig : public ConfigBase<UiTag, UiParam> {
 public:
  static constexpr std::string_view TemplatePathBase = "UiPrefabs/";
  static constexpr std::string_view ScreenSpaceCanvas = "CanvasMenu";
  static constexpr std::string_view WorldSpaceCanvas = "WorldCanvas";
  /// Adds the thirteen rows (again: each only logs "It has existed").
  static void LoadConfig();
  /// The row LoadConfig adds for the tag, without touching the table (templates use it to know
  /// their path); nullopt for a value outside the enumeration.
  static std::optional<UiParam> RowOf(UiTag tag);
};

}  // namespace cub
