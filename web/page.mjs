// The web edition's page script: builds the stage from the game's own tables and hands every
// input to the game.
import loadGame from './janken.mjs';

// The game's module; exported so that a script of the same page (the browser tests) can reach it.
export const game = await loadGame();
const text = (pointer) => game.UTF8ToString(pointer);

const stage = document.getElementById('stage');
const endedNote = document.getElementById('ended');
const closing = document.getElementById('closing');
const nodes = [];    // the element of each game element, by id
let liveHands;       // the part of the message line that says both hands after a throw
let ended = false;

// A picture at 1x, and its twin drawn at twice the size for screens of higher density. The game
// names its JPEG and GIF files; the page shows their WebP copies, the same pictures in fewer bytes.
const twin = (name) => name.replace(/(\.[a-z]+)$/, '@2x$1');
const webCopy = (name) => name.replace(/\.(jpg|gif)$/, '.webp');
const atDensity = (name) => (window.devicePixelRatio > 1 ? twin(name) : name);
function picture(gameName) {
  const name = webCopy(gameName);
  const image = document.createElement('img');
  image.src = name;
  image.srcset = `${name} 1x, ${twin(name)} 2x`;
  image.alt = '';
  image.draggable = false;
  image.decoding = 'async';
  return image;
}

// The page element for one game element, by what the game says it is; the title's pictures,
// which the page already shows, are taken over as they are.
function create(id) {
  const shown = document.getElementById(text(game._jk_name(id)));
  if (shown) {
    shown.dataset.element = id;
    return shown;
  }
  const kind = text(game._jk_kind(id));
  const name = text(game._jk_spokenName(id));
  const caption = text(game._jk_caption(id));
  const pictureName = text(game._jk_picture(id));
  const isButton = kind === 'button' || kind === 'picture-button' || kind === 'image';
  const node = document.createElement(isButton ? 'button' : 'div');
  node.id = text(game._jk_name(id));
  node.className = `el ${kind}`;
  node.dataset.element = id;
  if (isButton) node.type = 'button';
  if (pictureName) node.append(picture(pictureName));
  if (kind === 'panel') {
    const label = document.createElement('span');
    label.className = 'caption';
    label.id = `${node.id}-caption`;
    node.append(label);
    node.setAttribute('role', 'group');
    node.setAttribute('aria-labelledby', label.id);
  } else if (kind === 'button' || kind === 'label') {
    node.append(document.createElement('span'));
  }
  if (name && kind !== 'bar') {
    if (!isButton) node.setAttribute('role', 'img');
    node.setAttribute('aria-label', name);
  } else if (kind === 'bar') {
    node.setAttribute('role', 'img');
  } else if (kind === 'rect' || (kind === 'label' && !caption && id !== messageLine)) {
    node.setAttribute('aria-hidden', 'true');
  }
  node.style.setProperty('--fill', text(game._jk_fill(id)));
  node.style.zIndex = game._jk_stackLevel(id);
  return node;
}

// The message line reads each new line out as it appears, and both hands after a throw.
const messageLine = game._jk_messageLine();

// The arrangement the stage takes (a number of the game's layouts): the window's where the screen
// holds the window whole, one made for a phone held upright or sideways where it does not.
const layoutNumber = {};
for (let n = 0; n < game._jk_layoutCount(); ++n) layoutNumber[text(game._jk_layoutName(n))] = n;
let layout = layoutNumber.window;
function layoutFor(width, height) {
  const own = layoutNumber.window;
  if (width >= game._jk_stageWidth(own) && height >= game._jk_stageHeight(own)) return own;
  return height >= width ? layoutNumber.upright : layoutNumber.sideways;
}

// Places every element, the background and the text size as the arrangement says.
function arrange() {
  const width = game._jk_stageWidth(layout);
  stage.style.width = `${width}px`;
  stage.style.height = `${game._jk_stageHeight(layout)}px`;
  stage.style.backgroundPosition =
    `${game._jk_backgroundLeft(layout)}px ${game._jk_backgroundTop(layout)}px`;
  const root = document.documentElement;
  root.dataset.layout = text(game._jk_layoutName(layout));
  root.style.setProperty('--ui-size', `${game._jk_interfaceTextPixels(layout)}px`);
  root.style.setProperty('--stage-width', `${width}px`);
  for (let id = 0; id < nodes.length; ++id) show(id);
  keepCoveredOutOfReach();
}

function buildStage() {
  const count = game._jk_elementCount();
  const background = webCopy(text(game._jk_background()));
  stage.style.backgroundImage = `image-set(url("${background}") 1x, url("${twin(background)}") 2x)`;
  const root = document.documentElement.style;
  root.setProperty('--ui-font', text(game._jk_interfaceFamilies()));
  root.setProperty('--message-font', text(game._jk_messageFont()));
  root.setProperty('--message-colour', text(game._jk_messageColour()));

  // The window's own elements first, so that the panel is there for its children; in the
  // layout's order, which is also the order Tab takes through the buttons.
  for (const parentPass of [false, true]) {
    for (let row = 0; row < count; ++row) {
      const id = game._jk_layoutRow(row);
      const parent = game._jk_parent(id);
      if ((parent >= 0) !== parentPass) continue;
      nodes[id] = create(id);
      (parent >= 0 ? nodes[parent] : stage).append(nodes[id]);
    }
  }
  const message = nodes[messageLine];
  message.setAttribute('aria-live', 'polite');
  message.setAttribute('aria-atomic', 'true');
  liveHands = document.createElement('span');
  liveHands.className = 'spoken';
  message.append(liveHands);
  arrange();
  stage.removeAttribute('aria-busy');
}

// Brings one element's page node in line with the game's state of it.
function show(id) {
  const node = nodes[id];
  node.hidden = !game._jk_visible(id);
  if (node instanceof HTMLButtonElement) node.disabled = !game._jk_enabled(id);
  node.style.left = `${game._jk_left(layout, id)}px`;
  node.style.top = `${game._jk_top(layout, id)}px`;
  node.style.width = `${game._jk_width(layout, id)}px`;
  node.style.height = `${game._jk_height(layout, id)}px`;
  const caption = text(game._jk_caption(id));
  const holder = node.querySelector(':scope > span');
  if (holder && holder.textContent !== caption) holder.textContent = caption;
  const life = text(game._jk_lifeText(id));
  if (life && node.getAttribute('aria-label') !== life) node.setAttribute('aria-label', life);
}

// An element wholly covered by others (the title's pictures under the game screen) is neither
// focusable nor offered to assistive technology, as nothing of it can be seen or clicked.
function keepCoveredOutOfReach() {
  for (let id = 0; id < nodes.length; ++id) {
    const covered = !nodes[id].hidden && !game._jk_onTop(layout, id);
    if (nodes[id].inert !== covered) nodes[id].inert = covered;
  }
}

// Runs one call into the game, then shows what it changed and the message it asked for.
let shownHands = '';
function act(call) {
  if (ended) return false;
  const lineBefore = text(game._jk_caption(messageLine));
  const handled = call();
  const changes = game._jk_changeCount();
  for (let i = 0; i < changes; ++i) show(game._jk_changed(i));
  game._jk_clearChanges();
  if (changes > 0) keepCoveredOutOfReach();
  // Both hands are said once, with the line of the throw that shows them; the next line comes
  // alone.
  const hands = text(game._jk_handsSentence());
  if (hands !== shownHands) liveHands.textContent = hands;
  else if (lineBefore !== text(game._jk_caption(messageLine))) liveHands.textContent = '';
  shownHands = hands;
  if (game._jk_takeMessage()) openClosingMessage();
  return handled;
}

// The game's closing message as the page's own modal box; the end comes after its OK.
function openClosingMessage() {
  document.getElementById('closing-title').textContent = text(game._jk_messageCaption());
  document.getElementById('closing-text').textContent = text(game._jk_messageText());
  closing.showModal();
}

// Return and Space close the box wherever in it the player clicked last, as the system's own
// message box does; on its OK they are the button's own.
const closingOk = document.getElementById('closing-ok');
closing.addEventListener('keydown', (event) => {
  if (event.repeat || event.target === closingOk || (event.key !== 'Enter' && event.key !== ' ')) {
    return;
  }
  event.preventDefault();
  closing.close(closingOk.value);
});

closing.addEventListener('close', () => {
  if (!game._jk_ended()) return;
  // A page cannot close itself: the game is over, and the stage says so.
  ended = true;
  stage.inert = true;
  stage.classList.add('ended');
  endedNote.hidden = false;
});

// The stage point under a pointer event, in the game's pixels.
function stagePoint(event) {
  const area = stage.getBoundingClientRect();
  return {
    x: Math.floor(((event.clientX - area.left) * game._jk_stageWidth(layout)) / area.width),
    y: Math.floor(((event.clientY - area.top) * game._jk_stageHeight(layout)) / area.height),
  };
}

// A finger has no hover: its taps take the pointer's way (see tapAt in the shared layer).
let lastPointerType = 'mouse';
stage.addEventListener('pointerdown', (event) => { lastPointerType = event.pointerType; });
stage.addEventListener('pointermove', (event) => {
  if (event.pointerType === 'touch') return;
  const p = stagePoint(event);
  act(() => game._jk_pointerMoved(layout, p.x, p.y, event.clientX, event.clientY));
});
stage.addEventListener('click', (event) => {
  if (event.detail === 0) {
    // Pressed by its key while focused, or by assistive technology: no pointer took it there.
    const button = event.target.closest('button.el');
    if (button) act(() => game._jk_press(Number(button.dataset.element)));
    return;
  }
  const p = stagePoint(event);
  const touch = (event.pointerType || lastPointerType) === 'touch';
  act(() => (touch ? game._jk_tap(layout, p.x, p.y) : game._jk_pointerClicked(layout, p.x, p.y)));
});
stage.addEventListener('contextmenu', (event) => event.preventDefault());

// Keys: the game's key table wherever the focus is, one step per press. A focused button's own
// Enter and Space press that button instead; while the closing message is up, keys are its own.
const keyBuffer = game._jk_keyBuffer();
window.addEventListener('keydown', (event) => {
  if (event.repeat) {
    if (event.key !== 'Tab') event.preventDefault();
    return;
  }
  if (ended || closing.open) return;
  const focused = document.activeElement;
  if (focused instanceof HTMLButtonElement && stage.contains(focused)
      && (event.key === 'Enter' || event.key === ' ')) return;
  game.stringToUTF8(event.key, keyBuffer, 32);
  const keypad = event.location === KeyboardEvent.DOM_KEY_LOCATION_NUMPAD;
  const command = event.ctrlKey || event.altKey || event.metaKey;
  if (act(() => game._jk_key(keypad, command))) event.preventDefault();
}, { capture: true });

// The stage takes the arrangement for the screen, turned either way, and fits it whole, keeping
// its proportions.
const viewport = document.getElementById('viewport');
function fit() {
  const area = viewport.getBoundingClientRect();
  const wanted = layoutFor(area.width, area.height);
  if (wanted !== layout) {
    layout = wanted;
    arrange();
  }
  const scale = Math.min(area.width / game._jk_stageWidth(layout),
                         area.height / game._jk_stageHeight(layout));
  document.documentElement.style.setProperty('--scale', String(scale));
}
new ResizeObserver(fit).observe(viewport);

document.title = text(game._jk_appTitle());
layout = layoutFor(viewport.clientWidth, viewport.clientHeight);
// The title's background first (the page asked for it at once): the game's other pictures are
// asked for once it has come, so that none of them holds the title back.
const titleBackground = new Image();
const backgroundName = webCopy(text(game._jk_background()));
titleBackground.srcset = `${backgroundName} 1x, ${twin(backgroundName)} 2x`;
titleBackground.src = backgroundName;
await titleBackground.decode().catch(() => {});  // a picture that cannot come holds nothing back
buildStage();
fit();
// A press on スタート before the game had loaded starts it now.
if (window.jankenStartPressed) {
  act(() => game._jk_press(Number(document.getElementById('Image1').dataset.element)));
}

// Once the title shows, the service worker keeps this version of the game for playing offline:
// everything the page needs, and the pictures at this screen's density.
function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  const pictures = [webCopy(text(game._jk_background()))];
  for (let id = 0; id < game._jk_elementCount(); ++id) {
    const name = text(game._jk_picture(id));
    if (name) pictures.push(webCopy(name));
  }
  navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready)
    .then((registration) => registration.active.postMessage({ keep: pictures.map(atDensity) }))
    // Served where workers are not allowed (a file, a plain-HTTP host): online only.
    .catch(() => {});
}
if (document.readyState === 'complete') keepForOffline();
else window.addEventListener('load', keepForOffline, { once: true });
