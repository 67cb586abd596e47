/*
 * Builds objects from XML text and checks the fields, events, definitions and places that come
 * out, and the errors for faulty text. Bell and Panel give the markup reflected members to name:
 * ids fill Panel's references, and the bell's signal calls its methods. Text is always built
 * through InstantiateText, and a fault in it is thrown as a runtime_error.
 */
#include "engine/templates/templates.h"

#include "engine/ui/image.h"
#include "tests/support/engine_test.h"

using testing::HasSubstr;

namespace {

class Bell : public Component {
 public:
  Signal<int> onRing;
  // Takes two arguments where the signal gives one, for the cases of a mismatched call.
  void Toll(int, int) {}
  REFLECTED(Bell)
};
REFLECT(Bell, Component, onRing, Toll)

class Panel : public Component {
 public:
  struct Key {
    float time = 0;
    Ref<SceneObject> target;
    REFLECT_RECORD(time, target)
  };
  void Add(int amount) { total += amount; }

  // A plain reference has to be filled, and a template without it is refused by name; the optional
  // one below may stay empty.
  Ref<Image> icon;
  OptionalRef<Bell> bell;
  std::vector<Ref<SceneObject>> cells;
  std::vector<Key> key;
  int total = 0;

  REFLECTED(Panel)
};
REFLECT(Panel, Component, icon, bell, cells, key, total, Add)

using TemplatesTest = EngineTest;

TEST_F(TemplatesTest, BindsFieldsAndEventsAndClonesCarryTheirOwn) {
  // Copies made by repeat are numbered from 1, so "{number}0" gives widths of 10 and 20. The
  // handler calls Add with its own 10, then with the number that the bell rings, and then hides
  // the icon.
  const auto panel = Templates::InstantiateText(R"xml(
    <Object with="Panel" total="1">
      <key time="0.5" target="@icon"/><key time="2"/>
      <Image id="icon" color="#FF0000/0.5"><Bell id="bell" on-ring="Add(10); Add; hide(@icon)"/></Image>
      <Object id="cells" repeat="2" width="{number}0"/>
    </Object>)xml")
                         ->GetComponent<Panel>();
  EXPECT_EQ(panel->icon->GetColor(), (Color{1, 0, 0, 0.5}));
  EXPECT_EQ(panel->key.at(0).target, panel->icon->Host());
  EXPECT_EQ(panel->cells.at(1)->Size().x, 20);

  const auto copy = Instantiate(panel);
  copy->bell->onRing.Invoke(5);
  // The copy starts at 1 and gets 10 and then 5. The original keeps its 1, because the copied
  // handler calls the copied panel.
  EXPECT_EQ(copy->total, 16);
  EXPECT_FALSE(copy->icon->IsActive());
  EXPECT_EQ(panel->total, 1);
  EXPECT_TRUE(panel->icon->IsActive());
}

TEST_F(TemplatesTest, DefinitionsTakeParametersStylesSlotsAndPartOverrides) {
  // The style gives the outer box its tint, taken from the theme, and its height, while
  // "inside.width" reaches a part within the definition. The inner box goes where the slot is, so
  // it is found under "inside". An empty badge leaves that object out.
  const auto root = Templates::InstantiateText(R"xml(
    <Object>
      <Theme accent="#00FF00"/>
      <Style tag="Box" name="green" tint="$accent" height="40"/>
      <Define tag="Box" tint="" badge="">
        <Image color="{tint}"><Object name="badge" if="{badge}"/><Object name="inside"><Slot/></Object></Image>
      </Define>
      <Box name="outer" style="green" inside.width="7"><Box name="inner" badge="true"/></Box>
    </Object>)xml");
  EXPECT_EQ(root->Find("outer")->GetComponent<Image>()->GetColor(), Color::Rgb(0x00FF00));
  EXPECT_EQ(root->Find("outer/inside")->Size(), Vec2(7, 40));
  EXPECT_FALSE(root->Find("outer/badge"));
  EXPECT_TRUE(root->Find("outer/inside/inner/badge"));
}

TEST_F(TemplatesTest, PlacesByEdgesSizesAndAnchors) {
  // Places are measured from the bottom left of a 1080 by 1920 screen, with y upwards. A size
  // alone is centred: (1080 - 100) / 2 is 490 and (1920 - 50) / 2 is 935. The first number of an
  // inset is vertical. A top of 20 with a height of 100 starts at 1920 - 20 - 100, which is 1800.
  const std::pair<std::string, Rect> cases[] = {{"", {0, 0, 1080, 1920}},
                                                {"inset='10 20'", {20, 10, 1040, 1900}},
                                                {"size='100 50'", {490, 935, 100, 50}},
                                                {"top='20' height='100' left='48' right='48'", {48, 1800, 984, 100}},
                                                {"right='10' bottom='30' size='50' pivot='0.5'", {1020, 30, 50, 50}},
                                                {"anchor='top' height='120'", {0, 1800, 1080, 120}},
                                                {"anchor='top-left' size='10' pos='5 -5'", {5, 1905, 10, 10}},
                                                {"anchor-min='0.5 0' anchor-max='1 0.5'", {540, 0, 540, 960}}};
  for (const auto& [attributes, expected] : cases) {
    EXPECT_EQ(Templates::InstantiateText("<Object " + attributes + "/>")->WorldRect(), expected) << attributes;
  }
}

TEST_F(TemplatesTest, FaultsNameTheirLineAndLeaveNothingBehind) {
  // A handler with brackets passes its own arguments, and one without passes what the signal
  // gives, so the two Toll cases fail with different messages. The last case is broken XML, and
  // only its line number is checked.
  const std::pair<std::string, std::string> cases[] = {
      {"<Nonsense/>", "unknown tag"},
      {"<Image colour='red'/>", "unknown attribute \"colour\""},
      {"<Image color='reddish'/>", "not a colour"},
      {"<Image type='wavy'/>", "one of Simple, Sliced, Filled"},
      {"<Image sprite='icon:no-such-icon'/>", "no-such-icon"},
      {"<Object with='Panel'/>", "Panel: icon"},
      {"<Object with='Panel'><Object id='icon'/></Object>", "has no Image"},
      {"<Bell on-ring='Missing()'/>", "no reflected method"},
      {"<Bell on-ring='Toll(1)'/>", "Toll takes 2 arguments, and the call gives 1"},
      {"<Bell on-ring='Toll'/>", "Toll takes 2 arguments, and onRing gives 1"},
      {"<Image color='$nothing'/>", "no value for $nothing"},
      {"<Image <", ""}};
  for (const auto& [line, message] : cases) {
    EXPECT_THAT([&] { Templates::InstantiateText("<Object>\n" + line + "</Object>"); },
                testing::ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("text:2: "), HasSubstr(message))));
  }
  // Objects built before the fault was met must be gone too, even from the Workshop.
  EXPECT_EQ(Scene::Current().Workshop()->ChildCount(), 0);
}

}  // namespace
