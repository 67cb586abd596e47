#pragma once

#include "devtools/pack/plan.h"

namespace pack {

/// Where the packed content goes, and what it is called.
struct Destination {
  fs::path folder;
  /// Rendered art and sounds, each under a hash of its inputs. Checkouts may share it.
  fs::path cache;
  /// The bundles' version, x.y.z.
  std::string version;
};

/// Makes the folder match the plan, touching only what has changed. Faults go to the plan's errors.
void Write(Plan& plan, const Destination& destination);

}  // namespace pack
