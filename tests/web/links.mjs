// Opens each link that the app handed out, as whoever received it would, and checks that its page shows what it should.
//   node tests/web/links.mjs LINKS_JSON SHOTS_FOLDER
// LINKS_JSON holds [{name, link, texts, backgrounds}], where the optional backgrounds map a selector to the "#RRGGBB"
// that the first element it finds is painted in. Prints a line for each fault and exits 1 if there was one.
import {readFileSync} from "node:fs";
import {join} from "node:path";

import {checkWidth, withPhonePage} from "./browser.mjs";

const [linksFile, shots] = process.argv.slice(2);
const links = JSON.parse(readFileSync(linksFile, "utf8"));

await withPhonePage(async (page, faults) => {
  for (const {name, link, texts, backgrounds = {}} of links) {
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
    for (const [selector, colour] of Object.entries(backgrounds)) {
      const painted = await page.locator(selector).first().evaluate(found => getComputedStyle(found).backgroundColor);
      const [r, g, b] = [1, 3, 5].map(at => parseInt(colour.slice(at, at + 2), 16));
      if (painted !== `rgb(${r}, ${g}, ${b})`) faults.push(`${name}: ${selector} is ${painted}, not ${colour}`);
    }
    // What the page shows of the link's picture, if it has one, must have come.
    const broken = await page.evaluate(() => [...document.images].filter(image => !image.naturalWidth).length);
    if (broken) faults.push(`${name}: ${broken} of its pictures did not load`);
    await checkWidth(page, name, faults);
    await page.screenshot({path: join(shots, name + ".png"), fullPage: true});
  }
});
