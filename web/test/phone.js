// The page on an emulated phone (touch, mobile viewport, device pixel ratio
// 2), upright and on its side: taps answer the first screens and walk the
// menu into a new game, a held touch on the joystick walks the player, a
// swipe turns the view, and the save the new game wrote survives a reload of
// the page, where the menu offers Continue. Screenshots of each step go to
// OUT (node phone.js ADDRESS OUT). Exits 1 on a failed check or an error in
// the page's console.
'use strict';
const fs = require('fs');
const path = require('path');
const { launch, open, line } = require('./browser');

// Where things are on each screen, as fractions of the page's width/height.
const layouts = {
  '720x1280': { understand: [0.5, 0.744], notPersonalised: [0.742, 0.547], newGame: [0.5, 0.5],
                joystick: [0.597, 0.663], swipe: [[0.8, 0.4], [0.45, 0.4]] },
  '1280x720': { understand: [0.5, 0.742], notPersonalised: [0.681, 0.583], newGame: [0.5, 0.5],
                joystick: [0.117, 0.79], swipe: [[0.8, 0.45], [0.6, 0.45]] },
};

const wait = s => new Promise(r => setTimeout(r, s * 1000));
const failures = [];
function check(ok, what) {
  console.log((ok ? 'ok: ' : 'FAILED: ') + what);
  if (!ok) failures.push(what);
}

// Chromium reports its own intervention when an emulated touch cannot be
// cancelled; that is the emulation's, not the page's.
const emulationNotes = /^Ignored attempt to cancel a touch/;

// Saves the whole page, returns the middle of the scene (the goal line and
// the buttons around it change by themselves).
async function picture(page, out, name) {
  await page.screenshot({ path: path.join(out, name + '.png') });
  const v = page.viewport();
  return Buffer.from(await page.screenshot({ clip: { x: v.width * 0.3, y: v.height * 0.4, width: v.width * 0.4, height: v.height * 0.3 } }));
}

async function phone(browser, address, out, size) {
  const [width, height] = size.split('x').map(Number);
  const at = layouts[size];
  const page = await open(browser, { viewport: { width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
                                     userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile Safari/537.36' });
  const tap = async ([x, y], seconds) => { await page.touchscreen.tap(x * width, y * height); await wait(seconds); };
  const drag = async ([x0, y0], [x1, y1], hold) => {
    await page.touchscreen.touchStart(x0 * width, y0 * height);
    for (let i = 1; i <= 10; i++) { await page.touchscreen.touchMove(x0 * width + (x1 - x0) * width * i / 10, y0 * height + (y1 - y0) * height * i / 10); await wait(0.05); }
    await wait(hold);
    await page.touchscreen.touchEnd();
    await wait(1);
  };
  await page.goto(address);
  await line(page, /^Renderer:/, 120);
  await wait(4);
  await picture(page, out, size + '-1-first-screen');
  await tap(at.understand, 2.5);
  await picture(page, out, size + '-2-consent');
  await tap(at.notPersonalised, 2.5);
  await picture(page, out, size + '-3-menu');
  await tap(at.newGame, 12);
  const before = await picture(page, out, size + '-4-new-game');
  const saves = await page.evaluate(() => FS.readdir('/data').filter(n => n[0] !== '.'));
  check(saves.length > 0, size + ': the new game wrote to the data folder (' + saves.join(', ') + ')');
  // The right thumb turns the view, the left one walks: the joystick held forward.
  await drag(at.swipe[0], at.swipe[1], 0.2);
  const turned = await picture(page, out, size + '-5-turned');
  check(!turned.equals(before), size + ': a swipe turns the view');
  const [jx, jy] = at.joystick;
  await drag(at.joystick, [jx, jy - 0.08], 2);
  const walked = await picture(page, out, size + '-6-walked');
  check(!walked.equals(turned), size + ': a held touch on the joystick walks the player');
  // Stored in IndexedDB: a reload of the page finds the save, and the menu offers Continue.
  await wait(2);
  const storedPrefs = await page.evaluate(() => FS.readFile('/data/prefs.json', { encoding: 'utf8' }));
  page.lines.length = 0;
  await page.reload();
  await line(page, /^Renderer:/, 120);
  await wait(5);
  const kept = await page.evaluate(() => FS.readdir('/data').filter(n => n[0] !== '.'));
  check(saves.every(n => kept.includes(n)), size + ': after a reload the data folder still holds ' + saves.join(', '));
  const prefs = await page.evaluate(() => FS.readFile('/data/prefs.json', { encoding: 'utf8' }));
  check(prefs === storedPrefs, size + ': after a reload prefs.json reads as it was written');
  await picture(page, out, size + '-7-after-reload');
  await tap(at.understand, 2.5);
  await picture(page, out, size + '-8-menu-after-reload');
  const errors = page.errors.filter(e => !emulationNotes.test(e));
  check(errors.length === 0, size + ': no error in the console' + (errors.length ? ' (' + errors.join(' | ') + ')' : ''));
  await page.close();
}

(async () => {
  const [address, out] = process.argv.slice(2);
  fs.mkdirSync(out, { recursive: true });
  const browser = await launch();
  for (const size of Object.keys(layouts)) {
    // Each phone starts with empty storage of its own.
    const context = await browser.createBrowserContext();
    await phone(context, address, out, size).catch(e => check(false, size + ': ' + e.message));
    await context.close();
  }
  await browser.close();
  process.exit(failures.length ? 1 : 0);
})();
