'use strict';
// Opens a page in the swfcheck harness's browser and clicks each of its links of class
// "popup" in order, as a visitor would. The page's window.open is replaced by a recorder,
// so no window opens and nothing is fetched.
//
//   node popup_click.js TOOLS PAGE.html [SECONDS]
//
// Prints one "opened: URL" line per window.open call, in order, and one "error: TEXT"
// line per script error the page reported. Waits up to SECONDS (default 15) for as many
// calls as there are links.
const path = require('path');

const [tools, page, seconds = '15'] = process.argv.slice(2);
if (!tools || !page) {
  process.stderr.write('usage: node popup_click.js TOOLS PAGE.html [SECONDS]\n');
  process.exit(2);
}
const { launchChromium, delay } = require(path.join(tools, 'lib', 'chromium.js'));
const { startServer } = require(path.join(tools, 'lib', 'server.js'));

const recorder = `
  window.__opened = [];
  window.open = function (url) { window.__opened.push(String(url)); return null; };`;

(async () => {
  const server = await startServer({ movieDir: path.dirname(path.resolve(page)) });
  let browser = null;
  let failed = false;
  const errors = [];
  try {
    browser = await launchChromium({ proxyPort: server.port });
    const cdp = browser.cdp;
    const { targetId } = await cdp.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await cdp.send('Target.attachToTarget', { targetId, flatten: true });
    const send = (method, params) => cdp.send(method, params || {}, sessionId);
    cdp.on('Runtime.exceptionThrown', (p, sid) => {
      if (sid !== sessionId) return;
      const d = p.exceptionDetails;
      errors.push((d.exception && d.exception.description) || d.text);
    });
    await send('Page.enable');
    await send('Runtime.enable');
    await send('Page.addScriptToEvaluateOnNewDocument', { source: recorder });
    const loaded = new Promise((resolve) => cdp.on('Page.loadEventFired', (_p, sid) => { if (sid === sessionId) resolve(); }));
    const nav = await send('Page.navigate', { url: `${server.origin}/${encodeURIComponent(path.basename(page))}` });
    if (nav.errorText) throw new Error(`the page did not load: ${nav.errorText}`);
    await Promise.race([loaded, delay(Number(seconds) * 1000).then(() => { throw new Error(`the page did not load within ${seconds} s`); })]);

    const evaluate = async (expression) => (await send('Runtime.evaluate', { expression, returnByValue: true })).result.value;
    const links = await evaluate("document.querySelectorAll('a.popup').length");
    // One link at a time: a link whose script fails must not take the next one's turn.
    let opened = [];
    for (let i = 0; i < links; i++) {
      const before = errors.length;
      await evaluate(`document.querySelectorAll('a.popup')[${i}].click()`);
      const end = Date.now() + Number(seconds) * 1000;
      while (Date.now() < end) {
        opened = await evaluate('window.__opened');
        if (opened.length > i || errors.length > before) break;
        await delay(100);
      }
    }
    for (const url of opened) process.stdout.write(`opened: ${url}\n`);
  } catch (e) {
    process.stderr.write(`${e.message}\n`);
    failed = true;
  } finally {
    for (const e of errors) process.stdout.write(`error: ${e.split('\n')[0]}\n`);
    if (browser) await browser.close().catch(() => {});
    await server.close().catch(() => {});
  }
  process.exit(failed ? 1 : 0);
})();
