#pragma once
// What the page (and the browser test that drives it) may read from the running game: one
// JSON text from a provider the app installs. The page calls the exported
// `cubrescue_page_state()`; nothing here includes game headers.
#include <functional>
#include <string>

namespace eng::web {

/// Sets the function whose JSON text `cubrescue_page_state()` returns ("{}" without one).
void SetPageStateProvider(std::function<std::string()> provider);

}  // namespace eng::web

extern "C" {
/// The provider's JSON text, valid until the next call (exported to the page).
const char* cubrescue_page_state();
}
