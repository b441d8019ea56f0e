// A small DevTools client for the browser tests: starts Chromium on a pipe and drives a page with
// Node's standard library alone.
//
// Chromium started with --remote-debugging-pipe reads commands on its fd 3 and writes replies and
// events on its fd 4, each message one JSON text ended by a NUL byte. Every page lives in a browser
// context of its own, so each test is a first visit; its commands go through a flat session.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const COMMAND_TIMEOUT_MS = 30000;

// Polls check until it gives something truthy, and returns that; past timeoutMs, one error naming
// what.
export async function waitFor(what, check, timeoutMs = 5000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const last = await check();
    if (last) return last;
    if (Date.now() > deadline) {
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// Starts Chromium headless on a fresh profile and connects to it; close() ends both.
export async function launch(executable, extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'janken-chromium-'));
  // Without the networking switches Chromium calls home to several services of its own; the
  // rest keep a page in a background tab running at full speed and the scroll bars out of the
  // layout.
  const args = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-default-apps', '--disable-extensions', '--disable-breakpad',
    '--password-store=basic', '--mute-audio', '--hide-scrollbars',
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    `--user-data-dir=${profile}`, '--remote-debugging-pipe', ...extraArgs, 'about:blank'];
  const child = spawn(executable, args, { stdio: ['ignore', 'pipe', 'pipe', 'pipe', 'pipe'] });
  const browser = new Browser(child, profile);
  await browser.send('Target.setDiscoverTargets', { discover: true });
  return browser;
}

// The browser end of the pipe: numbered commands and their replies, and events by name.
class Browser {
  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();  // id -> { resolve, reject, timer }
    this.listeners = new Map();  // `${sessionId} ${method}` -> Set of handlers
    this.stderr = '';
    this.exited = new Promise((resolve) => child.once('exit', (code, signal) => {
      this.failAll(new Error(`Chromium exited (${signal ?? code}): ${this.stderr.slice(-2000)}`));
      resolve();
    }));
    child.stdout.resume();
    child.stderr.setEncoding('utf8');
    child.stderr.on('data', (text) => { this.stderr = (this.stderr + text).slice(-8000); });
    child.on('error',
      (error) => this.failAll(new Error(`Chromium did not start: ${error.message}`)));
    let buffered = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      for (let end = buffered.indexOf(0); end >= 0; end = buffered.indexOf(0)) {
        const text = buffered.subarray(0, end).toString('utf8');
        buffered = buffered.subarray(end + 1);
        this.dispatch(JSON.parse(text));
      }
    });
  }

  dispatch(message) {
    if (message.id !== undefined) {
      const waiting = this.pending.get(message.id);
      if (!waiting) return;
      this.pending.delete(message.id);
      clearTimeout(waiting.timer);
      if (message.error) {
        const { message: text, data } = message.error;
        waiting.reject(new Error(`${waiting.method}: ${text} ${data ?? ''}`.trim()));
      } else {
        waiting.resolve(message.result);
      }
      return;
    }
    const key = `${message.sessionId ?? ''} ${message.method}`;
    for (const handler of this.listeners.get(key) ?? []) handler(message.params);
  }

  failAll(error) {
    for (const waiting of this.pending.values()) {
      clearTimeout(waiting.timer);
      waiting.reject(error);
    }
    this.pending.clear();
  }

  // Sends one command (to a page when sessionId is given) and resolves with its result; an error
  // reply, Chromium's exit or 30 s without a reply rejects, naming the method.
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      if (this.child.exitCode !== null || this.child.signalCode !== null) {
        reject(new Error(`${method}: Chromium has exited: ${this.stderr.slice(-2000)}`));
        return;
      }
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(`${method}: no reply within ${COMMAND_TIMEOUT_MS} ms`));
      }, COMMAND_TIMEOUT_MS);
      this.pending.set(id, { resolve, reject, timer, method });
      this.child.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
    });
  }

  // Calls handler with each event's params (of a page when sessionId is given); returns the
  // unsubscribe.
  on(method, handler, sessionId = undefined) {
    const key = `${sessionId ?? ''} ${method}`;
    if (!this.listeners.has(key)) this.listeners.set(key, new Set());
    this.listeners.get(key).add(handler);
    return () => this.listeners.get(key).delete(handler);
  }

  // The browser's name and version, as "Chrome/156...".
  async version() {
    return (await this.send('Browser.getVersion')).product;
  }

  // Opens a blank tab in a browser context of its own (an incognito-like one, which starts
  // empty), or with ownContext false in the profile's default one (where Chromium lets a page be
  // installed), attached and reporting its events.
  async newPage({ ownContext = true } = {}) {
    const { browserContextId } = ownContext
      ? await this.send('Target.createBrowserContext', { disposeOnDetach: true }) : {};
    const { targetId } = await this.send('Target.createTarget',
      { url: 'about:blank', browserContextId });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, targetId, sessionId, browserContextId);
    await page.start();
    return page;
  }

  // Asks Chromium to quit, kills it if it has not within 5 s, and removes its profile.
  async close() {
    this.send('Browser.close').catch(() => {});
    const timer = setTimeout(() => this.child.kill('SIGKILL'), 5000);
    await this.exited;
    clearTimeout(timer);
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

// Keys as a US keyboard gives them: what the page sees as event.key and event.code, the legacy
// key code, and the text a key types. Control is a modifier: keys pressed under it type nothing.
const keyTable = {
  Enter: { key: 'Enter', code: 'Enter', keyCode: 13, text: '\r' },
  Space: { key: ' ', code: 'Space', keyCode: 32, text: ' ' },
  Tab: { key: 'Tab', code: 'Tab', keyCode: 9 },
  Escape: { key: 'Escape', code: 'Escape', keyCode: 27 },
  ArrowDown: { key: 'ArrowDown', code: 'ArrowDown', keyCode: 40 },
  Control: { key: 'Control', code: 'ControlLeft', keyCode: 17, location: 1, modifier: 2 },
};
for (const letter of 'abcdefghijklmnopqrstuvwxyz') {
  const upper = letter.toUpperCase();
  keyTable[letter] = {
    key: letter, code: `Key${upper}`, keyCode: upper.charCodeAt(0), text: letter,
  };
}
for (let digit = 0; digit <= 9; ++digit) {
  keyTable[digit] = {
    key: `${digit}`, code: `Digit${digit}`, keyCode: 48 + digit, text: `${digit}`,
  };
}

// One attached tab: its session's commands and events, and what a player does to it.
class Page {
  constructor(browser, targetId, sessionId, browserContextId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.browserContextId = browserContextId;
    this.pointer = { x: 0, y: 0 };
    this.held = new Set();  // codes of the keys down
    this.modifiers = 0;
    this.urls = new Map();  // request id -> URL, for naming failures
    this.transferredBytes = 0;
    this.closed = false;
    const gone = (params) => {
      if (params.targetId === targetId || params.sessionId === sessionId) this.closed = true;
    };
    this.stopWatching = [browser.on('Target.targetDestroyed', gone),
      browser.on('Target.detachedFromTarget', gone)];
  }

  async start() {
    this.on('Network.requestWillBeSent',
      ({ requestId, request }) => this.urls.set(requestId, request.url));
    this.on('Network.loadingFinished',
      ({ encodedDataLength }) => { this.transferredBytes += encodedDataLength; });
    await Promise.all(['Page.enable', 'Runtime.enable', 'Network.enable', 'Log.enable']
      .map((method) => this.send(method)));
    await this.send('Page.setLifecycleEventsEnabled', { enabled: true });
  }

  // A command to this page; see Browser.send.
  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // An event of this page; see Browser.on.
  on(method, handler) {
    return this.browser.on(method, handler, this.sessionId);
  }

  // Calls report with the text of each console error, uncaught exception and error in the
  // browser's log.
  onConsoleError(report) {
    this.on('Runtime.consoleAPICalled', ({ type, args }) => {
      if (type === 'error') {
        report(args.map((arg) => arg.value ?? arg.description ?? arg.type).join(' '));
      }
    });
    this.on('Runtime.exceptionThrown',
      ({ exceptionDetails: details }) => report(details.exception?.description ?? details.text));
    this.on('Log.entryAdded', ({ entry }) => {
      if (entry.level === 'error') report(`${entry.text} ${entry.url ?? ''}`.trim());
    });
  }

  // Calls report(url) as each request leaves, (url, errorText) for each that fails, (url, status)
  // for each response.
  onRequest(report) { this.on('Network.requestWillBeSent', ({ request }) => report(request.url)); }
  onRequestFailed(report) {
    this.on('Network.loadingFailed',
      ({ requestId, errorText }) => report(this.urls.get(requestId) ?? requestId, errorText));
  }
  onResponse(report) {
    this.on('Network.responseReceived', ({ response }) => report(response.url, response.status));
  }

  // Calls report(type, message) for each of the browser's own boxes (alert, confirm, "leave
  // page?"), which is then dismissed so the page never hangs on one.
  onDialog(report) {
    this.on('Page.javascriptDialogOpening', ({ type, message }) => {
      report(type, message);
      this.send('Page.handleJavaScriptDialog', { accept: false }).catch(() => {});
    });
  }

  // Bytes the network delivered to this page so far, headers and compression included.
  transferred() {
    return this.transferredBytes;
  }

  // Runs fn(...args) in the page, awaiting a promise it returns; resolves with its value as JSON
  // gives it, and rejects with the page's own error when it throws.
  async evaluate(fn, ...args) {
    const expression = `(${fn})(...${JSON.stringify(args)})`;
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
      { expression, awaitPromise: true, returnByValue: true, userGesture: true });
    if (exceptionDetails) {
      const text = exceptionDetails.exception?.description ?? exceptionDetails.text;
      throw new Error(`in the page: ${text}`);
    }
    return result.value;
  }

  // Loads url and resolves once its load event has fired (30 s at most).
  async goto(url) {
    const loads = new Set();  // loader ids whose document has fired load
    const stop = this.on('Page.lifecycleEvent', ({ name, loaderId }) => {
      if (name === 'load') loads.add(loaderId);
    });
    try {
      const { loaderId, errorText } = await this.send('Page.navigate', { url });
      if (errorText) throw new Error(`loading ${url}: ${errorText}`);
      await waitFor(`${url} to fire its load event`, () => loads.has(loaderId), 30000);
    } finally {
      stop();
    }
  }

  // Sizes the screen: CSS pixels, density, and whether it is a phone's (mobile layout, touch
  // events).
  async setViewport({ width, height, deviceScaleFactor = 1, isMobile = false, hasTouch = false }) {
    const screenOrientation = width > height
      ? { angle: 90, type: 'landscapePrimary' } : { angle: 0, type: 'portraitPrimary' };
    await this.send('Emulation.setDeviceMetricsOverride',
      { width, height, deviceScaleFactor, mobile: isMobile, screenOrientation });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: hasTouch });
  }

  // Moves the pointer from where it rests to (x, y) in `steps` even moves.
  async mouseMove(x, y, { steps = 1 } = {}) {
    const from = this.pointer;
    for (let i = 1; i <= steps; ++i) {
      const at = { x: from.x + (x - from.x) * (i / steps), y: from.y + (y - from.y) * (i / steps) };
      await this.send('Input.dispatchMouseEvent',
        { type: 'mouseMoved', ...at, button: 'none', buttons: 0 });
    }
    this.pointer = { x, y };
  }

  // A left click at (x, y): the pointer moves there, presses and lets go.
  async click(x, y) {
    await this.mouseMove(x, y);
    await this.send('Input.dispatchMouseEvent',
      { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
    await this.send('Input.dispatchMouseEvent',
      { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
  }

  // A left click where the pointer rests, without moving it: a press and a release only.
  async clickHere() {
    const { x, y } = this.pointer;
    await this.send('Input.dispatchMouseEvent',
      { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
    await this.send('Input.dispatchMouseEvent',
      { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
  }

  // A move event to the resting pointer, at the very point it rests: what a platform sends when
  // the page under a still pointer changes.
  async mouseRest() {
    const { x, y } = this.pointer;
    await this.send('Input.dispatchMouseEvent',
      { type: 'mouseMoved', x, y, button: 'none', buttons: 0 });
  }

  // One finger touching (x, y) and lifting.
  async tap(x, y) {
    const point = {
      x: Math.round(x), y: Math.round(y), radiusX: 0.5, radiusY: 0.5, force: 0.5, id: 0,
    };
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // Presses a key of keyTable; pressed again while down, it comes as the keyboard's auto-repeat.
  async keyDown(name) {
    const key = keyOf(name);
    const autoRepeat = this.held.has(key.code);
    this.held.add(key.code);
    if (key.modifier) this.modifiers |= key.modifier;
    // Under Control a key types nothing, as on a real keyboard where it makes a shortcut.
    const text = this.modifiers & ~8 ? undefined : key.text;
    await this.send('Input.dispatchKeyEvent', {
      type: text ? 'keyDown' : 'rawKeyDown', key: key.key, code: key.code,
      windowsVirtualKeyCode: key.keyCode, text, unmodifiedText: text, autoRepeat,
      location: key.location ?? 0, modifiers: this.modifiers,
    });
  }

  // Lets go of a key of keyTable.
  async keyUp(name) {
    const key = keyOf(name);
    this.held.delete(key.code);
    if (key.modifier) this.modifiers &= ~key.modifier;
    await this.send('Input.dispatchKeyEvent', {
      type: 'keyUp', key: key.key, code: key.code, windowsVirtualKeyCode: key.keyCode,
      location: key.location ?? 0, modifiers: this.modifiers,
    });
  }

  // A key pressed once and let go.
  async press(name) {
    await this.keyDown(name);
    await this.keyUp(name);
  }

  // Writes what the screen shows to a PNG file.
  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }

  // The accessibility tree as a screen reader gets it: role, name and disabled of each node it is
  // not told to skip.
  async accessibleNodes() {
    const { nodes } = await this.send('Accessibility.getFullAXTree');
    return nodes.filter((node) => !node.ignored).map((node) => ({
      role: node.role?.value, name: node.name?.value ?? '',
      disabled: !!node.properties?.some((p) => p.name === 'disabled' && p.value.value),
    }));
  }

  // What assistive technology is offered of the element the selector finds: whether the
  // accessibility tree leaves it out (ignored), and its role, name and disabled state.
  async accessibleNodeOf(selector) {
    const { root } = await this.send('DOM.getDocument', { depth: 0 });
    const { nodeId } = await this.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    if (!nodeId) return null;
    const { nodes } = await this.send('Accessibility.getPartialAXTree',
      { nodeId, fetchRelatives: false });
    const node = nodes[0];
    return {
      ignored: !!node?.ignored, role: node?.role?.value, name: node?.name?.value ?? '',
      disabled: !!node?.properties?.some((p) => p.name === 'disabled' && p.value.value),
    };
  }

  // Closes the tab as a person does, the page asked first (beforeunload); resolves with whether it
  // went within timeoutMs. A tab that stayed is then closed outright, so none is left behind.
  async close(timeoutMs = 5000) {
    await this.send('Page.close').catch(() => {});
    await waitFor('the tab to close', () => this.closed, timeoutMs).catch(() => {});
    const went = this.closed;
    this.stopWatching.forEach((stop) => stop());
    if (!went) {
      await this.browser.send('Target.closeTarget', { targetId: this.targetId }).catch(() => {});
    }
    if (this.browserContextId) {
      await this.browser.send('Target.disposeBrowserContext',
        { browserContextId: this.browserContextId }).catch(() => {});
    }
    return went;
  }
}

function keyOf(name) {
  const key = keyTable[name];
  if (!key) throw new Error(`no key "${name}" in the key table`);
  return key;
}
