// A small client of the DevTools protocol over the installed Chromium: starts it headless on a
// page, and lets a test evaluate script, send mouse and touch events and take screenshots. Debian's
// node-ws gives the WebSocket; nothing else is needed.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const WebSocket = require('ws');

/// Starts Chromium headless with a window of `width` x `height`; resolves to a Browser.
async function launch(width, height) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'volley-chromium-'));
    const child = spawn('chromium', ['--headless=new', '--no-sandbox', '--no-first-run',
        '--enable-unsafe-swiftshader',
        `--window-size=${width},${height}`, `--user-data-dir=${profile}`,
        '--remote-debugging-port=0', 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
    // Chromium prints the address of its protocol on stderr once it listens.
    const address = await new Promise((resolve, reject) => {
        let text = '';
        child.stderr.on('data', (chunk) => {
            text += chunk;
            const match = text.match(/DevTools listening on (ws:\/\/\S+)/);
            if (match) resolve(match[1]);
        });
        child.on('exit', (code) => reject(new Error(`chromium ended (${code}): ${text}`)));
    });
    const port = new URL(address).port;
    const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const page = targets.find((t) => t.type === 'page');
    const browser = new Browser(child, profile, page.webSocketDebuggerUrl);
    await browser.open();
    return browser;
}

class Browser {
    constructor(child, profile, address) {
        this.child = child;
        this.profile = profile;
        this.address = address;
        this.nextId = 1;
        this.waiting = new Map();
        this.console = [];
    }

    open() {
        this.socket = new WebSocket(this.address, { perMessageDeflate: false });
        this.socket.on('message', (data) => this.receive(JSON.parse(data)));
        return new Promise((resolve, reject) => {
            this.socket.on('open', async () => {
                await this.send('Runtime.enable');
                await this.send('Page.enable');
                resolve();
            });
            this.socket.on('error', reject);
        });
    }

    receive(message) {
        if (message.id && this.waiting.has(message.id)) {
            const { resolve, reject } = this.waiting.get(message.id);
            this.waiting.delete(message.id);
            if (message.error) reject(new Error(JSON.stringify(message.error)));
            else resolve(message.result);
            return;
        }
        if (message.method === 'Runtime.consoleAPICalled') {
            this.console.push(message.params.args.map((a) => a.value ?? a.description).join(' '));
        }
        if (message.method === 'Runtime.exceptionThrown') {
            this.console.push('exception: ' + JSON.stringify(message.params.exceptionDetails));
        }
    }

    /// Sends the protocol's `method` with `params`; resolves to its result.
    send(method, params = {}) {
        const id = this.nextId++;
        this.socket.send(JSON.stringify({ id, method, params }));
        return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
    }

    async navigate(url) {
        await this.send('Page.navigate', { url });
    }

    async reload() {
        await this.send('Page.reload', { ignoreCache: false });
    }

    /// The value of the page's `expression`.
    async evaluate(expression) {
        const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
        if (result.exceptionDetails) throw new Error(JSON.stringify(result.exceptionDetails));
        return result.result.value;
    }

    /// Resolves once `expression` is true in the page, checked every 100 ms up to `seconds`.
    async waitFor(expression, seconds) {
        const until = Date.now() + seconds * 1000;
        while (Date.now() < until) {
            if (await this.evaluate(expression).catch(() => false)) return true;
            await new Promise((r) => setTimeout(r, 100));
        }
        throw new Error(`timed out waiting for ${expression}; console:\n${this.console.join('\n')}`);
    }

    /// A mouse event of `type` (mousePressed, mouseMoved, mouseReleased) at page pixels x, y.
    async mouse(type, x, y) {
        await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
    }

    /// Lets the page take touch events, as a phone's browser does.
    async enableTouch() {
        await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    }

    /// A touch event of `type` (touchStart, touchMove, touchEnd) of one finger at page pixels x, y.
    async touch(type, x, y) {
        await this.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
    }

    /// Shows the page as a phone does: `width` x `height` CSS pixels at `scale` device pixels each,
    /// a mobile viewport, and touch.
    async emulatePhone(width, height, scale) {
        await this.send('Emulation.setDeviceMetricsOverride', {
            width, height, deviceScaleFactor: scale, mobile: true,
            screenOrientation: width > height ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 },
        });
        await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    }

    /// The page's network off (navigator.onLine false, requests fail) or on again.
    async setOffline(offline) {
        await this.send('Network.enable');
        await this.send('Network.emulateNetworkConditions', { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    }

    /// A press and release of the key of `code` ("KeyS") with its DOM key and key code.
    async pressKey(code, key, keyCode) {
        for (const type of ['keyDown', 'keyUp']) {
            await this.send('Input.dispatchKeyEvent', { type, code, key, windowsVirtualKeyCode: keyCode, nativeVirtualKeyCode: keyCode });
        }
    }

    /// Downloads of the page go to `folder`, under the names the page gives them.
    async allowDownloads(folder) {
        await this.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder })
            .catch(() => this.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: folder }));
    }

    /// Puts `file` in the page's file input `selector` as a person picking it would (the page
    /// hears its change event).
    async pickFile(selector, file) {
        const { root } = await this.send('DOM.getDocument', { depth: 0 });
        const { nodeId } = await this.send('DOM.querySelector', { nodeId: root.nodeId, selector });
        if (!nodeId) throw new Error(`no ${selector} on the page`);
        await this.send('DOM.setFileInputFiles', { nodeId, files: [file] });
    }

    /// Runs `source` in every page loaded from now on, before the page's own scripts.
    async beforeEveryPage(source) {
        await this.send('Page.addScriptToEvaluateOnNewDocument', { source });
    }

    /// The page as a PNG, written to `file` when given; resolves to the PNG's bytes.
    async screenshot(file) {
        const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
        const bytes = Buffer.from(data, 'base64');
        if (file) fs.writeFileSync(file, bytes);
        return bytes;
    }

    async close() {
        try { await this.send('Browser.close'); } catch (e) { /* already gone */ }
        this.socket.close();
        await new Promise((r) => { if (this.child.exitCode !== null) r(); else this.child.on('exit', r); });
        fs.rmSync(this.profile, { recursive: true, force: true });
    }
}

module.exports = { launch };
