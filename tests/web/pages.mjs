// Opens the server's pages in Chromium at a phone's width, and checks what each shows.
//   node tests/web/pages.mjs SERVER_URL SHOTS_FOLDER [UPLOAD_PAGE BOOK_FILE]
// Prints a line for each fault and exits 1 if there was one.
import {join} from "node:path";

import {checkWidth, withPhonePage} from "./browser.mjs";

const [server, shots, uploadPage, bookFile] = process.argv.slice(2);

const shares = [
  {name: "training-report",
   address: "/#/ReadingTrainingSharing?SerialNumber=100023&AddDay=12&RuningDay=3&ReadTime=25&GameIds=8,1" +
            "&BoolList=True,True,False,True,False,False,False&AbilitiesTypes=30,20&AbilityDescribe=0.62,0.4" +
            "&PlanType=1&GuideProfession=AGE_12_DOWN&InferiorDescribesIds=",
   texts: ["今日训练报告", "No.100023", "字色辨别", "超过 62% 的学员", "数字闪记", "来自一位小学生的分享"]},
  {name: "statistics", address: "/#/SegmentSharing?SerialNumber=100023&Status=2", texts: ["阅读记录", "No.100023"]},
  {name: "name-card", address: "/#/BusinessCardSharing?SerialNumber=100023", texts: ["我的名片", "100023"]},
  {name: "unknown-share", address: "/#/NoSuchSharing?SerialNumber=1", texts: ["这个分享链接打不开了"]},
  {name: "invitation", address: "/#/InvitePage?sid=100023",
   texts: ["好友邀请你一起练速读", "No.100023", "邀请人学员编号", "三步开始"]},
  {name: "bad-invitation", address: "/#/InvitePage?sid=<b>1</b>", texts: ["这个分享链接打不开了"]},
];

await withPhonePage(async (page, faults) => {
  for (const share of shares) {
    await page.goto(server + share.address);
    await page.waitForLoadState("networkidle");
    const text = await page.locator("body").innerText();
    for (const expected of share.texts) {
      if (!text.includes(expected)) faults.push(`${share.name}: no "${expected}" in ${JSON.stringify(text)}`);
    }
    await checkWidth(page, share.name, faults);
    await page.screenshot({path: join(shots, share.name + ".png"), fullPage: true});
  }
  if (uploadPage) {
    await page.goto(uploadPage);
    await page.setInputFiles("input[type=file]", bookFile);
    try {
      await page.getByText("已发送").waitFor({timeout: 10000});
    } catch {
      faults.push(`upload: the page says ${JSON.stringify(await page.locator("ul").innerText())}`);
    }
    await page.screenshot({path: join(shots, "upload.png"), fullPage: true});
  }
});
