// Reads Chinese text on standard input and writes it as numbered pinyin, a syllable a word, with the punctuation
// kept as pauses: "你好。" becomes "ni3 hao3 ." The fifth (light) tone is written 5. The voice would spell out anything
// else letter by letter, in English, so a digit or a Latin word is refused: write numbers in characters.
import { pinyin } from "pinyin-pro";

const chunks = [];
for await (const chunk of process.stdin) chunks.push(chunk);
const text = Buffer.concat(chunks).toString("utf8");

const pauses = { "，": ",", "、": ",", "；": ",", "：": ",", "。": ".", "！": ".", "？": "?", "…": "." };
const words = [];
const refused = new Set();
for (const line of text.split(/\n+/)) {
  const syllables = pinyin(line, { toneType: "num", type: "array", nonZh: "consecutive" });
  for (const syllable of syllables) {
    const word = syllable.trim();
    if (!word) continue;
    if (pauses[word]) words.push(pauses[word]);
    else if (/^[a-zü]+[0-5]$/i.test(word)) words.push(word.replace("ü", "v").replace(/0$/, "5").toLowerCase());
    else if (/^[\p{P}\s]+$/u.test(word)) words.push(",");
    else refused.add(word);
  }
  if (words.length && ![",", ".", "?"].includes(words[words.length - 1])) words.push(".");
}
if (refused.size) {
  process.stderr.write(`the voice cannot speak ${[...refused].map((word) => `"${word}"`).join(", ")}\n`);
  process.exit(1);
}
process.stdout.write(words.join(" ").replace(/ ([,.?])/g, "$1") + "\n");
