#pragma once
// The scene's menu holder: the back key's yes/no question (Confirmation) and, on the map, the
// congratulations menu shown after the last level. Its children count as open menus: the map
// takes no taps while one shows.
//
//   MenuManager::Instance()->ShowConfirmation([](bool yes) { if (yes) ... });
//
// While the question shows the scene's play stands still (PlayFreeze) and its dimmed backdrop
// takes the taps; an answer runs the callback, then hides the question.
#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

namespace cub {

class MenuManager : public eng::Component {
 public:
  /// The scene's menu holder, or null.
  static MenuManager* Instance() { return instance_.get(); }

  eng::Ref<eng::Object> Confirmation;
  /// The question's text (set for the scene when it is shown).
  eng::Ref<eng::Text> question;
  std::function<void(bool)> confirmationCallback;
  eng::Ref<eng::Object> CongratulationsMenu;

  /// Shows the question with `text` (a key of the language tables) and remembers the callback
  /// (a second call while it shows replaces it).
  void ShowConfirmation(std::function<void(bool)> callback, std::string_view text = {});
  /// The answer (the Yes and No buttons): runs the callback with it, then hides the question.
  void ConfirmationYes(bool confirm);
  /// True while the question shows.
  bool Asking() const;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Forgets the instance, as at process start (tests).
  static void Reset() { instance_.reset(); }

 private:
  void Hide();
  static inline eng::Ref<MenuManager> instance_;
};

}  // namespace cub
