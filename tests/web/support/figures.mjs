// The web edition's figures for the README: frame times in the page's deterministic mode
// against varnholt-headless on the same seed and input (median and 90th percentile, from
// frame 30 on), the page's download size compressed with gzip -9 as a static host serves it,
// and the time from page load to the first frame of the live page (median of five loads).
//
//   node tests/web/support/figures.mjs [path/to/varnholt-headless]   (default: the release build)
import {execFileSync} from 'node:child_process';
import {readFileSync, readdirSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {ROOT, WEB, launch, serve} from './page.mjs';

const SEED = 20240611;
const FRAMES = 720;
const FROM = 30;
const INPUT_FILE = join(ROOT, 'tests/web/whole-game.input');
const headless = process.argv[2] || join(ROOT, 'build/release/bin/varnholt-headless');

function percentile(values, p) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.round(p * (v.length - 1)))];
}

function desktopTimes() {
  const out = execFileSync(headless, ['--seed', String(SEED), '--frames', String(FRAMES),
                                      '--input', INPUT_FILE, '--timing-from', String(FROM),
                                      '--content', join(WEB, 'VRNHT.swf')],
                           {env: {...process.env, QT_QPA_PLATFORM: 'offscreen'}}).toString();
  const read = (what) => {
    const m = out.match(new RegExp(`${what}_ms median ([0-9.]+) p90 ([0-9.]+)`));
    return {median: Number(m[1]), p90: Number(m[2])};
  };
  return {content: read('content'), draw: read('draw')};
}

async function pageTimes(browser, url) {
  const page = await browser.newPage();
  const query = new URLSearchParams({seed: SEED, frames: FRAMES, timing: 1,
                                     input: readFileSync(INPUT_FILE, 'utf8')});
  await page.goto(`${url}?${query}`);
  await page.waitForFunction(() => window.varnholt.done, null, {timeout: 300000});
  const t = await page.evaluate(() => window.varnholt.timing);
  await page.close();
  const of = (ms) => {
    const v = ms.slice(FROM - 1);
    return {median: percentile(v, 0.5), p90: percentile(v, 0.9)};
  };
  return {content: of(t.content), draw: of(t.draw)};
}

async function firstFrameMs(browser, url) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext({viewport: {width: 1280, height: 720}});
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.varnholt.firstFrameMs > 0, null, {timeout: 60000});
    times.push(await page.evaluate(() => window.varnholt.firstFrameMs));
    await context.close();
  }
  return percentile(times, 0.5);
}

function downloadBytes() {
  let raw = 0, gzip = 0;
  for (const name of readdirSync(WEB)) {
    const bytes = readFileSync(join(WEB, name));
    raw += bytes.length;
    gzip += gzipSync(bytes, {level: 9}).length;
  }
  return {raw, gzip};
}

const fmt = (t) => `median ${t.median.toFixed(2)} ms, p90 ${t.p90.toFixed(2)} ms`;
const server = await serve();
const browser = await launch();
try {
  const desktop = desktopTimes();
  const web = await pageTimes(browser, server.url);
  for (const what of ['content', 'draw']) {
    console.log(`${what}: desktop ${fmt(desktop[what])}; page ${fmt(web[what])}`);
  }
  const size = downloadBytes();
  console.log(`download: ${(size.raw / 1e6).toFixed(2)} MB, ${(size.gzip / 1e6).toFixed(2)} MB gzip -9`);
  console.log(`load to first frame: median ${(await firstFrameMs(browser, server.url)).toFixed(0)} ms`);
} finally {
  await browser.close();
  await server.close();
}
