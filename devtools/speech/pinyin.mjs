// Reads Chinese text on standard input and writes it as numbered pinyin, a syllable a word, with the punctuation
// kept as pauses: "你好。" becomes "ni3 hao3 ." The fifth (light) tone is written 5. The voice would spell out anything
// else letter by letter, in English, so a digit or a Latin word is refused: write numbers in characters.
import { pinyin } from "pinyin-pro";

const chunks = [];
for await (const chunk of process.stdin) chunks.push(chunk);
const text = Buffer.concat(chunks).toString("utf8");

const pauses = { "，": ",", "、": ",", "；": ",", "：": ",", "。": ".", "！": ".", "？": "?", "…": "." };

// The particles 地 and 得 that tie a manner to a verb are light, where the dictionary reads them as nouns and verbs:
// "慢慢地走", "认真地读", "读得快".
const mannerWords = ["认真", "高兴", "仔细", "努力", "大声", "小声", "专心", "安静", "自然", "迅速", "飞快", "耐心",
  "轻松", "不停", "不断", "大胆", "开心", "用心", "知不觉", "由自主", "主动", "静静", "悄悄", "慢慢", "轻轻"];
const degrees = new Set("快慢更很又清好多明远稳牢真太越非最特飞满少高深久准");
function isLight(characters, at) {
  const [before2, before1, after] = [characters.slice(Math.max(0, at - 3), at).join(""), characters[at - 1], characters[at + 1]];
  if (characters[at] === "地") {
    const doubled = before1 && (before1 === characters[at - 2] || (before1 === characters[at - 3] && characters[at - 2] === characters[at - 4]));
    return Boolean(doubled) || mannerWords.some((word) => before2.endsWith(word));
  }
  return characters[at] === "得" && Boolean(before1) && degrees.has(after);
}

const words = [];
const refused = new Set();
/// A pause follows a word: two marks in a row make one pause, and a mark that starts the text makes none.
function pause(mark) {
  if (words.length && ![",", ".", "?"].includes(words[words.length - 1])) words.push(mark);
}
for (const line of text.split(/\n+/)) {
  const characters = [...line];
  let foreign = "";
  const refuse = () => {
    if (foreign.trim()) refused.add(foreign.trim());
    foreign = "";
  };
  pinyin(line, { toneType: "num", type: "all" }).forEach((entry, at) => {
    if (entry.isZh) {
      refuse();
      const syllable = isLight(characters, at) ? "de5" : entry.pinyin;
      words.push(syllable.replace("ü", "v").replace(/0$/, "5").toLowerCase());
    } else if (pauses[entry.origin] || /^[\p{P}\s]$/u.test(entry.origin)) {
      refuse();
      if (/\S/.test(entry.origin)) pause(pauses[entry.origin] ?? ",");
    } else {
      foreign += entry.origin;
    }
  });
  refuse();
  pause(".");
}
if (refused.size) {
  process.stderr.write(`the voice cannot speak ${[...refused].map((word) => `"${word}"`).join(", ")}\n`);
  process.exit(1);
}
process.stdout.write(words.join(" ").replace(/ ([,.?])/g, "$1") + "\n");
