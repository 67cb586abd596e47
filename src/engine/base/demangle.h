#pragma once

#include <string>
#include <typeinfo>

/// The type's name as the source spells it.
std::string Demangled(const std::type_info& type);
