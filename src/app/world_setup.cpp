/*
 * Makes a world ready for the game by installing its content, output systems and input handling in
 * one sequence, which the headless setup reuses with other backends.
 */
#include "app/world_setup.h"

#include "content/generated_content.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/headless/null_render_backend.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/render/ui_events.h"

namespace cub {

void SetUpWorld(eng::World& world, std::shared_ptr<eng::RenderBackend> render, std::shared_ptr<eng::AudioBackend> audio) {
  AttachGeneratedContent(world);
  eng::RenderSystem::Install(world, std::move(render));
  eng::AudioSystem::Install(world, std::move(audio));
  // Order 0 is what other input hooks place themselves around: the whole-game bot's, at -100, runs
  // earlier in the same frame.
  world.AddHook(eng::Phase::Input, [](float) { eng::Input::BeginFrame(); }, 0);
  eng::UiEventSystem::Install(world);
}

void SetUpHeadlessWorld(eng::World& world) {
  SetUpWorld(world, std::make_shared<eng::NullRenderBackend>(), std::make_shared<eng::RecordingAudioBackend>(world));
}

}  // namespace cub
