// The browser build's end-to-end test: the page served on 127.0.0.1 in headless Chromium, an
// endless game is aimed by a touch drag and released, the screenshots must show the volley in
// flight and, after the turn, the field moved down with a new line on top; then the page is
// reloaded, the endless game must be resumed from the page's storage and a mouse drag must launch
// the next volley. The sound must wait for the player's first gesture and run after it, on each
// page; the adverts must follow the browser's word on being online.
//   node web/test/web-test.js <address of volley.html> <folder for the screenshots>
'use strict';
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
/// near white (balls) and that are coloured (blocks, far from the dark field).
async function countPixels(browser, shot, rect, band) {
    const script = `(async () => {
        const image = new Image();
        image.src = 'data:image/png;base64,${shot.toString('base64')}';
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const rect = ${JSON.stringify(rect)};
        const top = Math.round(rect.y + rect.height * ${band[0]});
        const bottom = Math.round(rect.y + rect.height * ${band[1]});
        const pixels = context.getImageData(Math.round(rect.x), top, Math.round(rect.width), bottom - top).data;
        let white = 0, coloured = 0;
        for (let i = 0; i < pixels.length; i += 4) {
            const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
            if (r > 220 && g > 220 && b > 220) white++;
            else if (Math.max(r, g, b) - Math.min(r, g, b) > 60) coloured++;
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

async function main() {
    const [url, shots] = process.argv.slice(2);
    if (!url || !shots) fail('usage: web-test.js <address of volley.html> <folder for the screenshots>');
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
        const field = [await countPixels(browser, before, rect, kOpenField), await countPixels(browser, flying, rect, kOpenField)];
        console.log(`web-test: ball pixels in the open field ${field[0].white} before, ${field[1].white} in flight`);
        if (field[1].white < field[0].white + 200) fail('no volley left the launcher');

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
                                              rect, kOpenField);
        console.log(`web-test: ball pixels in the open field ${resting.white} before the mouse's volley, ${mouseVolley.white} in flight`);
        if (mouseVolley.white < resting.white + 200) fail('the mouse launched no volley');

        // A browser that says it is offline has the adverts fail as offline.
        await browser.beforeEveryPage("Object.defineProperty(Navigator.prototype, 'onLine', { get: () => false });");
        browser.console.length = 0;
        await open(browser, address, true);
        const offline = await advertLoads(browser);
        if (offline.length === 0 || !offline.every((line) => line.endsWith('failed, offline'))) {
            fail(`the adverts of a browser that is offline did not all fail as offline:\n${offline.join('\n')}`);
        }
        console.log(`web-test: ${online.length} advert loads online, ${offline.length} failed as offline when the browser said so`);
        console.log('web-test: passed');
    } finally {
        await browser.close();
    }
}

main().catch((error) => {
    console.error(`web-test: FAILED: ${error.message}`);
    process.exit(1);
});
