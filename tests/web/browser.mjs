// Shared by the page test and the web benchmark: the page served from build/web on
// 127.0.0.1 (scripts/serve-web.py, the server `make serve-web` runs) and headless Chromium
// driven by playwright-core, emulating a phone.
import { spawn, execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const SKIP = 77;
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');

// Chromium from DRAGFLICK_CHROMIUM, else the first chromium or google-chrome on PATH.
export function findChromium() {
  if (process.env.DRAGFLICK_CHROMIUM) return process.env.DRAGFLICK_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  return null;
}

export function loadPlaywright() {
  try {
    return createRequire(path.join(root, 'package.json'))('playwright-core');
  } catch {
    return null;
  }
}

// What a test needs, or why it must skip.
export function requirements(site) {
  if (!existsSync(path.join(site, 'index.html'))) return { error: `no page in ${site} (make web)` };
  const chromium = findChromium();
  if (!chromium) return { skip: 'no Chromium on PATH (or DRAGFLICK_CHROMIUM)' };
  const pw = loadPlaywright();
  if (!pw) return { skip: 'playwright-core is not installed (scripts/install-deps.sh web)' };
  return { chromium, pw };
}

export async function serve(site) {
  const child = spawn('python3', [path.join(root, 'scripts/serve-web.py'), '--port', '0', site], {
    stdio: ['ignore', 'pipe', 'inherit'],
    env: { ...process.env, DRAGFLICK_SERVE_QUIET: '1' },
  });
  const url = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = out.match(/http:\/\/[^\s]+/);
      if (m) resolve(m[0]);
    });
    child.on('exit', (code) => reject(new Error(`serve-web.py exited with ${code}`)));
  });
  return { url, close: () => child.kill() };
}

// Software GL through ANGLE's SwiftShader; no network but the page's own server.
export async function launch(pw, chromium) {
  const args = [
    '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return pw.chromium.launch({ executablePath: chromium, headless: true, args });
}

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
