#pragma once

#include <optional>
#include <string>

#include "engine/io/json.h"

/// A string as it is, a number in decimal, a flag as "True" or "False".
std::string TextForm(const Json& value);

// Tolerant readers of one member, by its text form. What is missing, null or does not parse gives the default.
std::string TryGetString(const Json& self, const std::string& key, const std::string& defvalue = "");
int TryGetInt(const Json& self, const std::string& key, int defvalue = 0);
float TryGetFloat(const Json& self, const std::string& key, float defvalue = 0);
double TryGetDouble(const Json& self, const std::string& key, double defvalue = 0);
/// Reads the words true and false.
bool TryGetBool(const Json& self, const std::string& key, bool defvalue = false);
/// Reads 1 and 0. Anything else in an object is logged, and false.
bool TryGetBoolBy_1_0(const Json& self, const std::string& key, bool defvalue = false);

// The same, telling whether there was a value.
std::optional<std::string> FindString(const Json& self, const std::string& key);
std::optional<int> FindInt(const Json& self, const std::string& key);
std::optional<double> FindDouble(const Json& self, const std::string& key);
