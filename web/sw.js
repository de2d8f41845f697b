// Volley's service worker: keeps one build of the game (page, script, wasm, data, icons) for play
// without a network. scripts/web-stamp.sh writes the build's version and the files with their
// SHA-256 into the copy beside the page; a new build is a new script, which the browser installs
// beside the old one.
//
// Never a stale mix: a build's files are stored in a cache of their own, each checked against the
// hash it was built with (a file of another build fails the install, and the old build stays),
// and the page asks for its script, wasm and data with its version in the address (?v=...), so a
// page of one build only ever gets that build's files. The page itself comes from the network
// when there is one (the newest build), from the cache otherwise.
'use strict';
const kVersion = '@VERSION@';
const kFiles = @FILES@;
const kPrefix = 'volley-';
const kCache = kPrefix + kVersion;

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

/// The files the page asks for with the build's version in the address; the page, its manifest
/// and icons are asked for by their names alone.
const kVersioned = ['volley.js', 'volley.wasm', 'volley.data'];

/// The stored address of `name`.
function address(name) {
    return kVersioned.includes(name) ? `${name}?v=${kVersion}` : name;
}

async function storeBuild() {
    const cache = await caches.open(kCache);
    for (const [name, hash] of Object.entries(kFiles)) {
        // Past the HTTP cache, which may hold a file of another build under the same name.
        const response = await fetch(address(name), { cache: 'no-cache' });
        if (!response.ok) throw new Error(`${name}: ${response.status}`);
        const got = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
        if (got !== hash) throw new Error(`${name} is not of build ${kVersion}`);
        await cache.put(address(name), response);
    }
}

self.addEventListener('install', (event) => {
    event.waitUntil(storeBuild().then(() => self.skipWaiting()));
});

// The build before stays until the next one: a page of it still loading finds its files there.
// (The cache names come in the order they were made.)
self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        const older = (await caches.keys()).filter((name) => name.startsWith(kPrefix) && name !== kCache);
        await Promise.all(older.slice(0, -1).map((name) => caches.delete(name)));
        await self.clients.claim();
    })());
});

async function page(request) {
    try {
        return await fetch(request);
    } catch (offline) {
        const cache = await caches.open(kCache);
        const stored = await cache.match(new URL(request.url).pathname.split('/').pop() || 'volley.html',
                                         { ignoreSearch: true });
        return stored || (await cache.match('volley.html')) || Response.error();
    }
}

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    if (request.mode === 'navigate') {
        event.respondWith(page(request));
        return;
    }
    // This build's cache first; then any build's, for a versioned address of another build (a
    // page of the build before, still loading).
    event.respondWith((async () => {
        const own = await (await caches.open(kCache)).match(request);
        return own || (await caches.match(request)) || fetch(request);
    })());
});
