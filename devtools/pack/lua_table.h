#pragma once

#include "devtools/pack/tables.h"

namespace pack {

/// Runs a table's description, which can read nothing but content, and returns its result.
Json RunLuaTable(const fs::path& file);

}  // namespace pack
