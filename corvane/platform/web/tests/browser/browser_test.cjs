// corvane's web page in a real browser (Debian's chromium, headless, driven by puppeteer-core),
// checked against the headless front end: the page is loaded from a server on 127.0.0.1,
// keys are typed, and the canvas must hold, pixel for pixel, the picture that the headless
// run of the same keys writes as PNG (whole-factor enlarged: each picture pixel a uniform
// block). Then Menu.dat written by the settings' save must reach the browser's storage and
// be in force after a reload, and the clock's chime must reach the page's oscillator with
// the frequencies of the headless run's tone list.
//
//   node browser_test.cjs PAGE_DIR CORVANE_BINARY CHROMIUM
'use strict';

const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {PNG} = require('pngjs');
const {launchChromium, servePage} = require('./page_server.cjs');

const [pageDir, corvaneBinary, chromiumBinary] = process.argv.slice(2).map((p) => path.resolve(p));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'corvane-web-test-'));
const kViewport = {width: 1024, height: 788};  // 768 rows for the picture, 20 for the note
const kClock = '2026-12-21 17:07:00';
const kChimeClock = '2026-12-21 17:14:57';  // three seconds before a quarter chime

let failures = 0;
function check(condition, message) {
  console.log((condition ? 'ok: ' : 'FAILED: ') + message);
  if (!condition) failures++;
}

// --- the headless front end -------------------------------------------------------------

// Runs corvane headless in `dir` on a script made of `lines`.
function runHeadless(dir, lines) {
  fs.mkdirSync(dir, {recursive: true});
  const script = path.join(dir, 'script');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const run = spawnSync(corvaneBinary, [], {
    cwd: dir,
    env: {...process.env, CORVANE_DISPLAY: 'headless', CORVANE_SCRIPT: script},
    timeout: 60000,
  });
  // 3: the script ran out while the program waited for more keys, as these scripts end.
  if (run.status !== 0 && run.status !== 3) {
    throw new Error(`headless corvane ended with ${run.status}: ${run.error || run.stderr}`);
  }
}

// The PNG snapshot of the headless run after `keys` (one group of keys per element).
function headlessPicture(name, clock, keys) {
  const dir = path.join(work, name);
  const lines = [`clock ${clock}`, 'idle'];
  for (const group of keys) lines.push(`key ${group.join(' ')}`, 'idle');
  lines.push('snap png picture.png');
  runHeadless(dir, lines);
  return PNG.sync.read(fs.readFileSync(path.join(dir, 'picture.png')));
}

// --- the page -----------------------------------------------------------------------------

// A page whose clock starts at `clock` (UTC, as the headless run's local time) and which
// records every frequency set on an oscillator.
async function openPage(browser, address, clock) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  await page.setViewport(kViewport);
  await page.emulateTimezone('UTC');
  await page.evaluateOnNewDocument((startMs) => {
    const RealDate = Date;
    const offset = startMs - RealDate.now();
    class PageDate extends RealDate {
      constructor(...args) {
        if (args.length === 0) {
          super(RealDate.now() + offset);
        } else {
          super(...args);
        }
      }
      static now() {
        return RealDate.now() + offset;
      }
    }
    globalThis.Date = PageDate;
    window.toneFrequencies = [];
    const createOscillator = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      const oscillator = createOscillator.call(this);
      const frequency = oscillator.frequency;
      const setValueAtTime = frequency.setValueAtTime.bind(frequency);
      frequency.setValueAtTime = (value, time) => {
        window.toneFrequencies.push(value);
        return setValueAtTime(value, time);
      };
      return oscillator;
    };
  }, Date.parse(clock.replace(' ', 'T') + 'Z'));
  await page.goto(address);
  return page;
}

const kKeyNames = {
  Down: 'ArrowDown', Up: 'ArrowUp', Left: 'ArrowLeft', Right: 'ArrowRight', Enter: 'Enter',
  Esc: 'Escape', Space: 'Space', Tab: 'Tab', Backspace: 'Backspace',
};

// Presses a key named as in headless scripts: a letter (upper case with Shift), a digit,
// or a key name.
async function press(page, name) {
  if (/^[a-z]$/.test(name)) return page.keyboard.press('Key' + name.toUpperCase());
  if (/^[A-Z]$/.test(name)) {
    await page.keyboard.down('Shift');
    await page.keyboard.press('Key' + name);
    return page.keyboard.up('Shift');
  }
  if (/^[0-9]$/.test(name)) return page.keyboard.press('Digit' + name);
  return page.keyboard.press(kKeyNames[name]);
}

async function typeKeys(page, keys) {
  for (const group of keys) {
    for (const name of group) await press(page, name);
    await new Promise((resolve) => setTimeout(resolve, 300));
  }
}

// The canvas reduced to picture pixels (RGBA) when it holds a `width` x `height` picture
// enlarged by a whole factor with every block uniform; otherwise why not.
function readCanvas(page, width, height) {
  return page.evaluate((width, height) => {
    const canvas = document.getElementById('screen');
    const factor = canvas.width / width;
    if (!Number.isInteger(factor) || canvas.height !== height * factor) {
      return {why: `canvas ${canvas.width}x${canvas.height} is no whole enlargement of ${width}x${height}`};
    }
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const out = new Uint8Array(width * height * 4);
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const first = ((y * factor) * canvas.width + x * factor) * 4;
        for (let dy = 0; dy < factor; ++dy) {
          for (let dx = 0; dx < factor; ++dx) {
            const at = ((y * factor + dy) * canvas.width + x * factor + dx) * 4;
            for (let c = 0; c < 4; ++c) {
              if (data[at + c] !== data[first + c]) return {why: `block ${x},${y} is not uniform`};
            }
          }
        }
        out.set(data.subarray(first, first + 4), (y * width + x) * 4);
      }
    }
    let text = '';
    for (let i = 0; i < out.length; i += 0x8000) text += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
    return {factor, pixels: btoa(text)};
  }, width, height);
}

// Pixels of `actual` (RGBA bytes) that differ from the PNG `expected`, leaving out those
// for which `ignored(x, y)` holds.
function differingPixels(expected, actual, ignored = () => false) {
  let count = 0;
  for (let i = 0; i < expected.data.length; i += 4) {
    const pixel = i / 4;
    if (ignored(pixel % expected.width, Math.floor(pixel / expected.width))) continue;
    if (expected.data[i] !== actual[i] || expected.data[i + 1] !== actual[i + 1] ||
        expected.data[i + 2] !== actual[i + 2]) {
      count++;
    }
  }
  return count;
}

// Waits up to `seconds` for the canvas to show `expected`; returns what was seen last.
async function waitForPicture(page, expected, ignored = undefined, seconds = 15) {
  const end = Date.now() + seconds * 1000;
  let last = {why: 'nothing shown'};
  for (;;) {
    const seen = await readCanvas(page, expected.width, expected.height);
    if (seen.pixels) {
      const pixels = Buffer.from(seen.pixels, 'base64');
      const differing = differingPixels(expected, pixels, ignored);
      last = {differing, factor: seen.factor, pixels};
      if (differing === 0) return last;
    } else {
      last = seen;
    }
    if (Date.now() > end) return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

function describe(seen) {
  if (seen.why) return seen.why;
  return `${seen.differing} pixels differ (canvas enlarged ${seen.factor} times)`;
}

function keep(name, expected, seen) {
  if (!seen.pixels) return;
  const png = new PNG({width: expected.width, height: expected.height});
  seen.pixels.copy(png.data);
  fs.writeFileSync(path.join(work, name + '-canvas.png'), PNG.sync.write(png));
}

// The cells of the graphics demonstration's ring in a 720x400 text picture (9x16 cells).
function inTitleRing(x, y) {
  const row = Math.floor(y / 16);
  const column = Math.floor(x / 9);
  return row === 0 || row === 21 || column === 0 || column === 79;
}

async function checkScreens(browser, address) {
  const scripts = [
    {name: 'menu', keys: []},
    {name: 'pull-down', keys: [['d', 'Down', 'Down']]},
    {name: 'calendar', keys: [['O'], ['1']]},
    // The title's ring of stars (rows 1 and 22, columns 1 and 80 of the text screen) runs
    // on for ever, and the headless snapshot catches it in the middle of a step: the rest
    // of the title must be equal.
    {name: 'graphics demonstration title', keys: [['O', 'O'], ['7']], ignored: inTitleRing},
  ];
  for (const script of scripts) {
    const expected = headlessPicture(script.name.replace(/ /g, '-'), kClock, script.keys);
    const started = Date.now();
    const page = await openPage(browser, address, kClock);
    await typeKeys(page, script.keys);
    const seen = await waitForPicture(page, expected, script.ignored);
    if (script.keys.length === 0) console.log(`time to the first menu: ${Date.now() - started} ms`);
    check(seen.differing === 0, `${script.name}: the canvas shows the headless picture (${describe(seen)})`);
    if (seen.differing !== 0) keep(script.name.replace(/ /g, '-'), expected, seen);
    if (script.keys.length === 0) {
      await checkLayout(page, kViewport, 'fit');
      // A smaller browser window: the picture moves to its new place at once.
      const smaller = {width: 800, height: 500};
      await page.setViewport(smaller);
      await new Promise((resolve) => setTimeout(resolve, 500));
      await checkLayout(page, smaller, 'fit');
      await page.close();
      const whole = await openPage(browser, address + '?scale=whole', kClock);
      const seenWhole = await waitForPicture(whole, expected);
      check(seenWhole.differing === 0, `menu with ?scale=whole: the canvas shows the headless picture (${describe(seenWhole)})`);
      await checkLayout(whole, kViewport, 'whole');
      await whole.close();
      continue;
    }
    await page.close();
  }
}

// The picture lies at 4:3 in the room above the note of a `viewport`, centred, as large as
// fits (`rule` 'fit') or at a whole factor of the text picture's 4:3 size (720x540, 'whole').
async function checkLayout(page, viewport, rule) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const note = document.getElementById('note').getBoundingClientRect();
    return {x: r.x, y: r.y, w: r.width, h: r.height, noteTop: note.top, noteHeight: note.height};
  });
  const where = `in ${viewport.width}x${viewport.height}, the picture (${box.w}x${box.h} at ${box.x},${box.y})`;
  const roomH = viewport.height - box.noteHeight;
  check(box.x >= 0 && box.y >= 0 && box.x + box.w <= viewport.width && box.y + box.h <= box.noteTop,
        `${where} lies inside the room above the note`);
  check(Math.abs(box.w * 3 - box.h * 4) <= 4, `${where} is shown at 4:3`);
  check(Math.abs(box.x * 2 + box.w - viewport.width) <= 1 && Math.abs(box.y * 2 + box.h - roomH) <= 1,
        `${where} is centred`);
  if (rule === 'fit') {
    check(Math.abs(box.w - viewport.width) <= 4 || Math.abs(box.h - roomH) <= 4, `${where} is as large as fits`);
  } else {
    check(box.w % 720 === 0 && box.h === box.w * 3 / 4 && box.w + 720 > Math.min(viewport.width, roomH * 4 / 3),
          `${where} is the largest whole factor of 720x540 that fits`);
  }
  check(box.noteHeight > 0 && box.noteHeight <= 30 && box.noteTop + box.noteHeight <= viewport.height,
        'one line of note below the picture');
}

// The stored Menu.dat, as IDBFS keeps it in the page's IndexedDB.
function storedMenuDat(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/home/velmora');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/home/velmora/Menu.dat');
      get.onsuccess = () => resolve(get.result && get.result.contents ? Array.from(get.result.contents) : null);
      get.onerror = () => resolve(null);
    };
  }));
}

async function checkSettingsSurviveReload(browser, address) {
  // Background colour 4, then SAVE MENU OPTIONS (code 15).
  const keys = [['M', '1'], ['4', 'Enter'], ['M', '5']];
  const dir = path.join(work, 'settings');
  const lines = [`clock ${kClock}`, 'idle'];
  for (const group of keys) lines.push(`key ${group.join(' ')}`, 'idle');
  runHeadless(dir, lines);
  const written = fs.readFileSync(path.join(dir, 'Menu.dat'));
  runHeadless(dir, [`clock ${kClock}`, 'idle', 'snap png restarted.png']);
  const restarted = PNG.sync.read(fs.readFileSync(path.join(dir, 'restarted.png')));
  const plain = PNG.sync.read(fs.readFileSync(path.join(work, 'menu', 'picture.png')));
  check(differingPixels(plain, restarted.data) > 0, 'the saved settings change the menu screen');

  const page = await openPage(browser, address, kClock);
  await typeKeys(page, keys);
  let stored = null;
  for (let tries = 0; tries < 50; ++tries) {
    stored = await storedMenuDat(page);
    if (stored && Buffer.from(stored).equals(written)) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  check(stored !== null && Buffer.from(stored).equals(written),
        'the browser\'s storage holds the Menu.dat that the headless run wrote, byte for byte');
  await page.reload();
  const seen = await waitForPicture(page, restarted);
  check(seen.differing === 0, `after a reload the saved settings are in force (${describe(seen)})`);
  if (seen.differing !== 0) keep('restarted', restarted, seen);
  await page.close();
}

// The audible frequencies of a headless tone list ("start frequency duration" lines).
function audibleFrequencies(listing) {
  return listing.split('\n').filter((line) => line.trim() !== '')
      .map((line) => Number(line.split(' ')[1])).filter((f) => f >= 20 && f <= 20000);
}

async function checkChime(browser, address) {
  const dir = path.join(work, 'chime');
  runHeadless(dir, [`clock ${kChimeClock}`, 'idle', 'key O', 'idle', 'key 2', 'wait 6', 'sound tones.txt']);
  const expected = audibleFrequencies(fs.readFileSync(path.join(dir, 'tones.txt'), 'utf8'));
  check(expected.length >= 4, `the headless clock chimes (${expected.join(' ')})`);

  const page = await openPage(browser, address, kChimeClock);
  await typeKeys(page, [['O'], ['2']]);
  let heard = [];
  for (let waited = 0; waited < 20000 && heard.length < expected.length; waited += 250) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    heard = (await page.evaluate(() => window.toneFrequencies)).map((f) => Number(f.toFixed(2)));
  }
  const length = Math.min(heard.length, expected.length);
  check(length >= 4 && heard.slice(0, length).join(' ') === expected.slice(0, length).join(' '),
        `the page's oscillator gets the chime's frequencies (${heard.join(' ')})`);
  await page.close();
}

async function main() {
  const server = await servePage(pageDir);
  const address = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await launchChromium(chromiumBinary, work);
  try {
    await checkScreens(browser, address);
    await checkSettingsSurviveReload(browser, address);
    await checkChime(browser, address);
  } finally {
    await browser.close();
    server.close();
  }
  if (failures === 0) {
    fs.rmSync(work, {recursive: true, force: true});
  } else {
    console.log(`pictures and runs kept in ${work}`);
  }
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.log('FAILED: ' + (error.stack || error));
  process.exit(1);
});
