#pragma once

#include <vector>

#include "devtools/pack/plan.h"
#include "devtools/pack/tables.h"

namespace pack {

/// The members of an EPUB 3 file, in order, for a Chinese book's `file`, `title`, `author` and `text`. Each line of the
/// text is a paragraph, and a line such as "第一章 …" begins a chapter.
std::vector<Asset> EpubMembers(const Json& book);

}  // namespace pack
