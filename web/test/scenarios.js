// Runs acceptance scenarios inside the page, headless like the suite does,
// each in a page of its own: node scenarios.js ADDRESS FILE... Prints each
// scenario's own result lines (PASS/FAIL and its state hash) and exits 1
// when one did not pass or the page's console had an error.
'use strict';
const { launch, open, line } = require('./browser');

async function run(browser, address, file) {
  const page = await open(browser);
  const args = ['--headless', '--scenario', '/scenarios/' + file, '--hash'].concat(process.env.CRONEHOUSE_WEB_ARGS ?
    process.env.CRONEHOUSE_WEB_ARGS.split(' ') : []);
  await page.goto(address + '?args=' + encodeURIComponent(args.join(' ')));
  const exit = await line(page, /^cronehouse exited with /, 600).catch(e => 'cronehouse exited with timeout: ' + e.message);
  const said = page.lines.filter(l => /^(PASS|FAIL|state hash|scene .*frames)/.test(l) || /^ {2}\S/.test(l) && /FAIL/.test(exit));
  await page.close();
  const passed = exit === 'cronehouse exited with 0' && page.errors.length === 0;
  return { file, passed, said, exit, errors: page.errors };
}

(async () => {
  const [address, ...files] = process.argv.slice(2);
  const browser = await launch();
  const parallel = Math.max(1, +(process.env.CRONEHOUSE_WEB_PAGES || 4));
  const queue = files.slice();
  let failed = 0;
  async function worker() {
    for (let file; (file = queue.shift()) !== undefined;) {
      const r = await run(browser, address, file);
      for (const l of r.said) console.log(l);
      if (!r.passed) {
        failed++;
        console.log('web: ' + file + ': ' + r.exit + (r.errors.length ? '; console errors: ' + r.errors.join(' | ') : ''));
      }
    }
  }
  await Promise.all(Array.from({ length: parallel }, worker));
  await browser.close();
  console.log('web: ' + (files.length - failed) + ' of ' + files.length + ' scenarios passed in the page');
  process.exit(failed ? 1 : 0);
})();
