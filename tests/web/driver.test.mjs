// The driver built as WebAssembly, run under node, prints byte for byte what the native driver
// prints for the same seeded scripts: a fresh game played for a while, a win and a loss; and
// both play the same daily board on the machine's calendar, whatever it reads (the calendar
// run sets it past 2038, where the web's C library clock ends).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { record } from './game.mjs';

const NATIVE = resolve(process.env.WOBBLY_CLI || 'build/default/frontends/wobbly-cli');
const WASM = resolve(process.env.WOBBLY_CLI_WASM || 'build/web/frontends/wobbly-cli.js');

// No equal neighbours, and only values a refill never brings (5 to 8).
function deadHighBoard() {
  return Array.from({ length: 5 }, (_, c) => Array.from({ length: 5 }, (_, r) => 5 + ((c + 2 * r) % 4)));
}

function run(program, script, seed, saved) {
  const data = mkdtempSync(join(tmpdir(), 'wobbly-driver-'));
  try {
    if (saved) writeFileSync(join(data, 'kelopp'), saved);
    const command = program.endsWith('.js') ? process.execPath : program;
    const args = program.endsWith('.js') ? ['--no-experimental-fetch', program] : [];
    const result = spawnSync(command, [...args, '--data-dir', data, '--seed', String(seed), '--first-round', 'off'], {
      input: script, encoding: 'utf8', timeout: 120000, maxBuffer: 64 << 20,
    });
    return { status: result.status, out: result.stdout, err: result.stderr };
  } finally {
    rmSync(data, { recursive: true, force: true });
  }
}

function taps(count) {
  let script = '';
  for (let i = 0; i < count; ++i) script += `tap ${(i * 2) % 5} ${(i * 3) % 5}\nsettle\nstate\n`;
  return script;
}

const win = deadHighBoard();
win[1][2] = win[2][2] = 9;
const loss = deadHighBoard();
loss[1][4] = loss[2][4] = 6;

const CASES = [
  { name: 'a fresh game played for a while', seed: 3, saved: null,
    script: 'settle\nclick start\nsettle\nstate\n' + taps(25) + 'pause\nresume\nframes 10\nstate\n' },
  { name: 'a win, its gold wave and the next round', seed: 7, saved: record(win, 200),
    script: 'settle\nclick start\nsettle\ntap 2 2\nwait 1\nstate\nsettle\nstate\nclick next\nsettle\nstate\n' + taps(5) },
  { name: 'a loss and the score reset', seed: 11, saved: record(loss, 300),
    script: 'settle\nclick start\nsettle\ntap 2 4\n' + 'frames 5\nstate\n'.repeat(20) + 'settle\nstate\nclick next\nsettle\nstate\n' },
];

for (const c of CASES) {
  test(`the WebAssembly driver matches the native one: ${c.name}`, { timeout: 240000 }, () => {
    const native = run(NATIVE, c.script, c.seed, c.saved);
    assert.equal(native.status, 0, native.err);
    const wasm = run(WASM, c.script, c.seed, c.saved);
    assert.equal(wasm.status, 0, wasm.err);
    assert.ok(native.out.split('\n').length > 3);
    assert.equal(wasm.out, native.out);
    if (c.name.startsWith('a win')) assert.match(native.out, /"state":"GameOverWin"/);
    if (c.name.startsWith('a loss')) assert.match(native.out, /"state":"GameOverLose"/);
  });
}

test('the WebAssembly driver plays the same daily board as the native one on the machine\'s calendar', { timeout: 240000 }, () => {
  const script = 'settle\nclick daily\nsettle\nclick today\nsettle\nstate\n' + taps(3);
  const before = run(NATIVE, script, 5, null);
  const wasm = run(WASM, script, 5, null);
  const after = run(NATIVE, script, 5, null);
  for (const r of [before, wasm, after]) assert.equal(r.status, 0, r.err);
  const day = (r) => JSON.parse(r.out.split('\n')[0]).daily.date;
  // A run that spans midnight in UTC may see two days; the web's is one of them.
  assert.ok([day(before), day(after)].includes(day(wasm)), `${day(wasm)} against ${day(before)}`);
  if (day(wasm) === day(before)) assert.equal(wasm.out, before.out);
});

// A player who sweeps the board cell by cell; most rounds end before the sweeps do.
function sweeps() {
  let script = 'settle\nclick start\nsettle\n';
  for (let sweep = 0; sweep < 20; ++sweep)
    for (let c = 0; c < 5; ++c)
      for (let r = 0; r < 5; ++r) script += `tap ${(c + sweep) % 5} ${r}\nsettle\n`;
  return script + 'state\n';
}

// run() without blocking, so that independent runs share the machine's cores.
function runAsync(program, script, seed) {
  const data = mkdtempSync(join(tmpdir(), 'wobbly-driver-'));
  const command = program.endsWith('.js') ? process.execPath : program;
  const args = program.endsWith('.js') ? ['--no-experimental-fetch', program] : [];
  return new Promise((done, fail) => {
    const child = spawn(command, [...args, '--data-dir', data, '--seed', String(seed), '--first-round', 'off'],
      { stdio: ['pipe', 'pipe', 'pipe'], timeout: 300000 });
    const [out, err] = [[], []];
    child.stdout.on('data', (chunk) => out.push(chunk));
    child.stderr.on('data', (chunk) => err.push(chunk));
    child.on('error', fail);
    child.on('close', (status) => done({ status, out: Buffer.concat(out).toString('utf8'), err: Buffer.concat(err).toString('utf8') }));
    // A driver that ends early is reported by its status; its closed input is no second error.
    child.stdin.on('error', () => {});
    child.stdin.end(script);
  }).finally(() => rmSync(data, { recursive: true, force: true }));
}

// Every job's result in order, at most as many running at once as the machine has cores.
async function inTurn(jobs) {
  const results = new Array(jobs.length);
  let next = 0;
  const worker = async () => {
    while (next < jobs.length) {
      const i = next++;
      results[i] = await jobs[i]();
    }
  };
  await Promise.all(Array.from({ length: Math.min(availableParallelism(), jobs.length) }, worker));
  return results;
}

// inTurn() over groups of jobs, the results grouped as the jobs were.
async function inGroups(groups) {
  const results = await inTurn(groups.flat());
  let next = 0;
  return groups.map((group) => results.slice(next, (next += group.length)));
}

test('500 seeded rounds taken down as replay codes play back to the same end in both drivers, byte for byte', { timeout: 900000 }, async () => {
  const rounds = 500;
  const ends = (await inTurn(Array.from({ length: rounds }, (_, i) => () => runAsync(NATIVE, sweeps(), 5000 + i)))).map((played) => {
    assert.equal(played.status, 0, played.err);
    return JSON.parse(played.out);
  });
  const replays = (from, to) => 'settle\n' + ends.slice(from, to).map((end) => `replay ${end.replay}\nsettle\nstate\n`).join('');
  // The WebAssembly driver, many times slower, replays the codes in two halves side by side,
  // each half in one driver after the other; the native one replays all of them in one driver,
  // and the same halves, which the WebAssembly driver's print byte for byte (a state line counts
  // the frames since its driver began). A few rounds recorded by the WebAssembly driver too:
  // the same codes.
  const halves = [[0, rounds / 2], [rounds / 2, rounds]];
  const [wasmHalves, nativeHalves, [native], recorded] = await inGroups([
    halves.map(([from, to]) => () => runAsync(WASM, replays(from, to), 1)),
    halves.map(([from, to]) => () => runAsync(NATIVE, replays(from, to), 1)),
    [() => runAsync(NATIVE, replays(0, rounds), 1)],
    Array.from({ length: 5 }, (_, i) => () => runAsync(WASM, sweeps(), 5000 + i)),
  ]);
  recorded.forEach((played, i) => {
    assert.equal(played.status, 0, played.err);
    assert.equal(JSON.parse(played.out).replay, ends[i].replay);
  });
  for (const run of [native, ...nativeHalves, ...wasmHalves]) assert.equal(run.status, 0, run.err);
  wasmHalves.forEach((wasm, half) => assert.equal(wasm.out, nativeHalves[half].out, `half ${half}`));
  const lines = (...runs) => runs.flatMap((run) => run.out.trim().split('\n').map((line) => JSON.parse(line)));
  for (const [name, watched] of [['in one driver', lines(native)], ['in halves', lines(...nativeHalves)]]) {
    assert.equal(watched.length, rounds, name);
    watched.forEach((end, i) => {
      assert.equal(end.replayMessage, null, `${name}, round ${i}`);
      assert.deepEqual([end.board, end.score, end.replay], [ends[i].board, ends[i].score, ends[i].replay], `${name}, round ${i}`);
    });
  }
});
