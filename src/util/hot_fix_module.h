#pragma once

#include "engine/script/script.h"

namespace HotFix {

/// Makes the hooks look in this domain from now on. With null they find nothing new.
void Install(std::shared_ptr<ScriptDomain> domain);

}  // namespace HotFix
