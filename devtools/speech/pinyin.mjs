// Reads Chinese text on standard input and writes it as numbered pinyin, a syllable a word, with the punctuation
// kept as pauses: "你好。" becomes "ni3 hao3 ." The fifth (light) tone is written 5.
import { pinyin } from "pinyin-pro";

const chunks = [];
for await (const chunk of process.stdin) chunks.push(chunk);
const text = Buffer.concat(chunks).toString("utf8");

const pauses = { "，": ",", "、": ",", "；": ",", "：": ",", "。": ".", "！": ".", "？": "?", "…": "." };
const words = [];
for (const line of text.split(/\n+/)) {
  const syllables = pinyin(line, { toneType: "num", type: "array", nonZh: "consecutive" });
  for (const syllable of syllables) {
    const word = syllable.trim();
    if (!word) continue;
    if (pauses[word]) words.push(pauses[word]);
    else if (/^[a-zü]+[0-5]$/i.test(word)) words.push(word.replace("ü", "v").replace(/0$/, "5"));
    else if (/^[\p{P}\s]+$/u.test(word)) words.push(",");
    else words.push(word);
  }
  if (words.length && ![",", ".", "?"].includes(words[words.length - 1])) words.push(".");
}
process.stdout.write(words.join(" ").replace(/ ([,.?])/g, "$1") + "\n");
