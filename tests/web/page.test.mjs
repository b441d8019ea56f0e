// The web edition played in Debian's headless Chromium: by pointer, keys and touch, heard through
// the accessibility tree.
//
// The page is served from 127.0.0.1 by a small server of the test's own; any request to another
// host, any failed request and any console error fails the test it happens in. The opponent's
// rolls are queued through the page's game module, so every game follows a known path.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, afterEach, before, beforeEach, test } from 'node:test';

import { play, scenariosFor } from './conformance.mjs';
import { launch, waitFor } from './devtools.mjs';

const site = process.env.JANKEN_WEB_SITE;
const shots = process.env.JANKEN_WEB_SHOTS;
const chromium = process.env.JANKEN_CHROMIUM || '/usr/bin/chromium';

const contentTypes = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.webp': 'image/webp', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves the site folder as any static file server does, with each file's time for the browser's
// cache (so a copy it holds is asked after, not sent again); counts what it sends to anyone,
// the page and its service worker alike.
// With `held`, the game's module waits until held.release() is called. Once `served.version` is
// set, the service worker is sent as that version of itself, as after a new release.
function serveSite({ hold = false } = {}) {
  const served = { requested: [], bytes: 0, version: null };
  let release;
  const released = hold ? new Promise((resolve) => { release = resolve; }) : Promise.resolve();
  served.release = () => release?.();
  served.server = http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    served.requested.push(url.pathname);
    if (url.pathname === '/janken.wasm') await released;
    const file = path.join(site,
      url.pathname === '/' ? 'index.html' : path.normalize(url.pathname));
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    if (url.pathname === '/sw.js' && served.version) {
      const next = Buffer.from(fs.readFileSync(file, 'utf8')
        .replace(/const VERSION = '[^']*'/, `const VERSION = '${served.version}'`));
      response.writeHead(200, { 'content-type': contentTypes['.js'],
        'content-length': next.length, 'cache-control': 'no-cache' });
      served.bytes += next.length;
      response.end(next);
      return;
    }
    const { mtime, size } = fs.statSync(file);
    const modified = new Date(Math.floor(mtime.getTime() / 1000) * 1000);
    const since = Date.parse(request.headers['if-modified-since'] ?? '');
    if (!Number.isNaN(since) && modified.getTime() <= since) {
      response.writeHead(304, { 'last-modified': modified.toUTCString() }).end();
      return;
    }
    response.writeHead(200, {
      'content-type': contentTypes[path.extname(file)] ?? 'application/octet-stream',
      'content-length': size, 'last-modified': modified.toUTCString() });
    served.bytes += size;
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => served.server.listen(0, '127.0.0.1', () => {
    served.origin = `http://127.0.0.1:${served.server.address().port}`;
    resolve(served);
  }));
}

let served;
let origin;
let browser;
let page;
// What went wrong in the page during one test: console errors, failed or outside requests.
let problems;

before(async () => {
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')),
    `no built page in JANKEN_WEB_SITE (${site})`);
  served = await serveSite();
  origin = served.origin;
  browser = await launch(chromium);
  console.log(`browser: ${await browser.version()}`);
});

after(async () => {
  await browser?.close();
  served?.server.close();
});

// Installing needs the profile's own browser context; every other test has an empty one of its own.
const inDefaultContext = (name) => name.startsWith('the page is installable');

beforeEach(async (context) => {
  problems = [];
  page = await browser.newPage({ ownContext: !inDefaultContext(context.name) });
  page.onConsoleError((text) => problems.push(`console error: ${text}`));
  page.onRequestFailed((url, errorText) => problems.push(`failed request: ${url} ${errorText}`));
  page.onRequest((address) => {
    const url = new URL(address);
    if (url.protocol !== 'data:' && !url.origin.startsWith('http://127.0.0.1:')) {
      problems.push(`request to another host: ${address}`);
    }
  });
  page.onResponse((url, status) => {
    if (status >= 400) problems.push(`HTTP ${status} for ${url}`);
  });
  // The browser's own boxes (alert, a "leave page?" prompt) are never the game's.
  page.onDialog((type, message) => problems.push(`browser ${type} box: ${message}`));
});

afterEach(async () => {
  // Closed the way a tab is closed, with the page asked first: it asks nothing.
  assert.ok(await page.close(5000), 'the page did not close within 5 s of being asked');
  assert.deepEqual(problems, [], 'the page reported problems');
});

// Opens the page at a viewport and waits until the game has built the stage.
async function open(viewport = { width: 640, height: 479, deviceScaleFactor: 1 }, at = origin) {
  await page.setViewport(viewport);
  await page.goto(`${at}/`);
  await waitFor('the stage to be built',
    () => page.evaluate(() => !document.getElementById('stage').hasAttribute('aria-busy')));
}

// Loads the page again and waits until the stage is built and every picture on it has loaded.
async function reloadWithPictures() {
  await page.goto(`${origin}/`);
  await waitFor('the stage to be built and its pictures loaded', () => page.evaluate(() =>
    !document.getElementById('stage').hasAttribute('aria-busy')
    && [...document.querySelectorAll('#stage img')]
      .every((image) => image.complete && image.naturalWidth > 0)));
}

// Queues the opponent's next rolls through the page's own game module.
async function queueRolls(...rolls) {
  await page.evaluate(async (values) => {
    const { game } = await import('/page.mjs');
    for (const roll of values) game._jk_queueRoll(roll);
  }, rolls);
}

// What the player sees: the line, the buttons that take a click, the hands, both bars' widths,
// which opponent and title pictures show; and what the live region says.
function seen() {
  return page.evaluate(() => {
    const shown = (id) => {
      const node = document.getElementById(id);
      return !!node && !node.closest('[hidden]');
    };
    const message = document.getElementById('lblMsg');
    return {
      line: shown('lblMsg') ? message.querySelector(':scope > span').textContent : null,
      live: message.textContent,
      enabled: ['comMsg', 'gu_0', 'ty_2', 'pa_1']
        .filter((id) => shown(id) && !document.getElementById(id).disabled),
      hands: ['picGu', 'picTyo', 'picPa', 'picGuteki', 'picTyoteki', 'picPateki'].filter(shown),
      bars: shown('Frame1')
        ? [document.getElementById('tLife_1').offsetWidth,
          document.getElementById('pLife_0').offsetWidth]
        : null,
      // The lives the bars show, each bar's width in fifths of its frame's, in any arrangement.
      lives: shown('Frame1') ? [['tLife_1', 'Shape1'], ['pLife_0', 'Shape2']].map(([bar, frame]) =>
        Math.round((5 * document.getElementById(bar).offsetWidth)
          / document.getElementById(frame).offsetWidth)) : null,
      opponent: ['pic1', 'pic2', 'pic3', 'pic4', 'pic5', 'pic6'].filter(shown),
      title: ['Image1', 'Image2', 'Image3', 'Image4'].filter(shown),
    };
  });
}

// The centre of an element on the screen, for the pointer and the finger.
async function centreOf(id) {
  const area = await page.evaluate((elementId) => {
    const r = document.getElementById(elementId).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, width: r.width };
  }, id);
  assert.ok(area.width > 0, `${id} is not on the screen`);
  return area;
}

// Names and roles of the accessibility tree, as a screen reader gets them.
async function accessibleNodes() {
  return page.accessibleNodes();
}

async function expectAccessible(role, name) {
  const nodes = await accessibleNodes();
  assert.ok(nodes.some((n) => n.role === role && n.name === name),
    `no ${role} named "${name}" in the accessibility tree: `
    + JSON.stringify(nodes.filter((n) => n.name)));
}

// One step of a game: the player's action, then what must show, checked whole.
async function step(label, action, expected) {
  await action();
  const now = await waitFor(`"${expected.line}" after ${label}`, async () => {
    const s = await seen();
    return s.line === expected.line ? s : null;
  });
  for (const [key, value] of Object.entries(expected)) {
    assert.deepEqual(now[key], value, `${key} after ${label}`);
  }
  // The live region says each new line alone, but for a throw's, which both hands follow.
  if (!('live' in expected)) assert.equal(now.live, now.line, `the live region after ${label}`);
  return now;
}

const FULL = 169;  // a bar of five lives, in pixels at 100 %

// The pointer's way through the opening lines of a game, by pointer clicks on the message button.
const opening = [
  { line: '私たちとじゃんけんで勝負しよ！！▼', enabled: ['comMsg'] },
  { line: 'あなたが勝ったら次の娘に交代するよ。いっくよ～▼', enabled: ['comMsg'] },
  { line: 'じゃんけん....▼', enabled: ['gu_0', 'ty_2', 'pa_1'], hands: [], bars: [FULL, FULL] },
];

// One throw won against each girl in turn (the opponent rolls 1): the hands, the lines read on
// after it, the opponent's lives left and the picture that shows next.
const rounds = [
  { hand: 'ty_2', hands: ['picTyo', 'picPateki'], said: 'あなた：チョキ、相手：パー', tLife: 135,
    lines: ['あなたの勝ち。▼', '負けちゃった、じゃ、交代するね。▼', '次の娘は強いよ～？', '次は私が相手よ。▼',
      'あなたに勝てるかしらぁ？▼'], next: 'pic2' },
  { hand: 'gu_0', hands: ['picGu', 'picTyoteki'], said: 'あなた：グー、相手：チョキ', tLife: 101,
    lines: ['あらら、負けちゃった。▼', '選手交代！', '次は私たちが相手するわよ！▼', 'いくよ！▼'], next: 'pic3' },
  { hand: 'pa_1', hands: ['picPa', 'picGuteki'], said: 'あなた：パー、相手：グー', tLife: 68,
    lines: ['えーっ、負けちゃったの！？▼', '交代するね。▼', 'うふふ、私に勝てると思ってるの？？▼', '本気でいくよ！'], next: 'pic4' },
  { hand: 'ty_2', hands: ['picTyo', 'picPateki'], said: 'あなた：チョキ、相手：パー', tLife: 34,
    lines: ['そんなぁ～。▼', '私が負けるなんて・・・', '最後は私が相手するよ。▼', 'ゼッタイに負けないんだから。▼'], next: 'pic5' },
  { hand: 'gu_0', hands: ['picGu', 'picTyoteki'], said: 'あなた：グー、相手：チョキ', tLife: 0,
    lines: ['あらら・・・▼', '最後にみんなで記念撮影だよ！▼', 'えいっ！▼', 'また遊んでね！！'], next: 'pic6' },
];

test('a whole game by pointer follows the script to the photo and back to the title', async () => {
  await open();
  assert.deepEqual((await seen()).title, ['Image1', 'Image3']);
  const start = await centreOf('Image1');
  await page.mouseMove(5, 5);
  await page.mouseMove(start.x, start.y, { steps: 4 });
  await waitFor('the start picture to light up under the pointer',
    async () => (await seen()).title.includes('Image2'));
  await expectAccessible('button', 'スタート');
  await expectAccessible('button', 'おわる');
  await step('the click on スタート', () => page.click(start.x, start.y),
    { line: 'ラピコへようこそ。▼', enabled: ['comMsg'], opponent: ['pic1'], hands: [], bars: [FULL, FULL] });

  const message = await centreOf('comMsg');
  const click = (id) => async () => {
    const at = await centreOf(id);
    await page.click(at.x, at.y);
  };
  for (const expected of opening) {
    await step('a click on the message button', () => page.click(message.x, message.y), expected);
  }

  // A draw, a loss, then five wins: each throw shows both hands and is read out whole.
  await queueRolls(30);
  await step('paper on 30', click('pa_1'),
    { line: 'ぽんっ!!', live: 'ぽんっ!!あなた：パー、相手：パー', enabled: ['comMsg'],
      hands: ['picPa', 'picPateki'], bars: [FULL, FULL] });
  await step('reading on', click('comMsg'), { line: 'あいこです。もう一回!!▼', enabled: ['comMsg'] });
  await step('reading on', click('comMsg'),
    { line: 'じゃんけん....▼', hands: [], enabled: ['gu_0', 'ty_2', 'pa_1'] });
  await queueRolls(50);
  await step('rock on 50', click('gu_0'),
    { line: 'ぽんっ!!', live: 'ぽんっ!!あなた：グー、相手：パー', hands: ['picGu', 'picPateki'],
      bars: [FULL, FULL] });
  await expectAccessible('image', 'あなたの手：グー');
  await expectAccessible('image', '相手の手：パー');
  await step('reading on', click('comMsg'), { line: 'あなたの負け。次っ!▼', bars: [FULL, 135] });
  await expectAccessible('image', '相手のライフ 5／5');
  await expectAccessible('image', 'プレイヤーライフ 4／5');
  await step('reading on', click('comMsg'), { line: 'じゃんけん....▼' });

  for (const round of rounds) {
    await queueRolls(1);
    await step(`${round.hand} on 1`, click(round.hand),
      { line: 'ぽんっ!!', live: `ぽんっ!!${round.said}`, hands: round.hands });
    for (const line of round.lines) {
      await step('reading on', click('comMsg'), { line, bars: [round.tLife, 135] });
    }
    assert.deepEqual((await seen()).opponent, [round.next],
      `the opponent after "${round.lines.at(-1)}"`);
    if (round.next !== 'pic6') {
      await step('reading on', click('comMsg'),
        { line: 'じゃんけん....▼', enabled: ['gu_0', 'ty_2', 'pa_1'] });
    }
  }
  await expectAccessible('image', 'みんなで記念撮影');

  // The last click leaves the bare title: a click is no movement, so nothing it uncovers under
  // the resting pointer lights. The pointer's next movement over the background brings both back.
  await click('comMsg')();
  const title = await waitFor('the title after the photo', async () => {
    const s = await seen();
    return s.line === null ? s : null;
  });
  assert.deepEqual(title.title, []);
  assert.deepEqual(title.opponent, []);
  assert.deepEqual(title.enabled, []);
  await page.mouseMove(5, 5);
  await waitFor('both title pictures after a movement over the background', async () =>
    JSON.stringify((await seen()).title) === JSON.stringify(['Image1', 'Image3']));
});

// Presses a key once and lets go, as a player's finger does.
async function press(key) {
  await page.press(key);
}

test('a game by keys alone, held keys counting once, '
  + 'ends in game over and starts again', async () => {
  await open();
  await step('Return on the title', () => press('Enter'),
    { line: 'ラピコへようこそ。▼', opponent: ['pic1'], enabled: ['comMsg'] });
  await press('g');  // locked: nothing
  await step('Space', () => press('Space'), { line: opening[0].line });
  // A held ↓: the first press reads on, its repeats do nothing.
  await page.keyDown('ArrowDown');
  await page.keyDown('ArrowDown');
  await page.keyDown('ArrowDown');
  await page.keyUp('ArrowDown');
  assert.equal((await seen()).line, opening[1].line, 'a held ↓ read on more than once');
  await press('Control');  // not the game's
  await page.keyDown('Control');
  await press('Enter');  // Ctrl+Return is the desktop's
  await page.keyUp('Control');
  assert.equal((await seen()).line, opening[1].line, 'Ctrl+Return read on');
  await step('Return', () => press('Enter'), opening[2]);

  // Five throws lost, each by another of the hand keys.
  const throws = [
    { key: 'g', hands: ['picGu', 'picPateki'], said: 'あなた：グー、相手：パー' },
    { key: '2', hands: ['picTyo', 'picGuteki'], said: 'あなた：チョキ、相手：グー' },
    { key: 'p', hands: ['picPa', 'picTyoteki'], said: 'あなた：パー、相手：チョキ' },
    { key: 'c', hands: ['picTyo', 'picGuteki'], said: 'あなた：チョキ、相手：グー' },
    { key: '1', hands: ['picGu', 'picPateki'], said: 'あなた：グー、相手：パー' },
  ];
  const livesLeft = [135, 101, 68, 34];
  for (const [i, t] of throws.entries()) {
    await queueRolls(100);
    await step(`"${t.key}" on 100`, () => press(t.key),
      { line: 'ぽんっ!!', live: `ぽんっ!!${t.said}`, hands: t.hands, enabled: ['comMsg'] });
    await press('3');  // the hands are locked until the next arming
    assert.deepEqual((await seen()).hands, t.hands, 'a second throw went through');
    if (i < 4) {
      await step('↓', () => press('ArrowDown'),
        { line: 'あなたの負け。次っ!▼', bars: [FULL, livesLeft[i]] });
      await step('Space', () => press('Space'), { line: 'じゃんけん....▼', hands: [] });
    }
  }
  await step('Return after the last loss', () => press('Enter'),
    { line: '残念、ゲームオーバーです', bars: [FULL, FULL] });
  await press('Enter');
  await waitFor('the title after game over',
    async () => !(await seen()).line && (await seen()).enabled.length === 0);
  // The line keeps the last one read, as in every edition: a new game opens on it.
  await step('S on the title after a game', () => press('s'),
    { line: '残念、ゲームオーバーです', opponent: ['pic1'], enabled: ['comMsg'] });
});

test('the closing message comes once on Escape, a held Escape keeps it, '
  + 'and after OK the game is over', async () => {
  await open();
  await page.keyDown('Escape');
  await waitFor('the closing message',
    () => page.evaluate(() => document.getElementById('closing').open));
  await page.keyDown('Escape');  // repeats of the held key neither close it nor open another
  await page.keyDown('Escape');
  await page.keyUp('Escape');
  const dialog = await page.evaluate(() => {
    const box = document.getElementById('closing');
    return {
      open: box.open, modal: box.matches(':modal'),
      dialogs: document.querySelectorAll('dialog[open]').length,
      text: document.getElementById('closing-text').textContent,
      title: document.getElementById('closing-title').textContent,
    };
  });
  assert.deepEqual(dialog,
    { open: true, modal: true, dialogs: 1, text: '終了します', title: 'ラピコ～ミルテ編～' });
  await expectAccessible('dialog', 'ラピコ～ミルテ編～');
  assert.equal(await page.evaluate(() => document.getElementById('ended').hidden), true,
    'ended before OK');

  const ok = await centreOf('closing-ok');
  await page.click(ok.x, ok.y);
  const ended = await waitFor('the ended state', () => page.evaluate(() => {
    const note = document.getElementById('ended');
    return !note.hidden && {
      text: note.textContent, inert: document.getElementById('stage').inert,
      buttons: note.querySelectorAll('button').length,
    };
  }));
  assert.deepEqual(ended, {
    text: 'ゲームは終了しました。もう一度遊ぶには、ページを再読み込みしてください。', inert: true, buttons: 0,
  });
  // Nothing reacts any more: keys, the pointer, the closing message.
  for (const key of ['Enter', 'Escape', 's', 'q']) await press(key);
  await page.mouseMove(320, 300);
  await page.click(320, 300);
  const after = await seen();
  assert.equal(after.line, null);
  assert.equal(await page.evaluate(() => document.getElementById('closing').open), false,
    'the closing message came again');
  assert.equal(await page.evaluate(() => document.getElementById('closing').open
    || document.querySelectorAll('dialog[open]').length), 0);
});

test('the quit picture by pointer shows the closing message once, '
  + 'and OK by Return ends the game', async () => {
  await open();
  const quit = await centreOf('Image3');
  await page.mouseMove(quit.x, quit.y, { steps: 3 });
  await waitFor('the quit picture to light up',
    async () => (await seen()).title.includes('Image4'));
  await page.click(quit.x, quit.y);
  await waitFor('the closing message',
    () => page.evaluate(() => document.getElementById('closing').open));
  await press('Enter');
  await waitFor('the ended state',
    () => page.evaluate(() => !document.getElementById('ended').hidden));
});

// Phones, held upright and sideways: the arrangement each takes, and where its title's start
// picture lies, as a share of the stage's width and height.
const phones = [
  { name: 'upright 375 × 667',
    viewport: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    layout: 'upright', start: [185 / 372, 342 / 660], messageText: 16, hands: 64 },
  { name: 'upright 320 × 568',
    viewport: { width: 320, height: 568, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    layout: 'upright', start: [185 / 372, 342 / 660], messageText: 16, hands: 64 },
  { name: 'sideways 667 × 375',
    viewport: { width: 667, height: 375, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    layout: 'sideways', start: [197 / 640, 304 / 360], messageText: 14, hands: 44 },
];

for (const phone of phones) {
  test(`a game started and played by touch on a phone ${phone.name}: taps on the pictures, `
    + 'the hand buttons and the message line', async () => {
    await open(phone.viewport);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.layout), phone.layout);
    const tap = (id) => async () => {
      const at = await centreOf(id);
      await page.tap(at.x, at.y);
    };
    // One tap on the unlit start picture starts the game.
    await step('a tap on スタート', tap('Image1'), { line: 'ラピコへようこそ。▼', opponent: ['pic1'] });
    for (const expected of opening) {
      const { bars, ...same } = expected;
      await step('a tap on the message line', tap('lblMsg'),
        bars ? { ...same, lives: [5, 5] } : same);
    }
    await queueRolls(10, 100, 100, 100, 100, 100);
    await step('a tap on チョキ', tap('ty_2'),
      { line: 'ぽんっ!!', live: 'ぽんっ!!あなた：チョキ、相手：パー', hands: ['picTyo', 'picPateki'] });
    await step('a tap on the message line', tap('lblMsg'), { line: 'あなたの勝ち。▼', lives: [4, 5] });
    for (const line of ['負けちゃった、じゃ、交代するね。▼', '次の娘は強いよ～？', '次は私が相手よ。▼',
      'あなたに勝てるかしらぁ？▼', 'じゃんけん....▼']) {
      await step('a tap on the message button', tap('comMsg'), { line });
    }
    assert.deepEqual((await seen()).opponent, ['pic2'], 'the second girl after the first win');
    for (let loss = 1; loss <= 5; ++loss) {
      await step(`loss ${loss}`, tap('gu_0'),
        { line: 'ぽんっ!!', live: 'ぽんっ!!あなた：グー、相手：パー', hands: ['picGu', 'picPateki'] });
      if (loss < 5) {
        await step('a tap on the message line', tap('lblMsg'),
          { line: 'あなたの負け。次っ!▼', lives: [4, 5 - loss] });
        await step('a tap on the message line', tap('lblMsg'), { line: 'じゃんけん....▼' });
      }
    }
    await step('a tap on the message line', tap('lblMsg'), { line: '残念、ゲームオーバーです', lives: [5, 5] });
    await tap('lblMsg')();
    // Back on the bare title: the tap uncovered it and lit nothing. A tap on the background brings
    // both pictures, as a movement of the mouse would; then one tap on スタート starts again.
    await waitFor('the bare title after the game', async () => (await seen()).line === null);
    assert.deepEqual((await seen()).title, []);
    const startPlace = await page.evaluate(([sx, sy]) => {
      const r = document.getElementById('stage').getBoundingClientRect();
      return { x: r.left + sx * r.width, y: r.top + sy * r.height };
    }, phone.start);
    await page.tap(startPlace.x, startPlace.y);
    await waitFor('both title pictures after a tap on the bare title', async () =>
      JSON.stringify((await seen()).title) === JSON.stringify(['Image1', 'Image3']));
    assert.equal((await seen()).line, null, 'the tap on the bare title started a game');
    await step('a tap on スタート after a game', tap('Image1'),
      { line: '残念、ゲームオーバーです', opponent: ['pic1'], enabled: ['comMsg'] });
  });
}

// What a phone's player sees of each text and target, in CSS pixels on the screen (the stage's
// scale applied): every text's size, the message line's, each button's size, each shown
// element's place, whether a text or a hand's picture is cut off, and whether the page scrolls.
function phoneSizes() {
  return page.evaluate(() => {
    const stage = document.getElementById('stage');
    const scale = stage.getBoundingClientRect().width / stage.offsetWidth;
    const seenNode = (node) => node.checkVisibility() && !node.closest('[hidden]');
    const onScreen = (node) => node.closest('#stage, #ended') ? scale : 1;
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let text = walker.nextNode(); text; text = walker.nextNode()) {
      const holder = text.parentElement;
      if (!text.textContent.trim() || !seenNode(holder) || holder.closest('noscript, .spoken')) {
        continue;
      }
      const size = parseFloat(getComputedStyle(holder).fontSize) * onScreen(holder);
      texts.push({ text: text.textContent.trim(), size: Math.round(size * 10) / 10 });
    }
    const box = (node) => {
      const r = node.getBoundingClientRect();
      return {
        id: node.id, width: Math.round(r.width * 10) / 10, height: Math.round(r.height * 10) / 10,
        off: r.left < -0.5 || r.top < -0.5 || r.right > innerWidth + 0.5
          || r.bottom > innerHeight + 0.5,
      };
    };
    const targets = [...document.querySelectorAll('button, #lblMsg')].filter(seenNode).map(box);
    const elements = [...document.querySelectorAll('#stage .el, #closing')]
      .filter(seenNode).map(box);
    const cut = [...document.querySelectorAll(
      '#stage .el.label, #stage button.el.button, #closing p')]
      .filter(seenNode)
      .filter((node) => node.scrollHeight > node.clientHeight + 1
        || node.scrollWidth > node.clientWidth + 1)
      .map((node) => node.id);
    const pictures = [...document.querySelectorAll('#stage button.picture-button')]
      .filter(seenNode).filter((button) => {
        const b = button.getBoundingClientRect();
        const i = button.querySelector('img').getBoundingClientRect();
        return i.left < b.left || i.top < b.top || i.right > b.right || i.bottom > b.bottom;
      }).map((button) => button.id);
    const message = document.getElementById('lblMsg');
    return {
      texts, targets, off: elements.filter((e) => e.off).map((e) => e.id),
      cut: [...cut, ...pictures],
      message: seenNode(message) ? parseFloat(getComputedStyle(message).fontSize) * scale : null,
      scrolls: document.documentElement.scrollWidth > innerWidth
        || document.documentElement.scrollHeight > innerHeight,
      zoom: document.querySelector('meta[name="viewport"]').content,
    };
  });
}

for (const phone of phones) {
  test(`on a phone ${phone.name} every text, target and picture is big enough, whole, `
    + 'and the page does not scroll', async () => {
    await open(phone.viewport);
    const states = [];
    const look = async (where) => {
      await page.evaluate(() => document.fonts.ready.then(() => true));
      states.push([where, await phoneSizes()]);
      if (shots) {
        fs.mkdirSync(shots, { recursive: true });
        const file = `phone-${phone.name.replace(/ × /, 'x').replace(/ /g, '-')}-`
          + `${where.replace(/ /g, '-')}.png`;
        await page.screenshot(path.join(shots, file));
      }
    };
    const tap = async (id) => {
      const at = await centreOf(id);
      await page.tap(at.x, at.y);
    };
    await waitFor('the pictures to load', () => page.evaluate(() =>
      [...document.querySelectorAll('#stage img')]
        .every((image) => image.complete && image.naturalWidth > 0)));
    const picture = await page.evaluate(() => document.querySelector('#pic1 img').currentSrc);
    assert.ok(picture.endsWith('pic1@2x.webp'), `picture ${picture} on a 2x phone`);
    await look('title');
    await step('a tap on スタート', () => tap('Image1'), { line: 'ラピコへようこそ。▼' });
    await step('a tap on the message line', () => tap('lblMsg'), { line: opening[0].line });
    // The longest line.
    await step('a tap on the message line', () => tap('lblMsg'), { line: opening[1].line });
    await look('longest line');
    await step('a tap on the message line', () => tap('lblMsg'), { line: opening[2].line });
    await queueRolls(50);
    await step('a tap on グー', () => tap('gu_0'),
      { line: 'ぽんっ!!', live: 'ぽんっ!!あなた：グー、相手：パー', hands: ['picGu', 'picPateki'] });
    await look('throw');
    await reloadWithPictures();
    await tap('Image3');
    await waitFor('the closing message',
      () => page.evaluate(() => document.getElementById('closing').open));
    await look('closing message');
    await tap('closing-ok');
    await waitFor('the ended state',
      () => page.evaluate(() => !document.getElementById('ended').hidden));
    await look('end');

    const measured = new Set(states.flatMap(([, state]) => state.targets.map((t) => t.id)));
    const ids = ['Image1', 'Image3', 'comMsg', 'gu_0', 'ty_2', 'pa_1', 'lblMsg', 'closing-ok'];
    for (const id of ids) {
      assert.ok(measured.has(id), `${id} was not measured`);
    }
    for (const [where, state] of states) {
      const at = `on ${phone.name}, ${where}`;
      assert.equal(state.scrolls, false, `the page scrolls ${at}`);
      assert.doesNotMatch(state.zoom,
        /user-scalable\s*=\s*(no|0)|maximum-scale\s*=\s*1(\.0*)?\b/, 'pinch zoom is kept');
      assert.deepEqual(state.off, [], `elements off the screen ${at}`);
      assert.deepEqual(state.cut, [], `texts or pictures cut off ${at}`);
      if (state.message !== null) {
        assert.ok(state.message >= phone.messageText,
          `the message line is ${state.message} px ${at}`);
      }
      assert.deepEqual(state.texts.filter((t) => t.size < 12), [], `texts under 12 px ${at}`);
      assert.deepEqual(state.targets.filter((t) => t.width < 44 || t.height < 44), [],
        `targets under 44 × 44 px ${at}`);
      const hands = state.targets.filter((t) => ['gu_0', 'ty_2', 'pa_1'].includes(t.id)
        && Math.min(t.width, t.height) < phone.hands);
      assert.deepEqual(hands, [], `hand buttons under ${phone.hands} px ${at}`);
    }
  });
}

test('a focused button: Tab reaches it with a ring, '
  + 'Enter and Space press it and only it', async () => {
  // Which element has the focus, and whether it shows the ring.
  const focus = () => page.evaluate(() => {
    const active = document.activeElement;
    return { id: active.id, ring: active.matches(':focus-visible') };
  });
  await open();
  await press('Tab');
  const focused = await focus();
  assert.deepEqual(focused, { id: 'Image1', ring: true });
  await step('Enter on the focused スタート', () => press('Enter'), { line: 'ラピコへようこそ。▼' });
  // A click focuses the message button without a ring.
  const at = await centreOf('comMsg');
  await step('a click on the message button', () => page.click(at.x, at.y),
    { line: opening[0].line });
  assert.deepEqual(await focus(), { id: 'comMsg', ring: false });
  // Its Space reads on once, not once more by the key table; so does its Enter.
  await step('Space on the focused message button', () => press('Space'),
    { line: opening[1].line });
  await step('Enter on the focused message button', () => press('Enter'),
    { line: opening[2].line });
  await press('Tab');
  assert.deepEqual(await focus(), { id: 'ty_2', ring: true });
});

// The stage keeps the window's arrangement wherever it fits whole, and fits the screen keeping its
// shape; pictures come at the screen's density. (Phones have their own arrangements, above.)
const screens = [
  { name: '1x', viewport: { width: 1280, height: 800, deviceScaleFactor: 1 }, double: false },
  { name: '2x', viewport: { width: 1280, height: 800, deviceScaleFactor: 2 }, double: true },
  { name: 'small-desktop', viewport: { width: 700, height: 500, deviceScaleFactor: 1 },
    double: false },
];
for (const screen of screens) {
  test(`the stage fits a ${screen.name} screen with pictures at its density`, async () => {
    await open(screen.viewport);
    await press('Enter');  // into the game, so the panel and a girl show too
    await waitFor('the game', async () => (await seen()).line === 'ラピコへようこそ。▼');
    await page.evaluate(() => document.fonts.ready.then(() => true));
    await waitFor('the pictures to load', () => page.evaluate(() =>
      [...document.querySelectorAll('#stage img')]
        .every((image) => image.complete && image.naturalWidth > 0)));
    assert.equal(await page.evaluate(() => document.documentElement.dataset.layout), 'window');
    const fit = await page.evaluate(() => {
      const r = document.getElementById('stage').getBoundingClientRect();
      const picture = document.querySelector('#pic1 img');
      return {
        left: r.left, top: r.top, right: r.right, bottom: r.bottom, ratio: r.width / r.height,
        width: window.innerWidth, height: window.innerHeight, picture: picture.currentSrc,
        scrolls: document.documentElement.scrollWidth > window.innerWidth
          || document.documentElement.scrollHeight > window.innerHeight,
      };
    });
    const { viewport } = screen;
    assert.ok(fit.left >= -0.5 && fit.top >= -0.5
      && fit.right <= viewport.width + 0.5 && fit.bottom <= viewport.height + 0.5,
      `the stage leaves the screen: ${JSON.stringify(fit)}`);
    assert.ok(Math.abs(fit.ratio - 640 / 479) < 0.01, `the stage lost its shape: ${fit.ratio}`);
    assert.ok(Math.abs(fit.right - fit.left - viewport.width) < 1
      || Math.abs(fit.bottom - fit.top - viewport.height) < 1,
      `the stage does not fill the screen either way: ${JSON.stringify(fit)}`);
    assert.equal(fit.scrolls, false, 'the page scrolls');
    assert.equal(fit.picture.endsWith('@2x.webp'), screen.double,
      `picture ${fit.picture} at ${viewport.deviceScaleFactor}x`);
    if (shots) {
      fs.mkdirSync(shots, { recursive: true });
      await page.screenshot(path.join(shots, `${screen.name}.png`));
    }
  });
}

// What the page keeps for playing offline, by the path the server was asked for: the page and
// the game, and every picture at the screen's density.
const kept = ['/', '/page.mjs', '/janken.mjs', '/janken.wasm'];
const pictureFiles = ['background', 'pic1', 'pic2', 'pic3', 'pic4', 'pic5', 'pic6',
  'hand-gu', 'hand-tyo', 'hand-pa', 'hand-gu-teki', 'hand-tyo-teki', 'hand-pa-teki',
  'button-gu', 'button-ty', 'button-pa', 'start', 'start-lit', 'quit', 'quit-lit'];
const keptAt = (scale) => [...kept,
  ...pictureFiles.map((name) => `/${name}${scale > 1 ? '@2x' : ''}.webp`)];

// Waits until the page's service worker keeps every file of `paths`; returns what its caches
// hold.
function offlineReady(paths) {
  return waitFor(`the service worker to keep ${paths.length} files`,
    () => page.evaluate(async (wanted) => {
      const held = [];
      for (const name of await caches.keys()) {
        for (const request of await (await caches.open(name)).keys()) {
          held.push(new URL(request.url).pathname);
        }
      }
      return wanted.every((file) => held.includes(file)) && held;
    }, paths), 15000);
}

// What a first visit transfers, at each density, the service worker's own requests included:
// the pictures dominate, the game itself is small.
const budgets = [{ scale: 1, budget: 400 * 1024 }, { scale: 2, budget: 750 * 1024 }];
for (const { scale, budget } of budgets) {
  test(`a first visit at ${scale}x loads only the page's own folder, `
    + `within ${budget / 1024} KB`, async () => {
    const own = await serveSite();
    try {
      await open({ width: 1280, height: 800, deviceScaleFactor: scale }, own.origin);
      await waitFor('every picture to load', () => page.evaluate(() =>
        [...document.querySelectorAll('#stage img')]
          .every((image) => image.complete && image.naturalWidth > 0)));
      const held = await offlineReady(keptAt(scale));
      const files = [...new Set(own.requested)]
        .map((file) => (file === '/' ? 'index.html' : file.slice(1)));
      const missing = files.filter((file) => !fs.existsSync(path.join(site, file)));
      assert.deepEqual(missing, [], 'asked for files the folder does not hold');
      const other = held.filter((file) => file.endsWith('.webp') && !keptAt(scale).includes(file));
      assert.deepEqual(other, [],
        `the service worker keeps pictures of another density at ${scale}x`);
      const size = (file) => fs.statSync(path.join(site, file)).size;
      const game = size('janken.wasm') + size('janken.mjs');
      console.log(`${scale}x first visit: ${files.length} files, ${own.bytes} bytes sent by the `
        + `server to the page and its service worker (${page.transferred()} over the page's `
        + `network); module ${size('janken.wasm')} bytes, its script ${size('janken.mjs')} bytes`);
      assert.ok(own.bytes <= budget, `a first visit takes ${own.bytes} bytes from the server`);
      assert.ok(page.transferred() <= budget,
        `a first visit brings ${page.transferred()} bytes over the page's network`);
      assert.ok(game < 100 * 1024, `the game's module and script are ${game} bytes`);
    } finally {
      own.server.close();
    }
  });
}

test('the page is installable, and once loaded plays a whole game with the server stopped '
  + 'and the network off', async () => {
  const own = await serveSite();
  const viewport = { width: 640, height: 479, deviceScaleFactor: 1 };
  await open(viewport, own.origin);
  const manifest = await page.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest has errors');
  const declared = JSON.parse(manifest.data);
  assert.deepEqual({ name: declared.name, lang: declared.lang, display: declared.display },
    { name: 'ラピコ～ミルテ編～', lang: 'ja', display: 'standalone' });
  await offlineReady(keptAt(1));
  const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'Chromium does not find the page installable');

  // The server goes, and the network with it: the page comes from the service worker's cache.
  own.server.closeAllConnections();
  await new Promise((resolve) => own.server.close(resolve));
  await page.send('Network.emulateNetworkConditions',
    { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  const before = own.requested.length;
  await open(viewport, own.origin);
  await waitFor('every picture to show offline', () => page.evaluate(() =>
    [...document.querySelectorAll('#stage img')]
      .every((image) => image.complete && image.naturalWidth > 0)));
  await playWholeGameByKeys();
  assert.equal(own.requested.length, before, 'the stopped server was asked for something');
  await page.send('Network.emulateNetworkConditions',
    { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
});

// The caches the page's service worker keeps, by name.
const cacheNames = () => page.evaluate(async () => (await caches.keys()).sort());

test('a new version of the game waits until no page of the old one is open', async () => {
  const own = await serveSite();
  try {
    const viewport = { width: 640, height: 479, deviceScaleFactor: 1 };
    await open(viewport, own.origin);
    await offlineReady(keptAt(1));
    const [old] = await cacheNames();
    assert.match(old, /^rapiko-milte-/, 'the first version keeps no cache of its own');
    // Opened again, the page is the first version's: a game under way.
    await open(viewport, own.origin);
    assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller),
      'the page opened again is not served by the service worker');
    await step('Return on the title', () => press('Enter'),
      { line: 'ラピコへようこそ。▼', opponent: ['pic1'] });

    // A new release comes out mid-game: it installs beside the old one, and waits.
    own.version = 'next';
    await page.evaluate(async () => {
      await (await navigator.serviceWorker.getRegistration()).update();
    });
    await waitFor('the new version to install and wait', () => page.evaluate(async () =>
      (await navigator.serviceWorker.getRegistration()).waiting?.state === 'installed'));
    await step('Return', () => press('Enter'), opening[0]);
    assert.deepEqual(await cacheNames(), [old, 'rapiko-milte-next'].sort(),
      'the old version\'s cache went while its page was open');
    assert.ok(await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration.waiting !== null
        && navigator.serviceWorker.controller === registration.active;
    }), 'the new version took over a page of the old one');

    // Once no page of the old version is open, the new one takes over and drops the old cache.
    await page.goto('about:blank');
    await open(viewport, own.origin);
    await waitFor('the new version alone to keep the game', async () =>
      JSON.stringify(await cacheNames()) === JSON.stringify(['rapiko-milte-next']));
  } finally {
    own.server.close();
  }
});

// A whole game won by keys: the opening, a throw won against each girl, the photo, the title.
async function playWholeGameByKeys() {
  const keyOfHand = { gu_0: 'g', ty_2: 'c', pa_1: 'p' };
  await step('Return on the title', () => press('Enter'),
    { line: 'ラピコへようこそ。▼', opponent: ['pic1'] });
  for (const expected of opening) await step('Return', () => press('Enter'), expected);
  for (const round of rounds) {
    await queueRolls(1);
    await step(`${round.hand} by key on 1`, () => press(keyOfHand[round.hand]),
      { line: 'ぽんっ!!', live: `ぽんっ!!${round.said}`, hands: round.hands });
    for (const line of round.lines) {
      await step('Return', () => press('Enter'), { line, bars: [round.tLife, FULL] });
    }
    assert.deepEqual((await seen()).opponent, [round.next],
      `the opponent after "${round.lines.at(-1)}"`);
    if (round.next !== 'pic6') await step('Return', () => press('Enter'), { line: 'じゃんけん....▼' });
  }
  await press('Enter');
  await waitFor('the title after the photo', async () => {
    const s = await seen();
    return s.line === null && s.opponent.length === 0;
  });
}

// The scenario table every edition plays: by mouse and keys, and by touch on a touch screen
// large enough for the window's own layout.
const keyNames = { Return: 'Enter', space: 'Space', Escape: 'Escape', q: 'q', s: 's' };
const probed = ['comMsg', 'gu_0', 'ty_2', 'pa_1', 'Image1', 'Image2', 'Image3', 'Image4'];

function pageDriver() {
  // A window point at 100 % on the screen: the stage is the window, scaled to fit.
  const onScreen = ([x, y]) => page.evaluate(([px, py]) => {
    const area = document.getElementById('stage').getBoundingClientRect();
    return {
      x: area.left + ((px + 0.5) * area.width) / 640,
      y: area.top + ((py + 0.5) * area.height) / 479,
    };
  }, [x, y]);
  return {
    move: async (point) => { const at = await onScreen(point); await page.mouseMove(at.x, at.y); },
    rest: () => page.mouseRest(),
    click: () => page.clickHere(),
    tap: async (point) => { const at = await onScreen(point); await page.tap(at.x, at.y); },
    key: (name) => page.press(keyNames[name]),
    hold: async (name) => {
      for (let i = 0; i < 3; ++i) await page.keyDown(keyNames[name]);
      await page.keyUp(keyNames[name]);
    },
    tab: () => page.press('Tab'),
    clickClosingText: async () => {
      const at = await centreOf('closing-text');
      await page.click(at.x, at.y);
    },
    look: async () => {
      const dom = await page.evaluate((ids) => {
        const shown = (node) => !!node && !node.closest('[hidden]');
        const all = [...document.querySelectorAll('#stage .el')];
        const message = document.getElementById('lblMsg');
        const active = document.activeElement;
        const inGame = active && (active.closest('#stage') || active.closest('#closing'));
        return {
          line: shown(message) ? message.querySelector(':scope > span').textContent : null,
          title: ['Image1', 'Image2', 'Image3', 'Image4']
            .filter((id) => shown(document.getElementById(id))),
          shown: all.filter(shown).map((node) => node.id),
          enabled: all
            .filter((node) => shown(node) && node instanceof HTMLButtonElement && !node.disabled)
            .map((node) => node.id),
          inert: ids.filter((id) => !!document.getElementById(id).closest('[inert]')),
          focus: inGame ? active.id : null,
          closing: document.getElementById('closing').open,
          ended: !document.getElementById('ended').hidden,
        };
      }, probed);
      const offered = [];
      const unreachable = [];
      for (const id of probed) {
        const node = await page.accessibleNodeOf(`#${id}`);
        if (node && !node.ignored) offered.push(id);
        else if (dom.inert.includes(id)) unreachable.push(id);
      }
      return { ...dom, offered, unreachable };
    },
  };
}

const tableScreens = {
  'web-mouse': { width: 640, height: 479, deviceScaleFactor: 1 },
  'web-touch': { width: 800, height: 600, deviceScaleFactor: 1, hasTouch: true },
};
for (const [edition, viewport] of Object.entries(tableScreens)) {
  for (const scenario of scenariosFor(edition)) {
    test(`scenario table, ${edition}: ${scenario.name}`, async () => {
      await open(viewport);
      await play(pageDriver(), scenario, edition);
    });
  }
}

// Every text shown and the contrast of its colour against the first background behind it; each
// shown button and whether it stands out (its picture drawn, or its frame or face at 3:1 against
// what lies behind it); the opponent's bar against its empty part.
function contrasts() {
  return page.evaluate(() => {
    const parse = (colour) => {
      const parts = colour.match(/[\d.]+/g).map(Number);
      return { rgb: parts.slice(0, 3), alpha: parts.length > 3 ? parts[3] : 1 };
    };
    const luminance = ({ rgb }) => {
      const [r, g, b] = rgb.map((v) => {
        const c = v / 255;
        return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const ratio = (a, b) => {
      const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
      return Math.round(((hi + 0.05) / (lo + 0.05)) * 100) / 100;
    };
    const backdrop = (node) => {
      for (let at = node; at; at = at.parentElement) {
        const colour = parse(getComputedStyle(at).backgroundColor);
        if (colour.alpha > 0) return colour;
      }
      return parse(getComputedStyle(document.body).backgroundColor);
    };
    const seenNode = (node) => node.checkVisibility() && !node.closest('[hidden]');
    const texts = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let text = walker.nextNode(); text; text = walker.nextNode()) {
      const holder = text.parentElement;
      if (!text.textContent.trim() || !seenNode(holder) || holder.closest('noscript, .spoken')) {
        continue;
      }
      const colour = parse(getComputedStyle(holder).color);
      texts.push({ text: text.textContent.trim(), ratio: ratio(colour, backdrop(holder)) });
    }
    const buttons = [...document.querySelectorAll('button')].filter(seenNode).map((button) => {
      const style = getComputedStyle(button);
      const behind = backdrop(button.parentElement);
      const image = button.querySelector('img');
      const drawn = !!image && image.naturalWidth > 0
        && Number(getComputedStyle(image).opacity) >= 0.4;
      const frame = parseFloat(style.borderTopWidth) > 0
        ? ratio(parse(style.borderTopColor), behind) : 0;
      const face = parse(style.backgroundColor).alpha > 0
        ? ratio(parse(style.backgroundColor), behind) : 0;
      return { id: button.id, visible: drawn || frame >= 3 || face >= 3 };
    });
    const bar = document.getElementById('tLife_1');
    const track = document.getElementById('Shape1');
    const bars = seenNode(bar)
      ? ratio(parse(getComputedStyle(bar).backgroundColor), backdrop(track)) : null;
    return { texts, buttons, bars };
  });
}

// The window's look as it is, and each way a system asks for more: each text's least contrast,
// and the least the bar stands out. As the window looks, its label's black on green is 4.09:1,
// a disabled caption's GrayText 3.43:1 and its blue bar on black 2.44:1.
const contrastModes = [
  { name: 'as the window looks', features: [], least: 3.43, label: 4.09, bar: 2.44 },
  { name: 'with prefers-contrast: more', features: [{ name: 'prefers-contrast', value: 'more' }],
    least: 4.5, bar: 3 },
  { name: 'with forced colours', features: [{ name: 'forced-colors', value: 'active' }],
    least: 4.5, bar: 3 },
];
for (const mode of contrastModes) {
  test(`every text and button is seen ${mode.name}: `
    + 'in the game, the closing message and the end', async () => {
    await page.send('Emulation.setEmulatedMedia', { features: mode.features });
    await open();
    await waitFor('the pictures to load', () => page.evaluate(() =>
      [...document.querySelectorAll('#stage img')]
        .every((image) => image.complete && image.naturalWidth > 0)));
    const states = [];
    await step('Return on the title', () => press('Enter'), { line: 'ラピコへようこそ。▼' });
    states.push(['the game', await contrasts()]);
    for (const expected of opening) await step('Return', () => press('Enter'), expected);
    states.push(['a throw armed', await contrasts()]);
    await reloadWithPictures();
    await press('Escape');
    await waitFor('the closing message',
      () => page.evaluate(() => document.getElementById('closing').open));
    states.push(['the closing message', await contrasts()]);
    await press('Enter');
    await waitFor('the ended state',
      () => page.evaluate(() => !document.getElementById('ended').hidden));
    states.push(['the end', await contrasts()]);

    const seenTexts = new Set(states.flatMap(([, state]) => state.texts.map((t) => t.text)));
    for (const text of ['ラピコへようこそ。▼', 'プレイヤーライフ', 'メッセージ送りボタン', 'ゲームインターフェイス部分', '終了します', 'OK']) {
      assert.ok(seenTexts.has(text), `"${text}" was not measured ${mode.name}`);
    }
    for (const [where, state] of states) {
      const low = state.texts.filter((t) => t.ratio < mode.least);
      assert.deepEqual(low, [], `texts under ${mode.least}:1 in ${where} ${mode.name}`);
      assert.deepEqual(state.buttons.filter((b) => !b.visible), [],
        `buttons not seen in ${where} ${mode.name}`);
      if (state.bars !== null) {
        assert.ok(state.bars >= mode.bar,
          `the bar stands out ${state.bars}:1 in ${where} ${mode.name}`);
      }
    }
    if (mode.label) {
      const label = states[0][1].texts.find((t) => t.text === 'プレイヤーライフ');
      assert.equal(label.ratio, mode.label, 'the label keeps the window\'s black on green');
    }
    const least = Math.min(...states.flatMap(([, s]) => s.texts.map((t) => t.ratio)));
    console.log(`${mode.name}: least contrast ${least}:1`);
  });
}

// The title comes from the page itself: it shows, its pictures only, while the game's module is
// still held back by the server, and a press on スタート then starts the game once it has come.
const earlyPresses = [
  { name: 'a click', viewport: { width: 640, height: 479, deviceScaleFactor: 1 },
    press: async (at) => page.click(at.x, at.y) },
  { name: 'a tap on a phone',
    viewport: { width: 375, height: 667, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    press: async (at) => page.tap(at.x, at.y) },
];
for (const early of earlyPresses) {
  test(`the title shows before the game has loaded, and ${early.name} on スタート `
    + 'then starts it once it has', async () => {
    const own = await serveSite({ hold: true });
    try {
      await page.setViewport(early.viewport);
      // A slow network, as a phone's: the title's first frame comes before its pictures.
      await page.send('Network.emulateNetworkConditions',
        { offline: false, latency: 40, downloadThroughput: 512 * 1024, uploadThroughput: -1 });
      await page.send('Page.navigate', { url: `${own.origin}/` });
      const title = await waitFor('the title pictures to show while the game is held back',
        () => page.evaluate(() => {
          const pictures = ['Image1', 'Image3'].map((id) => document.querySelector(`#${id} img`));
          const stage = document.getElementById('stage');
          const drawn = (image) => image && image.complete && image.naturalWidth > 0;
          if (!stage || !pictures.every(drawn)) return null;
          const r = document.getElementById('Image1').getBoundingClientRect();
          return {
            busy: stage.hasAttribute('aria-busy'), x: r.left + r.width / 2, y: r.top + r.height / 2,
            inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight,
            background: getComputedStyle(stage).backgroundImage,
          };
        }), 15000);
      assert.equal(title.busy, true, 'the game had loaded before its module was sent');
      assert.equal(title.inside, true, 'スタート is not on the screen');
      assert.match(title.background, /background(@2x)?\.webp/);
      await early.press(title);
      const others = own.requested.filter((file) => /\/(pic|hand|button)/.test(file));
      assert.deepEqual(others, [], 'pictures of the game came before the title was ready');
      own.release();
      await waitFor('the game to start after the early press', async () =>
        (await page.evaluate(() => !!document.getElementById('lblMsg')))
        && (await seen()).line === 'ラピコへようこそ。▼', 15000);
      assert.deepEqual((await seen()).opponent, ['pic1']);
      // Nothing of the game competes with the title's pictures for the network or the page.
      const order = await page.evaluate(() => {
        const entries = performance.getEntriesByType('resource');
        const script = entries.find((entry) => entry.name.endsWith('/page.mjs'));
        return { script: script?.startTime, title: Math.max(...entries
          .filter((entry) => /\/(background|start|quit)(@2x)?\.webp$/.test(entry.name))
          .map((entry) => entry.responseEnd)) };
      });
      assert.ok(order.script >= order.title, `the game's script was asked for at `
        + `${order.script} ms, before the title's pictures had come (${order.title} ms)`);
      await waitFor('every picture to load', () => page.evaluate(() =>
        [...document.querySelectorAll('#stage img')]
          .every((image) => image.complete && image.naturalWidth > 0)));
    } finally {
      own.release();
      own.server.closeAllConnections();
      own.server.close();
    }
  });
}
