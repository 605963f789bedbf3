#!/usr/bin/env node
'use strict';
// dump-batch SWFCHECK FILE.swf...
// Parses each movie as `swf-dump FILE --actions --strict` does, all in one process: a new
// Node.js process per file would cost more than most parses. Prints "ok FILE" or
// "failed FILE: reason" per movie. Exit: 0 all parsed cleanly, 1 any failed, 2 usage.
const fs = require('fs');
const path = require('path');

const [tools, ...files] = process.argv.slice(2);
if (!tools) {
  console.error('usage: dump-batch SWFCHECK FILE.swf...');
  process.exit(2);
}
const { dumpSwf, SwfError } = require(path.join(tools, 'lib/dump'));

// Why the movie fails `swf-dump --actions --strict`, or '' when it passes.
async function problemOf(file) {
  let bytes;
  try {
    bytes = fs.readFileSync(file);
  } catch (e) {
    return `cannot read: ${e.code || e.message}`;
  }
  try {
    const { ok, problems } = await dumpSwf(bytes, { actions: true, full: false });
    if (!ok) return `not valid: ${problems.errors.join('; ')}`;
    if (problems.warnings.length) return `warning: ${problems.warnings.join('; ')}`;
    return '';
  } catch (e) {
    if (e instanceof SwfError) return `does not parse: ${e.message}`;
    return `parser failed: ${(e && e.message) || e}`;
  }
}

async function main() {
  let failed = 0;
  for (const file of files) {
    const problem = await problemOf(file);
    if (problem) {
      failed++;
      console.log(`failed ${file}: ${problem}`);
    } else {
      console.log(`ok ${file}`);
    }
  }
  return failed ? 1 : 0;
}

main().then((code) => { process.exitCode = code; }, (e) => {
  console.error(`dump-batch: failed: ${(e && e.message) || e}`);
  process.exitCode = 1;
});
