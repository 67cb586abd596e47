/*
 * Fills the items of the self-test screen from config rows and server records. A question and its
 * explanation are set up from the same row and index; a tap on an option then passes the choice to
 * the linked explanation, which judges it by comparing the two letters it shows. A theme item
 * carries its config row for the screen to read back, and a history item hands its report id to
 * the screen.
 */
#include "assessment/selftest/self_test_items.h"

#include <array>

#include "assessment/selftest/self_test_node.h"
#include "core/assets/multilingual_manager.h"
#include "engine/text/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "util/json_utils.h"

namespace {

constexpr int kOptions = 4;
constexpr std::array kTitles = {"第一题",   "第二题",   "第三题",   "第四题",   "第五题",   "第六题",   "第七题",
                                "第八题",   "第九题",   "第十题",   "第十一题", "第十二题", "第十三题", "第十四题",
                                "第十五题", "第十六题", "第十七题", "第十八题", "第十九题", "第二十题"};

}  // namespace

std::string OptionLetter(int index) {
  return index >= 0 && index < kOptions ? std::string(1, static_cast<char>('A' + index)) : "";
}

std::string QuestionTitle(int index) {
  return index >= 0 && index < std::ssize(kTitles) ? kTitles[static_cast<size_t>(index)] : "";
}

REFLECT(ResolveItem, HotFixBaseInheritMono, questionText, titleText, rightText, chosenText, parseText)

void ResolveItem::Init(const Json& row, int index) {
  HOTFIX(row, index);
  questionText->SetText(Tr(TryGetString(row, "QuestionLanguage")));
  parseText->SetText(Tr(TryGetString(row, "ParseLanguage")));
  // From the 21st question on the title is empty, and the label keeps the text it had.
  if (const std::string title = QuestionTitle(index); !title.empty()) titleText->SetText(title);
  // Answer is a zero-based option index, so 2 shows C. A missing or out-of-range value leaves the
  // label untouched.
  if (const std::string right = OptionLetter(TryGetInt(row, "Answer", -1)); !right.empty()) rightText->SetText(right);
  chosenText->SetText("");
}

void ResolveItem::SetAnswer(int index) {
  HOTFIX(index);
  if (const std::string letter = OptionLetter(index); !letter.empty()) chosenText->SetText(letter);
}

// The check for empty text matters when the right letter is blank too: two empty labels would
// compare equal, and an unanswered question would count as correct.
bool ResolveItem::CheckResult() const {
  HOTFIX_VALUE();
  return !chosenText->GetText().empty() && chosenText->GetText() == rightText->GetText();
}

REFLECT(QuestionItem, HotFixBaseInheritMono, questionText, titleText, A, B, C, D, Selects, Select)

void QuestionItem::Init(const Json& row, int index) {
  HOTFIX(row, index);
  Selectindex = -1;
  questionText->SetText(Tr(TryGetString(row, "QuestionLanguage")));
  if (const std::string title = QuestionTitle(index); !title.empty()) titleText->SetText(title);
  // A question with fewer than four options leaves the rest empty.
  const std::vector<std::string> options = Split(Tr(TryGetString(row, "OptionLanguage")), ";");
  // Each option has a list of labels that all get the same text. With the options "x;y", the
  // labels in A get x, those in B get y, and those in C and D are cleared.
  const std::array<std::vector<Ref<Text>>*, kOptions> letters = {&A, &B, &C, &D};
  for (size_t k = 0; k < letters.size(); ++k)
    for (const Ref<Text>& text : *letters[k]) text->SetText(k < options.size() ? options[k] : "");
  for (const Ref<SceneObject>& mark : Selects) mark->SetActive(false);
}

void QuestionItem::Select(int v) {
  HOTFIX(v);
  Selectindex = v;
  if (resolve) resolve->SetAnswer(v);
  // A second tap moves the mark, since every mark but the chosen one is switched off.
  for (int i = 0; i < std::ssize(Selects); ++i) Selects[static_cast<size_t>(i)]->SetActive(i == v);
}

REFLECT(ThemeItem, HotFixBaseInheritMono, toggle, texts)

void ThemeItem::Init(const std::string& str, const Ref<ToggleGroup>& tabGroup) {
  HOTFIX(str, tabGroup);
  for (const Ref<Text>& text : texts) text->SetText(Tr(str));
  toggle->SetGroup(tabGroup);
  Host()->SetActive(true);
}

std::string ThemeItem::Name() const {
  HOTFIX_VALUE();
  // This is the text as shown, after Tr, and not the id that Init was given.
  return texts.empty() ? "" : texts.front()->GetText();
}

REFLECT(ReportHistoryItem, HotFixBaseInheritMono, usedtime, time, text, Report)

void ReportHistoryItem::Init(const protocol::HistoryEvaluationBean& bean) {
  HOTFIX(bean);
  usedtime->SetText(bean.usedtime());
  time->SetText(bean.evaluationtime());
  reportId = bean.reportid();
  Host()->SetActive(true);
}

void ReportHistoryItem::Report() {
  HOTFIX();
  if (!node) return;
  node->Report(reportId);
  text->SetText(time->GetText() + "测评报告");
}
