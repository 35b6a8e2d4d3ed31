// The debugger overlay's recorder in the live page: "save" after a recording offers it as a
// download; one press of "open" shows the browser's file picker, and the recording picked
// there starts playing at once: the record place turns into the stop button. No second
// press, no second picker.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {framesPass, launch, serve} from './support/page.mjs';

// At this window size one stage pixel is one canvas pixel.
const STAGE = {width: 900, height: 760};
// The recorder's strip on the overlay's top bar (stage pixels): open, then the record place.
const OPEN = {x: 409, y: 7};
const RECORD = {x: 427, y: 7};
const RECORD_PLACE = {x: 421, y: 1, width: 14, height: 14};

// A seed, then steps "<step>k<keys>m<x>,<y>,<button>,<wheel>": the pointer resting until
// step 6000, so the playback lasts well over a minute.
const RECORDING = '1\n1km450,300,0,0\n6000km450,300,0,0\n';

// The canvas's pixels in an area, as one string to compare.
function installReader(page) {
  return page.evaluate(() => {
    window.stagePixels = ({x, y, width, height}) => {
      const c = document.getElementById('stage');
      return Array.from(c.getContext('2d').getImageData(x, y, width, height).data).join(',');
    };
  });
}

test('the recorder saves a download, and one press of open plays a picked recording',
     {timeout: 120000},
     async () => {
  const folder = mkdtempSync(join(tmpdir(), 'varnholt-recorder-'));
  const file = join(folder, 'resting.owr');
  writeFileSync(file, RECORDING);
  const server = await serve();
  const browser = await launch();
  try {
    const page = await browser.newPage({viewport: STAGE});
    await page.goto(server.url);
    await page.waitForFunction(() => window.varnholt.firstFrameMs > 0, null, {timeout: 60000});
    assert.deepEqual(await page.evaluate(() => {
      const c = document.getElementById('stage');
      return [c.width, c.height];
    }), [STAGE.width, STAGE.height]);

    await page.keyboard.press('Backquote');  // the overlay
    await framesPass(page, 2);

    // Record a few pointer moves, stop: the recording comes as a download.
    await page.mouse.click(RECORD.x + 0.5, RECORD.y + 0.5);
    // A release that comes in the frame of its press waits for the next frame; a move before
    // then would carry the pointer off the button first.
    await framesPass(page, 2);
    for (const x of [300, 400, 500]) {
      await page.mouse.move(x, 300);
      await framesPass(page, 2);
    }
    const download = page.waitForEvent('download', {timeout: 10000});
    await page.mouse.click(RECORD.x + 0.5, RECORD.y + 0.5);
    const saved = await download;
    assert.equal(saved.suggestedFilename(), 'replay.owr');
    await saved.saveAs(join(folder, 'saved.owr'));
    const lines = readFileSync(join(folder, 'saved.owr'), 'utf8').trim().split('\n');
    assert.ok(Number.isFinite(Number(lines[0])), `a seed first: ${lines[0]}`);
    // Notes ("#steps N", "#pointer X Y", "#game NAME VALUE") and steps, whose mouse part may
    // end with the presses and releases heard before the step.
    const step = /^\d+k[\d:,]*m(-?\d+,-?\d+,-?\d+,-?\d+(,[du]+)?)?$/;
    const rest = lines.slice(1);
    assert.ok(rest.some((l) => step.test(l)) && rest.every((l) => l.startsWith('#') || step.test(l)),
              lines.join('|'));

    // The record place at rest, the pointer already on "open".
    await page.mouse.move(OPEN.x + 0.5, OPEN.y + 0.5);
    await framesPass(page, 2);
    await installReader(page);
    const idle = await page.evaluate((area) => window.stagePixels(area), RECORD_PLACE);
    let choosers = 0;
    page.on('filechooser', () => ++choosers);
    const chooser = page.waitForEvent('filechooser', {timeout: 10000});
    await page.mouse.click(OPEN.x + 0.5, OPEN.y + 0.5);
    await (await chooser).setFiles(file);

    await page.waitForFunction(({area, idle}) => window.stagePixels(area) !== idle,
                               {area: RECORD_PLACE, idle}, {timeout: 10000});
    assert.equal(choosers, 1);
    assert.equal(await page.evaluate(() => document.querySelectorAll('input[type=file]').length),
                 0, 'the picker\'s element is gone once it answered');
  } finally {
    await browser.close();
    await server.close();
    rmSync(folder, {recursive: true, force: true});
  }
});
