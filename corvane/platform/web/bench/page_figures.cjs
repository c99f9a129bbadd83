// Figures of corvane's web page in Debian's chromium (headless): the size of the module and
// the page, the time from loading the page to the first menu on the canvas, and the
// processor time of all the browser's processes while the menu waits for a key, measured
// alternately with an empty page as the reference. Medians of `runs` runs.
//
//   node page_figures.cjs PAGE_DIR CHROMIUM [RUNS] [SECONDS]
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

const [pageDir, chromium] = process.argv.slice(2, 4).map((p) => path.resolve(p));
const runs = Number(process.argv[4] || 5);
const seconds = Number(process.argv[5] || 5);
const ticksPerSecond = 100;  // USER_HZ of /proc/PID/stat

function serve(root) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname) || 'index.html';
    const file = path.join(root, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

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

async function firstMenuMs(page, address) {
  const started = Date.now();
  await page.goto(address);
  await page.waitForFunction(() => document.getElementById('screen').width > 0, {polling: 10});
  return Date.now() - started;
}

async function main() {
  for (const name of ['corvane.wasm', 'corvane.js', 'index.html']) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    console.log(`${name}: ${bytes.length} bytes (${zlib.gzipSync(bytes, {level: 9}).length} gzipped)`);
  }
  const server = await serve(pageDir);
  const address = `http://127.0.0.1:${server.address().port}/index.html`;
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium, headless: true, args,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'corvane-figures-')),
  });
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 788});
  const loads = [];
  const blank = [];
  const menu = [];
  for (let run = 0; run < runs; ++run) {
    loads.push(await firstMenuMs(page, address));
    blank.push(await idleShare(browser, page, 'about:blank'));
    menu.push(await idleShare(browser, page, address));
  }
  console.log(`first menu after loading: median ${median(loads)} ms (${loads.join(' ')})`);
  console.log(`browser processes, empty page: median ${median(blank).toFixed(1)}% of one core (${blank.map((v) => v.toFixed(1)).join(' ')})`);
  console.log(`browser processes, menu idle:  median ${median(menu).toFixed(1)}% of one core (${menu.map((v) => v.toFixed(1)).join(' ')})`);
  await browser.close();
  server.close();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
