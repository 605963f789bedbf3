#!/usr/bin/env node
'use strict';
// trace-batch SWFCHECK LIST [TABS]
// Plays many movies in one headless Chromium, one tab after another, and keeps the trace()
// messages of each, as swf-trace prints them. A browser start costs seconds on a small
// machine; a test that plays a hundred short scripts pays it once this way.
//
// LIST has one movie a line: "FILE.swf<TAB>OUT<TAB>FRAMES", FRAMES empty for swf-trace's
// default of two seconds of movie time. OUT gets the messages, one a line; OUT.stderr gets
// the player's warnings and errors, "ruffle: " first as swf-trace writes them.
// TABS movies play at once (default 4). Prints "ok FILE" or "failed FILE: reason" per
// movie. Exit: 0 all ran, 1 any failed.
const fs = require('fs');
const path = require('path');

const [tools, listFile, tabsText] = process.argv.slice(2);
if (!tools || !listFile) {
  console.error('usage: trace-batch SWFCHECK LIST [TABS]');
  process.exit(2);
}
const tabs = Math.max(1, Number(tabsText) || 4);
const { Session } = require(path.join(tools, 'lib/session'));
const { launchChromium } = require(path.join(tools, 'lib/chromium'));
const { startServer } = require(path.join(tools, 'lib/server'));
const { makeConsoleHandler } = require(path.join(tools, 'lib/cli'));

const jobs = fs.readFileSync(listFile, 'utf8').split('\n').filter((line) => line.trim()).map((line) => {
  const [file, out, frames] = line.split('\t');
  return { file, out, frames: frames ? Number(frames) : null };
});

// Plays one movie in its own tab of the shared browser; returns the reason it failed, or ''.
async function play(job, shared) {
  const messages = [];
  const collect = { lines: [], renderer: null };
  const onConsole = makeConsoleHandler({ logLevel: 'warn', quiet: true, collect });
  // The 2D canvas renderer starts fastest, and the messages do not depend on the renderer.
  const session = new Session({ swfPath: job.file, timeoutSec: 60, shared, logLevel: 'warn', onConsole, renderer: 'canvas' });
  let failure = '';
  try {
    await session.open();
    const total = job.frames || Math.max(1, Math.round(2 * session.info.metadata.frameRate));
    for (let done = 0; done < total;) {
      const n = Math.min(60, total - done); // each step call has its own time limit
      await session.step(n);
      done += n;
      for (const t of await session.takeTraces()) messages.push(t.message + '\n');
    }
  } catch (e) {
    failure = ((e && e.message) || String(e)).split('\n')[0];
  } finally {
    await session.close();
  }
  fs.writeFileSync(job.out, messages.join(''));
  const errors = collect.lines.map((line) => `ruffle: ${line.text}\n`);
  if (failure) errors.push(`trace-batch: failed: ${failure}\n`);
  fs.writeFileSync(job.out + '.stderr', errors.join(''));
  return failure;
}

async function main() {
  let shared = null;
  const start = async () => {
    const server = await startServer({ movieDir: null });
    // Compiling the player's WebAssembly dominates a short movie's time: the baseline
    // compiler alone, in one process, starts it several times faster.
    const browser = await launchChromium({ proxyPort: server.port, extraArgs: ['--js-flags=--liftoff-only', '--single-process'] });
    shared = { server, browser };
  };
  const stop = async () => {
    if (!shared) return;
    await shared.browser.close().catch(() => {});
    await shared.server.close().catch(() => {});
    shared = null;
  };
  let failed = 0;
  // Most of a tab's time goes to waiting on the player's start, so a few tabs play at once.
  // The browser's server serves one folder at a time: movies play together only when they
  // lie in the same folder.
  const groups = [];
  for (const job of jobs) {
    const folder = path.dirname(path.resolve(job.file));
    if (!groups.length || groups[groups.length - 1].folder !== folder) groups.push({ folder, jobs: [] });
    groups[groups.length - 1].jobs.push(job);
  }
  try {
    for (const group of groups) {
      if (!shared) await start();
      shared.server.setMovieDir(group.folder);
      const queue = group.jobs.slice();
      let broken = false;
      const worker = async () => {
        for (let job = queue.shift(); job; job = queue.shift()) {
          const failure = await play(job, shared);
          if (failure) {
            failed++;
            broken = true;
            console.log(`failed ${job.file}: ${failure}`);
          } else {
            console.log(`ok ${job.file}`);
          }
        }
      };
      await Promise.all(Array.from({ length: tabs }, worker));
      if (broken) await stop(); // a hung or broken tab: the next movies get a fresh browser
    }
  } finally {
    await stop();
  }
  return failed ? 1 : 0;
}

main().then((code) => { process.exitCode = code; }, (e) => {
  console.error(`trace-batch: failed: ${(e && e.message) || e}`);
  process.exitCode = 1;
});
