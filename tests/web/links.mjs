// Opens each link that the app handed out, as whoever received it would, and checks that its page shows what it should.
//   node tests/web/links.mjs LINKS_JSON SHOTS_FOLDER
// LINKS_JSON holds [{name, link, texts}]. Prints a line for each fault and exits 1 if there was one.
import {readFileSync} from "node:fs";
import {join} from "node:path";

import {checkWidth, withPhonePage} from "./browser.mjs";

const [linksFile, shots] = process.argv.slice(2);
const links = JSON.parse(readFileSync(linksFile, "utf8"));

await withPhonePage(async (page, faults) => {
  for (const {name, link, texts} of links) {
    // Each link is opened afresh, as by whoever it was sent to, not as a change of the page before.
    await page.goto("about:blank");
    await page.goto(link);
    await page.waitForLoadState("networkidle");
    const text = await page.locator("body").innerText();
    // The page that every unknown route falls back to.
    if (text.includes("这个分享链接打不开了")) faults.push(`${name}: ${link} leads to no page`);
    for (const expected of texts) {
      if (!text.includes(expected)) faults.push(`${name}: no "${expected}" in ${JSON.stringify(text)}`);
    }
    // What the page shows of the link's picture, if it has one, must have come.
    const broken = await page.evaluate(() => [...document.images].filter(image => !image.naturalWidth).length);
    if (broken) faults.push(`${name}: ${broken} of its pictures did not load`);
    await checkWidth(page, name, faults);
    await page.screenshot({path: join(shots, name + ".png"), fullPage: true});
  }
});
