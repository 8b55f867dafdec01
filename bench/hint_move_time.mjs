// The hint's search (the strong player) in milliseconds per move, native and as the web build's
// WebAssembly under node: the same seeded rounds on one thread, timed 5 times, the median run
// divided by the moves it made. Mid-round boards, so the figure is what a player meets.
//
//   node bench/hint_move_time.mjs [--rounds N] [--spawn MIN,MAX] [--grid-size N]
//   WOBBLY_SIM=... WOBBLY_SIM_WASM=... node bench/hint_move_time.mjs
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';

const options = { rounds: '10', spawn: '1,5', 'grid-size': '5' };
const argv = process.argv.slice(2);
for (let i = 0; i + 1 < argv.length; i += 2) options[argv[i].replace(/^--/, '')] = argv[i + 1];

const PROGRAMS = [
  ['native', resolve(process.env.WOBBLY_SIM || 'build/default/frontends/wobbly-sim')],
  ['web', resolve(process.env.WOBBLY_SIM_WASM || 'build/web/frontends/wobbly-sim.js')],
];
const RUNS = 5;

function timedRun(program) {
  const wasm = program.endsWith('.js');
  const args = ['--bots', 'strong', '--rounds', options.rounds, '--spawn', options.spawn, '--grid-size', options['grid-size'],
    '--seed', '1', '--threads', '1', '--csv'];
  const start = process.hrtime.bigint();
  const result = spawnSync(wasm ? process.execPath : program, wasm ? ['--no-experimental-fetch', program, ...args] : args,
    { encoding: 'utf8', maxBuffer: 16 << 20 });
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  if (result.status !== 0) throw new Error(`${program}: ${result.stderr}`);
  const [header, row] = result.stdout.trim().split('\n');
  const fields = Object.fromEntries(header.split(',').map((name, i) => [name, row.split(',')[i]]));
  return { ms, moves: Number(fields.rounds) * Number(fields.merges_per_round) };
}

for (const [name, program] of PROGRAMS) {
  if (!existsSync(program)) {
    console.log(`${name}: ${program} is not built`);
    continue;
  }
  const runs = Array.from({ length: RUNS }, () => timedRun(program)).sort((a, b) => a.ms - b.ms);
  const median = runs[Math.floor(RUNS / 2)];
  console.log(`${name}: ${(median.ms / median.moves).toFixed(3)} ms per move (${Math.round(median.moves)} moves, ` +
    `median of ${RUNS} runs, ${options['grid-size']} x ${options['grid-size']}, --spawn ${options.spawn})`);
}
