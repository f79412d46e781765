// What every check of the page shares: Debian's chromium, headless, drawing
// with its software GL (SwiftShader through ANGLE), and pages that collect
// their console lines.
'use strict';
const path = require('path');
const puppeteer = require(path.resolve(__dirname, '../../build/web-test/node_modules/puppeteer-core'));

async function launch() {
  return puppeteer.launch({
    executablePath: process.env.CRONEHOUSE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    protocolTimeout: 600000,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling',
           '--disable-renderer-backgrounding'],
  });
}

// A page whose console lines are kept in page.lines; page.errors holds the
// console's errors and the page's uncaught exceptions.
async function open(browser, viewport) {
  const page = await browser.newPage();
  page.lines = [];
  page.errors = [];
  page.waiters = [];
  page.on('console', m => {
    const text = m.text();
    page.lines.push(text);
    if (m.type() === 'error') page.errors.push(text);
    page.waiters = page.waiters.filter(w => !(w.re.test(text) && (w.resolve(text), true)));
  });
  page.on('pageerror', e => page.errors.push('uncaught: ' + e.message));
  if (viewport) await page.emulate(viewport);
  return page;
}

// Resolves with the first console line (already seen or coming) matching re.
function line(page, re, seconds) {
  const seen = page.lines.find(l => re.test(l));
  if (seen) return Promise.resolve(seen);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no line like ' + re + ' within ' + seconds + ' s')), seconds * 1000);
    page.waiters.push({ re, resolve: t => { clearTimeout(timer); resolve(t); } });
  });
}

module.exports = { launch, open, line };
