// The page's packing of its texts: what it drops is only what no reader needs, and a flag or
// a string split over lines comes through as the game's reader and the GPU's compiler take it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const WEB = resolve('frontends/web');

function pack(script, args) {
  const result = spawnSync('/usr/bin/python3', [join(WEB, script), ...args], { encoding: 'utf8' });
  assert.equal(result.status, 0, result.stderr);
}

function inScratch(body) {
  const dir = mkdtempSync(join(tmpdir(), 'wobbly-packing-'));
  try {
    body(dir);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

test('a language table loses its notes for translators and keeps every entry as the reader sees it', () => {
  const cases = [
    {
      name: 'notes, references and obsolete entries go; blank lines between entries go',
      table: '# German table.\n#. Start screen\n#: game/flow/Start.cpp:12\nmsgid "A"\nmsgstr "B"\n\n#~ msgid "Old"\n#~ msgstr "Alt"\n',
      packed: 'msgid "A"\nmsgstr "B"\n',
    },
    {
      name: 'a fuzzy flag stays with its entry, so the guess still reads as English',
      table: '#. note\n#, fuzzy\nmsgid "A"\nmsgstr "B"\n',
      packed: '#, fuzzy\nmsgid "A"\nmsgstr "B"\n',
    },
    {
      name: 'a string continued over lines, a plural and a context come through whole',
      table: 'msgctxt "menu"\nmsgid ""\n"one "\n"two"\nmsgid_plural "{n} x"\nmsgstr[0] "# not a comment"\n  msgstr[1] "b"\n',
      packed: 'msgctxt "menu"\nmsgid ""\n"one "\n"two"\nmsgid_plural "{n} x"\nmsgstr[0] "# not a comment"\n  msgstr[1] "b"\n',
    },
  ];
  for (const c of cases)
    inScratch((dir) => {
      const source = join(dir, 'de.po');
      writeFileSync(source, c.table);
      pack('pack_po.py', [join(dir, 'out'), source]);
      assert.equal(readFileSync(join(dir, 'out', 'de.po'), 'utf8'), c.packed, c.name);
    });
});

test('a shader loses its comments and indents and keeps its version line first', () => {
  const cases = [
    {
      name: 'line and block comments, indents and blank lines go',
      shader: '#version 300 es\n// Lit meshes.\nprecision highp float;\n\n/* a\n   block */\nuniform float uA;  // why\n    void main() { gl_Position = vec4(uA); }\n',
      packed: '#version 300 es\nprecision highp float;\nuniform float uA;\nvoid main() { gl_Position = vec4(uA); }\n',
    },
    {
      name: 'a block comment between two tokens still parts them',
      shader: '#version 300 es\nfloat/**/x;\n',
      packed: '#version 300 es\nfloat x;\n',
    },
  ];
  for (const c of cases)
    inScratch((dir) => {
      mkdirSync(join(dir, 'in'));
      writeFileSync(join(dir, 'in', 'lit.vert'), c.shader);
      pack('pack_shaders.py', [join(dir, 'in'), join(dir, 'out')]);
      assert.equal(readFileSync(join(dir, 'out', 'lit.vert'), 'utf8'), c.packed, c.name);
    });
});
