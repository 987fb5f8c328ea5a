// Puts the web site together: node build_site.mjs WEB_FOLDER SITE_FOLDER, after the game's zimbor.js,
// zimbor.wasm and zimbor.data have been linked into SITE_FOLDER. It copies the shell, its script and the
// manifest, draws the icons (again only when their recipe changed), and writes the service worker with
// the list of files to keep for offline play and a cache name made from their contents, so that each new
// build replaces the old one in the players' browsers.
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { drawIcon } from './icon.mjs';
import { encodePng } from './png.mjs';

const [webFolder, siteFolder] = process.argv.slice(2);
if (!webFolder || !siteFolder) {
  console.error('usage: node build_site.mjs WEB_FOLDER SITE_FOLDER');
  process.exit(2);
}

const GAME_FILES = ['zimbor.js', 'zimbor.wasm', 'zimbor.data'];
const ICON_SIZES = [180, 192, 512];
const COPIED = ['index.html', 'loader.js', 'loader.css', 'manifest.webmanifest'];

for (const file of GAME_FILES) {
  if (!existsSync(join(siteFolder, file))) {
    console.error(`build_site: ${file} is missing from ${siteFolder}: build the zimbor-web target first`);
    process.exit(1);
  }
}

// Icons, redrawn only when the drawing code changed.
const tools = dirname(fileURLToPath(import.meta.url));
const recipe = createHash('sha256');
for (const file of ['icon.mjs', 'png.mjs']) recipe.update(readFileSync(join(tools, file)));
const recipeHash = recipe.digest('hex');
const iconFolder = join(siteFolder, 'icons');
mkdirSync(iconFolder, { recursive: true });
const stamp = join(iconFolder, '.recipe');
const iconFiles = ICON_SIZES.map((size) => `icons/icon-${size}.png`);
const iconsCurrent =
  existsSync(stamp) && readFileSync(stamp, 'utf8') === recipeHash && iconFiles.every((f) => existsSync(join(siteFolder, f)));
if (!iconsCurrent) {
  for (const size of ICON_SIZES) writeFileSync(join(siteFolder, `icons/icon-${size}.png`), encodePng(size, size, drawIcon(size)));
  writeFileSync(stamp, recipeHash);
}

for (const file of COPIED) copyFileSync(join(webFolder, file), join(siteFolder, file));

// The service worker: what to keep, and a cache name that changes with any of it.
const kept = [...COPIED, ...GAME_FILES, ...iconFiles];
const version = createHash('sha256');
const sizes = {};
for (const file of kept) {
  version.update(file);
  version.update(readFileSync(join(siteFolder, file)));
  sizes[file] = statSync(join(siteFolder, file)).size;
}
const cacheVersion = version.digest('hex').slice(0, 16);
const worker = readFileSync(join(webFolder, 'sw.js'), 'utf8')
  .replace('__ZIMBOR_CACHE_VERSION__', cacheVersion)
  .replace('__ZIMBOR_KEPT_FILES__', JSON.stringify(['./', 'build.json', ...kept]));
writeFileSync(join(siteFolder, 'sw.js'), worker);
// The loader's progress bar needs the sizes before the server says them (or when it does not).
writeFileSync(join(siteFolder, 'build.json'), JSON.stringify({ version: cacheVersion, sizes }, null, 1) + '\n');
console.log(`build_site: ${siteFolder} ready (cache ${cacheVersion})`);
