// The browser test, played as a person on a phone would: headless Chromium opens the served page
// at 390 x 844 with touch, waits for the world, looks at its pixels (sky above, land below, no
// loading screen), taps Jump and sees the view rise, places a block, saves from the pause screen,
// reloads the page and finds the block again, then catches a creature and finds it in the bag at
// once; then, in a new world, builds without ever pressing Save, waits for the game's own save of
// the minute, reloads and finds that block too. Any step that fails fails the run.
//   node scripts/web-test.mjs PAGE_FOLDER [--shots DIR]
// With --shots it also takes the pictures a person would look at: the phone upright and sideways
// and a desktop window with a mouse, each with the world, the controls and the pause screen.
import { spawn, spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { homedir, tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { Browser, readPng, sleep } from './web-browser.mjs';

const args = process.argv.slice(2);
const folder = args[0];
const shotsAt = args.indexOf('--shots');
const shots = shotsAt >= 0 ? args[shotsAt + 1] : null;
if (!folder) { console.error('usage: node scripts/web-test.mjs PAGE_FOLDER [--shots DIR]'); process.exit(2); }

const SKY = [135, 191, 242];          // ModelsScene::kSkyColor
const HORIZON = [195, 223, 249];      // the sky down at the horizon and below (ModelsScene::kHorizonLift)
const LOADING = [26, 36, 56];         // the loading screens' background, the page's and the game's
const near = (a, b, tolerance) => Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) <= tolerance;

let failures = 0, passes = 0;
function pass(text) { passes++; console.log(`ok    ${text}`); }
function fail(text) { failures++; console.log(`FAIL  ${text}`); }
function check(ok, text, detail = '') { ok ? pass(text) : fail(detail ? `${text}: ${detail}` : text); return ok; }

// --- the page's server --------------------------------------------------------------------------

// Serves `from` (the page folder by default) on `port` (any free one by default).
function serve(from = folder, port = 0) {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [new URL('./web-serve.mjs', import.meta.url).pathname, from, '--port', String(port)],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (data) => {
      const found = /open (http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(data));
      if (found) resolve({ server, url: found[1] });
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// --- what the page says and shows ---------------------------------------------------------------

const game = (browser) => browser.evaluate('window.blockworld && JSON.stringify({phase: blockworld.phase, game: blockworld.game, saves: blockworld.saves, firstPlayableMs: blockworld.firstPlayableMs, firstFrameMs: blockworld.firstFrameMs, log: blockworld.log})').then((t) => (t ? JSON.parse(t) : {}));

// From the page's first frame to the world: the main menu's "Continue" into the saved world with
// `resume`, else "New world" (a "Not now" first, when the menu asks to rate the game).
async function waitForWorld(browser, what, { resume = false } = {}) {
  await browser.waitFor("window.blockworld && (blockworld.phase === 'running' || blockworld.phase === 'failed')",
                        { timeout: 90000, what: `${what}: the download and start` });
  const started = await game(browser);
  if (started.phase === 'failed') throw new Error(`${what}: the page says the game failed: ${JSON.stringify(started.log)}`);
  const labels = "blockworld.game.buttons.map(b => b.text)";
  const menu = await browser.waitFor(`blockworld.game && (blockworld.game.playing || ${labels}.includes('New world')) && JSON.stringify(${labels})`,
                                     { timeout: 60000, what: `${what}: the main menu` });
  if (JSON.parse(menu).includes('New world')) {
    await sleep(300);
    const now = JSON.parse(await browser.evaluate(`JSON.stringify(${labels})`));
    if (now.includes('Not now')) {
      await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Not now'))));
      await sleep(300);
    }
    await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, resume ? 'Continue' : 'New world'))));
  }
  await browser.waitFor('blockworld.game && blockworld.game.playing', { timeout: 180000, what: `${what}: the world` });
  // From the second start on the game asks, once it runs, to be rated: "Later", as a player in a
  // hurry would.
  for (let i = 0; i < 20; i++) {
    await sleep(100);
    if (await browser.evaluate("blockworld.game.buttons.some(b => b.text === 'Later')")) {
      await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Later'))));
      await browser.waitFor('blockworld.game.playing', { timeout: 5000, what: `${what}: the world after the question` });
      break;
    }
  }
  return game(browser);
}

// Page points per game pixel, and the centre of a rectangle [x, y, w, h] in game pixels as points.
async function pointsPerPixel(browser) {
  return browser.evaluate('innerWidth / blockworld.game.screen[0]');
}
async function centreOf(browser, rect) {
  const k = await pointsPerPixel(browser);
  return { x: (rect[0] + rect[2] / 2) * k, y: (rect[1] + rect[3] / 2) * k };
}
async function buttonNamed(browser, text, timeout = 5000) {
  // Waits until the button is there: JSON.stringify('') would be a non-empty string at once.
  const found = await browser.waitFor(`blockworld.game && ((b) => (b ? JSON.stringify(b) : ''))(blockworld.game.buttons.find(b => b.text === ${JSON.stringify(text)}))`,
                                      { timeout, what: `the button "${text}"` });
  return JSON.parse(found).rect;
}

// The middle of the picker's tile `index`, in page points: the picker window is centred, as many
// 96-pixel cells across as fit (at most 8) and three rows high, under a title space of 34
// reference pixels, 8 in from its sides, with a bottom row of 100 (editing/InventoryGUI.cpp).
async function pickerTile(browser, index) {
  const [w, h] = (await game(browser)).game.screen;
  const k = await pointsPerPixel(browser);
  const s = Math.min(w, h) / 720;
  const cell = 96 * s;
  const columns = Math.min(8, Math.max(1, Math.floor((w - 2 * 16 * s - 2 * 8 * s) / cell)));
  const width = columns * cell + 16 * s;
  const height = Math.min((34 + 100 + 8) * s + 3 * cell, h - 32 * s);
  const window = { x: (w - width) / 2, y: (h - height) / 2 };
  return { x: (window.x + 8 * s + (index % columns + 0.5) * cell) * k,
           y: (window.y + 34 * s + (Math.floor(index / columns) + 0.5) * cell) * k };
}

// Fractions of a picture's samples within a band of rows (0 = top, 1 = bottom) that match.
function share(picture, top, bottom, matches) {
  let hits = 0, all = 0;
  for (let y = picture.height * top; y < picture.height * bottom; y += picture.height / 80) {
    for (let x = 0; x < picture.width; x += picture.width / 40) {
      all++;
      if (matches(picture.at(x, y))) hits++;
    }
  }
  return hits / all;
}
const skyLike = (p) => near(p, SKY, 45);
const loadingLike = (p) => near(p, LOADING, 12);

// The mean difference of two whole pictures, on a grid of samples.
function wholeDifference(a, b) {
  let sum = 0, n = 0;
  for (let y = 0; y < a.height; y += 6) {
    for (let x = 0; x < a.width; x += 6) {
      const p = a.at(x, y), q = b.at(x, y);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      n++;
    }
  }
  return sum / n / 3;
}

// The mean difference of two pictures in their middle (where the crosshair points).
function middleDifference(a, b) {
  let sum = 0, n = 0;
  for (let y = a.height * 0.4; y < a.height * 0.6; y += 4) {
    for (let x = a.width * 0.35; x < a.width * 0.65; x += 4) {
      const p = a.at(x, y), q = b.at(x, y);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      n++;
    }
  }
  return sum / n / 3;
}

async function picture(browser, name) {
  const png = await browser.screenshot();
  if (shots && name) writeFileSync(join(shots, `${name}.png`), png);
  return readPng(png);
}

// Drags the view: a finger on the right of the screen, moved by (dx, dy) points (down the screen
// looks down). Every drag is kept, so that after a reload the same drags give the same view.
const looks = [];
async function look(browser, dx, dy, { keep = true } = {}) {
  if (keep) looks.push([dx, dy]);
  const width = await browser.evaluate('innerWidth'), height = await browser.evaluate('innerHeight');
  const from = { x: width * 0.7, y: height * 0.45 };
  await browser.swipe(from, { x: from.x + dx, y: from.y + dy }, { steps: 12, ms: 400 });
  await sleep(300);
}

// Build by touch: Blocks opens the picker, a tap chooses a tile, its Close closes it; then look down
// at the ground in front and Place puts the block where the crosshair points. The pictures before
// and after, and how much the middle of the view changed.
async function buildABlock(browser, name) {
  await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Blocks'))));
  await sleep(400);
  await browser.tap(...Object.values(await pickerTile(browser, 3)));
  await sleep(300);
  await picture(browser, `${name}-picker`);
  await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Close'))));
  await look(browser, 0, 70);
  await sleep(800);
  const ground = await picture(browser, `${name}-before-block`);
  await sleep(500);
  const still = middleDifference(ground, await picture(browser, null));   // how much a still view moves
  await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Place'))));
  await sleep(800);
  const built = await picture(browser, `${name}-block`);
  const changed = middleDifference(ground, built);
  check(changed > Math.max(8, 4 * still), 'a block is placed where the crosshair points',
        `the middle of the view changed by ${changed.toFixed(1)} (${still.toFixed(1)} standing still)`);
  return { ground, built, changed };
}

// After a reload and Continue, the same looks as before: is the block there?
async function findTheBlockAfterReload(browser, { ground, built, changed }, name, what) {
  await browser.reload();
  await waitForWorld(browser, `${what}: after the reload`, { resume: true });
  await sleep(1500);
  for (const [dx, dy] of looks) await look(browser, dx, dy, { keep: false });
  await sleep(800);
  const again = await picture(browser, name);
  const toBuilt = middleDifference(again, built), toGround = middleDifference(again, ground);
  check(toBuilt < changed / 2 && toGround > changed / 2, `${what}: after a reload the block is still there`,
        `the view is ${toBuilt.toFixed(1)} from the built one and ${toGround.toFixed(1)} from the one before building`);
}

// --- the test on a phone held upright ------------------------------------------------------------

async function phoneTest(url) {
  const browser = await Browser.launch({ log: process.env.WEB_TEST_LOG ? console.log : () => {} });
  const timing = {};
  try {
    // A phone of today: three device pixels per point, where the world's render scale matters.
    await browser.setScreen({ width: 390, height: 844, scale: 3, mobile: true });
    const opened = Date.now();
    await browser.goto(url);
    const first = await waitForWorld(browser, 'first visit');
    timing.firstPlayableMs = first.firstPlayableMs;
    timing.firstFrameMs = first.firstFrameMs;
    timing.wallSeconds = (Date.now() - opened) / 1000;
    pass(`the world is shown (${(first.firstPlayableMs / 1000).toFixed(1)} s after the page opened)`);
    check(first.saves.state === 'kept', 'the browser keeps the saves', first.saves.error);
    // The menu's taps were the page's first touches: browsers let sound start only from one.
    check(await browser.evaluate('blockworld.soundStarted()'), 'the sound started with the first touch');
    await sleep(1500);   // the last meshes of the first columns
    timing.frameMilliseconds = (await game(browser)).game.frameMilliseconds;

    // A new world each run: a hill or a tree may stand before the player; a little look up then
    // shows the sky over it, as a player would look.
    let world = await picture(browser, 'test-phone-world');
    for (let tries = 0; tries < 3 && share(world, 0, 0.12, skyLike) <= 0.5; tries++) {
      await look(browser, 0, -25);
      world = await picture(browser, 'test-phone-world');
    }
    const sky = share(world, 0, 0.12, skyLike);
    const land = share(world, 0.85, 1, (p) => !skyLike(p) && !loadingLike(p));
    const loading = share(world, 0, 1, loadingLike);
    check(sky > 0.5, 'sky above', `${(sky * 100).toFixed(0)}% of the top is sky`);
    check(land > 0.6, 'land below', `${(land * 100).toFixed(0)}% of the bottom is land`);
    check(loading < 0.02, 'no loading screen or bar', `${(loading * 100).toFixed(0)}% is loading-screen colour`);

    // Jump: the eye rises and the land sinks in the picture.
    const before = await game(browser);
    const jump = await centreOf(browser, before.game.jump);
    const point = [{ x: jump.x, y: jump.y, id: 7 }];
    await browser.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    let highest = before.game.eye[1], risen = null;
    for (let t = 0; t < 12; t++) {
      await sleep(50);
      const now = await game(browser);
      if (now.game.eye[1] > highest) highest = now.game.eye[1];
      if (!risen && highest - before.game.eye[1] > 0.5) risen = await picture(browser, null);
    }
    await browser.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    check(highest - before.game.eye[1] > 0.5, 'a tap on Jump lifts the view',
          `the eye rose ${(highest - before.game.eye[1]).toFixed(2)} m`);
    await sleep(1500);   // landed
    if (risen) {
      // In the air the picture is another; landed, it is the one before the jump again.
      const landed = await picture(browser, null);
      const inTheAir = wholeDifference(world, risen), back = wholeDifference(world, landed);
      check(inTheAir > Math.max(2, 3 * back), 'the picture moves with the view and comes back on landing',
            `it differs by ${inTheAir.toFixed(1)} in the air and by ${back.toFixed(1)} after landing`);
    }

    await mapTest(browser);
    const { ground, built, changed } = await buildABlock(browser, 'test-phone');

    // Save from the pause screen.
    await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'II'))));
    await browser.waitFor('blockworld.game.paused', { timeout: 5000, what: 'the pause screen' });
    await picture(browser, 'test-phone-pause');
    const copies = (await game(browser)).saves.copies;
    await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Save'))));
    let saved = false;
    try {
      await browser.waitFor(`blockworld.saves.copies > ${copies} && !blockworld.saves.copying`, { timeout: 10000, what: 'the save in the browser' });
      saved = true;
    } catch (error) { /* reported below */ }
    check(saved, 'Save on the pause screen puts the world in the browser\'s storage');

    console.log(`      the saves folder: ${JSON.stringify(await browser.evaluate('blockworld.files()'))}`);
    // Reload: the same world, with the block.
    await findTheBlockAfterReload(browser, { ground, built, changed }, 'test-phone-reloaded', 'saved by hand');

    await catchAndBagTest(browser);   // last: the hook turns the player to the creature
  } finally {
    await browser.close();
  }
  return timing;
}

// The map, seen from high above, is land all over once the hand has raised it; it was once mostly
// the horizon's colour in the browser alone. Then its Close goes back to the world.
async function mapTest(browser) {
  const fact = (name) => `blockworld.game.test.${name}`;
  await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Map'))));
  await browser.waitFor(`${fact('mapOpen')} === 1`, { timeout: 10000, what: 'the map, raised' });
  const opened = (await game(browser)).game.frame;
  await browser.waitFor(`blockworld.game.frame > ${opened + 2}`, { timeout: 10000, what: 'frames of the map' });
  const open = await picture(browser, 'test-phone-map');
  const sky = share(open, 0.2, 0.8, (p) => skyLike(p) || near(p, HORIZON, 45));
  check(sky < 0.2, 'the map shows the land around the player', `${(sky * 100).toFixed(0)}% of its middle has the sky's colour`);
  await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Close'))));
  await browser.waitFor(`${fact('mapOpen')} === 0 && ${fact('handMoving')} === 0`, { timeout: 10000, what: 'the map, put away' });
}

// --- a catch, and the bag right after it ---------------------------------------------------------

// The page's test hook puts a creature of a species not caught yet before the player; the catch is
// then played as a player would: Catch on the prompt, swipes up from the bottom middle until it is
// caught, then Bag. The creature's slot must be filled at once, without a reload.
async function catchAndBagTest(browser) {
  const shown = (text, what, timeout = 10000) =>
    browser.waitFor(`blockworld.game.buttons.some(b => b.text === ${JSON.stringify(text)})`, { timeout, what });
  try {
    const slots = (await game(browser)).game.test.bagSlots;
    await browser.evaluate("blockworld.test('creature ahead')");
    await shown('Catch', 'the prompt of the creature before the player');
    await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Catch'))));
    await browser.waitFor('blockworld.game.test.arrived', { timeout: 20000, what: 'the catching camera at the creature' });
    const width = await browser.evaluate('innerWidth'), height = await browser.evaluate('innerHeight');
    for (let throws = 0; throws < 8 && (await game(browser)).game.test.catching; throws++) {
      await sleep(400);   // the idle ball is back
      await browser.swipe({ x: width / 2, y: height * 0.9 }, { x: width / 2, y: height * 0.55 }, { steps: 8, ms: 200 });
      try {
        await browser.waitFor('!blockworld.game.test.catching', { timeout: 4000, what: 'the catch to end' });
      } catch (error) { /* missed or escaped: the ball comes back for another throw */ }
    }
    const caught = (await game(browser)).game.test;
    if (!check(!caught.catching, 'a swiped ball catches the creature before the player', JSON.stringify(caught))) return;
    await shown('Bag', 'the controls after the catch');
    await sleep(800);
    await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Bag'))));
    await browser.waitFor('blockworld.game.test.bagOpen', { timeout: 5000, what: 'the bag' });
    await sleep(300);
    await picture(browser, 'test-phone-bag');
    const state = (await game(browser)).game.test;
    check(state.bagSlots === slots + 1 && state.caught === state.bagSlots, 'the bag shows the creature just caught, without a reload',
          `${state.bagSlots} slots shown for ${state.caught} caught (${slots} before)`);
    await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Close'))));
    await browser.waitFor('!blockworld.game.test.bagOpen', { timeout: 5000, what: 'the bag closed' });
  } catch (error) {
    fail(`the catch and the bag: ${error.message}`);
  }
}

// --- nothing lost without Save ------------------------------------------------------------------

// A player who builds and never presses Save, then reloads (or the phone closes the tab): the game
// saved the world by itself within the minute, and the browser kept it.
async function autosaveTest(url) {
  const browser = await Browser.launch({ log: process.env.WEB_TEST_LOG ? console.log : () => {} });
  looks.length = 0;
  try {
    await browser.setScreen({ width: 390, height: 844, scale: 2, mobile: true });
    await browser.goto(url);
    await waitForWorld(browser, 'a world never saved by hand');
    await sleep(1500);
    const building = await buildABlock(browser, 'test-autosave');
    const copies = (await game(browser)).saves.copies;
    let kept = false;
    try {
      await browser.waitFor(`blockworld.saves.copies > ${copies} && !blockworld.saves.copying`,
                            { timeout: 75000, what: 'the save of the minute in the browser' });
      kept = true;
    } catch (error) { /* reported below */ }
    check(kept, 'within a minute of play the world is saved and in the browser\'s storage without Save');
    await findTheBlockAfterReload(browser, building, 'test-autosave-reloaded', 'never saved by hand');
  } finally {
    await browser.close();
  }
}

// --- a browser that keeps nothing --------------------------------------------------------------

// Without IndexedDB (some private windows): the page says the saves are not kept, and the game
// plays on from memory.
async function refusedStorageTest(url) {
  const browser = await Browser.launch();
  try {
    await browser.setScreen({ width: 390, height: 844, scale: 2, mobile: true });
    await browser.send('Page.addScriptToEvaluateOnNewDocument', {
      source: "Object.defineProperty(window, 'indexedDB', { get() { return undefined; } });" });
    await browser.goto(url);
    const state = await waitForWorld(browser, 'a browser without IndexedDB');
    pass('without lasting storage the game still reaches the world');
    check(state.saves.state === 'refused', 'the page knows the saves are not kept', state.saves.state);
    const notice = await browser.evaluate("(() => { const n = document.getElementById('notice'); " +
                                          "return getComputedStyle(n).display !== 'none' ? n.textContent : ''; })()");
    check(/does not keep the saves/.test(notice), 'the page says so on the screen', notice || 'no notice shown');
    await sleep(1000);
    await picture(browser, 'phone-portrait-saves-refused');
  } finally {
    await browser.close();
  }
}

// --- the installed game: offline, and updated -------------------------------------------------

// Where the player stands, from the eye: [x, z].
const ground = (state) => [state.game.eye[0], state.game.eye[2]];
const apart = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);

// A finger on the joystick pushed forward for `ms`, as a player walks.
async function walk(browser, ms) {
  const state = await game(browser);
  const k = await pointsPerPixel(browser);
  const stick = { x: state.game.screen[0] * 0.12 * k, y: state.game.screen[1] * 0.86 * k };
  await browser.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...stick, id: 5 }] });
  await browser.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: stick.x, y: stick.y - 45, id: 5 }] });
  await sleep(ms);
  await browser.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(600);   // come to a stop
}

async function saveFromPause(browser) {
  await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'II'))));
  await browser.waitFor('blockworld.game.paused', { timeout: 5000, what: 'the pause screen' });
  const copies = (await game(browser)).saves.copies;
  await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Save'))));
  await browser.waitFor(`blockworld.saves.copies > ${copies} && !blockworld.saves.copying`, { timeout: 10000, what: 'the save in the browser' });
}

const cacheNames = (browser) => browser.evaluate('caches.keys()');

// The page once opened keeps itself: with the server gone, a second visit shows the menu and
// Continue loads the saved world. Then a new build on the server replaces the copy while the old
// one plays (the player is told), and the saved world outlives the update.
async function offlineTest() {
  let { server, url } = await serve();
  const port = new URL(url).port;
  const browser = await Browser.launch({ log: process.env.WEB_TEST_LOG ? console.log : () => {}, name: 'offline and updated' });
  const next = mkdtempSync(join(tmpdir(), 'blockworld-next-build-'));
  try {
    await browser.setScreen({ width: 390, height: 844, scale: 2, mobile: true });
    await browser.goto(url);
    await waitForWorld(browser, 'offline: the first visit');
    await browser.waitFor("blockworld.offline.state === 'ready' && !!navigator.serviceWorker.controller",
                          { timeout: 60000, what: 'the offline copy' });
    pass(`the page keeps an offline copy (${JSON.stringify(await cacheNames(browser))})`);
    const start = ground(await game(browser));
    await walk(browser, 1500);
    const saved = ground(await game(browser));
    check(apart(start, saved) > 2, 'the joystick walks the player away from the start',
          `${apart(start, saved).toFixed(2)} m`);
    await saveFromPause(browser);

    server.kill();
    await new Promise((done) => server.once('exit', done));
    const refused = await fetch(url).then(() => false, () => true);
    check(refused, 'the server is gone');
    await browser.reload();
    const offline = await waitForWorld(browser, 'offline: the second visit', { resume: true });
    check(apart(ground(offline), saved) < 1, 'offline, the menu shows and Continue loads the saved world',
          `the player is ${apart(ground(offline), saved).toFixed(2)} m from where the world was saved`);

    // The next build: the same files with another version of the worker.
    cpSync(folder, next, { recursive: true });
    const worker = join(next, 'worker.js');
    writeFileSync(worker, readFileSync(worker, 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
    ({ server } = await serve(next, port));
    await browser.reload();
    const shown = "(() => { const n = document.getElementById('news'); " +
                  "return n && getComputedStyle(n).display !== 'none' ? n.textContent : ''; })()";
    let news = '';
    try {
      news = await browser.waitFor(shown, { timeout: 60000, what: 'the news of the new version' });
    } catch (error) { news = error.message; }
    check(news === 'A new version is ready: it starts next time', 'a new build on the server is announced', news);
    await picture(browser, 'test-phone-new-version');
    let names = [];
    try {
      await browser.waitFor("caches.keys().then((names) => names.length === 1 && names[0].endsWith('-next'))",
                            { timeout: 30000, what: 'the old copy to go' });
    } catch { /* reported below */ }
    names = await cacheNames(browser);
    check(names.length === 1 && names[0].endsWith('-next'), 'the new build replaces the old copy', JSON.stringify(names));
    await browser.reload();
    const updated = await waitForWorld(browser, 'after the update', { resume: true });
    check(apart(ground(updated), saved) < 1, 'after the update Continue still loads the saved world',
          `the player is ${apart(ground(updated), saved).toFixed(2)} m from where the world was saved`);
  } finally {
    await browser.close();
    server.kill();
    rmSync(next, { recursive: true, force: true });
  }
}

// --- the web audit -------------------------------------------------------------------------------

// Lighthouse, at a pinned version (installed once into the browser build's cache folder), on the
// served page in its mobile profile with the Chromium on PATH. Performance is reported only: the
// game keeps the page's thread busy by design.
const AUDIT_VERSION = '11.7.1';
const AUDIT_FLOORS = { 'best-practices': 1, seo: 1, accessibility: 0.9 };

function auditTool() {
  const cache = join(process.env.XDG_CACHE_HOME || join(homedir(), '.cache'), 'blockworld-web', `lighthouse-${AUDIT_VERSION}`);
  const cli = join(cache, 'node_modules', 'lighthouse', 'cli', 'index.js');
  if (!existsSync(cli)) {
    console.log(`      installing lighthouse ${AUDIT_VERSION} into ${cache}`);
    mkdirSync(cache, { recursive: true });
    const npm = spawnSync('npm', ['install', '--prefix', cache, '--no-audit', '--no-fund', '--loglevel=error',
                                  `lighthouse@${AUDIT_VERSION}`], { stdio: 'inherit' });
    if (npm.status !== 0 || !existsSync(cli)) throw new Error(`could not install lighthouse ${AUDIT_VERSION}`);
  }
  return cli;
}

function runAudit(cli, url, report) {
  const chromeFlags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                       '--disable-background-networking', '--disable-component-update', '--disable-sync',
                       '--no-first-run', '--mute-audio'];
  if (process.getuid && process.getuid() === 0) chromeFlags.unshift('--no-sandbox');   // root has no sandbox
  const chromium = spawnSync('sh', ['-c', 'command -v "${CHROMIUM:-chromium}"'], { encoding: 'utf8' }).stdout.trim();
  return new Promise((resolve, reject) => {
    const run = spawn(process.execPath, [cli, url, '--quiet', '--output=json', `--output-path=${report}`,
                                         '--only-categories=performance,accessibility,best-practices,seo,pwa',
                                         '--max-wait-for-load=20000', `--chrome-flags=${chromeFlags.join(' ')}`],
                      { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, CHROME_PATH: chromium } });
    let errors = '';
    run.stderr.on('data', (data) => { errors += data; });
    run.on('exit', (code) => (code === 0 ? resolve() : reject(new Error(`lighthouse failed (${code}): ${errors.slice(-2000)}`))));
  });
}

async function auditTest(url) {
  const started = Date.now();
  const report = join(mkdtempSync(join(tmpdir(), 'blockworld-audit-')), 'report.json');
  await runAudit(auditTool(), url, report);
  const result = JSON.parse(readFileSync(report, 'utf8'));
  const score = (id) => result.categories[id].score;
  const below = (id) => Object.values(result.categories[id].auditRefs)
    .map((ref) => result.audits[ref.id])
    .filter((audit) => audit.score !== null && audit.score < 1 && ['binary', 'numeric'].includes(audit.scoreDisplayMode))
    .map((audit) => audit.id).join(', ');
  for (const [id, floor] of Object.entries(AUDIT_FLOORS))
    check(score(id) >= floor, `the audit's ${result.categories[id].title}: ${score(id)} (at least ${floor})`, below(id));
  const installable = result.audits['installable-manifest'];
  check(installable.score === 1, 'the audit finds the page installable',
        (installable.details?.items ?? []).map((item) => item.reason).join('; '));
  console.log(`      the audit's performance: ${score('performance')} (reported only); lighthouse ${result.lighthouseVersion}, ` +
              `${result.configSettings.formFactor}, ${((Date.now() - started) / 1000).toFixed(0)} s`);
  rmSync(dirname(report), { recursive: true, force: true });
}

// Every visit of the run left a console without errors: a fault anywhere fails the run.
function checkConsoles() {
  for (const heard of Browser.heard) {
    check(heard.faults.length === 0, `no errors in the console (${heard.name})`,
          heard.faults.slice(0, 5).join(' | '));
  }
}

// --- pictures for a person to look at ------------------------------------------------------------

async function pictures(url) {
  const screens = [
    { name: 'phone-portrait', width: 390, height: 844, scale: 3, mobile: true },
    { name: 'phone-landscape', width: 844, height: 390, scale: 3, mobile: true },
    { name: 'desktop', width: 1280, height: 720, scale: 1, mobile: false },
  ];
  for (const screen of screens) {
    const browser = await Browser.launch();
    try {
      await browser.setScreen(screen);
      await browser.goto(url);
      await browser.waitFor('window.blockworld && blockworld.downloaded > 0', { timeout: 60000, every: 20 });
      await picture(browser, `${screen.name}-download`);
      await browser.waitFor("blockworld.phase === 'running'", { timeout: 90000, every: 20 });
      await sleep(200);
      await picture(browser, `${screen.name}-loading`);
      await waitForWorld(browser, screen.name);
      await sleep(2000);
      await picture(browser, `${screen.name}-world`);
      if (screen.mobile) {
        // A finger on the joystick, walking forward.
        const state = await game(browser);
        const k = await pointsPerPixel(browser);
        const stick = { x: state.game.screen[0] * 0.12 * k, y: state.game.screen[1] * 0.86 * k };
        await browser.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...stick, id: 3 }] });
        await browser.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: stick.x + 10, y: stick.y - 40, id: 3 }] });
        await sleep(600);
        await picture(browser, `${screen.name}-walking`);
        await browser.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        // The bag, the block picker and the map, each opened and closed by its buttons.
        for (const [open, shows, wait] of [['Bag', 'bag', 500], ['Blocks', 'picker', 500], ['Map', 'map', 2500]]) {
          await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, open))));
          await sleep(wait);
          await picture(browser, `${screen.name}-${shows}`);
          await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'Close'))));
          await sleep(wait);
        }
        await browser.tap(...Object.values(await centreOf(browser, await buttonNamed(browser, 'II'))));
      } else {
        await browser.click(640, 360);   // the first click takes the mouse, as in a window
        await sleep(300);
        await browser.key('Escape', 'Escape', 27);
      }
      await browser.waitFor('blockworld.game.paused', { timeout: 5000, what: `${screen.name}: the pause screen` });
      await sleep(300);
      await picture(browser, `${screen.name}-pause`);
      console.log(`      pictures of ${screen.name} taken`);
    } finally {
      await browser.close();
    }
  }
}

// --- the run -------------------------------------------------------------------------------------

const { server, url } = await serve();
let timing = {};
try {
  if (shots) mkdirSync(shots, { recursive: true });
  console.log(`The browser test, at ${url}`);
  timing = await phoneTest(url);
  await autosaveTest(url);
  await refusedStorageTest(url);
  await offlineTest();
  await auditTest(url);
  if (shots) await pictures(url);
  checkConsoles();
} catch (error) {
  fail(error.message);
} finally {
  server.kill();
}
if (timing.firstPlayableMs) {
  console.log(`first frame of the world: ${(timing.firstPlayableMs / 1000).toFixed(2)} s after the page opened ` +
              `(the game's first frame, its loading screen, at ${(timing.firstFrameMs / 1000).toFixed(2)} s); ` +
              `the game's own work ${timing.frameMilliseconds.toFixed(1)} ms a frame`);
}
console.log(`browser test: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
