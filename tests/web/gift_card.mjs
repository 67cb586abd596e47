// The claim page of a gift card in Chromium at a phone's width. Without a code it shows the card and has a code sent
// to the phone; with one it claims the card, and then fails to claim it again.
//   node tests/web/gift_card.mjs CLAIM_LINK SHOTS_FOLDER PHONE [CODE] [EXPECTED_TEXT…]
// Prints a line for each fault and exits 1 if there was one.
import {join} from "node:path";

import {checkWidth, withPhonePage} from "./browser.mjs";

const [link, shots, phone, code, ...expected] = process.argv.slice(2);

/// Waits for a text on the page; a fault, with what the page says, if it does not come.
async function expectText(page, text, faults) {
  try {
    await page.getByText(text).first().waitFor({timeout: 10000});
  } catch {
    faults.push(`no "${text}" in ${JSON.stringify(await page.locator("body").innerText())}`);
  }
}

async function fillForm(page) {
  // A fresh load each time: going to the same address would only change its "#".
  await page.goto("about:blank");
  await page.goto(link);
  await page.waitForLoadState("networkidle");
  await page.getByPlaceholder("手机号").fill(phone);
}

await withPhonePage(async (page, faults) => {
  await fillForm(page);
  if (!code) {
    const text = await page.locator("body").innerText();
    for (const shown of expected) {
      if (!text.includes(shown)) faults.push(`no "${shown}" in ${JSON.stringify(text)}`);
    }
    await checkWidth(page, "gift-card", faults);
    await page.getByText("获取验证码").click();
    await expectText(page, "验证码已发送", faults);
    await page.screenshot({path: join(shots, "gift-card.png"), fullPage: true});
    return;
  }
  await page.getByPlaceholder("验证码").fill(code);
  await page.getByText("领取会员", {exact: true}).click();
  await expectText(page, "领取成功", faults);
  await page.screenshot({path: join(shots, "gift-card-claimed.png"), fullPage: true});

  // The link stays in the chat; a second claim, with any code, takes nothing.
  await fillForm(page);
  await page.getByPlaceholder("验证码").fill(code);
  await page.getByText("领取会员", {exact: true}).click();
  await expectText(page, "已经被领取", faults);
});
