/*
 * Turns the object's name into the number its label shows, from the economy's live values or the
 * goods settings. Names other than the price are written again each frame, so a change elsewhere
 * needs no notice to the label.
 */
#include "economy/counter.h"

#include <string>

#include "economy/goods_settings.h"
#include "economy/init_script.h"
#include "platform/core/object.h"
#include "platform/render/text.h"

namespace cub {

std::string Counter::Text() const {
  const std::string& row = name();
  if (row == "Lifes") {
    InitScript* init = InitScript::Instance();
    // Without an instance the static value is shown, without GetLife()'s cap.
    return std::to_string(init ? init->GetLife() : InitScript::Lifes);
  }
  if (row == "Gems") return std::to_string(InitScript::Gems);
  if (row == "FailedExtraMoves") return "+" + std::to_string(GoodsSettings::Get().ExtraFailedMoves);
  if (row == "PriceRefill") return std::to_string(GoodsSettings::Get().CostIfRefill);
  return {};
}

void Counter::OnEnable() {
  if (name() != "PriceRefill") return;
  if (auto* label = object().GetComponent<eng::Text>()) label->text = Text();
}

void Counter::Update() {
  if (name() == "PriceRefill") return;
  const std::string text = Text();
  // An unknown name leaves the label's own text alone.
  if (text.empty()) return;
  if (auto* label = object().GetComponent<eng::Text>()) label->text = text;
}

}  // namespace cub
