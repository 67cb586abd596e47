#pragma once

#include "devtools/pack/art.h"
#include "devtools/pack/plan.h"

namespace pack {

/// Plans everything that ./content comes to. `art` must outlive the plan's writing.
void ReadSources(Plan& plan, Art& art);

}  // namespace pack
