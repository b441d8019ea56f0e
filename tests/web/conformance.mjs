// Plays the scenario table of tests/conformance through the page, as the other editions' drivers
// do.
//
// A driver gives the steps the page can take and a look at what it shows; this walks one scenario,
// skips the steps and columns the table says the edition cannot take or show, and waits, bounded,
// for each expectation, failing with the scenario, the step and every difference it saw.
import fs from 'node:fs';

const tablePath = new URL('../conformance/scenarios.json', import.meta.url);
export const table = JSON.parse(fs.readFileSync(tablePath, 'utf8'));

const stepKinds = [
  'move', 'rest', 'click', 'tap', 'key', 'hold', 'tab', 'clickClosingText', 'finish',
];
const exact = new Set(['line', 'focus', 'closing', 'ended']);

// The scenarios meant for an edition, in the table's order.
export function scenariosFor(edition) {
  return table.scenarios.filter((scenario) => scenario.editions.includes(edition));
}

// How a look differs from an expectation, over the columns the edition shows.
function differences(expected, seen, columns) {
  const wrong = [];
  for (const [column, want] of Object.entries(expected)) {
    if (!columns.has(column)) continue;
    const has = (name) => (seen[column] ?? []).includes(name);
    if (exact.has(column)) {
      if (seen[column] !== want) {
        wrong.push(`${column} is ${JSON.stringify(seen[column])}, not ${JSON.stringify(want)}`);
      }
    } else if (column === 'title' || column === 'coveredTitle') {
      // Both read the look's title: the table says which editions can see covered pictures.
      const shown = [...seen.title].sort();
      if (JSON.stringify(shown) !== JSON.stringify([...want].sort())) {
        wrong.push(`the title shows ${JSON.stringify(shown)}, not ${JSON.stringify(want)}`);
      }
    } else if (column === 'hidden') {
      const showing = want.filter((name) => seen.shown.includes(name));
      if (showing.length) wrong.push(`hidden: ${JSON.stringify(showing)} show`);
    } else if (column === 'disabled') {
      const taking = want.filter((name) => seen.enabled.includes(name));
      if (taking.length) wrong.push(`disabled: ${JSON.stringify(taking)} take clicks`);
    } else {
      const missing = want.filter((name) => !has(name));
      if (missing.length) wrong.push(`${column}: ${JSON.stringify(missing)} are not`);
    }
  }
  return wrong;
}

async function waitUntilSeen(driver, expected, columns, what, ms = 10000) {
  const deadline = Date.now() + ms;
  for (;;) {
    const seen = await driver.look();
    const wrong = differences(expected, seen, columns);
    if (!wrong.length) return seen;
    if (Date.now() > deadline) throw new Error(`${what}: after ${ms / 1000} s ${wrong.join('; ')}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Plays the game to its end: rock when the hands are armed, else the message, until the line hides.
async function finish(driver, way, what, limit = 200) {
  const points = table.points;
  for (let i = 0; i < limit; ++i) {
    const seen = await driver.look();
    if (seen.line === null) return;
    let target;
    if (seen.enabled.includes('gu_0')) target = 'rock';
    else if (seen.enabled.includes('comMsg')) {
      target = way === 'pointer' ? 'message' : 'messageOverQuit';
    } else {
      throw new Error(
        `${what}: neither a hand nor the message button takes a click (line ${seen.line})`);
    }
    const before = JSON.stringify([seen.line, seen.enabled]);
    if (way === 'pointer') {
      await driver.move(points[target]);
      await driver.click();
    } else {
      await driver.tap(points[target]);
    }
    const deadline = Date.now() + 10000;
    // Every click or tap that takes changes the line or which buttons take clicks.
    for (;;) {
      const now = await driver.look();
      if (JSON.stringify([now.line, now.enabled]) !== before) break;
      if (Date.now() > deadline) {
        const press = way === 'pointer' ? 'click' : 'tap';
        throw new Error(`${what}: the ${target} ${press} changed nothing in 10 s`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  throw new Error(`${what}: the game did not end within ${limit} steps`);
}

// Plays one scenario through a driver started on a fresh page.
export async function play(driver, scenario, edition) {
  const columns = new Set(Object.keys(table.columns)
    .filter((c) => table.columns[c].includes(edition)));
  const kinds = new Set(Object.keys(table.steps).filter((k) => table.steps[k].includes(edition)));
  for (const [index, step] of scenario.steps.entries()) {
    const what = `${edition}: '${scenario.name}', step ${index + 1} ${JSON.stringify(step)}`;
    if (step.expect) {
      await waitUntilSeen(driver, step.expect, columns, what);
      continue;
    }
    const kind = stepKinds.find((k) => k in step);
    if (!kinds.has(kind)) continue;
    const value = step[kind];
    switch (kind) {
      case 'move': await driver.move(table.points[value]); break;
      case 'rest':
        await driver.rest();
        await new Promise((resolve) => setTimeout(resolve, 300));  // its chance to change something
        break;
      case 'click': await driver.click(); break;
      case 'tap': await driver.tap(table.points[value]); break;
      case 'key': await driver.key(value); break;
      case 'hold': await driver.hold(value); break;
      case 'tab': await driver.tab(); break;
      case 'clickClosingText': await driver.clickClosingText(); break;
      case 'finish': await finish(driver, value, what); break;
      default: throw new Error(`${what}: no step kind`);
    }
  }
}
