/*
 * Checks that named random streams neither disturb the shared one nor repeat each other, and that
 * seeding starts them over.
 */
#include "engine/base/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint64_t> Draws(Random& random, int count) {
  std::vector<uint64_t> draws;
  for (int i = 0; i < count; ++i) draws.push_back(random());
  return draws;
}

TEST(Random, AStreamOfItsOwnMovesNoOtherAndRepeatsForTheSameSeed) {
  Random::Seed(7);
  const std::vector<uint64_t> shared = Draws(Random::Shared(), 4);

  Random::Seed(7);
  const std::vector<uint64_t> avatars = Draws(Random::Stream("avatars"), 3);
  // Three draws from the stream came first, yet these four equal those taken with no stream in
  // use.
  EXPECT_EQ(Draws(Random::Shared(), 4), shared);
  EXPECT_NE(Draws(Random::Stream("colours"), 3), avatars) << "each purpose has its own numbers";

  Random::Seed(7);
  EXPECT_EQ(Draws(Random::Stream("avatars"), 3), avatars) << "seeding again starts every stream again";
}

}  // namespace
