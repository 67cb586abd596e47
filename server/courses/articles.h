#pragma once

#include "server/core/call.h"

// The daily articles: a table of the content, with what each user has read and collected.

namespace server {

/// How many people have read an article.
int64_t ArticleReaders(Call& call);
/// Today's article, in brief.
ReadArticleSimple FeaturedArticle(Call& call);

}  // namespace server
