// Serves the browser build's folder on this machine only, as a static web server would: the right
// content types, and gzip for a browser that asks for it (as most servers put in front of the game
// do), so the page loads as it would from the web.
//   node scripts/web-serve.mjs FOLDER [--port N]     (port 0: any free one; the line says which)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const args = process.argv.slice(2);
const folder = resolve(args[0] ?? '.');
const portAt = args.indexOf('--port');
const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
const host = '127.0.0.1';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const compressed = new Map();   // path -> { mtime, gzip bytes }: made again when the file changes

const server = createServer(async (request, response) => {
  const url = new URL(request.url, `http://${host}`);
  let path = normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
  if (path.endsWith('/')) path += 'index.html';
  const file = join(folder, path);
  if (!file.startsWith(folder)) {
    response.writeHead(403).end();
    return;
  }
  let body, mtime;
  try {
    body = await readFile(file);
    mtime = (await stat(file)).mtimeMs;
  } catch {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const headers = {
    'Content-Type': types[extname(file)] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
  };
  if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
    if (compressed.get(file)?.mtime !== mtime) compressed.set(file, { mtime, bytes: gzipSync(body, { level: 9 }) });
    body = compressed.get(file).bytes;
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
});

server.listen(port, host, () => {
  const { port: chosen } = server.address();
  console.log(`Serving ${folder}: open http://${host}:${chosen}/ in a browser (Ctrl-C stops)`);
});
