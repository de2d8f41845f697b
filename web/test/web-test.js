// The browser build's end-to-end test: the page served on 127.0.0.1 in headless Chromium, an
// endless game is aimed by a touch drag and released, the screenshots must show the volley in
// flight and, after the turn, the field moved down with a new line on top; then the page is
// reloaded, the endless game must be resumed from the page's storage and a mouse drag must launch
// the next volley. The sound must wait for the player's first gesture and run after it, on each
// page; the adverts must follow the browser's word on being online.
//   node web/test/web-test.js <address of volley.html> <folder for the screenshots> <build folder>
'use strict';
const { spawn } = require('child_process');
const net = require('net');
const path = require('path');
const { launch } = require('./cdp.js');

// Bands of the canvas, as fractions of its height, that the checks count pixels in: the top line
// of blocks, the line below it, and the open field where the balls fly.
const kTopLine = [0.13, 0.18];
const kSecondLine = [0.21, 0.26];
const kOpenField = [0.3, 0.82];

function fail(message) {
    throw new Error(message);
}

/// Counts, in the page, the pixels of the PNG `shot` inside `band` of the canvas `rect` that are
/// white (balls, text) and those of a strong colour (blocks). Given a `base` shot, the white ones
/// are only those that are not white in it: what has come since (a volley's balls), whatever
/// went (the first game's hint, which the volley ends).
async function countPixels(browser, shot, rect, band, base = null) {
    const script = `(async () => {
        const decode = async (png) => {
            const image = new Image();
            image.src = 'data:image/png;base64,' + png;
            await image.decode();
            const canvas = document.createElement('canvas');
            canvas.width = image.width;
            canvas.height = image.height;
            const context = canvas.getContext('2d');
            context.drawImage(image, 0, 0);
            const rect = ${JSON.stringify(rect)};
            const top = Math.round(rect.y + rect.height * ${band[0]});
            const bottom = Math.round(rect.y + rect.height * ${band[1]});
            return context.getImageData(Math.round(rect.x), top, Math.round(rect.width), bottom - top).data;
        };
        const isWhite = (p, i) => p[i] > 220 && p[i + 1] > 220 && p[i + 2] > 220;
        const pixels = await decode('${shot.toString('base64')}');
        const base = ${base ? `await decode('${base.toString('base64')}')` : 'null'};
        let white = 0, coloured = 0;
        for (let i = 0; i < pixels.length; i += 4) {
            const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
            if (isWhite(pixels, i)) {
                if (!base || !isWhite(base, i)) white++;
            } else if (Math.max(r, g, b) - Math.min(r, g, b) > 60) coloured++;
        }
        return { white, coloured, total: pixels.length / 4 };
    })()`;
    return browser.evaluate(script);
}

// The names of the files the page's storage holds for the data folder.
const kStoredFiles = `new Promise((resolve) => {
    const request = indexedDB.open('/volley/data');
    request.onerror = () => resolve([]);
    request.onsuccess = () => {
        const database = request.result;
        const keys = database.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        keys.onsuccess = () => resolve(keys.result);
    };
})`;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The state of the page's sound ("suspended", "running"), or "none" before the game opened it.
const kSoundState = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';

/// Aims from above the launcher up and to the left and releases, with the finger (`touch`) or
/// the mouse.
async function dragToAim(browser, rect, touch) {
    const x = rect.x + rect.width / 2;
    const y = rect.y + rect.height * 0.6;
    const send = touch ? (type, px, py) => browser.touch(type, px, py)
                       : (type, px, py) => browser.mouse(type, px, py);
    await send(touch ? 'touchStart' : 'mousePressed', x, y);
    for (let step = 1; step <= 10; step++) {
        await send(touch ? 'touchMove' : 'mouseMoved', x - 8 * step, y - 20 * step);
        await sleep(30);
    }
    await send(touch ? 'touchEnd' : 'mouseReleased', x - 80, y - 200);
}

/// The sound is held until the player's first gesture (`gesture`, which must launch a volley),
/// and runs from then on.
async function soundStartsWith(browser, what, gesture) {
    const before = await browser.evaluate(kSoundState);
    if (before !== 'suspended') fail(`the sound was ${before} before the first ${what}, not waiting for it`);
    await gesture();
    await browser.waitFor(`(${kSoundState}) === "running"`, 5).catch(async () => {
        fail(`the sound is ${await browser.evaluate(kSoundState)} after the first ${what}`);
    });
    console.log(`web-test: sound suspended before the first ${what}, running after it`);
}

/// The outcomes of the adverts' loads in the page's console, once the first has come (each comes
/// after the network's simulated delay).
async function advertLoads(browser) {
    const outcomes = () => browser.console.filter((line) => /^\[info\] \[adnet [AB]\] .*': /.test(line));
    const until = Date.now() + 15000;
    while (outcomes().length === 0 && Date.now() < until) await sleep(100);
    return outcomes();
}

/// Waits for a line of the page's console that matches `pattern`; fails with `why` after `seconds`.
async function waitForLine(browser, pattern, seconds, why) {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
        if (browser.console.some((line) => pattern.test(line))) return;
        await sleep(100);
    }
    fail(`${why} (no line like ${pattern} in ${seconds} s):\n${browser.console.slice(-40).join('\n')}`);
}

/// Presses and releases at `point` with the finger (`touch`) or the mouse.
async function tap(browser, point, touch) {
    if (touch) {
        await browser.touch('touchStart', point.x, point.y);
        await sleep(50);
        await browser.touch('touchEnd', point.x, point.y);
    } else {
        await browser.mouse('mousePressed', point.x, point.y);
        await sleep(50);
        await browser.mouse('mouseReleased', point.x, point.y);
    }
}

/// The middle of the HUD's gem counter in page pixels: right of the top bar, which stands below
/// the banner's room (both in the 1080-unit reference width of the layout).
function gemOffer(rect) {
    const unit = rect.width / 1080;
    return { x: rect.x + rect.width - (24 + 125) * unit, y: rect.y + (90.4 + 60) * unit };
}

/// The canvas's rectangle in page pixels.
async function canvasRect(browser) {
    return JSON.parse(await browser.evaluate('JSON.stringify(document.getElementById("canvas").getBoundingClientRect())'));
}

/// Loads `url` and waits for the game's frames; returns the seconds from the load to the first frame.
async function open(browser, url, reload) {
    // A mark on the old page tells it from the new one, which the reload brings in later.
    await browser.evaluate('window.volleyOldPage = true');
    const started = Date.now();
    if (reload) await browser.reload();
    else await browser.navigate(url);
    await browser.waitFor('!window.volleyOldPage && typeof Module !== "undefined" && Module.volleyFrames > 0', 60);
    const seconds = (Date.now() - started) / 1000;
    await browser.waitFor('Module.volleyFrames > 30', 30);
    return seconds;
}

/// A browser without IndexedDB: the game starts without saves, says once on the page that the
/// progress is not kept, and plays.
async function withoutStorage(url, shots) {
    const address = `${url}?mode=endless&seed=5&verbose`;
    const browser = await launch(540, 960);
    try {
        await browser.beforeEveryPage("Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });");
        await open(browser, address, false);
        const notice = await browser.evaluate(
            '(() => { const n = document.getElementById("notice"); return getComputedStyle(n).display === "none" ? "" : n.textContent; })()');
        if (!/cannot keep your progress/.test(notice)) fail(`no notice that the progress is not kept (shown: "${notice}")`);
        const warnings = browser.console.filter((line) => line.includes('has no IndexedDB')).length;
        if (warnings !== 1) fail(`the missing storage was told ${warnings} times, not once`);
        const rect = await canvasRect(browser);
        const before = await browser.screenshot(path.join(shots, 'web-no-storage.png'));
        await browser.enableTouch();
        await dragToAim(browser, rect, true);
        await sleep(800);
        const flying = await browser.screenshot(path.join(shots, 'web-no-storage-volley.png'));
        const field = [await countPixels(browser, before, rect, kOpenField), await countPixels(browser, flying, rect, kOpenField, before)];
        if (field[1].white < 200) fail('the game without storage launched no volley');
        console.log(`web-test: without IndexedDB the game starts, says "${notice.slice(0, 40)}…" once, and plays ` +
                    `(white pixels ${field[0].white} before, ${field[1].white} new in flight)`);

        // A run that cannot start says why on the page, not in the console alone.
        await browser.navigate(`${url}?mode=nonsense`);
        await browser.waitFor('getComputedStyle(document.getElementById("loading")).display !== "none" && ' +
                              'document.getElementById("status").textContent.startsWith("Volley stopped: ")', 30)
            .catch(async () => fail('a run that stopped left the page without a word: ' +
                                    await browser.evaluate('document.getElementById("status").textContent')));
        const stopped = await browser.evaluate('document.getElementById("status").textContent');
        if (!stopped.includes('nonsense')) fail(`the page's word on the stopped run does not say why: "${stopped}"`);
        await browser.screenshot(path.join(shots, 'web-stopped.png'));
        console.log(`web-test: a run that cannot start shows "${stopped}"`);
    } finally {
        await browser.close();
    }
}

/// The text of the page's notice while it shows, or "".
const kNotice = '(() => { const n = document.getElementById("notice"); return getComputedStyle(n).display === "none" ? "" : n.textContent; })()';

/// Waits for the file `name` (a RegExp) in `folder`, complete; resolves to its path.
async function downloaded(folder, name, seconds) {
    const fs = require('fs');
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
        const found = fs.readdirSync(folder).filter((file) => name.test(file));
        if (found.length === 1) return path.join(folder, found[0]);
        await sleep(100);
    }
    fail(`no download like ${name} in ${seconds} s: ${fs.readdirSync(folder).join(', ')}`);
}

/// Moves the mouse to `point`, then presses and releases there, as a person's mouse comes to a
/// control before it clicks: a press sent at a new place with no move before it, after a drag
/// ended elsewhere or a download, did not reach the game.
async function click(browser, point) {
    await browser.mouse('mouseMoved', point.x - 4, point.y);
    await sleep(30);
    await tap(browser, point, false);
}

/// Clicks the middle of the page element `selector` with the mouse.
async function clickElement(browser, selector) {
    const box = JSON.parse(await browser.evaluate(`JSON.stringify(document.querySelector('${selector}').getBoundingClientRect())`));
    if (box.width === 0) fail(`${selector} is not shown`);
    await tap(browser, { x: box.x + box.width / 2, y: box.y + box.height / 2 }, false);
}

/// The day's game ended with the debug key S (a new line per press): its panel's "Save Replay"
/// and the main menu's "Download replay" give the same replay as files, the one named after the
/// day and the score; picked on the page it plays back to the recorded end; a damaged, cut,
/// foreign, other version's, other assets' or too large file is refused with its reason and the
/// game goes on.
async function replaysDownloadedAndWatched(browser, url, shots) {
    const fs = require('fs');
    const downloads = path.join(shots, 'downloads');
    fs.rmSync(downloads, { recursive: true, force: true });
    fs.mkdirSync(downloads, { recursive: true });
    await browser.allowDownloads(downloads);
    // No advert fills: the interstitial of the game over would cover the panel.
    await open(browser, `${url}?mode=daily&debug-keys&ad-fill=never&verbose`, false);
    const started = Date.now();
    // A volley first, for a score and a drag in the replay; then new lines until the game is over.
    const rect = await canvasRect(browser);
    browser.console.length = 0;
    await dragToAim(browser, rect, false);
    await waitForLine(browser, /^\[info\] New turn$/, 30, "the day's first volley never ended its turn");
    const gameOver = () => browser.console.some((line) => line.startsWith("[info] replay: the game's replay is written"));
    for (let press = 0; press < 40 && !gameOver(); press++) {
        await browser.pressKey('KeyS', 's', 83);
        await sleep(700);
    }
    if (!gameOver()) fail(`the day's game did not end after 40 new lines:\n${browser.console.slice(-30).join('\n')}`);
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    await sleep(1000);  // the panel eases in
    const controls = await controlsInCssPixels(browser);
    const save = controls.find((c) => c.name === 'SaveReplayButton');
    if (!save) fail(`no Save Replay on the day's game-over panel: ${controls.map((c) => c.name).join(', ')}`);
    await click(browser, { x: rect.x + save.left + save.width / 2, y: rect.y + save.top + save.height / 2 });
    const daily = await downloaded(downloads, /^daily-\d{4}-\d\d-\d\d-score-\d+\.vreplay$/, 10);
    const score = Number(path.basename(daily).match(/score-(\d+)/)[1]);

    const home = controls.find((c) => c.name === 'GameOverHomeButton');
    if (!home) fail(`no Home on the game-over panel: ${controls.map((c) => c.name).join(', ')}`);
    await click(browser, { x: rect.x + home.left + home.width / 2, y: rect.y + home.top + home.height / 2 });
    await browser.waitFor('getComputedStyle(document.getElementById("replays")).display !== "none"', 10)
        .catch(() => fail('the main menu shows no replay controls'));
    await browser.screenshot(path.join(shots, 'web-menu-replays.png'));
    await clickElement(browser, '#replay-download');
    const last = await downloaded(downloads, /^replay-\d{8}-\d{6}-daily\.vreplay$/, 10);
    const bytes = fs.readFileSync(last);
    if (bytes.subarray(0, 8).toString() !== 'VOLLEYRP') fail(`${path.basename(last)} is not a replay`);
    if (!bytes.equals(fs.readFileSync(daily))) fail(`the day's saved replay is not the last game's replay`);
    console.log(`web-test: the day's game ended after ${seconds} s of new lines; "Save Replay" downloaded ` +
                `${path.basename(daily)} and the menu's "Download replay" ${path.basename(last)}, ${bytes.length} bytes, the same`);

    // Picked on the page, it plays back in place of the game; two taps make it 4x.
    browser.console.length = 0;
    await browser.pickFile('#replay-file', daily);
    await browser.waitFor('getComputedStyle(document.getElementById("watching")).display !== "none"', 10)
        .catch(async () => fail(`the picked replay did not start: "${await browser.evaluate(kNotice)}"`));
    const middle = { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
    await click(browser, middle);
    await click(browser, middle);
    await sleep(300);
    await browser.screenshot(path.join(shots, 'web-replay-watching.png'));
    const state = await browser.evaluate('document.getElementById("watching-state").textContent');
    if (!state.includes('4x')) fail(`two taps did not make the playback 4x: "${state}"`);
    await browser.waitFor(`(${kNotice}).includes(" ended as recorded: score ${score},")`, 60)
        .catch(async () => fail(`the replay did not end as recorded with score ${score}: "${await browser.evaluate(kNotice)}"`));
    const ended = await browser.evaluate(kNotice);
    await browser.waitFor('Module.volleyFrames > 0 && getComputedStyle(document.getElementById("watching")).display === "none"', 10);
    console.log(`web-test: the picked replay played at "${state.split(' · ')[1]}" and said "${ended}"`);

    // Files it cannot play: the page says why, and the game that came back goes on.
    const good = fs.readFileSync(daily);
    const damaged = Buffer.from(good);
    damaged[damaged.length - 12] ^= 0x5a;
    const otherVersion = Buffer.from(good);
    // The header: 8 bytes of magic, 2 of format, the version and the assets' digest (each a byte
    // of length, then its text); the first character of each is changed.
    const version = 11;
    const digest = version + good[10] + 1;
    otherVersion[version] = '9'.charCodeAt(0);
    const otherAssets = Buffer.from(good);
    otherAssets[digest] = 'x'.charCodeAt(0);
    const refused = [
        { name: 'damaged.vreplay', bytes: damaged, says: ': the replay is damaged: ' },
        { name: 'cut.vreplay', bytes: good.subarray(0, good.length >> 1), says: ': the replay is ' },
        { name: 'picture.vreplay', bytes: fs.readFileSync(path.join(shots, 'web-before.png')), says: ': not a Volley replay' },
        { name: 'older.vreplay', bytes: otherVersion, says: ': recorded with game version 9' },
        { name: 'other-assets.vreplay', bytes: otherAssets, says: ': recorded with other assets (digest x' },
        // Read by the page only up to one byte past the most a replay holds.
        { name: 'large.vreplay', bytes: Buffer.alloc(9 << 20, 1), says: ': the file is too large for a replay' },
    ];
    for (const file of refused) {
        const where = path.join(downloads, file.name);
        fs.writeFileSync(where, file.bytes);
        await browser.evaluate('document.getElementById("notice").style.display = "none"');
        await browser.pickFile('#replay-file', where);
        await browser.waitFor(`(${kNotice}).startsWith("Cannot play ${file.name}${file.says}")`, 10)
            .catch(async () => fail(`${file.name} was not refused with "${file.says}": "${await browser.evaluate(kNotice)}"`));
        const frames = await browser.evaluate('Module.volleyFrames');
        await browser.waitFor(`Module.volleyFrames > ${frames + 10} && !Module.volleyStopped && ` +
                              'getComputedStyle(document.getElementById("watching")).display === "none"', 10)
            .catch(() => fail(`the game did not go on after ${file.name} was refused`));
        console.log(`web-test: ${file.name} refused: "${await browser.evaluate(kNotice)}"`);
    }
    await browser.screenshot(path.join(shots, 'web-replay-refused.png'));
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.on('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

/// make web-serve of `folder` on `port`, in a process group of its own (to be stopped whole).
function serve(folder, port) {
    return spawn(path.join(__dirname, '..', '..', 'scripts', 'web-serve.sh'), [folder, String(port)],
                 { stdio: 'ignore', detached: true });
}

async function waitForServer(address) {
    for (let i = 0; i < 50; i++) {
        if (await fetch(address).then((r) => r.ok, () => false)) return;
        await sleep(100);
    }
    fail(`no server answered on ${address}`);
}

/// The bytes that the page's own loads took from the network, from the browser's timings.
const kTransferred = `(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return entries.reduce((sum, entry) => sum + entry.transferSize, 0);
})()`;

/// The buttons that a press reaches now, in CSS pixels of the page.
async function controlsInCssPixels(browser) {
    return browser.evaluate(`(() => {
        Module._volley_list_controls(Module.volleyRun);
        const canvas = document.getElementById('canvas');
        const perCss = canvas.width / canvas.getBoundingClientRect().width;
        return Module.volleyControls.map((c) => ({ name: c.name, left: c.left / perCss, top: c.top / perCss,
                                                   width: c.width / perCss, height: c.height / perCss }));
    })()`);
}

/// Every control a finger can take: at least 44 CSS pixels each way, 8 apart from any other.
function expectFingerSized(controls, where) {
    const small = controls.filter((c) => c.width < 44 - 0.01 || c.height < 44 - 0.01);
    if (small.length > 0) {
        fail(`controls under 44 CSS px ${where}: ` + small.map((c) => `${c.name} ${c.width.toFixed(1)}x${c.height.toFixed(1)}`).join(', '));
    }
    for (let i = 0; i < controls.length; i++) {
        for (let j = i + 1; j < controls.length; j++) {
            const [a, b] = [controls[i], controls[j]];
            const gapX = Math.max(b.left - (a.left + a.width), a.left - (b.left + b.width));
            const gapY = Math.max(b.top - (a.top + a.height), a.top - (b.top + b.height));
            const gap = Math.max(gapX, gapY);
            if (gap < 8 - 0.01) fail(`${a.name} and ${b.name} stand ${gap.toFixed(1)} CSS px apart ${where}, under 8`);
        }
    }
}

/// Frames the page ran per second over `ms` of real time.
async function pageFps(browser, ms) {
    const start = await browser.evaluate('[Module.volleyFrames, performance.now()]');
    await sleep(ms);
    const end = await browser.evaluate('[Module.volleyFrames, performance.now()]');
    return (end[0] - start[0]) * 1000 / (end[1] - start[1]);
}

/// Aims a volley with the finger and reports the page's frame rate while it flies; resolves once
/// the turn has ended.
async function phoneVolley(browser, rect, shots, name) {
    browser.console.length = 0;
    await dragToAim(browser, rect, true);
    await sleep(300);
    const fps = await pageFps(browser, 1500);
    await browser.screenshot(path.join(shots, `${name}.png`));
    // The last ball has left by now: the fast controls stand beside the offers.
    const controls = await controlsInCssPixels(browser);
    await waitForLine(browser, /^\[info\] New turn$/, 40, `the phone's volley (${name}) never ended its turn`);
    return { fps, controls };
}

/// The phone: 390 x 844 CSS pixels at 3 device pixels each, touch. The page installs its service
/// worker; then the network goes (the page's own server stops), a reload plays from the worker's
/// copy with the saved game, and the phone on its side asks to be turned.
async function phone(url, shots, build) {
    const port = await freePort();
    let server = serve(build, port);
    // Stopped whole, and gone before anything else listens on its port.
    const stopServer = async () => {
        if (server.exitCode !== null || server.signalCode !== null) return;
        const gone = new Promise((resolve) => server.once('exit', resolve));
        try { process.kill(-server.pid); } catch (already) { return; }
        await gone;
    };
    const browser = await launch(390, 844);
    try {
        const base = `http://127.0.0.1:${port}/volley.html`;
        await waitForServer(base);
        const address = `${base}?mode=endless&seed=5&verbose`;
        await browser.emulatePhone(390, 844, 3);
        await browser.beforeEveryPage('window.volleyBuzzes = 0; if (navigator.vibrate) { const buzz = navigator.vibrate.bind(navigator); ' +
                                      'navigator.vibrate = (pattern) => { window.volleyBuzzes++; return buzz(pattern); }; }');
        const firstFrame = await open(browser, address, false);
        const transferred = await browser.evaluate(kTransferred);
        console.log(`web-test: phone: first frame after ${firstFrame.toFixed(2)} s, ${(transferred / 1e6).toFixed(2)} MB from the network`);
        if (transferred > 2.0e6) fail(`the phone's first visit took ${transferred} bytes, more than 2 MB: not compressed?`);

        const canvas = await browser.evaluate(`(() => { const c = document.getElementById('canvas'); const r = c.getBoundingClientRect();
            return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height }; })()`);
        console.log(`web-test: phone: canvas ${canvas.cssWidth}x${canvas.cssHeight} CSS px, backing store ${canvas.width}x${canvas.height}`);
        if (Math.abs(canvas.width - 2 * canvas.cssWidth) > 1) fail(`the backing store is not at 2 pixels per CSS pixel: ${JSON.stringify(canvas)}`);
        if (canvas.cssWidth < 389 || canvas.cssHeight < 843) fail(`the game does not fill the phone's screen: ${JSON.stringify(canvas)}`);

        await browser.waitFor('navigator.serviceWorker && navigator.serviceWorker.controller !== null', 30);
        const stored = await browser.evaluate(`caches.keys().then(async (names) => {
            const own = names.filter((name) => name.startsWith('volley-'));
            const cache = await caches.open(own[own.length - 1]);
            return { names: own, files: (await cache.keys()).map((request) => new URL(request.url).pathname.split('/').pop()) };
        })`);
        for (const file of ['volley.html', 'volley.js', 'volley.wasm', 'volley.data', 'favicon.ico']) {
            if (!stored.files.includes(file)) fail(`the service worker did not keep ${file}: ${JSON.stringify(stored)}`);
        }
        console.log(`web-test: phone: the service worker keeps ${stored.files.length} files in ${stored.names.join(', ')}`);
        // The browser's own word on whether the page installs as an app (manifest, icons, worker).
        const { installabilityErrors } = await browser.send('Page.getInstallabilityErrors');
        if (installabilityErrors.length > 0) fail(`the page does not install as an app: ${JSON.stringify(installabilityErrors)}`);
        const { url: manifest, errors: manifestErrors } = await browser.send('Page.getAppManifest');
        if (!manifest || manifestErrors.length > 0) fail(`the manifest is missing or wrong: ${JSON.stringify(manifestErrors)}`);
        console.log('web-test: phone: the browser finds the page installable');

        const rect = await canvasRect(browser);
        const resting = await controlsInCssPixels(browser);
        expectFingerSized(resting, 'in the game');
        const volley = await phoneVolley(browser, rect, shots, 'phone-volley');
        expectFingerSized(volley.controls, 'during a volley');
        if (!volley.controls.some((c) => c.name === 'FastButton')) {
            fail(`no fast control during the volley: ${volley.controls.map((c) => c.name).join(', ')}`);
        }
        const sizes = [...resting, ...volley.controls.filter((c) => !resting.some((r) => r.name === c.name))]
            .map((c) => `${c.name} ${c.width.toFixed(0)}x${c.height.toFixed(0)}`).join(', ');
        console.log(`web-test: phone: controls in CSS px, at least 44 and 8 apart: ${sizes}; ` +
                    `${volley.fps.toFixed(1)} frames/s during a volley`);

        // A new build on the server, at the same address: the page takes it up whole, and its
        // worker keeps it (with the build before) for the next time without a network.
        expectFilesOf(await browser.evaluate(kBuildFilesLoaded), stored.names[0].slice('volley-'.length), 'at first');
        const next = nextBuild(build, shots);
        await stopServer();
        server = serve(next.folder, port);
        await waitForServer(base);
        await open(browser, address, true);
        expectFilesOf(await browser.evaluate(kBuildFilesLoaded), next.version, 'after a new build');
        // The browser looks for a new worker after a visit by itself; the test asks at once all
        // the same. (Headless Chromium takes about a minute before it fetches the new worker.)
        const asked = Date.now();
        await browser.evaluate('navigator.serviceWorker.getRegistration().then((r) => r.update())');
        await browser.waitFor(`caches.has('volley-${next.version}')`, 90);
        await browser.waitFor('navigator.serviceWorker.getRegistration().then((r) => !!r && !!r.active && !r.installing && !r.waiting)', 30);
        const kept = await browser.evaluate("caches.keys().then((names) => names.filter((name) => name.startsWith('volley-')))");
        if (!kept.includes(stored.names[0])) fail(`the build before was not kept beside the new one: ${kept.join(', ')}`);
        console.log(`web-test: phone: a new build (${next.version}) on the server is taken up whole and kept ` +
                    `${((Date.now() - asked) / 1000).toFixed(1)} s after the worker was asked; caches ${kept.join(', ')}`);

        // No network: the server stops and the browser says it is offline.
        await stopServer();
        await browser.setOffline(true);
        browser.console.length = 0;
        await open(browser, address, true);
        expectFilesOf(await browser.evaluate(kBuildFilesLoaded), next.version, 'offline');
        for (const file of ['favicon.ico', 'volley.webmanifest', 'icon-192.png']) {
            if (!await browser.evaluate(`fetch('${file}').then((r) => r.ok, () => false)`)) fail(`${file} is not there offline`);
        }
        if (!browser.console.includes('[info] load old level')) {
            fail(`the page reloaded offline did not resume the saved game:\n${browser.console.join('\n')}`);
        }
        const offlineFps = (await phoneVolley(browser, rect, shots, 'phone-offline-volley')).fps;
        const buzzes = await browser.evaluate('window.volleyBuzzes');
        console.log(`web-test: phone: offline, the reload is the new build, resumed the saved game and played a volley at ${offlineFps.toFixed(1)} frames/s ` +
                    `(${buzzes} buzzes of block breaks)`);

        // On its side the phone is asked to be turned upright.
        await browser.emulatePhone(844, 390, 3);
        await sleep(300);
        const prompt = await browser.evaluate('getComputedStyle(document.getElementById("rotate")).display');
        await browser.screenshot(path.join(shots, 'phone-landscape.png'));
        if (prompt === 'none') fail('a phone on its side is not asked to be turned');
        await browser.emulatePhone(390, 844, 3);
        await sleep(300);
        if (await browser.evaluate('getComputedStyle(document.getElementById("rotate")).display') !== 'none') {
            fail('the prompt to turn the phone stays once it is upright');
        }
        console.log('web-test: phone: on its side the page asks to turn the phone, upright it plays');
    } finally {
        await browser.close();
        await stopServer();
    }
}

/// The script, wasm and data the page loaded, by address.
const kBuildFilesLoaded = `performance.getEntriesByType('resource').map((entry) => new URL(entry.name))
    .filter((url) => ['volley.js', 'volley.wasm', 'volley.data'].includes(url.pathname.split('/').pop()))
    .map((url) => url.pathname.split('/').pop() + url.search)`;

/// All three of the build's files were of build `version`.
function expectFilesOf(loaded, version, when) {
    const own = loaded.filter((name) => name.endsWith(`?v=${version}`));
    if (own.length !== 3 || loaded.length !== 3) fail(`the page ${when} did not load the three files of build ${version}: ${loaded.join(', ')}`);
}

/// A copy of the build's files with a changed script, stamped as a build of its own (plain files
/// only: a server sends them as they are).
function nextBuild(build, shots) {
    const fs = require('fs');
    const folder = path.join(shots, 'next-build');
    fs.rmSync(folder, { recursive: true, force: true });
    fs.mkdirSync(folder, { recursive: true });
    for (const file of ['volley.js', 'volley.wasm', 'volley.data', 'volley.webmanifest', 'favicon.ico',
                        'icon-180.png', 'icon-192.png', 'icon-512.png']) {
        fs.copyFileSync(path.join(build, file), path.join(folder, file));
    }
    fs.appendFileSync(path.join(folder, 'volley.js'), '\n// the next build\n');
    const stamp = path.join(__dirname, '..', '..', 'scripts', 'web-stamp.sh');
    const version = require('child_process').execFileSync(stamp, [path.join(build, 'game', 'volley.html'), folder])
        .toString().trim();
    return { folder, version };
}

async function main() {
    const [url, shots, build] = process.argv.slice(2);
    if (!url || !shots || !build) fail('usage: web-test.js <address of volley.html> <folder for the screenshots> <build folder>');
    const browser = await launch(540, 960);
    try {
        const address = `${url}?mode=endless&seed=5&verbose`;
        const firstFrame = await open(browser, address, false);
        console.log(`web-test: first frame ${firstFrame.toFixed(2)} s after the page was asked for`);
        if (!browser.console.includes('[info] new level')) fail('the first game did not start as a new level');
        // The preferences written at the start reach the storage while the page plays on.
        await browser.waitFor(`${kStoredFiles}.then((names) => names.includes('/volley/data/preferences.sqlite'))`, 10);
        // The debug log, written on every line, is kept out of the storage.
        const stored = await browser.evaluate(kStoredFiles);
        if (stored.some((name) => name.endsWith('.log'))) fail(`the debug log is in the page's storage: ${stored.join(', ')}`);
        const rect = JSON.parse(await browser.evaluate(
            'JSON.stringify(document.getElementById("canvas").getBoundingClientRect())'));
        const before = await browser.screenshot(path.join(shots, 'web-before.png'));

        // The browser says it is online (the page came from 127.0.0.1), so no advert fails as offline.
        const online = await advertLoads(browser);
        if (online.length === 0) fail('no advert was loaded');
        if (online.some((line) => line.endsWith('failed, offline'))) {
            fail(`an advert failed as offline in a browser that is online:\n${online.join('\n')}`);
        }

        // Aim with a finger, as on a phone.
        await browser.enableTouch();
        await soundStartsWith(browser, 'touch', () => dragToAim(browser, rect, true));
        await sleep(800);
        const flying = await browser.screenshot(path.join(shots, 'web-volley.png'));
        const field = [await countPixels(browser, before, rect, kOpenField), await countPixels(browser, flying, rect, kOpenField, before)];
        console.log(`web-test: white pixels in the open field ${field[0].white} before, ${field[1].white} new in flight`);
        if (field[1].white < 200) fail('no volley left the launcher');

        const turnEnded = () => browser.console.includes('[info] New turn');
        const until = Date.now() + 30000;
        while (!turnEnded() && Date.now() < until) await sleep(100);
        if (!turnEnded()) fail('the volley never ended its turn');
        await sleep(1500);  // the field moves down over half a second, the new line follows
        const after = await browser.screenshot(path.join(shots, 'web-new-line.png'));
        const second = [await countPixels(browser, before, rect, kSecondLine), await countPixels(browser, after, rect, kSecondLine)];
        const top = await countPixels(browser, after, rect, kTopLine);
        console.log(`web-test: block pixels of the second line ${second[0].coloured} before, ${second[1].coloured} after; ` +
                    `${top.coloured} in the new top line`);
        if (second[1].coloured < second[0].coloured + 500) fail('the field did not move down');
        if (top.coloured < 500) fail('no new line came at the top');

        // Leaving the page saves the endless game; the reloaded page must resume it.
        browser.console.length = 0;
        await open(browser, address, true);
        if (!browser.console.includes('[info] load old level')) {
            fail(`the reloaded page did not resume the endless game (${browser.console.length} lines):\n${browser.console.join("\n")}`);
        }
        const resumed = await browser.screenshot(path.join(shots, 'web-resumed.png'));
        const kept = await countPixels(browser, resumed, rect, kSecondLine);
        console.log(`web-test: block pixels of the second line after the reload ${kept.coloured}`);
        if (kept.coloured < second[0].coloured + 500) fail('the resumed field is not the one left');

        // The mouse aims and launches as the finger did, and a click starts the new page's sound.
        const resting = await countPixels(browser, resumed, rect, kOpenField);
        await soundStartsWith(browser, 'click', () => dragToAim(browser, rect, false));
        await sleep(800);
        const mouseVolley = await countPixels(browser, await browser.screenshot(path.join(shots, 'web-mouse-volley.png')),
                                              rect, kOpenField, resumed);
        console.log(`web-test: white pixels in the open field ${resting.white} before the mouse's volley, ${mouseVolley.white} new in flight`);
        if (mouseVolley.white < 200) fail('the mouse launched no volley');

        // A browser that says it is offline has the adverts fail as offline.
        await browser.beforeEveryPage("window.volleyTestOffline = true; " +
            "Object.defineProperty(Navigator.prototype, 'onLine', { get: () => !window.volleyTestOffline });");
        browser.console.length = 0;
        await open(browser, address, true);
        const offline = await advertLoads(browser);
        if (offline.length === 0 || !offline.every((line) => line.endsWith('failed, offline'))) {
            fail(`the adverts of a browser that is offline did not all fail as offline:\n${offline.join('\n')}`);
        }
        console.log(`web-test: ${online.length} advert loads online, ${offline.length} failed as offline when the browser said so`);

        // Online again: the browser's online event has the video that failed load again, and a tap
        // on the gem counter (the HUD's offer of gems for a video) shows it.
        await browser.evaluate("window.volleyTestOffline = false; window.dispatchEvent(new Event('online'))");
        await waitForLine(browser, /^\[info\] \[adnet B\] placement rewardedVideo of game '.*': filled$/, 10,
                          'the video that failed offline did not load again once online');
        await tap(browser, gemOffer(rect), false);
        await waitForLine(browser, /^\[info\] \[adnet B\] placement rewardedVideo shown$/, 5,
                          'a tap on the gem offer did not show the video that came back');
        console.log('web-test: the video that failed offline loaded again at the online event and was shown');

        await replaysDownloadedAndWatched(browser, url, shots);
    } finally {
        await browser.close();
    }
    await withoutStorage(url, shots);
    await phone(url, shots, build);
    console.log('web-test: passed');
}

main().catch((error) => {
    console.error(`web-test: FAILED: ${error.message}`);
    process.exit(1);
});
