/*
 * Pins down rounding to integers, the errors for values outside them, and how colours are read
 * from text.
 */
#include "engine/base/math.h"

#include <gtest/gtest.h>

TEST(Math, RoundsHalfToEvenAndRefusesWhatIsNoInteger) {
  EXPECT_EQ(RoundToInt(0.5), 0);
  EXPECT_EQ(RoundToInt(1.5), 2);
  EXPECT_EQ(RoundToInt(-2.5), -2);
  EXPECT_THROW(RoundToInt(NAN), std::range_error);
  EXPECT_THROW(FloorToInt(1e12), std::range_error);
}

TEST(Math, ParsesColours) {
  EXPECT_EQ(Color::Parse("#3CB560"), Color::Rgb(0x3CB560));
  // Short digits are doubled, alpha last: F000 is red FF, alpha 0.
  EXPECT_EQ(Color::Parse("#F000"), Color::Rgb(0xFF0000, 0));
  for (const char* bad : {"", "#", "#12345", "#GG0000", "3CB560"}) EXPECT_FALSE(Color::Parse(bad)) << bad;
}
