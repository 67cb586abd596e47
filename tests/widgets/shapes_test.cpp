/*
 * Checks the geometry of the drawn shapes by the area of their meshes, and the hollow masks also
 * by what a raycast hits. SolidArea adds up the triangles of an object, so one number shows a
 * missing, doubled or wrongly sized part. The expected areas are worked out by hand from the sizes
 * in the templates.
 */
#include "engine/templates/templates.h"
#include "engine/ui/raycast.h"
#include "tests/support/engine_test.h"
#include "widgets/guide/hollow_masks.h"
#include "widgets/shapes/ring.h"
#include "zorl/engine/rounded_rectangle.h"

namespace {

using ShapesTest = EngineTest;

/// The area of the triangles, less the fringe that smooths the edges. Overlaps count twice.
float SolidArea(const Ref<SceneObject>& object) {
  const Mesh& mesh = object->GetComponent<Graphic>()->GetMesh();
  float area = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vertex &a = mesh.vertices[mesh.indices[i]], &b = mesh.vertices[mesh.indices[i + 1]],
                 &c = mesh.vertices[mesh.indices[i + 2]];
    // Fringe triangles have at least one fully transparent corner, which makes the product zero.
    if (a.color.a * b.color.a * c.color.a == 0) continue;
    // Half the determinant is the triangle's area; its sign depends on the winding, so it is
    // dropped.
    area += std::abs(glm::determinant(glm::mat2(b.position - a.position, c.position - a.position))) / 2;
  }
  return area;
}

TEST_F(ShapesTest, EachCoversItsArea) {
  constexpr float kDisc = 3.1416f * 50 * 50;
  // A few areas worked out: the skewed image is 60 wide at the top and 100 below, so 80 * 100 =
  // 8000. The corner radius of 0.8 is held to 0.5, so a 50 by 50 square gives way to a quarter
  // disc. The outline counts nine overlapping layers of 100. The broken line covers 2 + 2.5 = 4.5
  // of 8 units, or 5625 of 10000.
  const std::pair<const char*, float> cases[] = {
      {R"(<CircleImage size="200 100"/>)", kDisc},
      {R"(<CircleImage size="100" fill-percent="0.5"/>)", kDisc * 19 / 40},
      {R"(<CircleImage size="100" fill-percent="0"/>)", 0},
      {R"(<CircleImage size="100" segements="0"/>)", 0},
      {R"(<RoundRectangleImage size="200 100" round-rectangle-radius="50"/>)", 10000 + kDisc},
      {R"(<CustomImage size="200 100" all-points="0.5 0; 0 0.5; -0.5 0; 0 -0.5"/>)", 10000},
      {R"(<UISkewImage size="100" offset-left-top="20 0" offset-right-top="-20 0"/>)", 8000},
      {R"(<Object with="UGUIExtend::Ring" size="100" inner-circle-diameter="0.5"/>)", kDisc * 0.75f},
      {R"(<Object with="UGUIExtend::Ring" size="100" segments="2"/>)", 10000},
      {R"(<RoundedRectangle size="100" upper-left-corner-radius="0.8"/>)", 7500 + kDisc / 4},
      {R"(<Image size="10" with="GraphicOutline"/>)", 900},
      {R"(<BrokenLineImage size="100" BrokenLineImage.width="2" BrokenLineImage.height="4"
                           all-points="0 0; 0 1; 1 3; 2 2; 2 0"/>)",
       5625},
  };
  // The tolerance is one percent of the area, so the cases that expect 0 must draw nothing solid
  // at all.
  for (const auto& [xml, area] : cases)
    EXPECT_NEAR(SolidArea(Templates::InstantiateText(xml)), area, area / 100) << xml;
}

TEST_F(ShapesTest, SwitchingUnitsKeepsTheShape) {
  const auto ring = Make<UGUIExtend::Ring>();
  ring->SetInnerCircleDiameter(0.5f);
  ring->SetNormalized(false);
  EXPECT_EQ(ring->InnerCircleDiameter(), 50);

  const auto box = Make<Zorl::UnityCoreModule::UI::RoundedRectangle>();
  box->SetNormalized(false);
  box->SetCornerRadii({10, 20, 30, 80});
  box->SetNormalized(true);
  // The sides are 100 long, so the radii are divided by 100, and 80 is held to half a side.
  EXPECT_EQ(box->CornerRadii(), Vec4(0.1f, 0.2f, 0.3f, 0.5f));
}

TEST_F(ShapesTest, AHollowMaskFollowsItsTargetAndPassesOnlyTapsInsideIt) {
  for (const std::string kind : {"SelfMaskSet", "HollowOutMask"}) {
    const auto page = Templates::InstantiateText(R"(<Object size="400"><Image name="button" size="100 40"/><)" + kind +
                                                 R"( name="mask" target="@button"/></Object>)");
    const auto button = page->Find("button"), mask = page->Find("mask");
    button->SetAnchoredPosition({100, 0});
    RunFrames();
    // The hole is 10 wider than the button on each side, 120 by 60.
    EXPECT_NEAR(SolidArea(mask), 400 * 400 - 120 * 60, 2) << kind;
    EXPECT_EQ(Raycast(button->ToWorld({45, 0})), button);
    // Taps go by the button itself, 50 to each side, so 55 is inside the drawn hole but still hits
    // the mask.
    EXPECT_EQ(Raycast(button->ToWorld({55, 0})), mask);

    const uint64_t revision = Scene::Current().Revision();
    RunFrames(2);
    // A mask whose target stands still must not change the scene on each frame.
    EXPECT_EQ(Scene::Current().Revision(), revision);

    mask->GetComponent<HollowMask>()->SetTarget(nullptr);
    EXPECT_EQ(SolidArea(mask), 400 * 400);
    EXPECT_EQ(Raycast(button->Position()), mask);
  }
}

}  // namespace
