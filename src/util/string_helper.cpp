/*
 * Strips HTML with regular expressions built from a tag's name. `TagRegex` makes the patterns,
 * `RemovePattern` applies one to trimmed text, and `RemoveTag` chains many of them, feeding the
 * result of one pass into the next.
 */
#include "util/string_helper.h"

#include <algorithm>

#include "engine/text/regex.h"
#include "engine/text/strings.h"

// A space or ">" must follow the name, so "b" matches "<b>", "</b>" and "<b id=x>" but not "<br>".
std::string TagRegex::Remove(const std::string& tag) { return "</?" + tag + "( [^<>]*)?>"; }
// "(?s)" lets the content span lines, and the lazy match ends at the nearest closing tag. An
// element without a closing tag does not match and stays.
std::string TagRegex::RemoveAll(const std::string& tag) { return "(?s)<" + tag + "[^>]*>.*?</" + tag + "[^>]*>"; }

namespace StringHelper {
namespace {

/// Elements that go with what they hold, and those that lose only their tags.
constexpr std::string_view kHtmlTagByAll = "style,iframe,script";
// The adjacent literals join into one, so a line needs its trailing comma: without it "button" and
// "caption" would become a single name.
constexpr std::string_view kHtmlTag =
    "!doctype html,base,!,object,a,abbr,acronym,address,applet,area,b,basefont,bdo,big,blockquote,body,br,button,"
    "caption,center,cite,code,col,colgroup,dd,del,dfn,dir,div,dl,dt,em,fieldset,font,form,frame,frameset,h1,h2,h3,h4,"
    "h5,h6,head,hr,html,i,img,input,ins,isindex,kbd,label,legend,li,link,map,menu,meta,noframes,noscript,ol,optgroup,"
    "option,p,param,pre,q,s,samp,select,small,span,strike,strong,sub,sup,table,tbody,td,textarea,tfoot,th,thead,title,"
    "tr,tt,u,ul,var,xmp";

}  // namespace

// Trimming comes before the removal, so blanks that the removal lays bare at the ends stay: "<div>
// a</div>" without its div tags is " a".
std::string RemovePattern(const std::string& text, const std::string& pattern) {
  return Regex(pattern).Replace(Trim(text), "");
}

std::string RemoveDivTag(const std::string& text) { return RemovePattern(text, TagRegex::Remove("div")); }
std::string RemoveJScriptTag(const std::string& text) { return RemovePattern(text, TagRegex::RemoveAll("script")); }
std::string RemovetitleTag(const std::string& text) { return RemovePattern(text, TagRegex::RemoveAll("title")); }
std::string RemoveIframeTag(const std::string& text) { return RemovePattern(text, TagRegex::RemoveAll("iframe")); }

// The two lists share no name, so listing "script" in `unRemoveTags` keeps the whole element, tags
// included.
std::string RemoveTag(std::string html, const std::vector<std::string>& unRemoveTags) {
  const auto removeEach = [&](std::string_view tags, std::string (*patternOf)(const std::string&)) {
    for (const std::string& tag : Split(tags, ",")) {
      if (std::ranges::count(unRemoveTags, tag) == 0) html = RemovePattern(html, patternOf(tag));
    }
  };
  // Comments go first, or a "<script>" inside one could pair with a later "</script>" and take the
  // text between with it. The pattern also takes one space before the comment, so "a <!--x--> b"
  // becomes "a b".
  html = RemovePattern(html, "(?s) ?<!--.*?-->");
  removeEach(kHtmlTagByAll, TagRegex::RemoveAll);
  removeEach(kHtmlTag, TagRegex::Remove);
  return html;
}

}  // namespace StringHelper
