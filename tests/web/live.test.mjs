// The live page as a person meets it in a 1280 × 720 window: the briefing fills the window
// at the stage's aspect ratio with one canvas pixel per device pixel, a real click on BEGIN
// starts the first tape, and a click on a person shows a name under the portrait.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {launch, serve} from './support/page.mjs';

const STAGE = {width: 900, height: 760};
const BEGIN = {x: 810, y: 730};  // also "LATER" on the tapes
// Where the portrait's name is written on the tapes (stage pixels).
const NAME = {x: 700, y: 596, width: 200, height: 30};

async function canvasBox(page) {
  return page.evaluate(() => {
    const c = document.getElementById('stage'), r = c.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height, pixels: [c.width, c.height],
            ratio: window.devicePixelRatio};
  });
}

function toPage(box, p) {
  return {x: box.x + (p.x + 0.5) * box.width / STAGE.width,
          y: box.y + (p.y + 0.5) * box.height / STAGE.height};
}

// The name area's pixels, as the canvas shows them.
async function nameArea(page, box) {
  const a = toPage(box, NAME), b = toPage(box, {x: NAME.x + NAME.width, y: NAME.y + NAME.height});
  return page.evaluate(([x0, y0, x1, y1, ratio]) => {
    const c = document.getElementById('stage'), r = c.getBoundingClientRect();
    const px = (v, o) => Math.round((v - o) * ratio);
    const d = c.getContext('2d').getImageData(px(x0, r.x), px(y0, r.y),
                                              px(x1, r.x) - px(x0, r.x), px(y1, r.y) - px(y0, r.y));
    return Array.from(d.data).join(',');
  }, [a.x, a.y, b.x, b.y, box.ratio]);
}

test('live start in a 1280 x 720 window', {timeout: 120000}, async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const page = await browser.newPage({viewport: {width: 1280, height: 720}});
    await page.goto(server.url);
    await page.waitForFunction(() => window.varnholt.firstFrameMs > 0, null, {timeout: 60000});
    assert.equal(await page.evaluate(() => window.varnholt.error), '');

    // Full height, the stage's aspect ratio, centred; the canvas is not resampled.
    const box = await canvasBox(page);
    assert.equal(box.height, 720);
    assert.ok(Math.abs(box.width - 720 * STAGE.width / STAGE.height) <= 1, `width ${box.width}`);
    assert.ok(Math.abs(box.x - (1280 - box.width) / 2) <= 1, `left ${box.x}`);
    assert.deepEqual(box.pixels, [Math.round(box.width * box.ratio),
                                  Math.round(box.height * box.ratio)]);

    // The briefing: not a blank stage.
    const shot = await page.screenshot();
    assert.ok(shot.length > 20000, 'the briefing is drawn');

    // BEGIN starts the first tape.
    await page.waitForTimeout(500);
    const begin = toPage(box, BEGIN);
    await page.mouse.click(begin.x, begin.y);
    await page.waitForFunction(() => window.varnholt.log.some((l) => l.includes('Cur day = 0')),
                               null, {timeout: 10000});

    // Clicking through the crowd reaches a person other than the one selected at the start:
    // the name under the portrait changes.
    await page.waitForTimeout(300);
    const before = await nameArea(page, box);
    let changed = false;
    for (let y = 120; y < 440 && !changed; y += 24) {
      for (let x = 60; x < 660 && !changed; x += 24) {
        const p = toPage(box, {x, y});
        await page.mouse.click(p.x, p.y);
        await page.waitForTimeout(80);
        changed = (await nameArea(page, box)) !== before;
      }
    }
    assert.ok(changed, 'a click on a person shows their name');
  } finally {
    await browser.close();
    await server.close();
  }
});
