// What the browser test and the page's figures share: a server of the page's folder on
// 127.0.0.1 (a free port), and Debian's chromium started headless the way this machine
// allows (no network of its own, a fresh profile, no sandbox only as root).
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

// Resolves to the listening server; its address().port is the port.
function servePage(root) {
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://127.0.0.1').pathname) || 'index.html';
    const file = path.join(root, name);
    if (!fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream'});
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// chromium at `executable`, headless, with a new profile in `profileParent`.
function launchChromium(executable, profileParent) {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  return puppeteer.launch({
    executablePath: executable,
    headless: true,
    args,
    userDataDir: fs.mkdtempSync(path.join(profileParent, 'profile-')),
  });
}

module.exports = {servePage, launchChromium};
