// A panel button's disabled look: the grey face and a dimmed label while it is not interactable.
#include "ui/button_look.h"

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/button.h"
#include "platform/render/image.h"
#include "platform/render/text.h"

namespace {

TEST(ButtonLook, ANotInteractableButtonShowsItsGreyFaceAndComesBack) {
  eng::World w;
  auto normal = std::make_shared<eng::Picture>();
  auto grey = std::make_shared<eng::Picture>();
  eng::Object& o = w.CreateObject("Buy");
  // The pointer is declared outside the lambda because the label exists only once Build has run,
  // and the checks below read its colour.
  eng::Text* label = nullptr;
  w.Build([&] {
    o.AddComponent<eng::Image>().sprite = normal;
    o.AddComponent<eng::Button>();
    auto& look = o.AddComponent<cub::ButtonLook>();
    look.disabledFace = grey;
    eng::Object& text = w.CreateObject("Text", &o);
    label = &text.AddComponent<eng::Text>();
    label->color = eng::Color::White();
    look.label = label->ref<eng::Text>();
    return 0;
  });
  auto* image = o.GetComponent<eng::Image>();
  auto* button = o.GetComponent<eng::Button>();
  w.Tick(1.f / 60);
  EXPECT_EQ(o.transform().localScale().x, 1.f);
  EXPECT_EQ(image->sprite, normal);

  // The flag is a plain field, so the picture and label are checked only after a tick has let the
  // look react to it.
  button->interactable = false;
  w.Tick(1.f / 60);
  EXPECT_EQ(image->sprite, grey);
  // Any red below full counts as dimmed, so the exact shade can change without touching this test.
  EXPECT_LT(label->color.r, 1.f);
  EXPECT_EQ(image->tint, eng::Color::White()) << "the grey face is the look, not a tint over it";

  button->interactable = true;
  w.Tick(1.f / 60);
  // The look was handed only the grey face. Getting the normal picture back therefore means that
  // the one the image carried before was remembered.
  EXPECT_EQ(image->sprite, normal);
  EXPECT_EQ(label->color, eng::Color::White());
}

}  // namespace
