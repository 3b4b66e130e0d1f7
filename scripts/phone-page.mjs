// What the phone-shot scripts share: the page on a phone (390x844 CSS pixels, 3 device pixels
// each, touch) in the engine the command line names, its store holding only `prefs` (as an
// earlier visit left it), loaded at seed 7 and drawn. Each script then plays by touch.
//
//   const { p, tab, shot, out, engine, close } = await openPhonePage('phone shots', prefs);
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { SKIP, requirements, launch, serve, phone } from '../tests/web/browser.mjs';
import { BLANK } from '../tests/web/server.mjs';

// `node SCRIPT [--engine chromium|webkit|gecko] SITE_FOLDER OUT_FOLDER`; WebKit and Gecko need
// an X display (xvfb-run -a). Shots are named phone-<engine>-<what>.png in OUT_FOLDER.
export async function openPhonePage(name, prefs, { defaultOut = 'phone-shots' } = {}) {
  const args = process.argv.slice(2);
  const at = args.indexOf('--engine');
  const engine = at >= 0 ? args.splice(at, 2)[1] : 'chromium';
  const site = path.resolve(args[0] || 'build/web');
  const out = path.resolve(args[1] || defaultOut);
  const need = requirements(engine);
  if (need.skip || need.error) {
    console.error(`${name}: ${need.skip || need.error}`);
    process.exit(need.skip ? SKIP : 1);
  }
  mkdirSync(out, { recursive: true });
  const server = await serve(site);
  const browser = await launch(engine, need, { server });
  const close = async () => {
    await browser.close();
    await server.close();
  };
  try {
    const tab = await browser.newTab();
    await tab.goto(server.url + BLANK);
    await tab.eval((prefs) => {
      localStorage.clear();
      if (prefs) localStorage.setItem('dragflick.prefs', prefs);
      return true;
    }, prefs);
    await tab.goto(`${server.url}?seed=7`);
    const p = phone(tab, out, engine);
    await p.firstFrame();
    return { p, tab, out, engine, close, shot: (what) => p.shot(`phone-${engine}-${what}`) };
  } catch (e) {
    await close();
    throw e;
  }
}
