// Puts the web site together: node build_site.mjs WEB_FOLDER SITE_FOLDER, after the game's zimbor.js,
// zimbor.wasm and zimbor.data have been linked into SITE_FOLDER. It copies the shell, its script and the
// manifest, draws the icons (again only when their recipe changed), and writes the service worker with
// the list of files to keep for offline play and a cache name made from their contents, so that each new
// build replaces the old one in the players' browsers. Beside every file it writes a brotli (FILE.br) and
// a gzip (FILE.gz) copy, wherever compressing pays, for a server to send to browsers that accept them.
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants as zlibConstants, gzipSync } from 'node:zlib';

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

// The service worker: what to keep, each file with its digest (so that it can tell a copy the browser
// kept of this build's file from an older one), and a cache name that changes with any of it. The page's
// address is the shell; index.html is not kept again under its own name.
const kept = [...COPIED.filter((file) => file !== 'index.html'), ...GAME_FILES, ...iconFiles];
const version = createHash('sha256');
const sizes = {};
const digests = {};
for (const file of ['index.html', ...kept]) {
  version.update(file);
  version.update(readFileSync(join(siteFolder, file)));
  sizes[file] = statSync(join(siteFolder, file)).size;
  digests[file === 'index.html' ? './' : file] = digestOf(file);
}
const cacheVersion = version.digest('hex').slice(0, 16);
// The loader's progress bar needs the sizes before the server says them (or when it does not).
writeFileSync(join(siteFolder, 'build.json'), JSON.stringify({ version: cacheVersion, sizes }, null, 1) + '\n');
digests['build.json'] = digestOf('build.json');
const worker = readFileSync(join(webFolder, 'sw.js'), 'utf8')
  .replace('__ZIMBOR_CACHE_VERSION__', cacheVersion)
  .replace('__ZIMBOR_KEPT_FILES__', JSON.stringify(digests, null, 1));
writeFileSync(join(siteFolder, 'sw.js'), worker);

for (const file of ['index.html', 'build.json', 'sw.js', ...kept]) writeCompressedCopies(file);
console.log(`build_site: ${siteFolder} ready (cache ${cacheVersion})`);

function digestOf(file) {
  return createHash('sha256').update(readFileSync(join(siteFolder, file))).digest('hex');
}

// FILE.br and FILE.gz, each only when it is smaller than the file; a copy from an older build goes.
function writeCompressedCopies(file) {
  const path = join(siteFolder, file);
  const bytes = readFileSync(path);
  const copies = {
    '.br': () =>
      brotliCompressSync(bytes, {
        params: {
          [zlibConstants.BROTLI_PARAM_QUALITY]: zlibConstants.BROTLI_MAX_QUALITY,
          [zlibConstants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
          [zlibConstants.BROTLI_PARAM_LGWIN]: 24,
        },
      }),
    '.gz': () => gzipSync(bytes, { level: 9 }),
  };
  for (const [suffix, compress] of Object.entries(copies)) {
    const compressed = compress();
    if (compressed.length < bytes.length * 0.95) writeFileSync(path + suffix, compressed);
    else rmSync(path + suffix, { force: true });
  }
}
