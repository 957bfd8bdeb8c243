/*
 * Holds one provider, replaced by each set call, and answers the page from a static string,
 * because the pointer must outlive the function's return.
 */
#include "platform/web/web_page_state.h"

#include <utility>

namespace eng::web {
namespace {

std::function<std::string()>& Provider() {
  static std::function<std::string()> provider;
  return provider;
}

}  // namespace

void SetPageStateProvider(std::function<std::string()> provider) { Provider() = std::move(provider); }

}  // namespace eng::web

const char* cubrescue_page_state() {
  static std::string text;
  auto& provider = eng::web::Provider();
  text = provider ? provider() : std::string("{}");
  return text.c_str();
}
