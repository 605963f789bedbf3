#!/usr/bin/env node
'use strict';
// play-batch SWFCHECK
// Plays many movies in headless Chromium and keeps the trace() messages of each, as
// swf-trace prints them, and pictures of the frames asked for, as swf-render takes them.
// Starting the browser and compiling the player's WebAssembly take seconds on a small
// machine; here they happen once for the test program that runs this: it reads the names
// of list files from its input, one a line, plays each list and prints "done LIST" after
// it, and keeps its browsers (the harness page loaded) until its input ends. Each movie
// gets a fresh player instance in the page, stepped frame by frame as the harness steps.
// An input line may give, after a tab, the seconds a movie may take to load or to run a
// step (default 120: a busy machine needs more).
//
// A LIST has one movie a line: "FILE.swf<TAB>OUT<TAB>FRAMES<TAB>PICTURES<TAB>RENDERER".
// FRAMES is how many frames to play, empty for swf-trace's default of two seconds of movie
// time; PICTURES, when given, lists the frames to picture (as swf-render's --frames), and
// the movie then plays to the last of them at least. RENDERER names the player's renderer
// for the pictures (empty: its default). OUT gets the messages, one a line; OUT.stderr
// the player's warnings and errors, "ruffle: " first as swf-trace writes them, and a last
// line "play-batch: N player error(s)" when the player logged errors;
// OUT-frame-NNNN.png the pictures. Prints "ok FILE" or "failed FILE: reason" per movie.
//
// A browser that dies, or that cannot start or load its page, is the harness failing, not
// the movie: the movie plays again in a fresh browser, at most twice, and "retry FILE:
// reason" says why (how the browser ended and its last lines of error output). A movie
// that fails in a browser that lives on is reported at once.
// Exit: 0 when the input ended, 2 usage error.
const fs = require('fs');
const path = require('path');
const readline = require('readline');

const [tools] = process.argv.slice(2);
if (!tools) {
  console.error('usage: play-batch SWFCHECK');
  process.exit(2);
}
// The browsers this player starts, watched from their start: the tools' launcher reports
// a browser that died at start without how it ended. (Patched before the launcher takes
// its own reference to spawn.)
const childProcess = require('child_process');
const spawnProcess = childProcess.spawn;
let lastBrowser = null;
childProcess.spawn = (...args) => {
  const child = spawnProcess(...args);
  const ended = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal })));
  lastBrowser = { child, ended };
  return child;
};
const { Session } = require(path.join(tools, 'lib/session'));
const { launchChromium } = require(path.join(tools, 'lib/chromium'));
const { startServer } = require(path.join(tools, 'lib/server'));
const { makeConsoleHandler } = require(path.join(tools, 'lib/cli'));
const { parseFrameList } = require(path.join(tools, 'lib/args'));

// How long a movie may take to load or to run a step; each list may say otherwise.
let movieTimeoutMs = 120000;
// A movie's first try and its tries again after its browser failed.
const TRIES = 3;

function readList(listFile) {
  return fs.readFileSync(listFile, 'utf8').split('\n').filter((line) => line.trim()).map((line) => {
    const [file, out, frames, pictures, renderer] = line.split('\t');
    return {
      file, movie: path.resolve(file), out, frames: frames ? Number(frames) : null,
      pictures: pictures ? parseFrameList(pictures) : [], renderer: renderer || undefined,
    };
  });
}

// The in-page player: the harness page's own controller steps only the player it made, so
// animation frames are taken over here and handed out exactly as the harness does (the
// first tick 1.5 frame periods on, then one period per tick: one movie frame per tick).
const PAGE_PLAYER = `(() => {
  // Drawing a frame costs the player several times what running it does, nearly all of it
  // in the WebGL draw calls; a frame that is not pictured need not be drawn. The player
  // draws each frame whole, so the next one drawn is the same either way.
  let drawing = true;
  for (const context of [WebGLRenderingContext, WebGL2RenderingContext]) {
    for (const name of ['clear', 'drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced',
                        'drawRangeElements', 'blitFramebuffer']) {
      const draw = context.prototype[name];
      if (draw) context.prototype[name] = function (...args) { return drawing ? draw.apply(this, args) : undefined; };
    }
  }
  const pending = new Map();
  let next = 1;
  window.requestAnimationFrame = (cb) => { const id = next++; pending.set(id, cb); return id; };
  window.cancelAnimationFrame = (id) => { pending.delete(id); };
  const yieldTask = () => new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(0);
  });
  let clock = 0;
  let player = null;
  let api = null;
  let traces = [];
  let ticks = 0;
  let frameMs = 0;
  function problem() {
    const root = player && player.shadowRoot;
    if (!root) return null;
    const panic = root.querySelector('#panic');
    if (panic) return 'Ruffle panic: ' + panic.innerText.replace(/\\s+/g, ' ').trim().slice(0, 600);
    const message = root.querySelector('#message-overlay');
    if (message) return 'Ruffle message: ' + message.innerText.replace(/\\s+/g, ' ').trim().slice(0, 600);
    return null;
  }
  function setSize(width, height) {
    for (const element of [document.getElementById('stage'), player]) {
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    }
  }
  window.__playBatch = {
    async load(url) {
      for (const old of document.querySelectorAll('#stage > *')) old.remove();
      pending.clear();
      traces = [];
      ticks = 0;
      clock = 0; // each player counts its time from its own first tick
      player = window.RufflePlayer.newest().createPlayer();
      document.getElementById('stage').appendChild(player);
      setSize(550, 400);
      api = player.ruffle();
      await api.load({ url });
      api.traceObserver = (message) => { traces.push(String(message)); };
      for (;;) {
        const failure = problem();
        if (failure) throw new Error(failure);
        if (api.metadata && api.isPlaying) break;
        await new Promise((resolve) => setTimeout(resolve, 5));
      }
      const meta = api.metadata;
      if (!(meta.frameRate > 0) || !isFinite(meta.frameRate)) throw new Error('movie frame rate is ' + meta.frameRate + ': cannot step frames');
      frameMs = 1000 / meta.frameRate;
      const width = Math.max(1, Math.round(meta.width));
      const height = Math.max(1, Math.round(meta.height));
      setSize(width, height);
      return { width, height, frameRate: meta.frameRate };
    },
    // Runs n frames; only the last is drawn, and only when it is to be pictured.
    async step(n, pictured) {
      for (let i = 0; i < n; i++) {
        if (pending.size === 0) throw new Error('Ruffle has no animation-frame callback pending (player stopped or destroyed)');
        clock += (ticks === 0 ? 1.5 : 1) * frameMs;
        ticks++;
        const callbacks = [...pending.values()];
        pending.clear();
        drawing = pictured && i === n - 1;
        try {
          for (const callback of callbacks) callback(clock);
        } finally {
          drawing = true;
        }
        const failure = problem();
        if (failure) throw new Error(failure);
        await yieldTask();
      }
      const taken = traces;
      traces = [];
      return taken;
    },
  };
})()`;

function withTimeout(promise, what) {
  let timer;
  const ms = movieTimeoutMs;
  return Promise.race([
    promise.finally(() => clearTimeout(timer)),
    new Promise((_, reject) => {
      timer = setTimeout(() => reject(new Error(`${what}: timed out after ${ms / 1000} s`)), ms);
      timer.unref();
    }),
  ]);
}

// The browser, started with the first movie, its one page (a page behind another draws
// no pictures, and its screenshot never comes), the renderer that page uses and how many
// movies it has played. A browser plays this many movies and then makes way for a fresh one, so that
// whatever a page keeps of the players it made stays bounded.
const MOVIES_PER_BROWSER = 48;
let running = null;

// How much longer than on an idle machine anything may take: the caller gives each list
// two minutes a movie on an idle machine, times the machine's load factor.
function patience() {
  return Math.max(1, movieTimeoutMs / 120000);
}

// The promise, or nothing after `ms` (times patience()): a browser that stopped answering
// holds nothing up.
function atMost(promise, ms) {
  let timer;
  return Promise.race([
    promise.catch(() => {}).finally(() => clearTimeout(timer)),
    new Promise((resolve) => { timer = setTimeout(resolve, ms * patience()); timer.unref(); }),
  ]);
}

// The page with the harness loaded and the in-page player installed, for the renderer; a
// browser whose page uses the other renderer makes way for a fresh one.
async function pageFor(firstMovie, renderer) {
  if (running && running.renderer !== renderer) await closeBrowser();
  if (!running) {
    const server = await startServer({ movieDir: null });
    // Compiling the player's WebAssembly dominates a browser's start: the baseline compiler
    // alone starts it several times faster. This browser lives as long as its test program
    // and plays hundreds of movies, which in one process take a fifth less time. (The tools'
    // browsers, started for one movie or page each, keep their usual processes: see
    // quick-chromium.sh.)
    const browser = await launchChromium({ proxyPort: server.port, extraArgs: ['--js-flags=--liftoff-only', '--single-process'] })
      .catch(async (e) => { await server.close().catch(() => {}); throw e; });
    running = { server, browser, process: lastBrowser, page: null, renderer, played: 0 };
  }
  if (!running.page) {
    const session = new Session({ swfPath: firstMovie, timeoutSec: movieTimeoutMs / 1000, shared: running, logLevel: 'warn', onConsole, renderer });
    try {
      await session.open();
      await session.evaluate(PAGE_PLAYER);
    } catch (e) {
      await session.close().catch(() => {});
      throw e;
    }
    running.page = { server: running.server, session };
  }
  return running.page;
}

// Error output every headless start has here (no session bus, no CPU frequency files):
// it says nothing of why a browser failed.
const BROWSER_NOISE = /dbus|cpufreq/;

// How the browser ended: "the browser was ended by signal SIGSEGV", "... exited with
// status N"; '' while it runs. Its connection closes a moment before its exit is seen.
async function howEnded(browserProcess, connectionClosed) {
  const { child, ended } = browserProcess;
  if (!connectionClosed && child.exitCode === null && child.signalCode === null) return '';
  const end = await atMost(ended, 2000);
  if (!end) return 'the browser closed its connection';
  return end.signal ? `the browser was ended by signal ${end.signal}` : `the browser exited with status ${end.code}`;
}

// After a hung or broken player the next movie gets a fresh browser.
async function closeBrowser() {
  if (!running) return;
  const { server, browser, page } = running;
  running = null;
  if (page) await atMost(page.session.close(), 5000);
  await atMost(browser.close(), 15000);
  await atMost(server.close(), 5000);
}

async function screenshot(session, size, file) {
  await session.send('Emulation.setDeviceMetricsOverride', { width: size.width, height: size.height, deviceScaleFactor: 1, mobile: false });
  const shot = await session.send('Page.captureScreenshot', {
    format: 'png', fromSurface: true, captureBeyondViewport: false,
    clip: { x: 0, y: 0, width: size.width, height: size.height, scale: 1 },
  });
  fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
}

// Plays one movie in the running page; returns the reason it failed, or ''.
async function play(job, page, messages) {
  page.server.setMovieDir(path.dirname(job.movie));
  const url = '/' + encodeURIComponent(path.basename(job.movie));
  // A fresh browser's player runs its first movie cold: on a busy machine its first tick
  // ran no frame, so the movie played a frame behind and frame 1 was pictured blank. The
  // first movie of a page is run for two frames unseen first, its messages not kept.
  if (!page.warmed) {
    const kept = { lines: collect.lines.length, errors: collect.errors };
    await withTimeout(page.session.evaluate(`window.__playBatch.load(${JSON.stringify(url)})`), 'loading the movie');
    await withTimeout(page.session.evaluate('window.__playBatch.step(2, false)'), 'running 2 frame(s) unseen');
    collect.lines.length = kept.lines;
    collect.errors = kept.errors;
    page.warmed = true;
  }
  const size = await withTimeout(page.session.evaluate(`window.__playBatch.load(${JSON.stringify(url)})`), 'loading the movie');
  const pictures = new Set(job.pictures);
  const total = Math.max(job.frames || (job.pictures.length ? 0 : Math.round(2 * size.frameRate)), ...job.pictures, 1);
  for (let done = 0; done < total;) {
    let n = Math.min(60, total - done);
    for (const frame of pictures) if (frame > done && frame - done < n) n = frame - done;
    const traces = await withTimeout(page.session.evaluate(`window.__playBatch.step(${n}, ${pictures.has(done + n)})`), `running ${n} frame(s)`);
    for (const message of traces) messages.push(message + '\n');
    done += n;
    if (pictures.has(done)) await withTimeout(screenshot(page.session, size, `${job.out}-frame-${String(done).padStart(4, '0')}.png`), `picturing frame ${done}`);
  }
}

// The player's messages go to the movie playing when they come.
let collect = { lines: [], renderer: null };
const onConsole = (type, text) => makeConsoleHandler({ logLevel: 'warn', quiet: true, collect })(type, text);

// Plays the movie in the running browser, or a fresh one; returns the reason it failed
// ('' when it played) and whether the harness failed rather than the movie: the browser
// could not start or load its page, or it died.
async function playOnce(job, renderer, messages) {
  let started = false;
  collect = { lines: [], renderer: null };
  try {
    if (running && running.played >= MOVIES_PER_BROWSER) await closeBrowser();
    const page = await pageFor(job.movie, renderer);
    started = true;
    running.played++;
    collect = { lines: [], renderer: null };
    await play(job, page, messages);
    return { failure: '', harness: false };
  } catch (e) {
    const lines = ((e && e.message) || String(e)).trim().split('\n');
    // The launcher tells a failed start with the browser's last lines of error output.
    const browserProcess = running ? running.process : lastBrowser;
    const how = browserProcess ? await howEnded(browserProcess, !running || running.browser.cdp.closed) : '';
    if (!how && started) return { failure: lines[0], harness: false };
    const tail = (running ? running.browser.stderrTail.join('').trim().split('\n') : lines.slice(1))
      .filter((line) => !BROWSER_NOISE.test(line)).slice(-10);
    const why = [how, tail.length ? 'its last lines of error output: ' + tail.join(' | ') : ''].filter(Boolean).join('; ');
    return { failure: lines[0] + (why ? ` (${why})` : ''), harness: true };
  }
}

async function playList(jobs) {
  // Pictures come from the player's own renderer unless the job names one, as swf-render
  // takes them; for messages alone the 2D canvas renderer starts fastest, and they do not
  // depend on the renderer.
  for (const job of jobs) {
    const renderer = job.renderer || (job.pictures.length ? undefined : 'canvas');
    let messages = [];
    let result;
    for (let attempt = 1; ; attempt++) {
      messages = [];
      result = await playOnce(job, renderer, messages);
      if (!result.failure) break;
      await closeBrowser();
      if (!result.harness || attempt === TRIES) break;
      const why = `${job.file}: try ${attempt} of ${TRIES} failed, playing again in a fresh browser: ${result.failure}`;
      console.error(`play-batch: ${why}`);
      console.log(`retry ${why}`);
    }
    const { failure } = result;
    fs.writeFileSync(job.out, messages.join(''));
    const errors = collect.lines.map((line) => `ruffle: ${line.text}\n`);
    if (collect.errors) errors.push(`play-batch: ${collect.errors} player error(s)\n`);
    if (failure) errors.push(`play-batch: failed: ${failure}\n`);
    fs.writeFileSync(job.out + '.stderr', errors.join(''));
    console.log(failure ? `failed ${job.file}: ${failure}` : `ok ${job.file}`);
  }
}

async function main() {
  try {
    for await (const request of readline.createInterface({ input: process.stdin, crlfDelay: Infinity })) {
      if (!request.trim()) continue;
      const [listFile, seconds] = request.split('\t');
      movieTimeoutMs = seconds > 0 ? Number(seconds) * 1000 : 120000;
      try {
        await playList(readList(listFile));
      } catch (e) {
        console.log(`failed ${listFile}: ${(e && e.message) || e}`);
      }
      console.log(`done ${listFile}`);
    }
  } finally {
    await closeBrowser();
  }
  return 0;
}

main().then((code) => { process.exitCode = code; }, (e) => {
  console.error(`play-batch: failed: ${(e && e.message) || e}`);
  process.exitCode = 1;
});
