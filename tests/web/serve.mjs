// A small static server for the built page, on localhost only. Answers brotli- or
// gzip-compressed when the browser takes it, as any real host of the page would, and counts
// the bytes it sent.
//   node tests/web/serve.mjs build/web/site [PORT]   prints the address and serves until stopped
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { pathToFileURL } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ogg': 'audio/ogg',
};

function compress(encoding, body) {
  if (encoding === 'gzip') return gzipSync(body, { level: 9 });
  return brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  });
}

// inject, when given, is a script put first into every page's head, before the page's own: how
// a test watches the console of a browser whose driver cannot.
// Below /day/YYYY-MM-DD/ the same site is served with that day as the page's today
// (window.wobblyToday), so that a test plays the same boards whatever the machine's clock says;
// the page's own ?date= stays free for the links a player opens.
export async function startServer(root, port = 0, { inject } = {}) {
  const base = resolve(root);
  const compressed = new Map();
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      const day = /^\/day\/(\d{4}-\d{2}-\d{2})(\/.*)$/.exec(path);
      if (day) path = day[2];
      const script = [day ? `window.wobblyToday = '${day[1]}';` : '', inject ?? ''].join('');
      // Only files below the site's folder, whatever the request's path says.
      let file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) throw new Error('outside');
      if ((await stat(file)).isDirectory()) file = join(file, 'index.html');
      if (/\.(br|gz|sha)$/.test(file)) throw new Error('a build file');
      const info = await stat(file);
      // Revalidated on every visit: a new build is seen at once, an unchanged file costs a 304.
      const tag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}"`;
      const headers = {
        'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        ETag: tag,
      };
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      let body = await readFile(file);
      const injected = script !== '' && extname(file) === '.html';
      if (injected) body = Buffer.from(body.toString('utf8').replace('<head>', `<head><script>${script}</script>`));
      const accepted = request.headers['accept-encoding'] || '';
      const encoding = /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : null;
      if (encoding) {
        // The build's own compressed copy when it is there and current, else made here once.
        const ready = await readFile(`${file}.${encoding === 'br' ? 'br' : 'gz'}`).catch(() => null);
        const key = `${encoding}:${file}:${tag}:${injected ? script : ""}`;
        if (ready && !injected && (await stat(file + '.sha').catch(() => null))?.mtimeMs >= info.mtimeMs) body = ready;
        else {
          if (!compressed.has(key)) compressed.set(key, compress(encoding, body));
          body = compressed.get(key);
        }
        headers['Content-Encoding'] = encoding;
        headers.Vary = 'Accept-Encoding';
      }
      headers['Content-Length'] = body.length;
      server.bytesSent += body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found');
    }
  });
  server.bytesSent = 0;
  await new Promise((done) => server.listen(port, '127.0.0.1', done));
  const url = `http://localhost:${server.address().port}/`;
  return {
    url,
    server,
    close: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  };
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root = 'build/web/site', port = '8080'] = process.argv.slice(2);
  const { url } = await startServer(root, Number(port));
  console.log(`Wobbly Ten is served at ${url} (Ctrl-C stops)`);
}
