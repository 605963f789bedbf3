#!/usr/bin/env node
'use strict';
// dump-batch [--lists] SWFCHECK FILE.swf...
// Parses each movie as `swf-dump FILE --actions --strict` does, all in one process: a new
// Node.js process per file would cost more than most parses. Prints "ok FILE" or
// "failed FILE: reason" per movie. With --lists, each "ok" line is followed by the movie's
// action lists in file order: a line "list", then "action CODE OFFSET" per action as the
// parser read it (the End action included). Exit: 0 all parsed cleanly, 1 any failed, 2
// usage.
const fs = require('fs');
const path = require('path');

const args = process.argv.slice(2);
const lists = args[0] === '--lists';
const [tools, ...files] = lists ? args.slice(1) : args;
if (!tools) {
  console.error('usage: dump-batch SWFCHECK FILE.swf...');
  process.exit(2);
}
const { dumpSwf, SwfError } = require(path.join(tools, 'lib/dump'));

// The action lists found anywhere in the dump, in the order it holds them.
function actionLists(value, out) {
  if (Array.isArray(value)) {
    if (value.length > 0 && value.every((a) => a && typeof a === 'object' && 'op' in a && 'offset' in a)) {
      out.push(value);
      return out;
    }
    for (const item of value) actionLists(item, out);
  } else if (value && typeof value === 'object') {
    for (const item of Object.values(value)) actionLists(item, out);
  }
  return out;
}

// Why the movie fails `swf-dump --actions --strict`, or '' when it passes (with the action
// lines asked for appended to `lines`).
async function problemOf(file, lines) {
  let bytes;
  try {
    bytes = fs.readFileSync(file);
  } catch (e) {
    return `cannot read: ${e.code || e.message}`;
  }
  try {
    const { ok, problems, result } = await dumpSwf(bytes, { actions: true, full: false });
    if (!ok) return `not valid: ${problems.errors.join('; ')}`;
    if (problems.warnings.length) return `warning: ${problems.warnings.join('; ')}`;
    if (lists) {
      for (const list of actionLists(result.tags, [])) {
        lines.push('list');
        for (const action of list) lines.push(`action ${parseInt(action.code, 16)} ${action.offset}`);
      }
    }
    return '';
  } catch (e) {
    if (e instanceof SwfError) return `does not parse: ${e.message}`;
    return `parser failed: ${(e && e.message) || e}`;
  }
}

async function main() {
  let failed = 0;
  for (const file of files) {
    const lines = [];
    const problem = await problemOf(file, lines);
    if (problem) {
      failed++;
      console.log(`failed ${file}: ${problem}`);
    } else {
      console.log(`ok ${file}`);
      for (const line of lines) console.log(line);
    }
  }
  return failed ? 1 : 0;
}

main().then((code) => { process.exitCode = code; }, (e) => {
  console.error(`dump-batch: failed: ${(e && e.message) || e}`);
  process.exitCode = 1;
});
