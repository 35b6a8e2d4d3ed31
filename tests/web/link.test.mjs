// A record's link: after the recorder's save the page shows the link that carries the record
// in its "#" part, ready to copy, and that link opened in a fresh page plays the record. A
// damaged or foreign link says so in a line over the game, which starts as usual.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {deflateSync, inflateSync} from 'node:zlib';
import {launch, serve} from './support/page.mjs';

const STAGE = {width: 900, height: 760};
const RECORD = {x: 427.5, y: 7.5};  // the recorder's record place on the overlay's top bar

const packed = (text) => deflateSync(Buffer.from(text)).toString('base64url');

async function openLive(context, address) {
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(() => window.varnholt.firstFrameMs > 0, null, {timeout: 60000});
  return page;
}

test('a saved record comes with a link, and the link plays it in a new page',
     {timeout: 180000},
     async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const context = await browser.newContext({viewport: STAGE,
                                              permissions: ['clipboard-read', 'clipboard-write']});
    const page = await openLive(context, server.url);
    assert.equal(await page.evaluate(() => document.getElementById('link').hidden), true);
    await page.keyboard.press('Backquote');  // the overlay
    await page.waitForTimeout(300);
    await page.mouse.click(RECORD.x, RECORD.y);
    await page.waitForTimeout(200);
    // Some seconds of pointer moves, so that the playback lasts as long.
    for (let i = 0; i < 12; ++i) {
      await page.mouse.move(200 + 40 * i, 300 + 10 * (i % 3));
      await page.waitForTimeout(200);
    }
    const download = page.waitForEvent('download', {timeout: 10000});
    await page.mouse.click(RECORD.x, RECORD.y);
    const saved = await download;
    const text = readFileSync(await saved.path(), 'utf8');

    // The link beside the download: this page's address and the record, which any zlib
    // reader unpacks to the saved file.
    await page.waitForFunction(() => !document.getElementById('link').hidden);
    const link = await page.evaluate(() => document.getElementById('link-text').value);
    assert.ok(link.startsWith(server.url + '#replay='), link.slice(0, 80));
    assert.equal(inflateSync(Buffer.from(link.split('#replay=')[1], 'base64url')).toString(),
                 text);
    await page.click('#link-copy');
    await page.waitForFunction(() => document.getElementById('link-copy').textContent === 'Copied');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);

    const played = await openLive(await browser.newContext({viewport: STAGE}), link);
    await played.waitForFunction(() => window.varnholt.replays > 0, null, {timeout: 20000});
    assert.deepEqual(await played.evaluate(() => [window.varnholt.error,
                                                  document.getElementById('notice').hidden]),
                     ['', true]);
  } finally {
    await browser.close();
    await server.close();
  }
});

test('a damaged or foreign link gives one line over the game as usual', {timeout: 180000},
     async () => {
  const record = '0.5\n1km450,300,0,0\n6000km451,300,0,0\n';
  const whole = packed(record);
  const changed = whole[20] === 'x' ? 'y' : 'x';
  const cases = [
    {fragment: 'replay=' + whole.slice(0, -6), line: /damaged/},
    {fragment: 'replay=' + whole.slice(0, 20) + changed + whole.slice(21), line: /damaged/},
    {fragment: 'replay=' + packed('<html>not a record</html>\n'), line: /holds no gameplay record/},
    {fragment: 'chapter-2', line: /holds no gameplay record/},
  ];
  const server = await serve();
  const browser = await launch();
  try {
    for (const c of cases) {
      const context = await browser.newContext({viewport: STAGE});
      const page = await openLive(context, `${server.url}#${c.fragment}`);
      await page.waitForTimeout(500);
      const shown = await page.evaluate(() => ({
        notice: document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent,
        error: window.varnholt.error, replays: window.varnholt.replays || 0,
        stage: !document.getElementById('stage').hidden,
      }));
      assert.match(shown.notice, c.line, c.fragment);
      assert.match(shown.notice, /the game starts as usual\.$/);
      assert.deepEqual([shown.error, shown.replays, shown.stage], ['', 0, true], c.fragment);
      await page.mouse.click(450, 300);
      assert.equal(await page.evaluate(() => document.getElementById('notice').hidden), true);
      await context.close();
    }
    // The same record whole plays.
    const context = await browser.newContext({viewport: STAGE});
    const page = await openLive(context, `${server.url}#replay=${whole}`);
    await page.waitForFunction(() => window.varnholt.replays > 0, null, {timeout: 20000});
    await context.close();
  } finally {
    await browser.close();
    await server.close();
  }
});
