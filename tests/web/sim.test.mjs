// The simulator built as WebAssembly, run under node on one thread, prints byte for byte the
// table the native simulator prints for the same seed on several threads: the bots, the search
// behind the hint and the rules play the same in the browser's code.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { resolve } from 'node:path';

const NATIVE = resolve(process.env.WOBBLY_SIM || 'build/default/frontends/wobbly-sim');
const WASM = resolve(process.env.WOBBLY_SIM_WASM || 'build/web/frontends/wobbly-sim.js');

function run(program, args) {
  const command = program.endsWith('.js') ? process.execPath : program;
  const prefix = program.endsWith('.js') ? ['--no-experimental-fetch', program] : [];
  const result = spawnSync(command, [...prefix, ...args], { encoding: 'utf8', timeout: 240000, maxBuffer: 16 << 20 });
  return { status: result.status, out: result.stdout, err: result.stderr };
}

const CASES = [
  { name: 'every bot at the shipped range', args: ['--bots', 'random,greedy,human,strong', '--rounds', '6', '--seed', '5'] },
  { name: 'a hard range with two-sided gravity', args: ['--bots', 'human,strong', '--spawn', '1,6', '--gravity', 'two-sided', '--rounds', '4', '--seed', '9', '--csv'] },
  // Past the packed board's 64 cells the strong bot searches the rules value instead.
  { name: 'a 9 x 9 board', args: ['--bots', 'greedy,strong', '--grid-size', '9', '--rounds', '1', '--seed', '2'] },
];

for (const c of CASES) {
  test(`the WebAssembly simulator prints the native table: ${c.name}`, { timeout: 480000 }, () => {
    const native = run(NATIVE, [...c.args, '--threads', '3']);
    assert.equal(native.status, 0, native.err);
    const wasm = run(WASM, c.args);
    assert.equal(wasm.status, 0, wasm.err);
    assert.ok(native.out.trim().split('\n').length >= 3, native.out);
    assert.equal(wasm.out, native.out);
  });
}

test('the WebAssembly simulator names a bad option as the native one does', () => {
  const native = run(NATIVE, ['--rounds', 'many']);
  const wasm = run(WASM, ['--rounds', 'many']);
  assert.equal(native.status, 2);
  assert.equal(wasm.status, 2);
  assert.equal(wasm.err, native.err);
});
