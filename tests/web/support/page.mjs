// A static server for build/web on a free loopback port and Debian's headless Chromium,
// driven through playwright-core.
import {createServer} from 'node:http';
import {existsSync, readFileSync, statSync} from 'node:fs';
import {extname, join, normalize} from 'node:path';
import {fileURLToPath} from 'node:url';
import {createRequire} from 'node:module';

export const ROOT = fileURLToPath(new URL('../../../', import.meta.url));
export const WEB = join(ROOT, 'build/web');
// scripts/web installs playwright-core under build/web-test, out of the source tree, where an
// import would not look.
const {chromium} = createRequire(join(ROOT, 'build/web-test/'))('playwright-core');

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.ttf': 'font/ttf', '.swf': 'application/octet-stream',
};

// answers: a path's answer in place of its file, a status code ({'/varnholt.wasm': 404}) or
// the bytes to send.
export function serve(folder = WEB, answers = {}) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const answer = answers[path];
    if (typeof answer === 'number') {
      res.writeHead(answer).end();
      return;
    }
    const file = join(folder, path === '/' ? 'index.html' : path);
    if (!file.startsWith(folder) || !existsSync(file) || !statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, {'Content-Type': TYPES[extname(file)] || 'application/octet-stream'});
    res.end(answer || readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({url: `http://127.0.0.1:${server.address().port}/`,
               close: () => new Promise((done) => server.close(done))});
    });
  });
}

const EXECUTABLES = ['/usr/bin/chromium-headless-shell', '/usr/bin/chromium'];

export async function launch() {
  const executablePath = EXECUTABLES.find((p) => existsSync(p));
  if (!executablePath) throw new Error('no Chromium: install chromium-headless-shell');
  return chromium.launch({
    executablePath,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=no-user-gesture-required'],
  });
}

// Waits until the live page has shown n more frames: input given before it has then been
// taken in and drawn.
export async function framesPass(page, n) {
  const target = await page.evaluate((k) => window.varnholt.presented + k, n);
  await page.waitForFunction((t) => window.varnholt.presented >= t, target, {timeout: 10000});
}
