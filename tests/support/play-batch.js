#!/usr/bin/env node
'use strict';
// play-batch SWFCHECK LIST [TABS]
// Plays many movies in one headless Chromium and keeps the trace() messages of each, as
// swf-trace prints them, and pictures of the frames asked for, as swf-render takes them. A
// browser start costs seconds on a small machine; a test that plays a hundred short movies
// pays it once this way.
//
// LIST has one movie a line: "FILE.swf<TAB>OUT<TAB>FRAMES<TAB>PICTURES". FRAMES is how many
// frames to play, empty for swf-trace's default of two seconds of movie time; PICTURES, when
// given, lists the frames to picture (as swf-render's --frames), and the movie then plays to
// the last of them at least. OUT gets the messages, one a line; OUT.stderr the player's
// warnings and errors, "ruffle: " first as swf-trace writes them; OUT-frame-NNNN.png the
// pictures. TABS movies play at once (default 4). Prints "ok FILE" or "failed FILE: reason"
// per movie. Exit: 0 all ran, 1 any failed.
const fs = require('fs');
const path = require('path');

const [tools, listFile, tabsText] = process.argv.slice(2);
if (!tools || !listFile) {
  console.error('usage: play-batch SWFCHECK LIST [TABS]');
  process.exit(2);
}
const tabs = Math.max(1, Number(tabsText) || 4);
const { Session } = require(path.join(tools, 'lib/session'));
const { launchChromium } = require(path.join(tools, 'lib/chromium'));
const { startServer } = require(path.join(tools, 'lib/server'));
const { makeConsoleHandler } = require(path.join(tools, 'lib/cli'));
const { parseFrameList } = require(path.join(tools, 'lib/args'));

const jobs = fs.readFileSync(listFile, 'utf8').split('\n').filter((line) => line.trim()).map((line) => {
  const [file, out, frames, pictures] = line.split('\t');
  return { file, out, frames: frames ? Number(frames) : null, pictures: pictures ? parseFrameList(pictures) : [] };
});

// Plays one movie in its own tab of the shared browser; returns the reason it failed, or ''.
async function play(job, shared) {
  const messages = [];
  const collect = { lines: [], renderer: null };
  const onConsole = makeConsoleHandler({ logLevel: 'warn', quiet: true, collect });
  // Pictures come from the player's own renderer, as swf-render takes them; for messages
  // alone the 2D canvas renderer starts fastest, and they do not depend on the renderer.
  const renderer = job.pictures.length ? undefined : 'canvas';
  const session = new Session({ swfPath: job.file, timeoutSec: 120, shared, logLevel: 'warn', onConsole, renderer });
  let failure = '';
  try {
    await session.open();
    const pictures = new Set(job.pictures);
    const total = Math.max(job.frames || (job.pictures.length ? 0 : Math.round(2 * session.info.metadata.frameRate)),
      ...job.pictures, 1);
    for (let done = 0; done < total;) {
      // Up to the next picture; each step call has its own time limit.
      let n = Math.min(60, total - done);
      for (const frame of pictures) if (frame > done && frame - done < n) n = frame - done;
      await session.step(n);
      done += n;
      for (const t of await session.takeTraces()) messages.push(t.message + '\n');
      if (pictures.has(done)) await session.screenshot(`${job.out}-frame-${String(done).padStart(4, '0')}.png`);
    }
  } catch (e) {
    failure = ((e && e.message) || String(e)).split('\n')[0];
  } finally {
    await session.close();
  }
  fs.writeFileSync(job.out, messages.join(''));
  const errors = collect.lines.map((line) => `ruffle: ${line.text}\n`);
  if (collect.errors) errors.push(`play-batch: ${collect.errors} player error(s)\n`);
  if (failure) errors.push(`play-batch: failed: ${failure}\n`);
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
  console.error(`play-batch: failed: ${(e && e.message) || e}`);
  process.exitCode = 1;
});
