#include <GLES3/gl3.h>

#include <atomic>
#include <filesystem>
#include <future>

#include "engine/base/clock.h"
#include "engine/base/inbox.h"
#include "engine/platform/shared_library.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/templates/templates.h"
#include "engine/text/format.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/capture.h"
#include "engine/ui/display.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/material_effects.h"
#include "engine/ui/painter.h"
#include "engine/ui/raycast.h"
#include "engine/ui/screen.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"
#include "tests/support/resident_code.h"

namespace {

constexpr Color kRed = Color::Rgb(0xFF0000), kGreen = Color::Rgb(0x00FF00), kBlue = Color::Rgb(0x0000FF);
constexpr Color kBlack = Color::Black();

class DrawingTest : public EngineTest {
 protected:
  /// A graphic that lies at `rect` on the canvas.
  template <class T = Image>
  static Ref<T> Put(const Rect& rect, Color color, const Ref<SceneObject>& parent = nullptr) {
    const Ref<T> graphic = Make<T>(parent);
    graphic->Host()->SetSize(rect.Size());
    graphic->Host()->SetPosition(rect.Center());
    graphic->SetColor(color);
    return graphic;
  }

  /// Red above blue.
  static SpritePtr TwoTone(int side) {
    Picture picture(side, side, Pixel::From(kBlue));
    picture.Paste(Picture(side, side / 2, Pixel::From(kRed)), 0, 0);
    return std::make_shared<Sprite>(Texture::Create(picture));
  }

  static void ExpectColors(std::initializer_list<std::pair<Vec2, Color>> samples) {
    const Picture picture = CaptureScreen();
    for (const auto& [point, color] : samples) {
      const Vec2 pixel = Vec2(point.x, Screen::Height() - point.y) * Screen::PixelScale();
      const Color seen = picture.At(pixel.x, pixel.y).ToColor();
      EXPECT_LT(glm::distance(Vec3(seen.r, seen.g, seen.b), Vec3(color.r, color.g, color.b)), 0.06)
          << "at " << point.x << ", " << point.y << " is " << seen.r << " " << seen.g << " " << seen.b;
    }
  }
};

TEST_F(DrawingTest, TheCanvasMatchesWidthOnPhonesAndHeightOnTablets) {
  const std::pair<glm::ivec2, Vec2> cases[] = {{{540, 1170}, {1080, 2340}},
                                               {{1200, 1920}, {1080, 1728}},
                                               {{1600, 2560}, {1200, 1920}},
                                               {{768, 1024}, {1440, 1920}}};
  for (const auto& [pixels, units] : cases) {
    Screen::Launch(pixels);
    EXPECT_EQ(Scene::Current().Root()->Size(), units);
    EXPECT_EQ(Screen::PixelSize(), pixels);
  }
}

TEST_F(DrawingTest, SpritesStandUprightPackedOrNot) {
  Put({0, 0, 100, 100}, Color::White())->SetSprite(TwoTone(256));
  Put({100, 0, 900, 900}, Color::White())->SetSprite(TwoTone(512));
  ExpectColors({{{50, 90}, kRed}, {{50, 10}, kBlue}, {{500, 800}, kRed}, {{500, 100}, kBlue}});
}

TEST_F(DrawingTest, FillsCornersRingsAndBorders) {
  const auto bar = Put({0, 0, 400, 100}, kRed);
  bar->SetFill(FillMethod::Horizontal, FillOrigin::Right);
  bar->SetFillAmount(0.25f);
  const auto ring = Put<Surface>({0, 200, 400, 400}, kGreen);
  ring->SetRadius(Vec4(999));
  ring->SetThickness(40);
  ring->SetFill(FillMethod::Radial, FillOrigin::Top);
  ring->SetFillAmount(0.6f);
  const auto card = Put<Surface>({500, 0, 400, 400}, Color::White());
  card->SetRadius({100, 0, 0, 0});
  card->SetGradient({kRed, kGreen, kRed});
  card->SetBorderWidth(20);
  card->SetBorderColor(kBlue);

  ExpectColors({{{290, 50}, kBlack}, {{310, 50}, kRed}});
  ExpectColors({{{380, 400}, kGreen}, {{200, 220}, kGreen}, {{20, 400}, kBlack}, {{250, 400}, kBlack}});
  ExpectColors({{{510, 390}, kBlack}, {{890, 390}, kBlue}, {{510, 10}, kBlue}, {{700, 200}, kGreen}});
}

TEST_F(DrawingTest, MasksNestAndACanvasEscapesThem) {
  const auto diamond = Put({200, 200, 400, 400}, kBlue);
  diamond->Host()->AddComponent<Mask>()->showMaskGraphic = false;
  diamond->Host()->SetRotation(45);
  const auto window = Put({400, 0, 800, 800}, Color::Clear());
  window->Host()->AddComponent<RectMask>();
  window->Host()->SetParent(diamond->Host(), Keep::World);
  const auto content = Put({-500, -500, 2000, 2000}, kRed, window->Host());
  Put({0, 900, 100, 100}, kGreen);
  ExpectColors({{{650, 400}, kRed}, {{590, 590}, kBlack}, {{300, 400}, kBlack}, {{50, 950}, kGreen}});
  EXPECT_FALSE(Raycast({300, 700}));

  content->Host()->AddComponent<Canvas>()->SetSortingOrder(1);
  ExpectColors({{{590, 590}, kRed}, {{50, 950}, kRed}});
  EXPECT_EQ(Raycast({50, 950}), content->Host());
}

TEST_F(DrawingTest, GroupsAndMaterialsBlend) {
  Put({0, 0, 400, 100}, kBlue);
  Put({0, 0, 100, 100}, kRed)->Host()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Put({100, 0, 100, 100}, kRed)->SetMaterial(Material::Additive);
  Put({200, 0, 100, 100}, kRed)->SetMaterial(Material::Grey);
  Put({300, 0, 100, 100}, kRed)->Host()->AddComponent<UIDissolve>()->Play();
  Put({0, 400, 500, 400}, Color::White());
  Put({300, 400, 400, 400}, Color::Clear())->SetMaterial(Material::Blur);
  ExpectColors({{{50, 50}, {.5f, 0, .5f}}, {{150, 50}, {1, 0, 1}}, {{250, 50}, {.3f, .3f, .3f}}, {{350, 50}, kRed}});
  RunSeconds(1.1);
  ExpectColors({{{350, 50}, kBlue}});
  EXPECT_THAT(CaptureScreen({510, 600, 1, 1}).At(0, 0).r, testing::AllOf(testing::Gt(20), testing::Lt(128)));
}

TEST_F(DrawingTest, ACameraShowsWhatLiesOffTheCanvas) {
  const auto source = Put({-900, 0, 200, 200}, Color::White());
  source->SetSprite(TwoTone(16));
  const TexturePtr target = Texture::CreateBlank(64, 64);
  source->Host()->AddComponent<Camera>()->SetTarget(target);
  Put<RawImage>({0, 0, 400, 400}, Color::White())->SetTexture(target);
  ExpectColors({{{200, 350}, kRed}, {{200, 50}, kBlue}});
}

TEST_F(DrawingTest, DrawsOnlyWhenAskedAndOnlyAfterAChange) {
  const auto image = Put({0, 0, 100, 100}, Color::White());
  image->SetSprite(TwoTone(16));
  RunFrames(3);
  EXPECT_EQ(ExistingService<Renderer>(), nullptr);

  Display& display = Service<Display>();
  EXPECT_TRUE(display.DrawIfStale());
  RunFrames(3);
  EXPECT_FALSE(display.DrawIfStale());
  image->GetSprite()->GetTexture()->SetPicture(Picture(4, 4, Pixel::From(kGreen)));
  ExpectColors({{{50, 50}, kGreen}});
}

TEST_F(DrawingTest, AFrameDrawsAgainOnlyWhatChangedAndLeavesNothingBehind) {
  const auto moving = Put({0, 0, 100, 100}, kRed);
  const auto still = Put({200, 200, 100, 100}, kBlue);
  Put({0, 400, 300, 100}, Color::White())->SetSprite(TwoTone(16));
  ExpectColors({{{50, 50}, kRed}, {{250, 250}, kBlue}});

  Painter& painter = Service<Painter>();
  const DrawList::Drawn before = painter.PaintScreen().Record();
  still->SetColor(kGreen);
  const PixelRect changed = painter.PaintScreen().ChangedSince(before);
  EXPECT_NEAR(changed.width, 100 * Screen::PixelScale(), 3);
  EXPECT_NEAR(changed.height, 100 * Screen::PixelScale(), 3);

  // Where a graphic was is drawn again as well as where it is.
  moving->Host()->SetPosition({450, 150});
  ExpectColors({{{50, 50}, kBlack}, {{450, 150}, kRed}, {{250, 250}, kGreen}, {{150, 425}, kBlue}});
  // A new picture is drawn whole where it shows, and what moved stays where it went.
  still->SetColor(Color::White());
  still->SetSprite(TwoTone(8));
  ExpectColors({{{250, 275}, kRed}, {{250, 225}, kBlue}, {{450, 150}, kRed}});

  // One that goes, or comes back, is drawn again where it was, with what lies over it; a bar drawn after it elsewhere
  // is left as it was.
  const auto coming = Put({400, 700, 100, 100}, kGreen);
  const auto over = Put({425, 725, 50, 50}, kRed);
  Put({0, 1800, 1080, 100}, kBlue);
  ExpectColors({{{410, 710}, kGreen}, {{450, 750}, kRed}});
  for (const bool isShown : {false, true}) {
    const DrawList::Drawn before = painter.PaintScreen().Record();
    coming->Host()->SetActive(isShown);
    const PixelRect changed = painter.PaintScreen().ChangedSince(before);
    EXPECT_NEAR(changed.width, 100 * Screen::PixelScale(), 3) << isShown;
    EXPECT_NEAR(changed.height, 100 * Screen::PixelScale(), 3) << isShown;
    ExpectColors({{{410, 710}, isShown ? kGreen : kBlack},
                  {{450, 750}, kRed},
                  {{450, 150}, kRed},
                  {{250, 275}, kRed},
                  {{540, 1850}, kBlue}});
  }
}

/// Until the app rests, the usual program stands in for those not yet built; what it draws is what they draw.
TEST_F(DrawingTest, TheUsualProgramDrawsAsThoseItStandsInFor) {
  const auto ring = Put<Surface>({100, 100, 400, 300}, kGreen);
  ring->SetRadius(Vec4(60));
  ring->SetBorderWidth(12);
  ring->SetBorderColor(kBlue);
  const auto pill = Put<Surface>({100, 600, 600, 120}, kRed);
  pill->SetRadius(Vec4(60));
  const Picture before = CaptureScreen();
  Service<Renderer>().BuildWaitingPrograms();
  for (const Ref<Surface>& shape : {ring, pill}) shape->SetColor(kBlue);
  CaptureScreen();
  ring->SetColor(kGreen);
  pill->SetColor(kRed);
  const Picture after = CaptureScreen();
  int differing = 0;
  for (int y = 0; y < before.Height(); ++y) {
    for (int x = 0; x < before.Width(); ++x) {
      const Pixel a = before.At(x, y), b = after.At(x, y);
      differing += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
    }
  }
  EXPECT_EQ(differing, 0);
}

/// A batch's own program is linked with the first frame that draws it, while the usual one still draws it: the rest
/// then only builds it, and links nothing.
TEST_F(DrawingTest, TheProgramsStoodInForAreLinkedWithTheFrame) {
  const TemporaryFolder cache;
  engine.reset();
  engine.emplace(EngineOptions{
      .seed = 1, .dataFolder = data.Path(), .contentFolder = VELORIN_CONTENT_FOLDER, .cacheFolder = cache.Path()});
  const auto pill = Put<Surface>({100, 600, 600, 120}, kRed);
  pill->SetRadius(Vec4(60));
  const auto keptPrograms = [&] {
    return std::distance(std::filesystem::directory_iterator(cache.Path() / "programs"), {});
  };
  CaptureScreen();
  const auto linked = keptPrograms();
  Service<Renderer>().BuildWaitingPrograms();
  EXPECT_EQ(keptPrograms(), linked);
}

TEST_F(DrawingTest, APartDrawnAgainIsClearedWithoutBuildingAnyProgram) {
  // What a software rasteriser builds the code of its programs with, at their first draw. A driver without it has
  // nothing to show here.
  constexpr std::string_view kCompiler = "libLLVM";
  // Rounded rows clipped to a list, which draws nothing of its own: nothing that the first frame draws is drawn as a
  // part is cleared.
  const Ref<SceneObject> list = SceneObject::Create("list");
  list->SetSize({700, 700});
  list->SetPosition({450, 450});
  list->AddComponent<RectMask>();
  const auto cut = Put<Surface>({0, 0, 300, 300}, kGreen, list);
  const auto whole = Put<Surface>({600, 600, 100, 100}, kGreen, list);
  for (const Ref<Surface>& row : {cut, whole}) row->SetRadius(Vec4(20));
  ExpectColors({{{150, 150}, kGreen}, {{650, 650}, kGreen}});
  Service<Renderer>().Finish();
  if (ResidentCode(kCompiler) == 0) GTEST_SKIP() << "the driver builds no code of its own";

  // The programs of the first frame serve the next, which clear and draw only a part. A few of the compiler's pages
  // stay, whatever runs.
  ReleaseLibraryCode(kCompiler);
  const long released = ResidentCode(kCompiler);
  for (const Color color : {kRed, kBlue}) {
    cut->SetColor(color);
    whole->SetColor(color);
    ExpectColors({{{150, 150}, color}, {{650, 650}, color}, {{50, 50}, kBlack}, {{350, 250}, kBlack}});
  }
  Service<Renderer>().Finish();
  EXPECT_EQ(ResidentCode(kCompiler), released);
}

TEST_F(DrawingTest, WhatAClipHidesIsLeftOutAndWhatItShowsIsDrawnAsBefore) {
  const Rect view{100, 100, 400, 400};
  const auto window = Put(view, Color::Clear());
  window->Host()->AddComponent<RectMask>();
  // Blue below red, which meet at 200, out of sight of most of the picture.
  Put({-200, -300, 600, 1000}, Color::White(), window->Host())->SetSprite(TwoTone(16));
  Put({300, 100, 150, 100}, kGreen, window->Host());
  Put({0, 0, 1080, 40}, kGreen, window->Host());
  ExpectColors({{{150, 150}, kBlue},
                {{150, 250}, kRed},
                {{375, 150}, kGreen},
                {{50, 150}, kBlack},
                {{550, 450}, kBlack},
                {{300, 50}, kBlack}});

  const DrawList& list = Service<Painter>().PaintScreen(true);
  const Vec2 low = view.Min() * Screen::PixelScale() - 2.f, high = view.Max() * Screen::PixelScale() + 2.f;
  const float height = Screen::Height() * Screen::PixelScale();
  for (const uint32_t index : list.Indices()) {
    const Vec2 at = list.Vertices()[index].position;
    EXPECT_TRUE(at.x >= low.x && at.x <= high.x && height - at.y >= low.y && height - at.y <= high.y)
        << at.x << ", " << at.y;
  }
}

/// A picture of the screen at another scale than the window's, such as a share's, is drawn apart from the frame that
/// the window shows, which keeps its size and what it holds.
TEST_F(DrawingTest, APictureAtAnotherScaleLeavesTheWindowsFrameAsItWas) {
  Put({100, 100, 200, 200}, kRed);
  Service<Display>().DrawIfStale();
  const Picture before = Service<Renderer>().ReadFrame();
  const Picture doubled = CaptureScreen(Rect::FromCorners(Vec2(0), Screen::Size()), Screen::PixelScale() * 2);
  EXPECT_EQ(doubled.Width(), before.Width() * 2);
  const Picture after = Service<Renderer>().ReadFrame();
  ASSERT_EQ(after.Size(), before.Size());
  EXPECT_TRUE(std::ranges::equal(after.Pixels(), before.Pixels()));
}

/// The phone's marks are the device's, over the app: the window shows them, and the app's pictures of itself, such as
/// a share's, leave them out at any scale.
TEST_F(DrawingTest, ThePicturesTheAppTakesOfItselfLeaveOutTheDevicesMarks) {
  Put({0, 0, Screen::Width(), Screen::Height()}, kBlue);
  const auto device = Make<Canvas>();
  device->isDevice = true;
  device->SetSortingOrder(1000);
  Put({100, 100, 200, 200}, kRed, device->Host());
  ExpectColors({{{200, 200}, kRed}, {{400, 400}, kBlue}});
  const Rect whole = Rect::FromCorners(Vec2(0), Screen::Size());
  for (const float scale : {Screen::PixelScale(), Screen::PixelScale() * 2}) {
    const Picture picture = CaptureScreen(whole, scale);
    const Color seen = picture.At(200 * scale, (Screen::Height() - 200) * scale).ToColor();
    EXPECT_LT(glm::distance(Vec3(seen.r, seen.g, seen.b), Vec3(0, 0, 1)), 0.06) << "at a scale of " << scale;
  }
}

TEST_F(DrawingTest, TheWindowShowsEachFrameWholeThoughItIsGivenOnlyWhatChanged) {
  // What the window shows, its rows from the bottom, against the frame turned over.
  const auto expectWindowShowsFrame = [](std::string_view when) {
    Service<Display>().DrawIfStale();
    Renderer& renderer = Service<Renderer>();
    renderer.ShowFrame();
    const Picture frame = renderer.ReadFrame();
    Picture shown(frame.Width(), frame.Height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, shown.Width(), shown.Height(), GL_RGBA, GL_UNSIGNED_BYTE, shown.Pixels().data());
    int stale = 0;
    for (int y = 0; y < frame.Height(); ++y) {
      for (int x = 0; x < frame.Width(); ++x) stale += frame.At(x, y) != shown.At(x, frame.Height() - 1 - y);
    }
    EXPECT_EQ(stale, 0) << when;
  };
  const auto moving = Put({0, 0, 100, 100}, kRed);
  const auto still = Put({200, 200, 100, 100}, kBlue);
  expectWindowShowsFrame("at first");
  moving->Host()->SetPosition({450, 150});
  expectWindowShowsFrame("after a move");
  // Two frames drawn before the window shows them: it shows what both changed.
  still->SetColor(kGreen);
  Service<Display>().DrawIfStale();
  moving->Host()->SetPosition({450, 1500});
  expectWindowShowsFrame("after two changes");
  still->Host()->SetActive(false);
  expectWindowShowsFrame("after one went");
  still->Host()->SetActive(true);
  expectWindowShowsFrame("after it came back");
}

TEST_F(DrawingTest, PackedSpritesKeepTheirPlaceWhenTheSheetGrowsForMore) {
  // Pictures of 150 pixels, drawn at about their size: a row of the first sheet holds 3, and it has room for six rows.
  // It grows in the second frame, after some of that frame's sprites have been placed.
  constexpr float kSide = 270;
  constexpr int kColumns = 4, kFirst = 3, kAll = 26;
  const auto colorOf = [](int index) { return Color::Rgb(0x10000 * (index * 9) + 0x100 * (255 - index * 9) + 0x80); };
  const auto centerOf = [&](int index) {
    return Vec2(kSide * (index % kColumns + 0.5f), kSide * (index / kColumns + 0.5f));
  };
  const auto put = [&](int index) {
    const Vec2 corner = centerOf(index) - kSide / 2;
    const SpritePtr sprite = std::make_shared<Sprite>(Texture::Create(Picture(150, 150, Pixel::From(colorOf(index)))));
    Put({corner.x, corner.y, kSide, kSide}, Color::White())->SetSprite(sprite);
  };
  for (int index = 0; index < kFirst; ++index) put(index);
  ExpectColors({{centerOf(0), colorOf(0)}, {centerOf(kFirst - 1), colorOf(kFirst - 1)}});
  for (int index = kFirst; index < kAll; ++index) put(index);
  for (int index = 0; index < kAll; ++index) ExpectColors({{centerOf(index), colorOf(index)}});
}

/// A few pictures of each of many sizes, as a screen has, share the rows of the sheet, each in a place of its own.
TEST_F(DrawingTest, PicturesOfManySizesShareTheRowsOfTheSheet) {
  SpriteAtlas atlas;
  std::vector<TexturePtr> pictures;
  std::vector<PixelRect> areas;
  for (const glm::ivec2 size : std::initializer_list<glm::ivec2>{{384, 384},
                                                                 {48, 48},
                                                                 {48, 48},
                                                                 {40, 40},
                                                                 {120, 120},
                                                                 {34, 34},
                                                                 {96, 96},
                                                                 {96, 96},
                                                                 {68, 68},
                                                                 {150, 200},
                                                                 {150, 200},
                                                                 {300, 20},
                                                                 {17, 250},
                                                                 {384, 100},
                                                                 {200, 384},
                                                                 {5, 5}}) {
    pictures.push_back(Texture::Create(Picture(size.x, size.y, Pixel::From(kRed))));
    const std::optional<PixelRect> area = atlas.Place(pictures.back(), 1);
    ASSERT_TRUE(area) << size.x << "x" << size.y;
    EXPECT_EQ(glm::ivec2(area->width, area->height), size);
    areas.push_back(*area);
  }
  // The sheet grew only when the pictures left it no room: what a packing wastes, then one doubling, keep it under
  // three times what they cover.
  const glm::ivec2 sheet = atlas.Sheet()->Size();
  int covered = 0;
  for (const PixelRect& area : areas) covered += area.width * area.height;
  EXPECT_LT(sheet.x * sheet.y, 3 * covered);
  for (size_t one = 0; one < areas.size(); ++one) {
    const PixelRect& a = areas[one];
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= sheet.x && a.y + a.height <= sheet.y) << one;
    for (size_t other = one + 1; other < areas.size(); ++other) {
      const PixelRect& b = areas[other];
      const bool isApart =
          a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
      EXPECT_TRUE(isApart) << one << " and " << other << " overlap";
    }
  }
}

/// However a screen's textures come, a batch keeps each kind in its own slot, and what it drew already follows along.
TEST_F(DrawingTest, ABatchKeepsEachKindOfTextureInItsOwnSlotWhateverOrderTheyCome) {
  const TexturePtr glyphs = Texture::CreateBlank(64, 64, Texture::Format::Alpha);
  // Written to, so drawn on its own.
  const TexturePtr changing = Texture::Create({});
  changing->SetPicture(Picture(16, 16, Pixel::From(kRed)));
  const TexturePtr small = Texture::Create(Picture(8, 8, Pixel::From(kBlue)));
  const auto slotsOf = [](const DrawList& list) {
    std::vector<int> slots;
    for (const DrawList::Paint& paint : list.Paints()) slots.push_back(static_cast<int>(paint.textureSlot));
    return slots;
  };
  std::vector<TexturePtr> sheetAndSlots;
  for (const auto& order : {std::vector{glyphs, changing, small}, std::vector{changing, small, glyphs},
                            std::vector{small, glyphs, changing}}) {
    DrawList list;
    list.Begin({0, 0, 100, 100}, {100, 100});
    for (const TexturePtr& texture : order) {
      Mesh mesh;
      mesh.Use(texture);
      mesh.AddQuad({10, 10, 80, 80}, Color::White());
      list.Add(mesh, {.tint = Color::White()});
    }
    ASSERT_EQ(list.Batches().size(), 1);
    const auto& slots = list.Batches()[0].textures;
    EXPECT_EQ(slots[1], glyphs);
    EXPECT_EQ(slots[2], changing);
    ASSERT_TRUE(slots[0] && slots[0]->IsBlank()) << "the sheet that the small picture went on";
    EXPECT_EQ(slots[3], nullptr);
    for (size_t paint = 0; paint < order.size(); ++paint) {
      const TexturePtr& drawn = order[paint] == small ? slots[0] : order[paint];
      EXPECT_EQ(slots[slotsOf(list)[paint]], drawn) << "paint " << paint;
    }
    EXPECT_TRUE(list.Batches()[0].features & DrawList::kManyTextures);

    // A second picture of its own starts a batch of its own.
    const TexturePtr another = Texture::Create({});
    another->SetPicture(Picture(16, 16, Pixel::From(kGreen)));
    Mesh mesh;
    mesh.Use(another);
    mesh.AddQuad({10, 10, 80, 80}, Color::White());
    list.Add(mesh, {.tint = Color::White()});
    EXPECT_EQ(list.Batches().size(), 2);
  }
}

/// A batch of several textures holds each in a slot of its kind, whatever order they come in; one that would need a
/// slot of a kind that it has filled starts a batch instead.
TEST_F(DrawingTest, ABatchOfSeveralTexturesHasEachInASlotOfItsKind) {
  const auto glyphs = [] { return Texture::CreateBlank(64, 64, Texture::Format::Alpha); };
  const TexturePtr first = glyphs(), second = glyphs(), third = glyphs();
  const TexturePtr small = Texture::Create(Picture(8, 8, Pixel::From(kBlue)));
  const TexturePtr target = Texture::CreateBlank(30, 20);
  const auto kindOf = [](const Texture& texture) {
    if (texture.GetFormat() == Texture::Format::Alpha) return DrawList::kGlyphSlot;
    return texture.IsBlank() ? DrawList::kSheetSlot : DrawList::kPictureSlot;
  };
  const struct {
    std::vector<TexturePtr> order;
    size_t batches;
  } cases[] = {
      {{first, second, third}, 2},
      {{first, small, second, third}, 2},
      {{small, first, second}, 1},
      {{first, small, target}, 2},
  };
  for (const auto& [order, batches] : cases) {
    DrawList list;
    list.Begin({0, 0, 100, 100}, {100, 100});
    for (const TexturePtr& texture : order) {
      Mesh mesh;
      mesh.Use(texture);
      mesh.AddQuad({10, 10, 80, 80}, Color::White());
      list.Add(mesh, {.tint = Color::White()});
    }
    EXPECT_EQ(list.Batches().size(), batches) << order.size();
    for (const DrawList::Batch& batch : list.Batches()) {
      if (!(batch.features & DrawList::kManyTextures)) continue;
      for (int slot = 0; slot < DrawList::kTexturesPerBatch; ++slot) {
        if (batch.textures[slot]) EXPECT_EQ(kindOf(*batch.textures[slot]), DrawList::kKindOfSlot[slot]) << slot;
      }
    }
    for (const DrawList::Paint& paint : list.Paints()) {
      const DrawList::Batch& batch = *std::ranges::find_if(list.Batches() | std::views::reverse, [&](const auto& b) {
        return &paint - list.Paints().data() >= b.firstPaint;
      });
      EXPECT_TRUE(batch.textures[static_cast<int>(paint.textureSlot)]) << "a paint reads an empty slot";
    }
  }
}

/// A lone texture sits in the slot of its kind, as it would among others: the rasteriser then builds one program for
/// both, whatever a batch draws with it.
TEST_F(DrawingTest, ALoneTextureGoesToTheSlotOfItsKind) {
  const TexturePtr picture = Texture::Create({});
  picture->SetPicture(Picture(16, 16, Pixel::From(kRed)));
  const TexturePtr glyphs = Texture::CreateBlank(64, 64, Texture::Format::Alpha);
  for (const auto& [texture, slot] : {std::pair{picture, DrawList::kPictureSlot}, {glyphs, DrawList::kGlyphSlot}}) {
    for (const bool isRounded : {false, true}) {
      DrawList list;
      list.Begin({0, 0, 100, 100}, {100, 100});
      for (int drawn = 0; drawn < 2; ++drawn) {
        Mesh mesh;
        const Rect rect{10.f + drawn * 40, 10, 30, 30};
        mesh.Use(texture, isRounded ? std::optional(Shape{.rect = rect, .radii = Vec4(8)}) : std::nullopt);
        mesh.AddQuad(rect, Color::White());
        list.Add(mesh, {.tint = Color::White()});
      }
      ASSERT_EQ(list.Batches().size(), 1) << isRounded;
      const auto& slots = list.Batches()[0].textures;
      EXPECT_EQ(slots[slot], texture) << isRounded;
      EXPECT_EQ(std::ranges::count(slots, nullptr), DrawList::kTexturesPerBatch - 1) << isRounded;
      for (const DrawList::Paint& paint : list.Paints()) EXPECT_EQ(paint.textureSlot, slot) << isRounded;
    }
  }
}

/// A software rasteriser shades every pixel of a triangle: a card's shadow is drawn only where its body, opaque, does
/// not hide it, and where it fades, all of it shows through as before.
TEST_F(DrawingTest, AnOpaqueCardLeavesOutTheShadowUnderItAndAFadedOneShowsIt) {
  const Rect card{300, 300, 480, 600}, around = card.Expanded(80);
  Put({0, 0, 1080, 1920}, Color::White());
  const auto put = [&](std::string_view body) {
    const Ref<SceneObject> object = Templates::InstantiateText(Format(
        "<Surface width='{0}' height='{1}' shadow-color='#00000080' shadow-blur='40' shadow-offset='6 -10' {2}/>",
        card.width, card.height, body));
    object->SetPosition(card.Center());
    return object;
  };
  const auto shadedPixels = [] {
    const DrawList& list = Service<Painter>().PaintScreen(true);
    float area = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
      if (!(batch.features & DrawList::kShaped)) continue;
      for (int corner = batch.firstIndex; corner < batch.firstIndex + batch.indexCount; corner += 3) {
        const Vec2 a = list.Vertices()[list.Indices()[corner]].position,
                   b = list.Vertices()[list.Indices()[corner + 1]].position,
                   c = list.Vertices()[list.Indices()[corner + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
      }
    }
    return area;
  };
  const float cardPixels = card.width * card.height * Screen::PixelScale() * Screen::PixelScale();
  for (const std::string_view corners : {"", "radius='40'"}) {
    SCOPED_TRACE(corners);
    // A body of two colours the same is drawn in bands, under which the shadow is drawn whole.
    const Ref<SceneObject> banded = put(Format("gradient='#FFFFFF; #FFFFFF' {0}", corners));
    const Picture whole = CaptureScreen(around);
    const float wholeArea = shadedPixels();
    banded->Destroy();

    const Ref<SceneObject> plain = put(Format("color='#FFFFFF' {0}", corners));
    EXPECT_LT(shadedPixels(), wholeArea - 0.6f * cardPixels);
    // All of the shadow within the body's edges is left out, but for their smoothed pixel and the corners.
    const float corner = corners.empty() ? 0 : 40 * Screen::PixelScale() + 1;
    const Vec2 cardSize = card.Size() * Screen::PixelScale();
    EXPECT_LT(shadedPixels(), wholeArea - cardPixels + 2 * (cardSize.x + cardSize.y) + 4 * corner * corner);
    // Its pieces' corners carry what the whole's did, but the rasteriser rounds what it reckons across a smaller
    // triangle otherwise, by a level at most.
    const Picture pieces = CaptureScreen(around);
    ASSERT_EQ(pieces.Size(), whole.Size());
    int largestDifference = 0;
    for (int y = 0; y < whole.Height(); ++y) {
      for (int x = 0; x < whole.Width(); ++x) {
        const Pixel one = pieces.At(x, y), other = whole.At(x, y);
        largestDifference = std::max(
            {largestDifference, std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)});
      }
    }
    EXPECT_LE(largestDifference, 1);

    plain->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Half the body over the shadow's half black over white.
    ExpectColors({{card.Center(), {0.875f, 0.875f, 0.875f}}});
    EXPECT_GT(shadedPixels(), wholeArea - 1);
    plain->Destroy();
  }
}

/// A picture laid over a card hides the card's rounded body where both are whole: a shelf's covers would otherwise
/// shade the bodies under them with the most costly program, and then hide them. A picture that lets any of it through
/// has it drawn whole, and either way the card looks the same.
TEST_F(DrawingTest, AnOpaquePictureOverACardLeavesOutTheBodyUnderIt) {
  const Rect card{300, 300, 480, 600}, around = card.Expanded(40);
  Put({0, 0, 1080, 1920}, Color::White());
  const auto body = Put<Surface>(card, kGreen);
  const auto cover = Put(card, Color::White());
  for (const auto& graphic : {Ref<Image>(body), cover}) graphic->SetRadius(Vec4(16));
  const auto bodyPixels = [] {
    const DrawList& list = Service<Painter>().PaintScreen(true);
    float area = 0;
    for (size_t corner = 0; corner < list.Indices().size(); corner += 3) {
      const DrawList::PixelVertex &a = list.Vertices()[list.Indices()[corner]],
                                  &b = list.Vertices()[list.Indices()[corner + 1]],
                                  &c = list.Vertices()[list.Indices()[corner + 2]];
      const auto features = static_cast<unsigned>(list.Paints()[static_cast<size_t>(a.paint)].features);
      if (features != DrawList::kShaped) continue;
      area += std::abs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                       (c.position.x - a.position.x) * (b.position.y - a.position.y)) /
              2;
    }
    return area;
  };
  const auto show = [&](std::optional<PixelRect> seeThrough) {
    Picture picture(64, 64, Pixel::From(kBlue));
    picture.Paste(Picture(64, 32, Pixel::From(kRed)), 0, 0);
    if (seeThrough)
      picture.Paste(Picture(seeThrough->width, seeThrough->height, {255, 0, 0, 254}), seeThrough->x, seeThrough->y);
    cover->SetTexture(Texture::Create(std::move(picture)));
    return std::pair(bodyPixels(), CaptureScreen(around));
  };
  const float cardPixels = card.width * card.height * Screen::PixelScale() * Screen::PixelScale();
  const auto [wholeArea, whole] = show(PixelRect{10, 10, 1, 1});
  EXPECT_GT(wholeArea, cardPixels);
  const auto [leftArea, left] = show(std::nullopt);
  EXPECT_LT(leftArea, 0.25f * cardPixels);
  EXPECT_GT(leftArea, 0);
  ASSERT_EQ(left.Size(), whole.Size());
  int largestDifference = 0;
  for (int y = 0; y < whole.Height(); ++y) {
    for (int x = 0; x < whole.Width(); ++x) {
      const Pixel one = left.At(x, y), other = whole.At(x, y);
      largestDifference = std::max(
          {largestDifference, std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)});
    }
  }
  // The texel that lets a 255th of the body through.
  EXPECT_LE(largestDifference, 1);
}

// A page that slides over another hides part of each line of its text, which a software rasteriser would shade with
// its most costly program all the same.
TEST_F(DrawingTest, WhatAnOpaqueCardHidesUnderItIsLeftOutAndWhatShowsIsDrawn) {
  constexpr int kRows = 20, kRowsUnder = 10;
  for (int row = 0; row < kRows; ++row) Put({0, row * 100.f, 64, 64}, kRed)->SetSprite(TwoTone(8));
  // Half under the card's edge, and so drawn.
  Put({500, 970, 64, 64}, kRed)->SetSprite(TwoTone(8));
  const auto texturedTriangles = [] {
    const DrawList& list = Service<Painter>().PaintScreen(true);
    int triangles = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
      if (batch.features & DrawList::kTextured) triangles += batch.indexCount / 3;
    }
    return triangles;
  };
  const int all = texturedTriangles();
  const auto card = Put<Surface>({0, 0, 1080, 1000}, kGreen);
  EXPECT_EQ(texturedTriangles(), all - 2 * kRowsUnder);
  // A blur between them reads what lies under it, before the card is drawn.
  const auto blur = Put({0, 0, 1080, 1920}, Color::White());
  blur->SetMaterial(Material::Blur);
  card->Host()->SetAsLastSibling();
  EXPECT_EQ(texturedTriangles(), all);
  blur->Host()->Destroy();
  // A faded card hides nothing.
  card->SetAlpha(0.9f);
  EXPECT_EQ(texturedTriangles(), all);
}

TEST_F(DrawingTest, AListCountsThePixelsItShadesOnTheCanvasOnceForEachTimeItShadesThem) {
  const float pixelsPerUnit = Screen::PixelScale() * Screen::PixelScale();
  const auto shaded = [&] { return Service<Painter>().PaintScreen(true).ShadedPixels() / pixelsPerUnit; };
  const double empty = shaded();
  Put({100, 100, 200, 100}, kRed);
  EXPECT_NEAR(shaded() - empty, 200 * 100, 1);
  // Half off the canvas: only what lies on it is shaded.
  Put({-100, 500, 200, 100}, kRed);
  EXPECT_NEAR(shaded() - empty, 2 * 200 * 100 - 100 * 100, 1);
  // A faded card over the first hides nothing, and both are shaded; an opaque one leaves out what it hides.
  const auto card = Put({80, 80, 240, 140}, kGreen);
  card->SetAlpha(0.5f);
  EXPECT_NEAR(shaded() - empty, 200 * 100 + 100 * 100 + 240 * 140, 1);
  card->SetAlpha(1);
  EXPECT_NEAR(shaded() - empty, 100 * 100 + 240 * 140, 1);
}

TEST_F(DrawingTest, ManySpritesShareABatchAndWhatIsUnseenIsLeftOut) {
  constexpr int kRowsInSight = 20;
  for (int row = 0; row < 100; ++row) Put({0, row * 100.f, 64, 64}, kRed)->SetSprite(TwoTone(8));
  const DrawList& list = Service<Painter>().PaintScreen(true);
  EXPECT_EQ(list.Batches().size(), 1);
  EXPECT_EQ(list.Paints().size(), kRowsInSight);

  const auto cover = Put({0, 0, 1080, 1920}, kBlue);
  EXPECT_EQ(Service<Painter>().PaintScreen().Paints().size(), 1);
  cover->SetAlpha(0.9f);
  EXPECT_EQ(Service<Painter>().PaintScreen().Paints().size(), kRowsInSight + 1);
}

/// New pictures come in a few a frame, and only those in sight; a picture of the screen waits for all of them.
TEST_F(DrawingTest, NewPicturesInSightAreSpreadOverFramesAndACaptureShowsThemAll) {
  for (int row = 0; row < 80; ++row) Put({0, row * 45.f, 40, 40}, kRed)->SetSprite(TwoTone(8));
  Painter& painter = Service<Painter>();
  std::vector<size_t> drawn;
  for (int frame = 0; frame < 7; ++frame) drawn.push_back(painter.PaintScreen().Paints().size());
  EXPECT_EQ(drawn, (std::vector<size_t>{24, 43, 43, 43, 43, 43, 43}));
  EXPECT_FALSE(painter.IsPartial());

  // A large picture costs as much as a frame's share, and has a frame of its own.
  const auto large = std::make_shared<Sprite>(Texture::Create(Picture(1280, 1280, Pixel::From(kBlue))));
  Put({300, 0, 300, 300}, Color::White())->SetSprite(large);
  for (int row = 0; row < 4; ++row) Put({700, row * 100.f, 64, 64}, kRed)->SetSprite(TwoTone(8));
  drawn.clear();
  for (int frame = 0; frame < 3; ++frame) drawn.push_back(painter.PaintScreen().Paints().size());
  EXPECT_EQ(drawn, (std::vector<size_t>{44, 48, 48}));

  for (int row = 0; row < 8; ++row) Put({700, row * 100.f, 64, 64}, kRed)->SetSprite(TwoTone(8));
  Put({500, 500, 100, 100}, Color::White())->SetSprite(TwoTone(16));
  ExpectColors({{{550, 575}, kRed}, {{550, 525}, kBlue}});
}

/// Texts whose glyphs are new come a few dozen glyphs a frame, the first whatever its length; those of a screen that
/// opens come with it, and a capture shows them all.
TEST_F(DrawingTest, TextsWithNewGlyphsAreSpreadOverFramesUnlessTheScreenOpens) {
  // Ten characters of their own each, 24 a frame: two texts, two more, then the last with one of twenty-five.
  const auto put = [](int row, int characters, char16_t first) {
    std::u16string line;
    for (int i = 0; i < characters; ++i) line += static_cast<char16_t>(first + i);
    const Ref<Text> text = Put<Text>({0, row * 60.f, 1000, 50}, kBlack);
    text->SetText(line);
    return text;
  };
  Display& display = Service<Display>();
  Painter& painter = Service<Painter>();
  // The first frame of all has every text.
  Put({0, 1000, 100, 100}, kBlue);
  EXPECT_TRUE(display.DrawIfStale());
  char16_t next = u'\u4E00';
  for (int row = 0; row < 5; ++row, next += 10) put(row, 10, next);
  put(5, 25, next);
  next += 25;
  std::vector<size_t> drawn;
  for (int frame = 0; frame < 5; ++frame) drawn.push_back(painter.PaintScreen().Paints().size() - 1);
  EXPECT_EQ(drawn, (std::vector<size_t>{2, 4, 5, 6, 6}));
  EXPECT_FALSE(painter.IsPartial());

  const Ref<Text> late = put(6, 10, next);
  put(7, 10, next + 10);
  put(8, 10, next + 20);
  EXPECT_TRUE(display.DrawIfStale());
  EXPECT_TRUE(painter.HasLeftOut());
  display.AwaitPictures();
  put(9, 10, next + 30);
  EXPECT_TRUE(display.DrawIfStale());
  EXPECT_FALSE(painter.HasLeftOut());

  put(10, 30, next + 40);
  late->SetText(u"\u9F00");
  CaptureScreen();
  EXPECT_EQ(painter.PaintScreen().Paints().size() - 1, 11);
  EXPECT_FALSE(painter.IsPartial());
}

/// A picture that loads when first drawn loads on the picture thread while the frames go on; a capture waits for it.
TEST_F(DrawingTest, ANewPictureLoadsAsideWithoutHoldingUpTheFrames) {
  const auto red = [] { return Picture(8, 8, Pixel::From(kRed)); };
  Put({100, 100, 64, 64}, Color::White())->SetSprite(std::make_shared<Sprite>("first", Vec2(8), Insets(), red));
  Painter& painter = Service<Painter>();
  EXPECT_EQ(painter.PaintScreen().Paints().size(), 0);
  EXPECT_EQ(painter.PaintScreen().Paints().size(), 0);
  ASSERT_TRUE(Service<Inbox>().WaitForWork(0, std::chrono::seconds(10)));
  Service<Inbox>().Deliver();
  EXPECT_EQ(painter.PaintScreen().Paints().size(), 1);

  Put({300, 100, 64, 64}, Color::White())->SetSprite(std::make_shared<Sprite>("second", Vec2(8), Insets(), red));
  ExpectColors({{{332, 132}, kRed}});
}

/// A screen full of new pictures loads them some ahead of drawing them, and does not hold them all in memory at once.
TEST_F(DrawingTest, NewPicturesLoadAsideOnlyAFewAheadOfBeingDrawn) {
  auto loads = std::make_shared<std::atomic<int>>(0);
  const auto counted = [loads] {
    ++*loads;
    return Picture(8, 8, Pixel::From(kRed));
  };
  constexpr int kPictures = 30;
  for (int row = 0; row < kPictures; ++row) {
    Put({0, row * 60.f, 50, 50}, Color::White())
        ->SetSprite(std::make_shared<Sprite>(std::to_string(row), Vec2(8), Insets(), counted));
  }
  Painter& painter = Service<Painter>();
  std::vector<std::pair<int, size_t>> loadedAndDrawn;
  for (int frame = 0; frame < 7; ++frame) {
    const size_t drawn = painter.PaintScreen().Paints().size();
    ASSERT_TRUE(Service<Inbox>().WaitForWork(0, std::chrono::seconds(10)));
    Service<Inbox>().Deliver();
    loadedAndDrawn.emplace_back(loads->load(), drawn);
  }
  // Each frame draws what has loaded, and lets 24 more load: six for each picture thread.
  EXPECT_EQ(loadedAndDrawn,
            (std::vector<std::pair<int, size_t>>{{24, 0}, {30, 24}, {30, 30}, {30, 30}, {30, 30}, {30, 30}, {30, 30}}));
}

/// A first screen of some twenty icons drawn smaller than they are, as home's is, is whole in the frame after its
/// first: each waits for its turn as its shrunk copy for the sheet, and the whole picture is let go where it was
/// loaded.
TEST_F(DrawingTest, AScreenOfNewIconsIsWholeTheFrameAfterItsFirst) {
  auto loads = std::make_shared<std::atomic<int>>(0);
  const auto icon = [loads] {
    ++*loads;
    return Picture(384, 384, Pixel::From(kRed));
  };
  constexpr int kIcons = 20;
  std::vector<SpritePtr> icons;
  for (int row = 0; row < kIcons; ++row) {
    icons.push_back(std::make_shared<Sprite>(std::to_string(row), Vec2(384), Insets(), icon));
    Put({0, row * 90.f, 80, 80}, Color::White())->SetSprite(icons.back());
  }
  Painter& painter = Service<Painter>();
  EXPECT_EQ(painter.PaintScreen().Paints().size(), 0);
  const auto isLoaded = [](const SpritePtr& sprite) { return sprite->GetTexture()->IsInMemory(); };
  for (int wait = 0; wait < 50 && !std::ranges::all_of(icons, isLoaded); ++wait) {
    Service<Inbox>().WaitForWork(0, std::chrono::milliseconds(200));
    Service<Inbox>().Deliver();
  }
  EXPECT_EQ(loads->load(), kIcons);
  for (const SpritePtr& sprite : icons) EXPECT_LT(sprite->GetTexture()->SizeToSend().x, 384);
  EXPECT_EQ(painter.PaintScreen().Paints().size(), kIcons);
  EXPECT_FALSE(painter.HasLeftOut());
  ExpectColors({{{40, 40}, kRed}, {{40, 19 * 90 + 40}, kRed}});
}

/// A screen that opens over another keeps the last picture while its own pictures load, and comes whole; a picture
/// that takes longer than the wait is left out, for the frames after. The first frame of all waits for nothing. The
/// pictures start to load in the first frame after the screen opens, drawn or not.
TEST_F(DrawingTest, AnOpeningScreenWaitsForItsPicturesAWhile) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  const auto held = [released] {
    released.wait();
    return Picture(64, 64, Pixel::From(kRed));
  };
  Display& display = Service<Display>();
  Painter& painter = Service<Painter>();
  display.AwaitPictures();
  const auto first = Put({0, 0, 100, 100}, Color::White());
  first->SetSprite(std::make_shared<Sprite>("first", Vec2(64), Insets(), held));
  EXPECT_TRUE(display.DrawIfStale());
  EXPECT_TRUE(painter.AwaitsLoading());

  display.AwaitPictures();
  Put({0, 200, 100, 100}, kBlue);
  EXPECT_FALSE(display.DrawIfStale());
  release.set_value();
  for (int wait = 0; wait < 50 && !first->GetSprite()->GetTexture()->IsInMemory(); ++wait) {
    Service<Inbox>().WaitForWork(0, std::chrono::milliseconds(200));
    Service<Inbox>().Deliver();
  }
  EXPECT_TRUE(display.DrawIfStale());
  EXPECT_FALSE(painter.HasLeftOut());
  ExpectColors({{{50, 50}, kRed}, {{50, 250}, kBlue}});

  std::promise<void> never;
  std::shared_future<void> stuck = never.get_future().share();
  display.AwaitPictures();
  const auto late = std::make_shared<Sprite>("late", Vec2(64), Insets(), [stuck] {
    stuck.wait();
    return Picture(64, 64, Pixel::From(kRed));
  });
  Put({0, 400, 100, 100}, Color::White())->SetSprite(late);
  // A frame that leaves its picture to the next, as the display's refresh asks, has them loading already.
  display.Foresee();
  EXPECT_TRUE(late->GetTexture()->IsLoadingAside());
  EXPECT_FALSE(display.DrawIfStale());
  Clock::Advance(Display::kLongestPictureWait * 1.5);
  EXPECT_TRUE(display.DrawIfStale());
  EXPECT_TRUE(painter.HasLeftOut());
  never.set_value();
}

/// A picture too large for the atlas is sent at about the size it is drawn at, and sent again once drawn larger.
TEST_F(DrawingTest, ALargePictureIsSentFittedToItsSizeOnTheScreen) {
  const auto image = Put({90, 510, 900, 900}, Color::White());
  image->SetSprite(TwoTone(1000));
  const DrawList& list = Service<Painter>().PaintScreen(true);
  EXPECT_FLOAT_EQ(list.DrawnScale(*image->GetSprite()->GetTexture()), 0.9f * Screen::PixelScale());
  ExpectColors({{{540, 1200}, kRed}, {{540, 700}, kBlue}});
  image->Host()->SetSize({1080, 1080});
  ExpectColors({{{540, 1450}, kRed}, {{540, 980}, kRed}, {{540, 940}, kBlue}, {{540, 450}, kBlue}});
}

/// A picture is sent a band of rows at a time, each premultiplied on its way: one of several bands, drawn a texel a
/// pixel over black, shows every pixel as its colour scaled by its alpha, the last and shorter band too.
TEST_F(DrawingTest, APictureSentInBandsShowsEveryRowPremultiplied) {
  constexpr int kWidth = 300, kHeight = 700;
  Picture picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      picture.At(x, y) = {static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y), static_cast<uint8_t>(200),
                          static_cast<uint8_t>(x % 2 ? 255 : (y * 7) % 256)};
    }
  }
  const float scale = Screen::PixelScale();
  Put({0, 0, 1080, 1920}, kBlack);
  Put({0, 0, kWidth / scale, kHeight / scale}, Color::White())
      ->SetSprite(std::make_shared<Sprite>(Texture::Create(picture)));
  const Picture screen = CaptureScreen();
  int differing = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Picture expected = picture.Cropped({x, y, 1, 1});
      Premultiply(expected);
      const Pixel want = expected.At(0, 0), seen = screen.At(x, screen.Height() - kHeight + y);
      differing += std::abs(want.r - seen.r) > 1 || std::abs(want.g - seen.g) > 1 || std::abs(want.b - seen.b) > 1;
    }
  }
  EXPECT_EQ(differing, 0);
}

/// A picture loaded on the picture thread comes with what its first drawing takes, made there: its copy for the sprite
/// sheet, or its smaller levels. Packed, sent whole, or halved once or twice, it shows as the same picture made in
/// memory does.
TEST_F(DrawingTest, APictureLoadedAsideShowsAsOneMadeInMemory) {
  Picture picture(2000, 200);
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      picture.At(x, y) = {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x ^ y),
                          static_cast<uint8_t>(x % 3 == 0 ? 255 : (x + y) % 256)};
    }
  }
  for (const float width : {2400.f, 1400.f, 1000.f, 500.f}) {
    const float height = width / 10, apart = 1000;
    Put({0, 0, width, height}, Color::White())->SetSprite(std::make_shared<Sprite>(Texture::Create(picture)));
    const auto aside = std::make_shared<Sprite>("aside", Vec2(2000, 200), Insets(), [picture] { return picture; });
    Put({0, apart, width, height}, Color::White())->SetSprite(aside);
    for (int frame = 0; frame < 10 && !aside->GetTexture()->IsShown(); ++frame) {
      Service<Display>().DrawIfStale();
      ASSERT_TRUE(Service<Inbox>().WaitForWork(0, std::chrono::seconds(10)));
      Service<Inbox>().Deliver();
    }
    ASSERT_TRUE(aside->GetTexture()->IsShown());
    const Picture screen = CaptureScreen();
    const float scale = Screen::PixelScale();
    int differing = 0;
    for (int y = 0; y < FloorToInt(height * scale); ++y) {
      const int below = screen.Height() - 1 - y, above = below - RoundToInt(apart * scale);
      for (int x = 0; x < screen.Width(); ++x) differing += screen.At(x, below) != screen.At(x, above);
    }
    EXPECT_EQ(differing, 0) << "drawn " << width << " wide";
    Scene::Current().Root()->DestroyChildren();
  }
}

/// A long column is walked from the rows in sight on: it draws and it is hit where it shows, wherever it has scrolled.
TEST_F(DrawingTest, ALongColumnDrawsAndIsHitOnlyWhereItsRowsShow) {
  const auto column = Make<VerticalLayoutGroup>();
  column->Host()->SetAnchors({0, 1}, {1, 1});
  column->Host()->SetPivot({0.5f, 1});
  column->Host()->SetSizeDelta({0, 0});
  std::vector<Ref<Image>> rows;
  for (int row = 0; row < 500; ++row) {
    rows.push_back(Make<Image>(column->Host()));
    rows.back()->Host()->SetHints({{-1, 100}});
    rows.back()->SetColor(row % 2 ? kRed : kBlue);
  }
  rows[251]->Host()->SetActive(false);
  const Rect screen = Scene::Current().Root()->WorldRect();
  const auto expectRowsInSightDrawn = [&](const std::string& when) {
    Layout::Rebuild();
    size_t inSight = 0;
    for (const auto& row : rows) inSight += row->IsActive() && row->Host()->WorldRect().Overlaps(screen);
    EXPECT_GT(inSight, 10) << when;
    EXPECT_EQ(Service<Painter>().PaintScreen(true).Paints().size(), inSight) << when;
    // Only the rows within a screen of what shows are looked into.
    EXPECT_LE(Service<Painter>().LastScene().Walked(), 4 * inSight) << when;
  };
  for (const float scrolled : {0.f, 48'000.f, 24'010.f, 25'050.f}) {
    column->Host()->SetAnchoredPosition({0, scrolled});
    expectRowsInSightDrawn("scrolled " + std::to_string(scrolled));
  }
  // Row 250 is at the top, and the hidden row takes no room.
  EXPECT_EQ(Raycast({540, 1900}), rows[250]->Host());
  EXPECT_EQ(Raycast({540, 1820}), rows[252]->Host());
  ExpectColors({{{540, 1900}, kBlue}, {{540, 1820}, kBlue}, {{540, 1720}, kRed}});

  // A row that the column does not place may lie anywhere, so the whole column is walked.
  const size_t placed = Service<Painter>().PaintScreen(true).Paints().size();
  const auto floating = Make<Image>(column->Host());
  floating->Host()->SetHints({{-1, -1}, 0, true});
  floating->Host()->SetAnchors({0, 1}, {0, 1});
  floating->Host()->SetSizeDelta({1080, 100});
  floating->Host()->SetAnchoredPosition({540, 1000 - 1920 - 25'050});
  floating->SetColor(kGreen);
  Layout::Rebuild();
  EXPECT_EQ(Service<Painter>().PaintScreen(true).Paints().size(), placed + 1);
  EXPECT_EQ(Raycast({540, 1000}), floating->Host());
}

class LeftHalfOnly : public Component, public RaycastFilter {
  bool AcceptsPoint(Vec2 world) const override { return Host()->ToLocal(world).x < 0; }
};

TEST_F(DrawingTest, ThePointerHitsTheTopmostGraphicThatLetsIt) {
  const Ref<SceneObject> below = Put({0, 0, 400, 400}, kRed)->Host();
  const auto holder = Put({0, 0, 400, 400}, kRed);
  holder->SetRaycastTarget(false);
  const Ref<SceneObject> above = Put({100, 100, 200, 200}, Color::Clear(), holder->Host())->Host();
  EXPECT_EQ(Raycast({250, 200}), above);
  EXPECT_EQ(Raycast({50, 200}), below);

  holder->Host()->AddComponent<LeftHalfOnly>();
  EXPECT_EQ(Raycast({250, 200}), below);
  EXPECT_EQ(Raycast({150, 200}), above);
  holder->Host()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(Raycast({150, 200}), below);
}

}  // namespace

namespace {

TEST_F(DrawingTest, AnObjectIsUnderCoverOnlyWhenSomethingThatTakesThePointerLiesOverAllOfIt) {
  const Ref<SceneObject> spinner = Put({400, 400, 72, 72}, kRed)->Host();
  EXPECT_FALSE(IsUnderCover(*spinner));
  const auto smallCover = Put({400, 400, 36, 72}, kBlue);
  EXPECT_FALSE(IsUnderCover(*spinner));
  const auto dimmer = Put({0, 0, 1080, 1920}, kBlack.WithAlpha(0.5f));
  EXPECT_TRUE(IsUnderCover(*spinner));
  dimmer->SetRaycastTarget(false);
  EXPECT_FALSE(IsUnderCover(*spinner));
  dimmer->SetRaycastTarget(true);
  dimmer->Host()->SetAsFirstSibling();
  EXPECT_FALSE(IsUnderCover(*spinner));
}

}  // namespace

namespace {

TEST_F(DrawingTest, ALoadedPictureLeavesMemoryOnceDrawnAndComesBackWhenWanted) {
  int loads = 0;
  const TexturePtr texture = Texture::CreateLazy([&] {
    ++loads;
    return Picture(600, 600, Pixel::From(kRed));
  });
  const auto big = Put({0, 0, 600, 600}, Color::White());
  big->SetSprite(std::make_shared<Sprite>(texture));
  ExpectColors({{{300, 300}, kRed}});
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(texture->Size(), glm::ivec2(600, 600));
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(texture->GetPicture().Width(), 600);
  EXPECT_EQ(loads, 2);
}

}  // namespace
