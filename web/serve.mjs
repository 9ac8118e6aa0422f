// SPDX-FileCopyrightText: 2026 The Filonas developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Serves the built site on 127.0.0.1 as a plain static host would, compressed where the browser
// asks for it. For trying the page here and for the tests; any static host serves it as well.
//   node web/serve.mjs [SITE_DIR] [PORT]

import { createReadStream } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { createSecureServer } from 'node:http2';
import { extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.css': 'text/css; charset=utf-8',
    '.wasm': 'application/wasm',
    '.woff2': 'font/woff2',
    '.webp': 'image/webp',
    '.png': 'image/png',
    '.webmanifest': 'application/manifest+json; charset=utf-8',
    '.txt': 'text/plain; charset=utf-8',
};
const kCompressible = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest', '.txt']);
// A file the build named by its content (drawing.3f2a9c1e.js) never changes: a browser keeps it
// as long as it likes and never asks again. The page, its worker and the manifest keep their names
// and change with each version: asked again every time.
const kNamedByContent = /\.[0-9a-f]{8}(@2x)?\.\w+$/;

// Each file is compressed once, as a host that keeps compressed copies serves it: brotli at its
// best takes milliseconds a file, which on every request would queue the page's responses behind
// one another. A file changed since (a new build) is compressed afresh.
const compressed = new Map();

async function compressedBody(file, brotli) {
    const key = `${brotli ? 'br' : 'gzip'}:${file}`;
    const { mtimeMs, size } = await stat(file);
    const kept = compressed.get(key);
    if (kept && kept.mtimeMs === mtimeMs && kept.size === size) return kept.body;
    const content = await readFile(file);
    const body = brotli
        ? brotliCompressSync(content, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } })
        : gzipSync(content, { level: 9 });
    compressed.set(key, { mtimeMs, size, body });
    return body;
}

async function answer(root, request, response, log) {
    const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    let file = resolve(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
        response.writeHead(403).end();
        return;
    }
    try {
        if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
        await stat(file);
    } catch {
        response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('not found\n');
        return;
    }
    const extension = extname(file);
    const headers = {
        'Content-Type': kTypes[extension] ?? 'application/octet-stream',
        'Cache-Control': kNamedByContent.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
        'X-Content-Type-Options': 'nosniff',
        'Referrer-Policy': 'no-referrer',
    };
    const accepted = request.headers['accept-encoding'] ?? '';
    if (kCompressible.has(extension) && /\b(br|gzip)\b/.test(accepted)) {
        const brotli = /\bbr\b/.test(accepted);
        const body = await compressedBody(file, brotli);
        response.writeHead(200, { ...headers, 'Content-Encoding': brotli ? 'br' : 'gzip', Vary: 'Accept-Encoding' });
        response.end(request.method === 'HEAD' ? undefined : body);
        log?.push({ path, bytes: body.length });
        return;
    }
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else createReadStream(file).pipe(response);
    log?.push({ path, bytes: (await stat(file)).size });
}

// Resolves once the server listens; port 0 takes any free one. A log, when given, gets the path
// and the size of the body (as sent, compressed or not) of every file served. With a key and a
// certificate it speaks HTTP/2 over TLS, as web hosts do.
export function serve(siteDir, port = 0, log = undefined, tls = undefined) {
    const root = resolve(siteDir);
    const handler = (request, response) => {
        answer(root, request, response, log).catch(() => response.writeHead(500).end());
    };
    const server = tls ? createSecureServer({ ...tls, allowHTTP1: true }, handler) : createServer(handler);
    return new Promise((done, fail) => {
        server.once('error', fail);
        server.listen(port, '127.0.0.1', () => done(server));
    });
}

export function addressOf(server) {
    const scheme = server.constructor.name.includes('Http2') ? 'https' : 'http';
    return `${scheme}://127.0.0.1:${server.address().port}/`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const site = process.argv[2] ?? join(fileURLToPath(new URL('.', import.meta.url)), '..', 'build-web', 'site');
    const wanted = Number(process.argv[3] ?? 8000);
    const server = await serve(site, wanted).catch(() => serve(site, 0));
    console.log(`Serving ${resolve(site)} at ${addressOf(server)} (Ctrl+C stops it)`);
}
