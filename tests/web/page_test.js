// The page in headless Chromium, served from 127.0.0.1: it picks the SIMD module (and the
// scalar one where the browser validates no SIMD, which is simulated here), renders the golden
// frames' checksums, prints frame-rate lines on the page and in the browser's console, shows
// its frame as an exact nearest-neighbour enlargement placed as the window would be, and stops
// on Esc. Opened from file://, it runs too.
// Usage: node page_test.js PAGE_FOLDER GOLDEN_SUM
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const { pathToFileURL } = require('url');
const { Browser } = require('./devtools');
const { decodePng } = require('./png');
const { fnv1a64 } = require('../../web/fnv1a');

const [pageDir, goldenFile] = process.argv.slice(2);
// A viewport of 1000 x 700 places the client area at (125, 87), 750 x 525.
const kViewport = { width: 1000, height: 700 };
const kClient = { left: 125, top: 87, width: 750, height: 525 };
const kFrame = { width: 240, height: 180 };
const kFpsLine = /^\d+\.\d\d fps$/;

let failures = 0;
function check(ok, what, detail = '') {
  if (ok) {
    console.log('ok: ' + what);
  } else {
    console.error('FAIL: ' + what + (detail ? ': ' + detail : ''));
    ++failures;
  }
}

function serve(dir) {
  const types = { '.html': 'text/html', '.js': 'text/javascript' };
  const server = http.createServer((request, response) => {
    const name = path.basename(new URL(request.url, 'http://x').pathname) || 'index.html';
    fs.readFile(path.join(dir, name), (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
      response.end(body);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

// The checksum of a canvas's R, G, B, A bytes, over the pixels as the renderer lays them out:
// B, G, R, 0 per pixel.
function checksumOfCanvas(rgba) {
  const bytes = new Uint8Array(rgba.length);
  for (let k = 0; k < rgba.length; k += 4) {
    bytes[k] = rgba[k + 2];
    bytes[k + 1] = rgba[k + 1];
    bytes[k + 2] = rgba[k];
  }
  return fnv1a64(bytes);
}

// Whether the screenshot's client area is the frame enlarged by nearest-neighbour sampling:
// each screen pixel shows the frame pixel under its centre (at an exact tie between two
// frame pixels, either), and everything around the client area above the console is black.
function compareEnlargement(shot, frame) {
  const at = (image, width, x, y) => {
    const k = 4 * (y * width + x);
    return (image[k] << 16) | (image[k + 1] << 8) | image[k + 2];
  };
  const candidates = (screen, size, frameSize) => {
    const u = ((screen + 0.5) * frameSize) / size;
    const s = Math.floor(u);
    const near = u - s < 1e-9 ? [s, s - 1] : [s];
    return near.filter((v) => v >= 0 && v < frameSize);
  };
  let wrong = 0;
  let first = '';
  for (let y = 0; y < kClient.height; ++y) {
    const rows = candidates(y, kClient.height, kFrame.height);
    for (let x = 0; x < kClient.width; ++x) {
      const columns = candidates(x, kClient.width, kFrame.width);
      const shown = at(shot.rgba, shot.width, kClient.left + x, kClient.top + y);
      const ok = rows.some((r) => columns.some((c) => at(frame, kFrame.width, c, r) === shown));
      if (!ok) {
        if (!wrong) {
          first = `screen (${kClient.left + x}, ${kClient.top + y}) shows ${shown.toString(16)}`;
        }
        ++wrong;
      }
    }
  }
  let lit = 0;
  for (let y = 0; y < kClient.top + kClient.height; ++y) {
    for (let x = 0; x < shot.width; ++x) {
      const inside = y >= kClient.top && x >= kClient.left && x < kClient.left + kClient.width;
      lit += !inside && at(shot.rgba, shot.width, x, y) !== 0;
    }
  }
  return { wrong, first, lit };
}

async function runPage(browser, url, { forceScalar, full }) {
  const label = (forceScalar ? 'scalar module' : 'SIMD module') + ' from ' + url.split(':')[0];
  console.log(`--- ${label}`);
  const page = await browser.newPage(kViewport.width, kViewport.height);
  if (forceScalar) {
    // A browser without SIMD: it validates no SIMD module.
    await page.send('Page.addScriptToEvaluateOnNewDocument', { source: 'WebAssembly.validate = () => false;' });
  }
  await page.send('Page.navigate', { url });
  await page.waitFor('window.menger && (menger.framesShown >= 3 || menger.error !== "")', 60, 'three frames');
  const state = await page.evaluate('({ module: menger.module, path: menger.path, error: menger.error })');
  check(state.error === '', `${label}: starts`, state.error);
  check(await page.evaluate('document.title') === 'Create DIB', `${label}: the title is "Create DIB"`);
  const expectedPath = forceScalar ? 'scalar' : 'simd128';
  check(state.module === expectedPath && state.path === expectedPath, `${label}: renders by the ${expectedPath} path`,
        JSON.stringify(state));

  if (full) {
    await page.waitFor('menger.lines.filter((l) => /^\\d+\\.\\d\\d fps$/.test(l)).length >= 3', 30, 'three frame-rate lines');
    const lines = (await page.evaluate('menger.lines')).filter((l) => kFpsLine.test(l));
    const shownText = await page.evaluate('document.getElementById("console").textContent');
    check(lines.every((l) => page.console.includes(l)), `${label}: frame-rate lines in the browser's console`,
          JSON.stringify(page.console.slice(-4)));
    check(shownText.includes(lines[lines.length - 1]), `${label}: frame-rate lines on the page`, shownText);
    console.log(`${label}: the page printed ${lines.join(', ')} (the first stretch includes the start)`);
  }

  const golden = fs.readFileSync(goldenFile, 'utf8').trim().split('\n');
  const frames = full ? golden.map((line) => Number(line.split(' ')[0])) : [1, 2, 3];
  const sums = await page.evaluate(`menger.checksums(${JSON.stringify(frames)})`);
  const expected = golden.filter((line) => frames.includes(Number(line.split(' ')[0])));
  check(JSON.stringify(sums) === JSON.stringify(expected), `${label}: checksums of frames ${frames.join(',')}`,
        `\n${sums.join('\n')}\nexpected\n${expected.join('\n')}`);
  if (!full) {
    await browser.send('Target.closeTarget', { targetId: page.targetId });
    return;
  }
  // For the record, not a check: how long this module takes for frames 1-300 in this browser.
  const seconds = await page.evaluate(`(async () => {
    const factory = window[menger.module === 'simd128' ? 'MengerSimd128' : 'MengerScalar'];
    const module = await factory({ print: () => {} });
    const start = performance.now();
    for (let k = 0; k < 300; ++k) module._WebRenderFrame();
    return (performance.now() - start) / 1000;
  })()`);
  console.log(`${label}: frames 1-300 rendered in ${seconds.toFixed(3)} s (${(300 / seconds).toFixed(1)} frames per second)`);

  const box = await page.evaluate(`(() => {
    const c = document.getElementById('frame');
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height,
             rendering: getComputedStyle(c).imageRendering, size: [c.width, c.height] };
  })()`);
  check(box.left === kClient.left && box.top === kClient.top && box.width === kClient.width &&
        box.height === kClient.height && box.size[0] === kFrame.width && box.size[1] === kFrame.height,
        `${label}: a 240 x 180 canvas on 750 x 525 at (125, 87) in a 1000 x 700 viewport`, JSON.stringify(box));
  check(box.rendering === 'pixelated', `${label}: stretched with nearest-neighbour sampling`, box.rendering);

  await page.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
  await page.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 });
  await page.waitFor('menger.stopped', 10, 'the loop to stop after Esc');
  const shownAtStop = await page.evaluate('menger.framesShown');
  await new Promise((resolve) => setTimeout(resolve, 500));
  check(await page.evaluate('menger.framesShown') === shownAtStop, `${label}: Esc stops the loop`);
  check((await page.evaluate('document.getElementById("console").textContent')).includes('Esc: stopped'),
        `${label}: the page says that it stopped`);

  // The canvas holds the last frame shown, exactly as the renderer drew it.
  const canvasBytes = Buffer.from(await page.evaluate(`(() => {
    const c = document.getElementById('frame');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let k = 0; k < d.length; k += 8192) s += String.fromCharCode(...d.subarray(k, k + 8192));
    return btoa(s);
  })()`), 'base64');
  const [lastSum] = await page.evaluate(`menger.checksums([${shownAtStop}])`);
  check(lastSum === `${shownAtStop} ${checksumOfCanvas(canvasBytes)}`,
        `${label}: the canvas shows frame ${shownAtStop} as rendered`);

  const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
  const shot = decodePng(Buffer.from(data, 'base64'));
  check(shot.width === kViewport.width && shot.height === kViewport.height, `${label}: a 1000 x 700 screenshot`,
        `${shot.width} x ${shot.height}`);
  const { wrong, first, lit } = compareEnlargement(shot, canvasBytes);
  check(wrong === 0, `${label}: the client area is the frame enlarged by nearest-neighbour sampling`,
        `${wrong} pixels differ; first: ${first}`);
  check(lit === 0, `${label}: black around the client area`, `${lit} pixels are not black`);
  await browser.send('Target.closeTarget', { targetId: page.targetId });
}

async function main() {
  const server = await serve(pageDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = new Browser();
  try {
    await runPage(browser, base + 'index.html', { forceScalar: false, full: true });
    await runPage(browser, base + 'index.html', { forceScalar: true, full: true });
    await runPage(browser, pathToFileURL(path.join(pageDir, 'index.html')).href, { forceScalar: false, full: false });
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failures === 0 ? 'page: every check passed' : `page: ${failures} checks failed`);
  process.exitCode = failures === 0 ? 0 : 1;
}

main().catch((error) => {
  console.error('FAIL: ' + (error.stack || error));
  process.exitCode = 1;
});
