/*
 * Wires the buttons of the help screen in two tables, one from button to guide panel and one from
 * button to website. Init walks both and adds a click listener for each pair, so a new guide or
 * link is a new row in its table. Copying the text to the clipboard is a separate action that
 * reports success with a toast.
 */
#include "home/help/help_instructions_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/ui/button.h"
#include "util/app_settings.h"

REFLECT(HelpInstructionsNode, Node, wifiTransBookBtn, localGuideBookBtn, m_ICloudRecourseBtn, m_BoxGuideBtn,
        m_BrowserGuideBtn, wifiTransBookPanl, localGuideBookPanl, m_ICloudTransBookPanl, m_BoxTransBookPanl,
        m_BrowserTransBookPanl, recommendReadBtn, recommendSearchBtn, e_bookBtn, manyBooksBtn, whitePlateBtn, CopyTxt)

namespace {

/// The websites behind the link buttons, each a setting: libraries of books that are free to read.
struct BookSite {
  // Both members point to text they don't own. The click listeners keep copies of the struct, so
  // the text must live as long as they do, as string literals do.
  const char* setting;
  const char* address;
};
constexpr BookSite kRecommendRead{"helpRecommendReadUrl", "https://zh.wikisource.org"};
constexpr BookSite kRecommendSearch{"helpRecommendSearchUrl", "https://ctext.org/zh"};
constexpr BookSite kEBook{"helpEBookUrl", "https://www.gutenberg.org"};
constexpr BookSite kManyBooks{"helpManyBooksUrl", "https://manybooks.net"};
constexpr BookSite kWhitePlate{"helpWhitePlateUrl", "https://standardebooks.org"};

}  // namespace

void HelpInstructionsNode::Init() {
  HOTFIX();
  Node::Init();
  const std::pair<Ref<Button>, Ref<SceneObject>> guides[] = {{wifiTransBookBtn, wifiTransBookPanl},
                                                             {localGuideBookBtn, localGuideBookPanl},
                                                             {m_ICloudRecourseBtn, m_ICloudTransBookPanl},
                                                             {m_BoxGuideBtn, m_BoxTransBookPanl},
                                                             {m_BrowserGuideBtn, m_BrowserTransBookPanl}};
  // The panel is captured by value because the table is gone once Init returns. A click shows its
  // own panel and leaves the other four as they are.
  for (const auto& [button, panel] : guides) button->onClick.Add(this, [panel] { panel->SetActive(true); });
  const std::pair<Ref<Button>, BookSite> links[] = {{recommendReadBtn, kRecommendRead},
                                                    {recommendSearchBtn, kRecommendSearch},
                                                    {e_bookBtn, kEBook},
                                                    {manyBooksBtn, kManyBooks},
                                                    {whitePlateBtn, kWhitePlate}};
  for (const auto& [button, site] : links) {
    button->onClick.Add(this, [site] {
      // The setting is looked up at the click, not in Init, so a value that changes in between
      // takes effect.
      ThirdPartySdkManager::Instance()->OpenURL(AppSettings::Current().Get(site.setting, site.address));
    });
  }
}

void HelpInstructionsNode::CopyTxt() {
  HOTFIX();
  const std::string text = Tr("31040000011");
  // Without a text there is nothing to copy, and the clipboard and the user are left alone.
  if (text.empty()) return;
  if (ThirdPartySdkManager::Instance()->CopyToClipboard(text)) Toast("31041000030");
}
