/*
 * Fills a list row from an article record and keeps a copy of that record in step with what the
 * row shows. InitData copies the record first, and the later setters write collection and comment
 * changes into both the copy and the widgets. A tap marks the article read and opens it, with a
 * callback that brings back its comment count.
 */
#include "courses/article_item.h"

#include "core/assets/multilingual_manager.h"
#include "core/misc_utils.h"
#include "courses/read_article_detial_node.h"
#include "courses/read_class_tips_node.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

REFLECT(ArticleItem, HotFixBaseInheritMono, icon, newMark, tagItem, tagParent, collectStatus, titleTxt, contentText,
        discussCount, OnClick)

namespace {

constexpr int kSubtitleWidth = 36;

}  // namespace

void ArticleItem::InitData(const protocol::ReadArticle& readArticle) {
  HOTFIX(readArticle);
  // Copied before the calls below, because ShowCommentCount and RefreshCollectionStatus write into
  // this copy.
  _readArticle = readArticle;
  articleId = readArticle.articleid();
  newMark->SetActive(!readArticle.idread());
  titleTxt->SetText(readArticle.articletitle());
  contentText->SetText(MiscUtils::ReduceStringToLength(readArticle.articlesubtitle(), kSubtitleWidth));
  ShowCommentCount(readArticle.discusscount());
  RefreshCollectionStatus(readArticle.iscollect());
  // Without a picture address the icon keeps the sprite it already has.
  if (!readArticle.articlepicture().empty()) {
    MiscUtils::DownloadImage(readArticle.articlepicture(),
                             {this, [this](SpritePtr picture) { icon->SetSprite(picture); }});
  }
  // Chips of an earlier article go first, so that filling the row again does not add to them. The
  // template stays, since the new chips are copied from it.
  for (const auto& child : tagParent->Children()) {
    if (child != tagItem) child->Destroy();
  }
  for (const std::string& tag : readArticle.tags()) {
    const auto chip = Instantiate(tagItem, tagParent);
    chip->SetActive(true);
    chip->GetComponentInChildren<Text>()->SetText(Tr(tag));
  }
}

void ArticleItem::RefreshReadStatus(bool isRead) { newMark->SetActive(isRead); }

void ArticleItem::RefreshCollectionStatus(bool isCollect) {
  _readArticle.set_iscollect(isCollect);
  collectStatus->SetActive(isCollect);
}

void ArticleItem::ShowCommentCount(int64_t count) {
  _readArticle.set_discusscount(count);
  discussCount->SetText(Format(Tr("31010000120"), count));
}

void ArticleItem::OnClick() {
  HOTFIX();
  // The row turns read at once, without waiting for a reply.
  newMark->SetActive(false);
  _readArticle.set_idread(true);
  ReadArticleDetialNode::OpenNode(articleId, false, false, {this, [this](int64_t count) {
                                                              // Every list that shows the article, collected or not,
                                                              // shows its new count.
                                                              if (const auto lists = ReadClassTipsNode::Find())
                                                                return lists->RefreshAllCommentCounts(articleId, count);
                                                              // With no lists page open, this row alone takes the
                                                              // new count.
                                                              ShowCommentCount(count);
                                                            }});
}
