// The page's start: registers the service worker (offline play), shows the loading screen, downloads
// the game (zimbor.wasm and the packed content zimbor.data) with the progress bar following the bytes,
// then starts zimbor.js on them. The bar never moves back and fills to 90% with the download. The
// player's game then shows its own loader underneath, laid out and coloured as this one: once that one
// shows in full (opaque, its bar filled) this screen gives way to it, and the game's loader holds and
// fades out to the first level. A level named in the address (?level=) has no loader of its own: the
// bar fills once the level has appeared, and this screen holds a moment and fades out as the game's
// loader would. The game tells the page its loader's mood (colour preset), kept for the next visit's
// screen. With ?testhook=1 the page also offers window.zimborTestHook for the browser test.
(() => {
  'use strict';

  const params = new URLSearchParams(location.search);
  const loader = document.getElementById('loader');
  const fill = document.getElementById('fill');
  const message = document.getElementById('message');
  // The share of the bar the downloads fill; the rest waits for the game.
  const DOWNLOAD_SHARE = 0.9;
  // The canvas's reference screen, and how its units scale: halfway between keeping the width and
  // keeping the height, in logarithms.
  const REFERENCE = [1080, 1920];
  const MOOD_KEY = 'zimbor-mood';
  const MOOD_COLORS = { leftTop: '--left-top', rightTop: '--right-top', leftBottom: '--left-bottom', rightBottom: '--right-bottom', text: '--text' };

  function layOut() {
    const unit = Math.sqrt((innerWidth / REFERENCE[0]) * (innerHeight / REFERENCE[1]));
    document.documentElement.style.setProperty('--u', `${unit}px`);
  }

  function applyMood(mood) {
    if (!mood || typeof mood !== 'object') return;
    for (const [name, variable] of Object.entries(MOOD_COLORS)) {
      if (typeof mood[name] === 'string' && /^#[0-9a-f]{6}$/i.test(mood[name])) {
        document.documentElement.style.setProperty(variable, mood[name]);
      }
    }
  }

  // The mood the game's loader showed last time, if the browser kept it.
  function restoreMood() {
    try {
      applyMood(JSON.parse(localStorage.getItem(MOOD_KEY)));
    } catch {
      // nothing kept, or no storage: the first preset's
    }
  }

  function keepMood(mood) {
    applyMood(mood);
    try {
      localStorage.setItem(MOOD_KEY, JSON.stringify(mood));
    } catch {
      // this visit only
    }
  }

  let shownProgress = 0;
  function setProgress(progress) {
    if (!(progress > shownProgress)) return;
    shownProgress = Math.min(progress, 1);
    fill.style.transform = `scaleX(${shownProgress})`;
    loader.setAttribute('aria-valuenow', String(Math.round(shownProgress * 100)));
  }

  function fail(text) {
    console.error('zimbor: ' + text);
    message.textContent = text;
    loader.classList.remove('leaving', 'handing-over', 'gone', 'waiting');
  }

  function leave(how) {
    if (loader.classList.contains('leaving') || loader.classList.contains('handing-over')) return;
    setProgress(1);
    loader.classList.add(how);
    loader.addEventListener('transitionend', () => loader.classList.add('gone'), { once: true });
  }
  // The board is framed for a phone held sideways. Held upright, a hint shows a phone turning, for a few
  // seconds once the game is on screen; turning the phone or touching the screen puts it away.
  const TURN_HINT_DELAY_MS = 1500;
  const TURN_HINT_MS = 6000;
  const upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
  function offerTurnHint() {
    const hint = document.getElementById('turn-hint');
    if (!hint || offerTurnHint.done) return;
    offerTurnHint.done = true;
    const hide = () => hint.classList.remove('shown');
    setTimeout(() => {
      if (!upright.matches) return;
      hint.classList.add('shown');
      setTimeout(hide, TURN_HINT_MS);
      upright.addEventListener('change', hide, { once: true });
      addEventListener('touchstart', hide, { once: true, passive: true });
    }, TURN_HINT_DELAY_MS);
  }

  // The first level is on screen: hold, then fade out (unless the game's loader took over already).
  const hideLoader = () => {
    leave('leaving');
    offerTurnHint();
  };
  // The game's loader shows the same picture underneath: give way at once.
  const handOver = () => leave('handing-over');

  // Once the game is downloaded, so that the worker finds every file it keeps in the browser's cache and
  // the game is downloaded once.
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch((error) => console.warn('zimbor: no offline play: ' + error));
  }

  // The whole file, telling each chunk's size as it arrives.
  async function download(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      onBytes(whole.byteLength);
      return whole;
    }
    const reader = response.body.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      length += value.length;
      onBytes(value.length);
    }
    const whole = new Uint8Array(length);
    let offset = 0;
    for (const chunk of chunks) {
      whole.set(chunk, offset);
      offset += chunk.length;
    }
    return whole.buffer;
  }

  function installTestHook() {
    window.zimborTestHook = Object.freeze({
      // The game's state as the page's C++ side describes it, or null before the game runs.
      state() {
        const game = window.Module;
        if (!game || !game.calledRun || !game._zimbor_test_state) return null;
        const text = game._zimbor_test_state();
        return text ? JSON.parse(game.UTF8ToString(text)) : null;
      },
      loaderGone() {
        return loader.classList.contains('gone');
      },
    });
  }

  async function start() {
    layOut();
    addEventListener('resize', layOut);
    restoreMood();
    // Fade-in of the loading screen.
    requestAnimationFrame(() => requestAnimationFrame(() => loader.classList.remove('waiting')));
    if (params.has('testhook') && params.get('testhook') !== '0') installTestHook();

    let sizes = {};
    try {
      sizes = (await (await fetch('build.json')).json()).sizes || {};
    } catch (error) {
      console.warn('zimbor: no build.json; the bar guesses');
    }
    const total = (sizes['zimbor.wasm'] || 4e6) + (sizes['zimbor.data'] || 2e5) + (sizes['zimbor.js'] || 1e5);
    let loaded = 0;
    const onBytes = (count) => {
      loaded += count;
      setProgress((DOWNLOAD_SHARE * Math.min(loaded, total)) / total);
    };

    const [wasm, data] = await Promise.all([download('zimbor.wasm', onBytes), download('zimbor.data', onBytes)]);
    window.Module = {
      canvas: document.getElementById('canvas'),
      wasmBinary: wasm,
      getPreloadedPackage: (name) => (name.endsWith('zimbor.data') ? data : null),
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => fail('The game stopped: ' + what),
      zimborOnOwnLoaderShown: handOver,
      zimborOnGameShown: hideLoader,
      zimborOnMood: keepMood,
      zimborOnFailure: (text) => fail('Zimbor cannot start: ' + text),
    };
    const script = document.createElement('script');
    script.src = 'zimbor.js';
    script.onload = () => {
      onBytes(sizes['zimbor.js'] || 0);
      registerServiceWorker();
    };
    script.onerror = () => fail('Zimbor cannot start: zimbor.js did not load');
    document.body.appendChild(script);
  }

  start().catch((error) => fail('Zimbor cannot start: ' + (error && error.message ? error.message : error)));
})();
