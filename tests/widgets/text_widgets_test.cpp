/*
 * Checks small additions to text and sliders, and that the theme's colours agree between code and
 * templates. Each case builds its widget from template text, acts on it by touch or by a setter,
 * and reads back the widget or what a callback recorded.
 */
#include "core/campaigns/campaign_displays.h"
#include "engine/templates/templates.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/support/pointer_test.h"
#include "widgets/kit/theme.h"
#include "widgets/slider_event.h"
#include "widgets/text/tmp_link_agreement.h"

namespace {

using testing::ElementsAre;

class TextWidgetsTest : public PointerTest {};

TEST_F(TextWidgetsTest, AnAgreementLinkAnswersOnlyOnItsOwnWords) {
  std::vector<int> opened;
  // The hook takes the place of the screen that would open, and keeps the number it is given.
  ActivityCountDownHooks::Current().openAgreement = {AppLifetime(), [&](int goodsId) { opened.push_back(goodsId); }};
  Templates::InstantiateText(R"(<Text with="TMPLinkAgreement" anchor="bottom-left" size="400 56">
      <![CDATA[同意<link=2000030>协议</link><link=x>条款</link>]]></Text>)");
  // The taps run along the line at half its height of 56. Only the link with a number may report;
  // the plain words, the link "x" and the room after the text stay silent.
  for (const float x : {40, 120, 200, 300}) Tap({x, 28});
  EXPECT_THAT(opened, ElementsAre(2000030));
}

TEST_F(TextWidgetsTest, EverySpaceBecomesANoBreakSpace) {
  const auto text = Templates::InstantiateText(R"(<Text with="TextNonBreakingSpace">A B</Text>)")->GetComponent<Text>();
  // The escape takes exactly four hex digits, so the B after it is read as a letter of its own.
  EXPECT_EQ(text->GetText(), "A\u00A0B");
  text->SetText("B  C");
  // Text set later is converted too, and two spaces in a row become two characters instead of one.
  EXPECT_EQ(text->GetText(), "B\u00A0\u00A0C");
}

TEST_F(TextWidgetsTest, TheSpeedIsReportedOnceADragEnds) {
  const auto slider = Templates::InstantiateText(R"(<Slider with="SliderEvent" max-value="102"/>)");
  std::vector<double> speeds;
  slider->GetComponent<SliderEvent>()->onSpeedChosen.Add(slider, [&](double speed) { speeds.push_back(speed); });
  Drag(slider->Position(), {-389, 0});
  EXPECT_NEAR(slider->GetComponent<Slider>()->GetValue(), 12.1, 0.01);
  // One entry for the whole drag shows that the values passed on the way are not reported. The
  // listener gets the speed 130 and not the slider's own 12.1.
  EXPECT_THAT(speeds, ElementsAre(130));
}

TEST_F(TextWidgetsTest, CodeAndTemplatesShareOneTheme) {
  using namespace Theme;
  // Pairs each name that templates use after "$" with its constant in code. A colour that is added
  // to the theme is compared only once it has a row here.
  const std::map<std::string, Color> kColors = {{"brand", kBrand},
                                                {"brand-tint", kBrandTint},
                                                {"brand-ink", kBrandInk},
                                                {"page", kPage},
                                                {"field", kField},
                                                {"track", kTrack},
                                                {"ink", kInk},
                                                {"secondary", kSecondary},
                                                {"hint", kHint},
                                                {"faint", kFaint},
                                                {"wrong", kWrong},
                                                {"wrong-tint", kWrongTint},
                                                {"warning", kWarning},
                                                {"warning-tint", kWarningTint},
                                                {"reward", kReward},
                                                {"member", kMember},
                                                {"vision", kVision},
                                                {"vision-tint", kVisionTint},
                                                {"memory", kMemory},
                                                {"memory-tint", kMemoryTint}};
  for (const auto& [name, color] : kColors) {
    // An image made with the named colour shows what the templates resolve it to, and the name in
    // the message tells which pair differs.
    EXPECT_EQ(Templates::InstantiateText("<Image color='$" + name + "'/>")->GetComponent<Image>()->GetColor(), color)
        << name;
  }
}

}  // namespace
