// The browser build in a real headless Chromium (software WebGL), played as a phone would:
// the page loads and level 1 draws, a tap on the field fires a shot and the moves count
// drops, the stored progress survives a reload, the console stays free of errors, and the
// page's picture matches the desktop's picture of the same frame.
//   node browser_test.mjs WEB_BUILD_DIR DESKTOP_PROGRAM SHOTS_DIR
// Prints one line per check and the figures; exits 1 on the first failed check.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import { serve } from '../../scripts/web-serve.mjs';

const [webDir, desktopProgram, shotsDir] = process.argv.slice(2);
if (!webDir || !desktopProgram || !shotsDir) {
  console.error('usage: node browser_test.mjs WEB_BUILD_DIR DESKTOP_PROGRAM SHOTS_DIR');
  process.exit(2);
}
mkdirSync(shotsDir, { recursive: true });

function findChromium() {
  if (process.env.CUBRESCUE_CHROMIUM) return process.env.CUBRESCUE_CHROMIUM;
  try {
    return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  } catch {
    throw new Error('no chromium on PATH (scripts/setup --web installs it; CUBRESCUE_CHROMIUM names another)');
  }
}

let failures = 0;
function check(ok, what, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  if (!ok) failures++;
  return ok;
}

const state = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._cubrescue_page_state())));
const frameStats = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._cubrescue_frame_stats())));

async function waitForStatus(page, status, timeout = 30000) {
  await page.waitForFunction((s) => window.Module && Module.firstFrameMs &&
    JSON.parse(UTF8ToString(Module._cubrescue_page_state())).status === s, status, { timeout, polling: 50 });
}

// A page with its console watched: every error line or uncaught exception is a failure.
async function openPage(context, errors) {
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(`uncaught: ${e.message}`));
  return page;
}

// A touch that lasts a few frames, as a finger's does.
async function tap(page, x, y) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await page.waitForTimeout(120);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

function readPng(file) { return PNG.sync.read(readFileSync(file)); }

// How close two pictures of one size are: the mean difference per channel (0..255) and the
// share of pixels whose largest channel difference is above 48.
function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return null;
  let sum = 0, far = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > 48) far++;
  }
  const pixels = a.width * a.height;
  return { meanDiff: sum / (pixels * 3), farShare: far / pixels };
}

const { server, url } = await serve(webDir);
const browser = await chromium.launch({
  executablePath: findChromium(),
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic',
    // As on a phone: sound may start only after the player touches the page.
    '--autoplay-policy=user-gesture-required'],
});
const figures = {};
try {
  // ---- A phone held upright: load, level 1, a tap that shoots, a reload that keeps progress.
  const phone = { viewport: { width: 360, height: 780 }, deviceScaleFactor: 1, isMobile: true, hasTouch: true };
  const context = await browser.newContext(phone);
  const errors = [];
  const page = await openPage(context, errors);
  const started = Date.now();
  await page.goto(`${url}?level=1`);
  await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 60000 });
  figures.firstFrameMs = Math.round(await page.evaluate(() => Module.firstFrameMs));
  figures.firstFrameWallMs = Date.now() - started;
  // Level 1 opens on its tutorial panel, which holds play until a tap closes it.
  await waitForStatus(page, 'Tutorial');
  for (let attempt = 0; attempt < 5; attempt++) {
    await page.waitForTimeout(1000);
    if ((await state(page)).status !== 'Tutorial') break;
    await tap(page, 180, 400);
  }
  await waitForStatus(page, 'Playing');
  let s = await state(page);
  check(s.level === 1 && s.bubblesLeft > 0 && s.movesLeft > 0, 'level 1 draws and is played',
    `${s.bubblesLeft} bubbles, ${s.movesLeft} moves, first frame ${figures.firstFrameMs} ms after navigation`);
  await page.screenshot({ path: join(shotsDir, 'level1-360x780.png') });
  const audioBefore = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);

  // The launcher takes a moment to be ready after "Playing"; a player's tap before that does
  // nothing either. Tap the upper field until a shot leaves (at most three taps).
  const movesBefore = s.movesLeft;
  let fired = false;
  await page.waitForTimeout(1500);
  for (let attempt = 0; attempt < 3 && !fired; attempt++) {
    await tap(page, 180, 300);
    fired = await page.waitForFunction((m) => JSON.parse(UTF8ToString(Module._cubrescue_page_state())).movesLeft < m,
      movesBefore, { timeout: 3000, polling: 50 }).then(() => true, () => false);
  }
  s = await state(page);
  check(fired && s.movesLeft === movesBefore - 1, 'a tap on the field fires one shot',
    `moves ${movesBefore} -> ${s.movesLeft}`);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(shotsDir, 'after-shot-360x780.png') });
  const audioAfter = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  check(audioAfter === 'running', 'sound runs after the first touch', `audio ${audioBefore} -> ${audioAfter}`);

  await page.waitForTimeout(2000);
  const stats = await frameStats(page);
  figures.frameMeanMs = stats.meanMs;
  figures.frameMaxMs = stats.maxMs;
  figures.framesMeasured = stats.frames;

  // Progress: the level started from the address is stored (the level controller flushes at
  // its start). After a reload the stored settings must come back from the browser's storage
  // (the page's file system starts empty), and the game must start from them.
  const storedLevel = () => page.evaluate(() => {
    const file = '/userdata/cubrescue/settings.json';
    if (!FS.analyzePath(file).exists) return null;
    const entry = JSON.parse(FS.readFile(file, { encoding: 'utf8' })).OpenLevel;
    return entry ? entry.value : null;
  });
  await page.goto(`${url}?level=3`);
  await waitForStatus(page, 'Playing');
  await page.evaluate(() => Module.cubrescueStorage.idle());
  const before = await storedLevel();
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameMs, null, { timeout: 60000 });
  const after = await storedLevel();
  s = await state(page);
  check(before === 3 && after === 3, 'a reload keeps the stored progress',
    `stored level ${before} before the reload, ${after} after; the game shows ${s.status}`);
  await page.screenshot({ path: join(shotsDir, 'reloaded-level3-360x780.png') });
  check(errors.length === 0, 'the console shows no error', errors.slice(0, 5).join(' | '));
  await context.close();

  // ---- The same frame in the browser and on the desktop (software renderer), phone-sized.
  const frames = 150;
  const desktopShot = join(shotsDir, `desktop-level1-frame${frames}-360x780.png`);
  const dataDir = mkdtempSync(join(tmpdir(), 'cubrescue-web-test-'));
  try {
    execFileSync(desktopProgram, ['--headless', '--level', '1', '--seed', '0', '--frames', String(frames),
      '--window-size', '360', '780', '--screenshot', desktopShot, '--data-dir', dataDir],
    { stdio: 'ignore', env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' } });
  } finally {
    rmSync(dataDir, { recursive: true, force: true });
  }
  const cmp = await browser.newContext(phone);
  const cmpErrors = [];
  const cmpPage = await openPage(cmp, cmpErrors);
  // frames=N: fixed 1/60 s steps and a stop after N frames, as the desktop's --frames.
  await cmpPage.goto(`${url}?level=1&seed=0&frames=${frames}`);
  await cmpPage.waitForFunction((n) => window.Module && Module.firstFrameMs &&
    JSON.parse(UTF8ToString(Module._cubrescue_page_state())).frames >= n, frames, { timeout: 60000, polling: 50 });
  await cmpPage.waitForTimeout(500);  // the loading screen's fade is over
  const browserShot = join(shotsDir, `browser-level1-frame${frames}-360x780.png`);
  await cmpPage.screenshot({ path: browserShot });
  const closeness = compare(readPng(browserShot), readPng(desktopShot));
  if (check(closeness !== null, 'browser and desktop pictures have one size')) {
    figures.meanDiff = Number(closeness.meanDiff.toFixed(2));
    figures.farShare = Number(closeness.farShare.toFixed(4));
    // Measured: 0.4 of 255 on average, 0.15% of the pixels far apart (edges: WebGL's
    // smoothing of scaled pictures is not SDL's software renderer's; once 4.1 and 3.9%).
    check(closeness.meanDiff < 8 && closeness.farShare < 0.08, 'the browser draws what the desktop draws',
      `mean difference ${closeness.meanDiff.toFixed(2)}/255, ${(closeness.farShare * 100).toFixed(2)}% of pixels far apart`);
  }
  check(cmpErrors.length === 0, 'the console shows no error (fixed frames)', cmpErrors.slice(0, 5).join(' | '));
  await cmp.close();

  // ---- Other shapes: a taller phone, and both held sideways. The canvas fills the screen.
  for (const [w, h] of [[412, 915], [780, 360], [915, 412]]) {
    const ctx = await browser.newContext({ ...phone, viewport: { width: w, height: h } });
    const shapeErrors = [];
    const p = await openPage(ctx, shapeErrors);
    await p.goto(`${url}?level=1`);
    await waitForStatus(p, 'Tutorial');  // level 1 drawn, its tutorial panel over it
    await p.waitForTimeout(800);
    const canvas = await p.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
    check(canvas[0] === w && canvas[1] === h && shapeErrors.length === 0, `the game fills a ${w}x${h} screen`,
      `canvas ${canvas[0]}x${canvas[1]}${shapeErrors.length ? ', errors: ' + shapeErrors.join(' | ') : ''}`);
    await p.screenshot({ path: join(shotsDir, `level1-${w}x${h}.png`) });
    await ctx.close();
  }
} catch (e) {
  check(false, 'the browser run', e.message.split('\n')[0]);
} finally {
  await browser.close();
  server.close();
}
console.log(`figures ${JSON.stringify(figures)}`);
console.log(`screenshots in ${shotsDir}`);
process.exit(failures ? 1 : 0);
