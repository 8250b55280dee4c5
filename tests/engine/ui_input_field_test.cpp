/*
 * Checks text entry into an on-screen field and the UTF-8 helpers for text from outside. The field
 * tests build one field on a canvas, focus it with a simulated tap, then send text through static
 * calls that act on whichever field has focus. The helper tests need no engine and compare results
 * byte for byte.
 */
#include "engine/ui_input_field.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/renderer.h"
#include "engine/ui_builder.h"
#include "engine/utf8.h"
#include "support/engine_fixture.h"

namespace torvane {
namespace {

// Screen and reference resolution match, so tap positions in pixels are also canvas units.
class InputFieldTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(1000, 1000);
    Canvas* canvas = ui::CreateCanvas("canvas");
    canvas->ReferenceResolution = {1000, 1000};
    Image* box = ui::CreateImage("Field", canvas->GetGameObject(), Color::White(), nullptr, {400, 100});
    field = box->GetGameObject().AddComponent<InputField>();
    shown = ui::CreateText("Text", box->GetGameObject(), "");
    field->TextComponent = shown;
    field->CharacterLimit = 5;
    Engine::Step(1.0 / 60);
  }
  // Press and release are queued together, so a single step handles the whole tap.
  void Tap(Vector2 at) {
    Input::PushPointerDown(0, at);
    Input::PushPointerUp(0, at);
    Engine::Step(1.0 / 60);
  }

  InputField* field = nullptr;
  Text* shown = nullptr;
};

TEST_F(InputFieldTest, TypedTextGoesToTheTappedFieldUpToItsLimitInCharacters) {
  // Nothing has focus yet, so this text must be dropped.
  InputField::TypeIntoFocused("ignored");
  EXPECT_EQ(field->GetText(), "");
  Tap({500, 500});
  ASSERT_TRUE(field->IsFocused());

  struct Step {
    std::string Typed;
    std::string Expected;
  };
  // Steps build on each other: 2 characters, then 2 more, so only one of the last two fits the
  // limit of 5. Literals are split because a hex escape would swallow a following "a" or "b" as
  // another digit.
  const Step steps[] = {
      {"Z\xC3\xB6", "Z\xC3\xB6"},  // two characters, three bytes
      {"a\nb\r\x01",
       "Z\xC3\xB6"
       "ab"},  // line breaks and controls are never taken
      {"\xE5\x90\x8D\xE5\x89\x8D",
       "Z\xC3\xB6"
       "ab\xE5\x90\x8D"},  // the fifth character fills it
  };
  for (const Step& step : steps) {
    InputField::TypeIntoFocused(step.Typed);
    EXPECT_EQ(field->GetText(), step.Expected) << step.Typed;
  }
  EXPECT_EQ(shown->Value, field->GetText());
  // The last character is three bytes long; removing just one would leave broken UTF-8.
  InputField::BackspaceFocused();
  EXPECT_EQ(field->GetText(),
            "Z\xC3\xB6"
            "ab")
      << "a backspace removes a whole character";

  // Deactivating the object must also give up focus.
  field->GetGameObject().SetActive(false);
  EXPECT_EQ(InputField::Focused(), nullptr);
}

TEST(Utf8Test, OutsideTextIsMadeSafeToDrawAndToLog) {
  struct Case {
    std::string Text;
    std::string Drawn;
    std::string Logged;
  };
  // Drawing drops control and invisible characters, while logging spells them out. Backslashes are
  // doubled in logs so typed text cannot pass for an escape.
  const Case cases[] = {
      {"plain", "plain", "plain"},
      {"a\nb", "ab", "a\\u000Ab"},
      {"\xE2\x80\xAE"
       "abc",
       "abc", "\\u202Eabc"},  // right-to-left override
      {"a\xE2\x80\x8B"
       "b",
       "ab", "a\\u200Bb"},  // zero-width space
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"bad\xFF", "bad\xEF\xBF\xBD", "bad\\uFFFD"},  // a malformed byte
      {"back\\slash", "back\\slash", "back\\\\slash"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8::PlainText(c.Text), c.Drawn) << c.Text;
    EXPECT_EQ(utf8::EscapeForLog(c.Text), c.Logged) << c.Text;
  }
  // Ten bytes, of 2 + 3 + 1 + 4, count as four characters.
  EXPECT_EQ(utf8::Length("\xC3\xA9\xE5\x90\x8D"
                         "a\xF0\x9F\x98\x80"),
            4u);
  EXPECT_EQ(utf8::Truncate("\xC3\xA9\xC3\xA9\xC3\xA9", 2), "\xC3\xA9\xC3\xA9");
}

}  // namespace
}  // namespace torvane
