'use strict';
// Clicks the middle of a movie's stage in the swfcheck player and says whether the movie
// asked the browser to open a page.
//
//   node stage_click.js TOOLS MOVIE.swf [--timeout=SEC] [PARAMETER=VALUE ...]
//
// TOOLS is the folder of the installed swfcheck tools. The parameters reach the movie as
// they do on a web page, through the movie's query string, and become variables of _root.
// Prints the movie's trace output, then "opened: URL TARGET" for every page the movie asked
// the browser to open (nothing is opened: the request is only recorded), then
// "navigation requests: N", how often the player refused to open a page. SEC (default 60)
// limits the movie's load and each step.
const path = require('path');

const [tools, movie, ...rest] = process.argv.slice(2);
const timeoutOption = rest.find((a) => a.startsWith('--timeout='));
const parameters = rest.filter((a) => a !== timeoutOption);
const timeoutSec = timeoutOption ? Number(timeoutOption.slice('--timeout='.length)) : 60;
if (!tools || !movie || !(timeoutSec > 0)) {
  process.stderr.write('usage: node stage_click.js TOOLS MOVIE.swf [--timeout=SEC] [NAME=VALUE ...]\n');
  process.exit(2);
}
const { Session } = require(path.join(tools, 'lib', 'session.js'));

// Opening pages is allowed in this run, but window.open only records what it was asked
// for, and the harness refuses any request that would leave the machine.
const recordOpens = `
  window.__opened = [];
  window.open = (url, target) => { window.__opened.push(String(url) + ' ' + String(target)); return null; };
  window.RufflePlayer = {};
  Object.defineProperty(window.RufflePlayer, 'config', {
    configurable: true,
    get() { return this.__config; },
    set(config) { config.openUrlMode = 'allow'; this.__config = config; },
  });`;

// The harness names the movie by its file name; the parameters go after it.
class ParameterSession extends Session {
  async send(method, params) {
    if (method === 'Page.navigate') {
      await super.send('Page.addScriptToEvaluateOnNewDocument', { source: recordOpens });
      if (parameters.length > 0) {
        const url = new URL(params.url);
        const query = new URLSearchParams(parameters.map((p) => {
          const at = p.indexOf('=');
          return [p.slice(0, at), p.slice(at + 1)];
        }));
        url.searchParams.set('movie', url.searchParams.get('movie') + '?' + query.toString());
        params = { ...params, url: url.toString() };
      }
    }
    return super.send(method, params);
  }
}

(async () => {
  const refusals = [];
  const session = new ParameterSession({
    swfPath: movie,
    logLevel: 'warn',
    timeoutSec,
    onConsole: (_type, text) => {
      if (/tried to open a website/.test(text)) refusals.push(text);
    },
  });
  let failed = false;
  try {
    await session.open();
    await session.step(2);
    // Pointer events go straight to the player's canvas: the player takes its mouse input
    // from them (a press sent through the browser's input emulation does not reach it).
    const pointer = (type, buttons) =>
      session.evaluate(`(() => {
        const canvas = document.getElementById('player').shadowRoot.querySelector('canvas');
        const box = canvas.getBoundingClientRect();
        canvas.dispatchEvent(new PointerEvent('${type}', {
          clientX: box.left + box.width / 2, clientY: box.top + box.height / 2, button: 0,
          buttons: ${buttons}, pointerId: 1, isPrimary: true, pointerType: 'mouse',
          bubbles: true, cancelable: true }));
        return true;
      })()`);
    await pointer('pointermove', 0);
    await session.step(1);
    await pointer('pointerdown', 1);
    await session.step(1);
    await pointer('pointerup', 0);
    await session.step(2);
    for (const t of await session.takeTraces()) process.stdout.write(t.message + '\n');
    for (const opened of await session.evaluate('window.__opened')) process.stdout.write(`opened: ${opened}\n`);
    process.stdout.write(`navigation requests: ${refusals.length}\n`);
  } catch (e) {
    process.stderr.write(`${e.message}\n`);
    failed = true;
  } finally {
    await session.close();
  }
  process.exit(failed ? 1 : 0);
})();
