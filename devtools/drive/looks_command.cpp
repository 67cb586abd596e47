// `looks FILE [PERCENT]`: the screen against a reference picture, so that a change of look is seen and meant.

#include <fmt/format.h>

#include <cstdlib>

#include "devtools/drive/driver.h"
#include "engine/io/files.h"

namespace {

/// Rounding in the renderer, and text drawn a pixel aside, stay within this much a channel.
constexpr int kChannelTolerance = 32;
constexpr double kUsualPercent = 1;

// Both pictures must be of one size, which the caller checks: the loop runs over the pixels of
// `seen` and reads `reference` at the same index.
double PercentDiffering(const Picture& seen, const Picture& reference) {
  // The bytes are widened to int before the subtraction, so 10 against 200 gives 190 and does not
  // wrap round.
  const auto near = [](uint8_t a, uint8_t b) { return std::abs(a - b) <= kChannelTolerance; };
  size_t differing = 0;
  for (size_t i = 0; i < seen.Pixels().size(); ++i) {
    const Pixel a = seen.Pixels()[i], b = reference.Pixels()[i];
    // One channel is enough: a pixel that is 33 off in red alone counts, one that is 32 off in all
    // four does not.
    if (!near(a.r, b.r) || !near(a.g, b.g) || !near(a.b, b.b) || !near(a.a, b.a)) ++differing;
  }
  return 100.0 * static_cast<double>(differing) / static_cast<double>(seen.Pixels().size());
}

const DriverCommand kLooks("looks", [](Driver& driver, const DriverCommand::Arguments& arguments) {
  const std::filesystem::path reference = arguments[0];
  const double mostPercent = arguments.NumberOr(1, kUsualPercent);
  const Picture seen = driver.PictureAtRest();
  // Being set is what counts, whatever the value. The picture is written before any comparison, so
  // a run with it does not judge the look.
  if (std::getenv("VELORIN_UPDATE_LOOKS")) {
    Files::Write(std::filesystem::absolute(reference), seen.EncodePng());
    return;
  }
  if (!std::filesystem::exists(reference)) {
    throw std::runtime_error(fmt::format("there is no {}: VELORIN_UPDATE_LOOKS=1 makes it", reference.string()));
  }
  const Picture expected = Picture::Decode(Files::Read(reference), reference.string());
  // Another size counts as wholly different, which also keeps the pixel loop within both pictures.
  const double percent = expected.Size() == seen.Size() ? PercentDiffering(seen, expected) : 100;
  if (percent <= mostPercent) return;
  const auto kept = std::filesystem::temp_directory_path() / ("seen-" + reference.filename().string());
  Files::Write(kept, seen.EncodePng());
  throw std::runtime_error(
      fmt::format("{:.1f}% of the screen differs from {}, where {}% may: it is in {}. If the change "
                  "is meant, VELORIN_UPDATE_LOOKS=1 takes it",
                  percent, reference.string(), mostPercent, kept.string()));
});

}  // namespace
