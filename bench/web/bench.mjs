// Times the web edition's title against a bare page in Chromium: each load in a new profile,
// medians printed.
//
// node bench/web/bench.mjs SITE-FOLDER RUNS
// For each screen (a desktop at 1x, a phone at 2x) and each round, the game's page and the bare
// page (bench/web/bare.html: the title picture and a plain button where スタート is) are loaded,
// the order turning every round, each in a Chromium of its own on a fresh profile, so nothing is
// cached and no service worker runs; each page is opened a second after its Chromium started.
// From the page's own timeline: when the title picture was painted (its largest-contentful-paint
// entry), when スタート took a click (the mark each page sets at its first frame, with スタート's
// handler in place), and the bytes that had come before both (resource timing's transfer sizes,
// the page itself included).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launch, waitFor } from '../../tests/web/devtools.mjs';

const [site, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 15);
const SETTLE_MS = 1000;
const bare = fs.readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), 'bare.html'));
const chromium = process.env.JANKEN_CHROMIUM || '/usr/bin/chromium';
const types = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.mjs': 'text/javascript',
  '.js': 'text/javascript', '.wasm': 'application/wasm', '.webp': 'image/webp', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://127.0.0.1').pathname;
  if (name === '/bare.html') {
    response.writeHead(200, { 'content-type': types['.html'], 'content-length': bare.length })
      .end(bare);
    return;
  }
  const file = path.join(site, name === '/' ? 'index.html' : path.normalize(name));
  if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream',
    'content-length': fs.statSync(file).size });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const screens = [
  { name: 'desktop 1x (1280 x 800)', viewport: { width: 1280, height: 800, deviceScaleFactor: 1 } },
  {
    name: 'phone (375 x 667 at 2x, touch)',
    viewport: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  },
];

// One load in a new browser: the title picture's paint, スタート's first frame, the bytes before
// both.
async function load(url, viewport) {
  const browser = await launch(chromium);
  try {
    const page = await browser.newPage({ ownContext: false });
    await page.setViewport(viewport);
    // A browser just started is still busy starting (its other processes, its first tasks); the
    // page is opened once that is over, as a player opens it in a browser already running.
    await new Promise((resolve) => setTimeout(resolve, SETTLE_MS));
    await page.goto(url);
    return await waitFor(`the title of ${url} to be painted`,
      () => page.evaluate(() => new Promise((resolve) => {
        new PerformanceObserver((list) => {
          const painted = list.getEntries()
            .filter((entry) => /background(@2x)?\.webp$/.test(entry.url));
          const clickable = performance.getEntriesByName('start-clickable')[0];
          if (!painted.length || !clickable) return resolve(null);
          const paint = painted.at(-1).renderTime || painted.at(-1).startTime;
          const ready = Math.max(paint, clickable.startTime);
          const resources = [performance.getEntriesByType('navigation')[0],
            ...performance.getEntriesByType('resource')];
          const bytes = resources.filter((entry) => entry.responseEnd <= ready)
            .reduce((sum, entry) => sum + entry.transferSize, 0);
          resolve({ paint, clickable: clickable.startTime, bytes });
        }).observe({ type: 'largest-contentful-paint', buffered: true });
        setTimeout(() => resolve(null), 1000);
      })), 20000);
  } finally {
    await browser.close();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => `${value.toFixed(1)} ms`;
const kib = (value) => `${(value / 1024).toFixed(1)} KiB`;

const probe = await launch(chromium);
console.log(`${new Date().toISOString()}: ${await probe.version()}; `
  + `${runs} loads of each page per screen, each in a new profile`);
await probe.close();
let failed = false;
for (const screen of screens) {
  const figures = { game: [], bare: [] };
  // Uncounted: the first start of Chromium reads its files.
  await load(`${origin}/bare.html`, screen.viewport);
  for (let round = 0; round < runs; ++round) {
    const order = round % 2 ? ['bare', 'game'] : ['game', 'bare'];
    for (const which of order) {
      try {
        const url = which === 'game' ? `${origin}/` : `${origin}/bare.html`;
        figures[which].push(await load(url, screen.viewport));
      } catch (error) {
        console.log(`  ${which}, round ${round + 1}: ${error.message}`);
        failed = true;
      }
    }
  }
  const of = (which, key) => median(figures[which].map((f) => f[key]));
  console.log(`\n${screen.name}: medians of ${figures.game.length} (game) `
    + `and ${figures.bare.length} (bare page)`);
  console.log('  measure                          game        bare page   ratio  goal');
  const rows = [
    ['title picture painted', 'paint', 1.10],
    ['スタート takes a click', 'clickable', 1.15],
  ];
  for (const [label, key, goal] of rows) {
    const [game, bare] = [of('game', key), of('bare', key)];
    console.log(`  ${label.padEnd(31)}  ${ms(game).padEnd(10)}  ${ms(bare).padEnd(10)}  `
      + `${(game / bare).toFixed(2)}   <= ${goal.toFixed(2)}`);
  }
  console.log(`  bytes before the title is ready  ${kib(of('game', 'bytes')).padEnd(10)}  `
    + `${kib(of('bare', 'bytes')).padEnd(10)}`
    + `         ${screen.viewport.deviceScaleFactor === 1 ? '<= 150 KiB (game)' : ''}`);
  const each = (which) => figures[which]
    .map((f) => `${f.paint.toFixed(0)}/${f.clickable.toFixed(0)}`).join(' ');
  console.log(`  each load (game): ${each('game')}`);
  console.log(`  each load (bare): ${each('bare')}`);
}
server.close();
process.exit(failed ? 1 : 0);
