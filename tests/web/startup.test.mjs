// A page that cannot start says why in one line in place of the stage, whatever stops it:
// opened from the disk, its code or content missing, refused or damaged, a browser without
// WebAssembly, a fault while starting.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {pathToFileURL} from 'node:url';
import {WEB, launch, serve} from './support/page.mjs';

const CASES = [
  {name: 'opened from the disk', address: () => pathToFileURL(join(WEB, 'index.html')).href,
   line: /^Varnholt cannot start from a file opened on the disk: serve its folder \(scripts\/web --serve, or any static web server\)/},
  {name: 'code missing', answers: {'/varnholt.wasm': 404},
   line: /^Varnholt cannot start: varnholt\.wasm could not be loaded \(404 Not Found\)\.$/},
  {name: 'code refused', answers: {'/varnholt.wasm': 403},
   line: /^Varnholt cannot start: varnholt\.wasm could not be loaded \(403 Forbidden\)\.$/},
  {name: 'code damaged', answers: {'/varnholt.wasm': Buffer.from('not a program')},
   line: /^Varnholt cannot start: varnholt\.wasm could not be started \(CompileError/},
  {name: 'script missing', answers: {'/varnholt.js': 404},
   line: /^Varnholt cannot start: varnholt\.js could not be loaded\.$/},
  {name: 'content missing', answers: {'/VRNHT.swf': 404},
   line: /^Varnholt cannot start: VRNHT\.swf could not be loaded \(404 Not Found\)\.$/},
  {name: 'no WebAssembly', init: () => { delete window.WebAssembly; },
   line: /^Varnholt cannot start: this browser has no WebAssembly\.$/},
  {name: 'fault while starting',
   init: () => { window.Module = {preRun: [() => { throw new Error('simulated fault'); }]}; },
   line: /^Varnholt stopped while starting: .*simulated fault\.$/},
];

test('every way the page cannot start ends in one line', {timeout: 180000}, async () => {
  const browser = await launch();
  try {
    for (const c of CASES) {
      const server = await serve(WEB, c.answers);
      const page = await browser.newPage({viewport: {width: 900, height: 760}});
      try {
        if (c.init) await page.addInitScript(c.init);
        await page.goto(c.address ? c.address() : server.url);
        await page.waitForFunction(() => window.varnholt && window.varnholt.error, null,
                                   {timeout: 30000});
        const shown = await page.evaluate(() => ({
          error: window.varnholt.error,
          line: document.getElementById('error').hidden ? '' : document.getElementById('error').textContent,
          stage: !document.getElementById('stage').hidden,
        }));
        assert.match(shown.error, c.line, c.name);
        assert.equal(shown.line, shown.error, `${c.name}: the line is on the page`);
        assert.equal(shown.stage, false, `${c.name}: the line stands in place of the stage`);
      } finally {
        await page.close();
        await server.close();
      }
    }
  } finally {
    await browser.close();
  }
});
