#pragma once

#include <string>
#include <string_view>

/// What a reader sees of an HTML document: a line for each paragraph, with entities decoded. In linear time.
std::string ChapterText(std::string_view html);
