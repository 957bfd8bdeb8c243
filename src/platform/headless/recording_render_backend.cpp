/*
 * Turns the last submitted draw list into one label per sprite, mesh or text command.
 */
#include "platform/headless/recording_render_backend.h"

namespace eng {

std::vector<std::string> RecordingRenderBackend::DrawOrder() const {
  std::vector<std::string> out;
  for (const DrawCommand& c : last_.commands()) {
    // A missing texture gets a fixed label instead, so the command keeps its place in the order.
    if (auto* s = std::get_if<SpriteDraw>(&c)) out.push_back(s->texture ? s->texture->name : "rect");
    else if (auto* m = std::get_if<MeshDraw>(&c)) out.push_back(m->texture ? m->texture->name : "mesh");
    else if (auto* t = std::get_if<TextDraw>(&c)) out.push_back("text:" + t->text);
  }
  return out;
}

}  // namespace eng
