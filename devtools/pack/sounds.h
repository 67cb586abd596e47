#pragma once

#include "devtools/pack/plan.h"

namespace pack {

enum class SoundFormat { Flac, Mp3 };

/// The sound that a .sound recipe describes: sox plays each note, and the packer mixes and levels them.
Asset SoundFromRecipe(const fs::path& file, SoundFormat format);

}  // namespace pack
