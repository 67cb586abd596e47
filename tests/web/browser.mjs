// Chromium at a phone's width, for the tests of the server's pages.
import {chromium} from "playwright-core";
import {existsSync} from "node:fs";
import {delimiter, join} from "node:path";

export const phoneWidth = 390;

/// Users' browsers may live anywhere: the first on PATH, unless a setting names one.
function chromiumPath() {
  if (process.env.VELORIN_CHROMIUM) return process.env.VELORIN_CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      if (existsSync(join(folder, name))) return join(folder, name);
    }
  }
  throw new Error("no chromium on PATH");
}

/// Runs `use(page, faults)` on a phone-sized page, prints the faults it noted, and exits 1 if there was one.
export async function withPhonePage(use) {
  const faults = [];
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  try {
    const page = await browser.newPage({viewport: {width: phoneWidth, height: 844}, deviceScaleFactor: 2});
    await use(page, faults);
  } finally {
    await browser.close();
  }
  for (const fault of faults) console.log(fault);
  process.exit(faults.length ? 1 : 0);
}

/// A fault unless the page fits the phone's width.
export async function checkWidth(page, name, faults) {
  const width = await page.evaluate(() => document.documentElement.scrollWidth);
  if (width > phoneWidth) faults.push(`${name}: ${width} pixels wide on a ${phoneWidth}-pixel phone`);
}
