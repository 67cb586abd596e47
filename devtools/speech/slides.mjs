// Makes a narrated slide show: reads {"title", "light", "deep", "pause", "slides": [{"heading", "text"}]} as JSON on
// standard input and writes an MP4 to standard output. Each slide shows its heading and its text on a card, while the
// synthetic voice of ./speak reads the text; `pause` seconds of quiet follow each. The look is the app's: a soft wash in
// the course's colours, a white card, dark ink.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const chunks = [];
for await (const chunk of process.stdin) chunks.push(chunk);
const show = JSON.parse(Buffer.concat(chunks).toString("utf8"));

const width = 720, height = 1280, rate = 15, charactersALine = 13;
const font = "Noto Sans CJK SC";
const work = mkdtempSync(join(tmpdir(), "slides-"));
const run = (program, args, input) => execFileSync(program, args, { input, maxBuffer: 1 << 28, stdio: ["pipe", "pipe", "inherit"] });
const colour = (hex) => "0x" + hex.replace("#", "");

/// Breaks text into lines of a few characters, never starting a line with a closing mark.
function lines(text) {
  const result = [];
  let line = "";
  for (const character of text) {
    if (line.length >= charactersALine && !"，。、；：！？”’）》".includes(character)) {
      result.push(line);
      line = "";
    }
    line += character;
  }
  if (line) result.push(line);
  return result;
}

try {
  const list = [];
  show.slides.forEach((slide, index) => {
    const voice = join(work, `voice${index}.mp3`);
    writeFileSync(voice, run(join(here, "speak"), [], slide.text));
    const seconds = Number(run("ffprobe", ["-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", voice]));
    const length = (seconds + show.pause).toFixed(3);
    // Text goes through files, so that no character of it is read as a filter's syntax.
    const texts = { title: show.title, heading: slide.heading, page: `${index + 1} / ${show.slides.length}` };
    lines(slide.text).forEach((line, number) => (texts[`line${number}`] = line));
    for (const [name, text] of Object.entries(texts)) writeFileSync(join(work, `${index}-${name}.txt`), text);
    // The card sits a little above the middle, under a band of the course's colour.
    const card = lines(slide.text).length * 64 + 104, top = Math.round((height - card) / 2 - 40);
    const draw = (name, options) => `drawtext=textfile='${join(work, `${index}-${name}.txt`)}':${options}`;
    const filters = [
      `drawbox=x=0:y=0:w=${width}:h=${top + 120}:color=${colour(show.deep)}@0.35:t=fill`,
      draw("title", `font='${font}':fontsize=30:fontcolor=white:x=(w-text_w)/2:y=${top - 220}`),
      draw("heading", `font='${font}':fontsize=56:fontcolor=white:x=(w-text_w)/2:y=${top - 160}`),
      `drawbox=x=48:y=${top}:w=${width - 96}:h=${card}:color=white@1:t=fill`,
      ...Object.keys(texts)
        .filter((name) => name.startsWith("line"))
        .map((name, number) => draw(name, `font='${font}':fontsize=40:fontcolor=0x2C2927:x=96:y=${top + 60 + number * 64}`)),
      draw("page", `font='${font}':fontsize=26:fontcolor=${colour(show.deep)}:x=(w-text_w)/2:y=1200`),
    ];
    const clip = join(work, `slide${index}.mp4`);
    run("ffmpeg", ["-v", "error", "-y", "-f", "lavfi", "-i", `color=c=${colour(show.light)}:s=${width}x${height}:r=${rate}:d=${length}`,
      "-i", voice, "-vf", filters.join(","), "-af", "apad", "-t", length, "-c:v", "libx264", "-preset", "veryfast", "-crf", "30",
      "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "48k", "-ac", "1", "-ar", "22050", "-bitexact", clip]);
    list.push(`file '${clip}'`);
  });
  writeFileSync(join(work, "list.txt"), list.join("\n") + "\n");
  const video = join(work, "show.mp4");
  run("ffmpeg", ["-v", "error", "-y", "-f", "concat", "-safe", "0", "-i", join(work, "list.txt"), "-c", "copy",
    "-movflags", "+faststart", "-bitexact", video]);
  process.stdout.write(readFileSync(video));
} finally {
  rmSync(work, { recursive: true, force: true });
}
