#include "core/tips/common_popup_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/screens/node_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

REFLECT(CommonPopupAbility, HotFixBaseInheritMono, border1, text)
REFLECT(CommonPopupNode, Node, commonPopupAbilityPrefab, title, subtitle, text, headerIcon, headerBackground, object3,
        abilityContainer)

namespace CommonPopupTypeExtension {
namespace {

using enum CommonPopupType;
using namespace ConstantUtils;

struct Content {
  CommonPopupType type;
  const char *title, *subtitle, *icon;
  Color color;
  const char* text;
};

constexpr Color kReadingGreen{0.47f, 0.82f, 0.36f};
constexpr Content kContents[] = {
    {VisualSearch, "31007000350", "31007000400", "VisualSearch", IR, "31004000060"},
    {ReadingMemory, "31007000360", "31007000410", "ReadingMemory", ReadMemory, "31004000070"},
    {ReadingAttention, "31007000370", "31007000420", "ReadingAttention", ReadFocus, "31004000080"},
    {ReadingComprehension, "31007000380", "31007000430", "ReadingComprehension", ReadUnderstand, "31004000090"},
    {SpeedRegulation, "速度调节", "SPEED REGULATION", "SpeedRegulation", kReadingGreen, "31008000070"},
    {OverrunPercentage_Reading_Score,
     "超越百分比",
     "OVERRUN PERCENTAGE",
     "OverrunPercentage_Reading_Score",
     {0.5f, 0.5f, 0.5f},
     "百分比越高，说明你这次的阅读得分越靠前。"},
    {OverrunPercentage_Reading_Speed, "超越百分比", "OVERRUN PERCENTAGE", "OverrunPercentage_Reading_Speed",
     kReadingGreen, "31007000060"},
    {OverrunPercentage_Game,
     "超越百分比",
     "OVERRUN PERCENTAGE",
     "OverrunPercentage_Game",
     {0.29f, 0.6f, 0.97f},
     "31008000110"},
    {Achievement, "成就", "ACHIEVEMENT", "Achievement", {0.31f, 0.82f, 0.61f}, "31007000200"},
    {Tool, "70000000010", "READING AIDS", "Tool", {0.44f, 0.73f, 0.97f}, "70000000020"},
    {AudioLesson, "72000000010", "72000000070", "AudioLesson", {0.51f, 0.85f, 0.81f}, "72000000080"},
    {EyesAndGrowth, "900730021", "EYE MOVEMENT AND EYE SPAN", "Eyes", {0.9f, 0.47f, 0.78f}, "900730020"},
};

const Content& ContentOf(CommonPopupType type) {
  const auto* content = std::ranges::find(kContents, type, &Content::type);
  if (content == std::end(kContents)) throw std::out_of_range("commonPopupType");
  return *content;
}

}  // namespace

std::string GetTitle(CommonPopupType commonPopupType) { return Tr(ContentOf(commonPopupType).title); }
std::string GetSubtitle(CommonPopupType commonPopupType) { return Tr(ContentOf(commonPopupType).subtitle); }
std::string GetText(CommonPopupType commonPopupType) { return Tr(ContentOf(commonPopupType).text); }
Color GetColor(CommonPopupType commonPopupType) { return ContentOf(commonPopupType).color; }
std::string GetHeaderIconName(CommonPopupType commonPopupType) {
  return std::string("CommonPopupNode_") + ContentOf(commonPopupType).icon;
}

}  // namespace CommonPopupTypeExtension

void CommonPopupNode::OpenCommonPopupNode(CommonPopupType commonPopupType, const std::vector<std::string>& strings) {
  HOTFIX_STATIC(commonPopupType, strings);
  if (const auto open = NodeManager::GetNode<CommonPopupNode>()) open->Host()->Destroy();
  if (const auto popup = NodeManager::OpenFloatNode<CommonPopupNode>()) popup->Fill(commonPopupType, strings);
}

void CommonPopupNode::Fill(CommonPopupType type, const std::vector<std::string>& items) {
  namespace Content = CommonPopupTypeExtension;
  title->SetText(Content::GetTitle(type));
  subtitle->SetText(Content::GetSubtitle(type));
  text->SetText(Content::GetText(type));
  headerIcon->SetSprite(GetSpriteByDefaultAB(Content::GetHeaderIconName(type)));

  const Color color = Content::GetColor(type);
  headerBackground->SetColor(color);
  commonPopupAbilityPrefab->border1->SetColor(color);
  commonPopupAbilityPrefab->text->SetColor(color);
  object3->SetActive(!items.empty());
  for (const std::string& item : items) Instantiate(commonPopupAbilityPrefab, abilityContainer)->text->SetText(item);
}
