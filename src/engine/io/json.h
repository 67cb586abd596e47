#pragma once

#include <nlohmann/json.hpp>

/// A JSON value whose objects keep their members in order.
using Json = nlohmann::ordered_json;
