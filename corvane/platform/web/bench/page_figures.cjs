// Figures of corvane's web page in Debian's chromium (headless): the size of the module and
// the page, the time from loading the page to the first menu on the canvas, and the
// processor time of all the browser's processes while the menu waits for a key, measured
// alternately with an empty page as the reference. Medians of `runs` runs.
//
//   node page_figures.cjs PAGE_DIR CHROMIUM [RUNS] [SECONDS]
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const {launchChromium, servePage} = require('../tests/browser/page_server.cjs');

const [pageDir, chromium] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const runs = Number(process.argv[4] || 5);
const seconds = Number(process.argv[5] || 5);
const ticksPerSecond = 100;  // USER_HZ of /proc/PID/stat

// Processor ticks (user + system) of `pid` and all its descendants.
function treeTicks(pid) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch (error) {
      // the process ended meanwhile
    }
  }
  let total = 0;
  for (const [child, ticksOfChild] of ticks) {
    for (let p = child; p > 1; p = parents.get(p)) {
      if (p === pid) {
        total += ticksOfChild;
        break;
      }
      if (!parents.has(p)) break;
    }
  }
  return total;
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function idleShare(browser, page, address) {
  await page.goto(address);
  await sleep(1500);
  const pid = browser.process().pid;
  const before = treeTicks(pid);
  await sleep(seconds * 1000);
  return (100 * (treeTicks(pid) - before)) / ticksPerSecond / seconds;
}

// Milliseconds from the start of loading to the last canvas frame of the menu's start-up
// (after which the menu only waits): every frame's time is recorded by the page.
async function firstMenuMs(page, address) {
  await page.goto(address);
  await sleep(2000);
  return page.evaluate(() => Math.round(window.frameTimes[window.frameTimes.length - 1]));
}

async function main() {
  for (const name of ['corvane.wasm', 'corvane.js', 'index.html']) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    console.log(`${name}: ${bytes.length} bytes (${zlib.gzipSync(bytes, {level: 9}).length} gzipped)`);
  }
  const server = await servePage(pageDir);
  const address = `http://127.0.0.1:${server.address().port}/index.html`;
  const profiles = fs.mkdtempSync(path.join(os.tmpdir(), 'corvane-figures-'));
  const browser = await launchChromium(chromium, profiles);
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 788});
  await page.evaluateOnNewDocument(() => {
    window.frameTimes = [];
    const drawImage = CanvasRenderingContext2D.prototype.drawImage;
    CanvasRenderingContext2D.prototype.drawImage = function (...args) {
      window.frameTimes.push(performance.now());
      return drawImage.apply(this, args);
    };
  });
  const loads = [];
  const blank = [];
  const menu = [];
  for (let run = 0; run < runs; ++run) {
    loads.push(await firstMenuMs(page, address));
    blank.push(await idleShare(browser, page, 'about:blank'));
    menu.push(await idleShare(browser, page, address));
  }
  console.log(`menu complete after the start of loading: median ${median(loads)} ms (${loads.join(' ')})`);
  console.log(`browser processes, empty page: median ${median(blank).toFixed(1)}% of one core (${blank.map((v) => v.toFixed(1)).join(' ')})`);
  console.log(`browser processes, menu idle:  median ${median(menu).toFixed(1)}% of one core (${menu.map((v) => v.toFixed(1)).join(' ')})`);
  await browser.close();
  server.close();
  fs.rmSync(profiles, {recursive: true, force: true});
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
