#include "engine/render/texture.h"

#include <gtest/gtest.h>

/// A picture is sent without the levels that the sampler would skip: drawn smaller, it reads the level nearest to its
/// scale, so one drawn at two thirds of its size needs only its half-size level and those below.
TEST(TextureTest, IsSentWithoutTheLevelsThatItsScaleSkips) {
  const TexturePtr picture = Texture::Create(Picture(720, 400));
  const struct {
    float pixelsPerTexel;
    int halvings;
  } cases[] = {
      {2, 0},     {1, 0},     {0.75f, 0}, {0.71f, 0}, {0.7f, 1}, {2 / 3.f, 1}, {0.5f, 1},
      {0.36f, 1}, {0.35f, 2}, {0.25f, 2}, {0.01f, 7}, {0, 0},    {-1, 0},
  };
  for (const auto& [pixelsPerTexel, halvings] : cases) {
    EXPECT_EQ(picture->HalvingsToSend(pixelsPerTexel), halvings) << "drawn at " << pixelsPerTexel;
  }
  // A blank one is written to, and has one level.
  EXPECT_EQ(Texture::CreateBlank(512, 512)->HalvingsToSend(0.25f), 0);
  // None smaller than a texel across its shorter side.
  EXPECT_EQ(Texture::Create(Picture(64, 4))->HalvingsToSend(0.01f), 2);
}
