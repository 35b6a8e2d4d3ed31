// The page's deterministic mode against the desktop's headless runner on the same seed and
// input: the same log lines, the same pixels at a dozen frames across a whole game (taken
// before the debugger overlay opens: its statistics show the process's memory), and the same
// sound within a stated tolerance.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {ROOT, WEB, launch, serve} from './support/page.mjs';
import {decodePng} from './support/png.mjs';
import {wavLevels} from './support/audio.mjs';

const SEED = 20240611;
const FRAMES = 720;
const SHOTS = [2, 41, 72, 101, 161, 201, 262, 330, 421, 500, 565, 640];
const INPUT = readFileSync(new URL('./whole-game.input', import.meta.url), 'utf8');
// Level of each 10 ms window of each channel: the desktop mixes with OpenAL Soft, the page
// with its own mixer; they may differ by rounding and by OpenAL Soft's 1.5 ms gain ramps.
const LEVEL_TOLERANCE = 0.02 * 32768;
const LEVEL_WINDOWS_OFF = 0.01;

const HEADLESS = join(ROOT, 'build/dev/bin/varnholt-headless');

function desktopRun() {
  const dir = mkdtempSync(join(tmpdir(), 'varnholt-web-'));
  const input = join(dir, 'input.txt');
  execFileSync('cp', [new URL('./whole-game.input', import.meta.url).pathname, input]);
  const args = ['--seed', String(SEED), '--frames', String(FRAMES), '--input', input,
                '--log', join(dir, 'log.txt'), '--audio-out', join(dir, 'audio.wav'),
                '--content', join(WEB, 'VRNHT.swf')];
  for (const k of SHOTS) args.push('--screenshot', `${k}:${join(dir, `${k}.png`)}`);
  // Saved settings of earlier runs (the volume, for one) stay out: the page starts afresh too.
  execFileSync(HEADLESS, args,
               {env: {...process.env, QT_QPA_PLATFORM: 'offscreen', XDG_DATA_HOME: dir}});
  return {
    log: readFileSync(join(dir, 'log.txt'), 'utf8').split('\n').filter((l) => l !== ''),
    frame: (k) => decodePng(readFileSync(join(dir, `${k}.png`))),
    levels: wavLevels(join(dir, 'audio.wav')),
  };
}

async function pageRun() {
  const server = await serve();
  const browser = await launch();
  try {
    const page = await browser.newPage();
    const query = new URLSearchParams({seed: SEED, frames: FRAMES, input: INPUT,
                                       shots: SHOTS.join(',')});
    await page.goto(`${server.url}?${query}`);
    await page.waitForFunction(() => window.varnholt && window.varnholt.done, null,
                               {timeout: 300000});
    return await page.evaluate(() => ({
      error: window.varnholt.runError, log: window.varnholt.log,
      frames: window.varnholt.frames, levels: window.varnholt.audio.rms,
    }));
  } finally {
    await browser.close();
    await server.close();
  }
}

test('the page plays a whole game exactly as the desktop runner does', {
  skip: !existsSync(HEADLESS) && 'the dev build has no varnholt-headless',
  timeout: 600000,
}, async () => {
  const desktop = desktopRun();
  const web = await pageRun();
  assert.equal(web.error, '');

  assert.ok(desktop.log.some((l) => l.includes('victory')), 'the game reaches its debriefing');
  assert.deepEqual(web.log, desktop.log);

  for (const k of SHOTS) {
    const want = desktop.frame(k);
    const got = decodePng(Buffer.from(web.frames[k].split(',')[1], 'base64'));
    assert.equal(`${got.width}x${got.height}`, `${want.width}x${want.height}`, `frame ${k}`);
    let differing = 0;
    for (let i = 0; i < want.rgba.length; i += 4)
      if (want.rgba.readUInt32BE(i) !== got.rgba.readUInt32BE(i)) ++differing;
    assert.equal(differing, 0, `frame ${k}: ${differing} pixels differ`);
  }

  const n = Math.min(desktop.levels.length, web.levels.length);
  assert.ok(Math.abs(desktop.levels.length - web.levels.length) <= 2, 'same length of sound');
  assert.ok(desktop.levels.some((v) => v > 1000), 'the run is heard');
  let off = 0;
  for (let i = 0; i < n; ++i)
    if (Math.abs(desktop.levels[i] - web.levels[i]) > LEVEL_TOLERANCE) ++off;
  assert.ok(off <= LEVEL_WINDOWS_OFF * n, `${off} of ${n} sound windows differ in level`);
});
