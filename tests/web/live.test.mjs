// The live page as a person meets it in a 1280 × 720 window: the briefing fills the window
// at the stage's aspect ratio with one canvas pixel per device pixel and shows the briefing's
// picture, a real click on BEGIN starts the first tape, and a click on a person shows a name
// under the portrait.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {ROOT, framesPass, launch, serve} from './support/page.mjs';
import {decodePng} from './support/png.mjs';

const STAGE = {width: 900, height: 760};
const BEGIN = {x: 810, y: 730};  // also "LATER" on the tapes
// Where the portrait's name is written on the tapes (stage pixels).
const NAME = {x: 700, y: 596, width: 200, height: 30};
// The briefing as the game tests expect it, and its parts that do not depend on the drawn
// network: the title column and the bottom bar with "ALERT!" and BEGIN (stage pixels).
const BRIEFING = join(ROOT, 'tests/game/golden/first_briefing.png');
const STEADY = [{x: 0, y: 0, width: 180, height: 700}, {x: 0, y: 710, width: 900, height: 50}];
const BLOCK = 20;
// Block means of the scaled canvas against the stage picture's, per colour channel: the
// scaler's rounding stays well inside these; a missing or wrong picture does not.
const BLOCK_TOLERANCE = 12;
const MEAN_TOLERANCE = 3;

async function canvasBox(page) {
  return page.evaluate(() => {
    const c = document.getElementById('stage'), r = c.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height, pixels: [c.width, c.height],
            ratio: window.devicePixelRatio};
  });
}

// The blocks of the steady parts: their stage areas, BLOCK stage pixels a side or less at
// a part's edge.
function blocks() {
  const out = [];
  for (const r of STEADY)
    for (let y = r.y; y < r.y + r.height; y += BLOCK)
      for (let x = r.x; x < r.x + r.width; x += BLOCK)
        out.push({x, y, width: Math.min(BLOCK, r.x + r.width - x),
                  height: Math.min(BLOCK, r.y + r.height - y)});
  return out;
}

// The mean colour of a stage-pixel area of an RGBA picture whose pixels are `scale` stage
// pixels wide, partial pixels counted by the share they cover.
function areaMean(picture, area, scale) {
  const sum = [0, 0, 0];
  let weight = 0;
  const x0 = area.x * scale.x, x1 = (area.x + area.width) * scale.x;
  const y0 = area.y * scale.y, y1 = (area.y + area.height) * scale.y;
  for (let y = Math.floor(y0); y < Math.ceil(y1); ++y) {
    const wy = Math.min(y + 1, y1) - Math.max(y, y0);
    for (let x = Math.floor(x0); x < Math.ceil(x1); ++x) {
      const w = wy * (Math.min(x + 1, x1) - Math.max(x, x0)), i = 4 * (y * picture.width + x);
      for (let c = 0; c < 3; ++c) sum[c] += w * picture.rgba[i + c];
      weight += w;
    }
  }
  return sum.map((v) => v / weight);
}

// The canvas's picture compared with the expected briefing, block by block.
async function briefingDifference(page) {
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('stage');
    return {width: c.width, height: c.height,
            rgba: Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data)};
  });
  const want = decodePng(readFileSync(BRIEFING));
  const scale = {x: canvas.width / STAGE.width, y: canvas.height / STAGE.height};
  let worst = 0, total = 0, count = 0;
  for (const area of blocks()) {
    const a = areaMean(canvas, area, scale), b = areaMean(want, area, {x: 1, y: 1});
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a[c] - b[c]);
      worst = Math.max(worst, d);
      total += d;
      ++count;
    }
  }
  return {worst, mean: total / count};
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

    // The briefing, scaled to the window: its parts that every network shares.
    await framesPass(page, 2);
    const difference = await briefingDifference(page);
    assert.ok(difference.worst <= BLOCK_TOLERANCE && difference.mean <= MEAN_TOLERANCE,
              `the briefing differs: worst block ${difference.worst.toFixed(1)}, ` +
              `mean ${difference.mean.toFixed(2)}`);

    // BEGIN starts the first tape.
    const begin = toPage(box, BEGIN);
    await page.mouse.click(begin.x, begin.y);
    await page.waitForFunction(() => window.varnholt.log.some((l) => l.includes('Cur day = 0')),
                               null, {timeout: 10000});

    // Clicking through the crowd reaches a person other than the one selected at the start:
    // the name under the portrait changes.
    await framesPass(page, 2);
    const before = await nameArea(page, box);
    let changed = false;
    for (let y = 120; y < 440 && !changed; y += 24) {
      for (let x = 60; x < 660 && !changed; x += 24) {
        const p = toPage(box, {x, y});
        await page.mouse.click(p.x, p.y);
        // The release waits for the frame after its press; the name is drawn in the next.
        await framesPass(page, 3);
        changed = (await nameArea(page, box)) !== before;
      }
    }
    assert.ok(changed, 'a click on a person shows their name');
  } finally {
    await browser.close();
    await server.close();
  }
});
