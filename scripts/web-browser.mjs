// Drives a headless Chromium for the browser test and the screenshots: starts it on a fresh
// profile, talks to it over the DevTools protocol (a WebSocket; node 20 has no WebSocket client,
// so a small one is here), and reads its screenshots back into pixels (a small PNG reader).
// Nothing outside node itself is needed.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, existsSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { randomBytes } from 'node:crypto';
import { inflateSync } from 'node:zlib';

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// --- WebSocket (RFC 6455), client side, text frames only --------------------------------------

class Socket {
  constructor(url) {
    this.url = new URL(url);
    this.buffer = Buffer.alloc(0);
    this.parts = [];
    this.onmessage = () => {};
    this.onclose = () => {};
  }

  open() {
    return new Promise((resolve, reject) => {
      const key = randomBytes(16).toString('base64');
      this.socket = connect(Number(this.url.port), this.url.hostname, () => {
        this.socket.write(`GET ${this.url.pathname} HTTP/1.1\r\nHost: ${this.url.host}\r\n` +
                          'Upgrade: websocket\r\nConnection: Upgrade\r\n' +
                          `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
      });
      let upgraded = false;
      this.socket.on('data', (data) => {
        this.buffer = Buffer.concat([this.buffer, data]);
        if (!upgraded) {
          const end = this.buffer.indexOf('\r\n\r\n');
          if (end < 0) return;
          const head = this.buffer.subarray(0, end).toString();
          if (!/^HTTP\/1\.1 101/.test(head)) { reject(new Error(`no WebSocket: ${head.split('\r\n')[0]}`)); return; }
          this.buffer = this.buffer.subarray(end + 4);
          upgraded = true;
          resolve();
        }
        this.readFrames();
      });
      this.socket.on('error', reject);
      this.socket.on('close', () => this.onclose());
    });
  }

  readFrames() {
    for (;;) {
      if (this.buffer.length < 2) return;
      const fin = (this.buffer[0] & 0x80) !== 0;
      const opcode = this.buffer[0] & 0x0f;
      let length = this.buffer[1] & 0x7f;
      let at = 2;
      if (length === 126) {
        if (this.buffer.length < 4) return;
        length = this.buffer.readUInt16BE(2);
        at = 4;
      } else if (length === 127) {
        if (this.buffer.length < 10) return;
        length = Number(this.buffer.readBigUInt64BE(2));
        at = 10;
      }
      if (this.buffer.length < at + length) return;
      const payload = this.buffer.subarray(at, at + length);
      this.buffer = this.buffer.subarray(at + length);
      if (opcode === 0x8) { this.socket.end(); return; }
      if (opcode === 0x9) { this.send(payload, 0xA); continue; }
      if (opcode === 0x1 || opcode === 0x0) {
        this.parts.push(Buffer.from(payload));
        if (fin) {
          const text = Buffer.concat(this.parts).toString();
          this.parts = [];
          this.onmessage(text);
        }
      }
    }
  }

  send(data, opcode = 0x1) {
    const payload = Buffer.isBuffer(data) ? data : Buffer.from(data);
    const mask = randomBytes(4);
    let head;
    if (payload.length < 126) {
      head = Buffer.from([0x80 | opcode, 0x80 | payload.length]);
    } else if (payload.length < 65536) {
      head = Buffer.alloc(4);
      head[0] = 0x80 | opcode; head[1] = 0x80 | 126; head.writeUInt16BE(payload.length, 2);
    } else {
      head = Buffer.alloc(10);
      head[0] = 0x80 | opcode; head[1] = 0x80 | 127; head.writeBigUInt64BE(BigInt(payload.length), 2);
    }
    const masked = Buffer.alloc(payload.length);
    for (let i = 0; i < payload.length; i++) masked[i] = payload[i] ^ mask[i % 4];
    this.socket.write(Buffer.concat([head, mask, masked]));
  }

  close() { if (this.socket) this.socket.destroy(); }
}

// --- The DevTools protocol ---------------------------------------------------------------------

class Session {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = [];
    socket.onmessage = (text) => {
      const message = JSON.parse(text);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject, method } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error) reject(new Error(`${method}: ${message.error.message}`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listen of this.listeners) listen(message.method, message.params);
      }
    };
    socket.onclose = () => {
      for (const { reject, method } of this.waiting.values()) reject(new Error(`${method}: the browser went away`));
      this.waiting.clear();
    };
  }

  send(method, params = {}) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject, method }));
  }

  on(listen) { this.listeners.push(listen); }
}

// --- Chromium ----------------------------------------------------------------------------------

export class Browser {
  // Starts a headless Chromium with WebGL 2 in software and a profile of its own.
  // Every browser launched, by name, with the faults its pages reported (see hear).
  static heard = [];

  static async launch({ log = () => {}, name = `browser ${Browser.heard.length + 1}` } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'blockworld-chromium-'));
    const flags = [
      '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--remote-debugging-port=0', `--user-data-dir=${profile}`,
      // This machine's network is closed: no background connections that would only be refused.
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows', '--mute-audio', 'about:blank',
    ];
    if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');   // root has no sandbox
    const chromium = spawn(process.env.CHROMIUM ?? 'chromium', flags, { stdio: ['ignore', 'ignore', 'pipe'] });
    let errors = '';
    chromium.stderr.on('data', (data) => { errors += data; if (errors.length > 20000) errors = errors.slice(-10000); });
    const portFile = join(profile, 'DevToolsActivePort');
    for (let i = 0; i < 300 && !existsSync(portFile); i++) {
      if (chromium.exitCode !== null) throw new Error(`chromium stopped at start:\n${errors}`);
      await sleep(100);
    }
    if (!existsSync(portFile)) throw new Error(`chromium did not start:\n${errors}`);
    const [port] = readFileSync(portFile, 'utf8').split('\n');
    const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
    const page = targets.find((t) => t.type === 'page');
    const socket = new Socket(page.webSocketDebuggerUrl);
    await socket.open();
    const browser = new Browser(chromium, profile, new Session(socket), log);
    Browser.heard.push({ name, faults: browser.faults });
    browser.socket = socket;
    await browser.session.send('Page.enable');
    await browser.session.send('Runtime.enable');
    await browser.session.send('Log.enable');
    browser.session.on((method, params) => browser.hear(method, params));
    return browser;
  }

  constructor(chromium, profile, session, log) {
    this.chromium = chromium;
    this.profile = profile;
    this.session = session;
    this.log = log;
    this.console = [];
    this.faults = [];
  }

  send(method, params) { return this.session.send(method, params); }

  // What the page says: every console line in `console`; the faults (console.error, uncaught
  // exceptions and rejections, the browser's own errors such as a failed download) also in
  // `faults`, which a clean run leaves empty.
  hear(method, params) {
    let text = null, fault = false;
    if (method === 'Runtime.consoleAPICalled') {
      text = params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      fault = params.type === 'error' || params.type === 'assert';
      if (params.type !== 'log') text = `${params.type}: ${text}`;
    } else if (method === 'Runtime.exceptionThrown') {
      const details = params.exceptionDetails;
      text = `uncaught: ${details.exception?.description ?? details.text}`;
      fault = true;
    } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
      text = `browser: ${params.entry.text}${params.entry.url ? ` (${params.entry.url})` : ''}`;
      fault = true;
    }
    if (text === null) return;
    this.console.push(text);
    if (fault) this.faults.push(text);
    this.log(`  page: ${text}`);
  }

  // A phone (touch, the device's pixel ratio) or a desktop window (mouse).
  async setScreen({ width, height, scale = 1, mobile = false }) {
    await this.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: scale, mobile,
      screenOrientation: { type: width > height ? 'landscapePrimary' : 'portraitPrimary', angle: width > height ? 90 : 0 },
    });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: mobile, maxTouchPoints: mobile ? 5 : 1 });
  }

  // Both come back once the new document is there: until then the old one still answers.
  async goto(url) {
    await this.evaluate('window.__leaving = true');
    await this.send('Page.navigate', { url });
    await this.waitFor('!window.__leaving', { timeout: 30000, what: `the page ${url}` });
  }

  async reload() {
    await this.evaluate('window.__leaving = true');
    await this.send('Page.reload', { ignoreCache: false });
    await this.waitFor('!window.__leaving', { timeout: 30000, what: 'the reloaded page' });
  }

  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.exception?.description ?? result.exceptionDetails.text}`);
    return result.result.value;
  }

  // Polls `expression` until it is truthy; its last value, or an error naming what was awaited.
  async waitFor(expression, { timeout = 60000, every = 100, what = expression } = {}) {
    const start = Date.now();
    let last;
    while (Date.now() - start < timeout) {
      try { last = await this.evaluate(expression); } catch (error) { last = error.message; }
      if (last) return last;
      await sleep(every);
    }
    throw new Error(`timed out after ${timeout / 1000} s waiting for ${what} (last: ${JSON.stringify(last)})`);
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  // A finger down at (x, y) in page points, held for `ms`, then lifted.
  async tap(x, y, ms = 120) {
    const point = [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await sleep(ms);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // A finger dragged from one point to another in `steps` moves.
  async swipe(from, to, { steps = 10, ms = 300 } = {}) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...from, id: 1 }] });
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.send('Input.dispatchTouchEvent', {
        type: 'touchMove', touchPoints: [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1 }] });
      await sleep(ms / steps);
    }
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async click(x, y, { button = 'left', ms = 80 } = {}) {
    const buttons = button === 'left' ? 1 : button === 'right' ? 2 : 4;
    await this.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await this.send('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button, buttons, clickCount: 1 });
    await sleep(ms);
    await this.send('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button, buttons: 0, clickCount: 1 });
  }

  async key(code, key, keyCode, ms = 80) {
    await this.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', code, key, windowsVirtualKeyCode: keyCode });
    await sleep(ms);
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', code, key, windowsVirtualKeyCode: keyCode });
  }

  async close() {
    try { await this.send('Browser.close'); } catch { /* already gone */ }
    this.socket?.close();
    for (let i = 0; i < 50 && this.chromium.exitCode === null; i++) await sleep(100);
    if (this.chromium.exitCode === null) this.chromium.kill('SIGKILL');
    rmSync(this.profile, { recursive: true, force: true });
  }
}

// --- PNG pictures --------------------------------------------------------------------------------

// The pixels of an 8-bit RGB or RGBA PNG (what Chromium's screenshots are): { width, height, at(x, y) }.
export function readPng(png) {
  if (png.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG');
  let at = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const kind = png.toString('latin1', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('only 8-bit, not interlaced PNGs');
      type = body[9];
    } else if (kind === 'IDAT') data.push(body);
    at += 12 + length;
  }
  const channels = type === 6 ? 4 : type === 2 ? 3 : 0;
  if (!channels) throw new Error(`PNG colour type ${type} is not read here`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let value = line[x];
      if (filter === 1) value += a;
      else if (filter === 2) value += b;
      else if (filter === 3) value += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = value & 0xff;
    }
  }
  return {
    width, height,
    at(x, y) {
      const i = (Math.floor(y) * width + Math.floor(x)) * channels;
      return [pixels[i], pixels[i + 1], pixels[i + 2]];
    },
  };
}
