// The page as a screen reader meets it in headless Chromium: the board is a grid of named cell
// buttons that matches the game's board, the open screen's buttons are buttons with names, a
// polite live region says what a tap did, and all of it plays through the accessibility tree
// and the keys that reach it, without a touch on the canvas. The system's wish for more
// contrast gives the high-contrast look.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { launchPhone } from './browser.mjs';
import { startServer } from './serve.mjs';
import { groupedNumber, groupOf, mergeableTile, onDate, openGame, settle, shot, state } from './game.mjs';

const SITE = process.env.WOBBLY_SITE || 'build/web/site';

// Chromium's own accessibility tree, as assistive software reads it.
async function axTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const role = (n) => n.role?.value;
  const name = (n) => n.name?.value ?? '';
  const below = (n, wanted) => {
    const found = [];
    const walk = (id) => {
      const node = byId.get(id);
      if (!node) return;
      if (!node.ignored && role(node) === wanted) found.push(node);
      (node.childIds || []).forEach(walk);
    };
    (n.childIds || []).forEach(walk);
    return found;
  };
  const live = nodes.filter((n) => !n.ignored);
  const grid = live.find((n) => role(n) === 'grid');
  return {
    buttons: live.filter((n) => role(n) === 'button').map(name),
    grid: grid && below(grid, 'row').map((row) => below(row, 'button').map(name)),
    status: live.filter((n) => role(n) === 'status').map((n) => ({
      name: name(n), live: n.properties?.find((p) => p.name === 'live')?.value?.value,
    })),
  };
}

// What the grid should read for the game's board: rows from the far side down, each cell its
// value and how many equal neighbours it has.
function expectedGrid(board) {
  const n = board.length;
  const rows = [];
  for (let r = n - 1; r >= 0; --r) {
    const row = [];
    for (let c = 0; c < n; ++c) {
      const v = board[c][r];
      const equal = [[1, 0], [-1, 0], [0, 1], [0, -1]].filter(([dc, dr]) => board[c + dc]?.[r + dr] === v).length;
      row.push(equal === 0 ? `${v}, no equal neighbour` : `${v}, can merge with ${equal} neighbour${equal === 1 ? '' : 's'}`);
    }
    rows.push(row);
  }
  return rows;
}

// A screen reader's press: the focus on the element, then Enter, as in its focus mode.
async function press(page, locator) {
  await locator.focus();
  await page.keyboard.press('Enter');
  await settle(page);
}

async function spoken(page, said) {
  await page.waitForFunction((text) => document.getElementById('access-said').textContent === text, said, { timeout: 10000 });
}

describe('the page through a screen reader', { timeout: 240000 }, () => {
  let server, phone;
  before(async () => {
    server = await startServer(SITE);
    phone = await launchPhone();
  });
  after(async () => {
    await phone?.close();
    await server?.close();
  });

  test('the grid reads the board, a cell merges, the live region says so, and the buttons are named', async () => {
    const page = await openGame(phone.context, onDate(server.url));
    await settle(page);
    let tree = await axTree(page);
    assert.equal(tree.grid, undefined, 'no board to tap before start');
    const start = (await state(page)).start;
    assert.ok(tree.buttons.includes(start), `the start button is in the tree: ${tree.buttons}`);
    assert.ok(tree.buttons.includes('Settings'), 'the gear is read by what it does');
    assert.deepEqual(tree.status.find((s) => s.live === 'polite') !== undefined, true, 'a polite live region');

    await press(page, page.getByRole('button', { name: start }));
    let now = await state(page);
    assert.deepEqual(now.screens, ['Gameplay']);
    tree = await axTree(page);
    assert.deepEqual(tree.grid, expectedGrid(now.board));

    for (let turn = 0; turn < 3; ++turn) {
      const before = await state(page);
      const [column, row] = mergeableTile(before.board);
      const size = groupOf(before.board, column, row).length;
      const value = before.board[column][row];
      await press(page, page.locator(`#access-board button[data-column="${column}"][data-row="${row}"]`));
      now = await state(page);
      assert.equal(now.score, before.score + value * size * 5, `turn ${turn}: the cell's press merged`);
      const line = `Merged ${size} blocks into a ${value + 1}, score ${groupedNumber(now.score)}`;
      await spoken(page, line);
      if (now.state !== 'Gameplay') break;
      tree = await axTree(page);
      assert.deepEqual(tree.grid, expectedGrid(now.board), `turn ${turn}: the grid follows the board`);
    }
    await shot(page, 'screen-reader-board');

    await press(page, page.getByRole('button', { name: 'Settings' }));
    assert.deepEqual((await state(page)).screens, ['Gameplay', 'Settings']);
    tree = await axTree(page);
    assert.equal(tree.grid, undefined, 'under the settings the board is not the player\'s');
    assert.ok(tree.buttons.some((b) => /^SOUND: (ON|OFF)$/.test(b)), `a setting is read with its row: ${tree.buttons}`);
    await press(page, page.getByRole('button', { name: 'DONE' }));
    assert.deepEqual((await state(page)).screens, ['Gameplay']);
    assert.deepEqual(page.problems, []);
    await page.close();
  });

  test('the system\'s prefers-contrast: more gives the high-contrast look until the player sets it', async () => {
    const page = await openGame(phone.context, onDate(server.url), { prepare: (p) => p.emulateMedia({ contrast: 'more' }) });
    await settle(page);
    assert.equal((await state(page)).settings.contrast, true);
    await shot(page, 'high-contrast');
    await press(page, page.getByRole('button', { name: 'Settings' }));
    await press(page, page.getByRole('button', { name: 'HIGH CONTRAST: ON' }));
    assert.equal((await state(page)).settings.contrast, false, 'the player chose the usual look');
    assert.deepEqual(page.problems, []);
    await page.close();
  });
});
