'use strict';
// Opens a published HTML page in the swfcheck harness's browser, with the page's folder
// served as the harness serves a movie's folder, and counts the pixels of the movie's text
// colour on screen while the movie plays in real time.
//
//   node page_view.js TOOLS PAGE.html RED,GREEN,BLUE [SECONDS [missing]]
//
// TOOLS is the folder of the installed swfcheck tools; the page is expected to load the
// player itself (its polyfill script from /__swfcheck/ruffle/ruffle.js). Looks for up to
// SECONDS (default 20) and stops as soon as the text shows, or with "missing" as soon as
// the page has asked for a file the folder does not hold. Prints "players: N" (the player
// elements the polyfill made), "text pixels: N" (the most seen in one screenshot) and the
// requests for files the folder does not hold.
const path = require('path');

const [tools, page, colour, seconds = '20', until = 'text'] = process.argv.slice(2);
if (!tools || !page || !colour) {
  process.stderr.write('usage: node page_view.js TOOLS PAGE.html RED,GREEN,BLUE [SECONDS]\n');
  process.exit(2);
}
const { launchChromium, delay } = require(path.join(tools, 'lib', 'chromium.js'));
const { startServer } = require(path.join(tools, 'lib', 'server.js'));
const { decodePng } = require(path.join(tools, 'lib', 'png.js'));
const [red, green, blue] = colour.split(',').map(Number);

// Set before the polyfill loads: play at once, no splash or overlays, and never leave
// the page for a link.
const playerConfig = `
  window.RufflePlayer = window.RufflePlayer || {};
  window.RufflePlayer.config = {
    autoplay: 'on', splashScreen: false, unmuteOverlay: 'hidden', contextMenu: 'off',
    warnOnUnsupportedContent: false, openUrlMode: 'deny', logLevel: 'warn',
  };`;

const near = (a, b) => Math.abs(a - b) <= 40;

(async () => {
  const server = await startServer({ movieDir: path.dirname(path.resolve(page)) });
  let browser = null;
  let failed = false;
  try {
    browser = await launchChromium({ proxyPort: server.port });
    const cdp = browser.cdp;
    const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
    const send = (method, params) => cdp.send(method, params || {}, sessionId);
    await send('Page.enable');
    await send('Emulation.setDeviceMetricsOverride', { width: 800, height: 600, deviceScaleFactor: 1, mobile: false });
    await send('Page.addScriptToEvaluateOnNewDocument', { source: playerConfig });
    const loaded = new Promise((resolve) => cdp.on('Page.loadEventFired', (_p, sid) => { if (sid === sessionId) resolve(); }));
    const nav = await send('Page.navigate', { url: `${server.origin}/${encodeURIComponent(path.basename(page))}` });
    if (nav.errorText) throw new Error(`the page did not load: ${nav.errorText}`);
    await Promise.race([loaded, delay(Number(seconds) * 1000).then(() => { throw new Error(`the page did not load within ${seconds} s`); })]);

    let most = 0;
    let players = 0;
    const end = Date.now() + Number(seconds) * 1000;
    while (Date.now() < end) {
      const r = await send('Runtime.evaluate', {
        expression: "document.querySelectorAll('ruffle-object, ruffle-embed').length",
        returnByValue: true,
      });
      players = r.result.value;
      const shot = await send('Page.captureScreenshot', { format: 'png', fromSurface: true });
      const png = decodePng(Buffer.from(shot.data, 'base64'));
      let count = 0;
      for (let y = 0; y < png.height; y++) {
        for (let x = 0; x < png.width; x++) {
          const [r2, g2, b2] = png.rgba(x, y);
          if (near(r2, red) && near(g2, green) && near(b2, blue)) count++;
        }
      }
      most = Math.max(most, count);
      if (most >= 200 || (until === 'missing' && server.missing.length > 0)) break;
      await delay(250);
    }
    process.stdout.write(`players: ${players}\n`);
    process.stdout.write(`text pixels: ${most}\n`);
    for (const m of server.missing) process.stdout.write(`missing: ${m}\n`);
  } catch (e) {
    process.stderr.write(`${e.message}\n`);
    failed = true;
  } finally {
    if (browser) await browser.close().catch(() => {});
    await server.close().catch(() => {});
  }
  process.exit(failed ? 1 : 0);
})();
