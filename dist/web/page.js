// The page around the game: checks that this browser can run it, shows the download's progress,
// registers the service worker for offline play, and shows the game's messages (storage
// failures). The game's own hooks into the page (saves, Back, hidden tab) are in its .js.
'use strict';
(function () {
  const cover = document.getElementById('cover');
  const bar = document.querySelector('#bar div');
  const message = document.getElementById('message');
  const notice = document.getElementById('notice');
  const canvas = document.getElementById('canvas');

  function fail(text) {
    cover.classList.remove('hidden');
    document.getElementById('bar').classList.add('hidden');
    message.textContent = text;
  }

  // Tiny modules that use a tail call and a try/catch_all: a browser that validates them has
  // the WebAssembly features the game's code is built with.
  const probes = {
    'WebAssembly tail calls': [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 6, 1, 4, 0, 18, 0, 11],
    'WebAssembly exceptions': [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 8, 1, 6, 0, 6, 64, 25, 11, 11],
  };
  function missing() {
    const out = [];
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.validate !== 'function') {
      out.push('WebAssembly');
    } else {
      for (const [name, bytes] of Object.entries(probes)) {
        if (!WebAssembly.validate(new Uint8Array(bytes))) out.push(name);
      }
    }
    // A trial context would cost as much as the game's own (a fifth of a second with a CPU
    // rasteriser): a browser that has WebGL but cannot make a context says so on the canvas.
    if (typeof WebGLRenderingContext === 'undefined') out.push('WebGL');
    return out;
  }

  // A host that serves the code with another type than application/wasm (or a browser without
  // streaming compilation) gets the slower way: the whole file, then its compilation.
  function compile(url) {
    const load = () => fetch(url, { credentials: 'same-origin' });
    const whole = () => load().then((r) => r.arrayBuffer()).then((bytes) => WebAssembly.compile(bytes));
    if (typeof WebAssembly.compileStreaming !== 'function') return whole();
    return WebAssembly.compileStreaming(load()).catch(whole);
  }

  const lacking = missing();
  if (lacking.length) {
    fail('Slidefall cannot run in this browser: it has no ' + lacking.join(', no ') +
         '. A current Chrome (112 or later), Firefox (121 or later) or Safari (18.2 or later) runs it.');
    // The game's script still runs (index.html); it gets no code to start.
    window.Module = { instantiateWasm() { return {}; } };
    return;
  }

  canvas.addEventListener('webglcontextcreationerror', (e) => {
    fail('Slidefall cannot run in this browser: it could not start WebGL' +
         (e.statusMessage ? ' (' + e.statusMessage + ')' : '') + '.');
  });
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    fail('The graphics (WebGL) of this page were lost. Reload the page to go on: your game is saved.');
  });

  // The code compiles as it downloads (index.html asks for it with the page), while the game's
  // script and data arrive: the game's instantiation takes the compiled module.
  const code = compile('slidefall.wasm');
  window.Module = {
    canvas,
    savesDatabase: window.slidefallSaves || null,
    instantiateWasm(imports, ready) {
      code.then((module) => WebAssembly.instantiate(module, imports).then((instance) => ready(instance, module)))
        .catch((e) => fail('Slidefall could not be started (' + e + '). Check the connection and reload.'));
      return {};
    },
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (!m) return;
      bar.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
      // With a status line to show, the game's start waits a timer's turn to draw "Running...".
      if (Number(m[1]) >= Number(m[2])) delete window.Module.setStatus;
    },
    onFirstFrame() {
      bar.style.width = '100%';
      cover.classList.add('hidden');
      window.slidefallFirstFrame = performance.now();
      registerOffline();
    },
    onStorageError(text) {
      notice.textContent = text;
      notice.style.display = 'block';
    },
    onStorageOk() {
      notice.style.display = 'none';
    },
    onAbort(what) {
      fail('Slidefall stopped: ' + what + '. Reload the page to go on: your game is saved.');
    },
    // The game's log lines name their level: "[warning] ...", "[error] ...", "[info] ...".
    print(text) { console.log(text); },
    printErr(text) {
      if (/^\[error\]/.test(text)) console.error(text);
      else if (/^\[warning\]/.test(text)) console.warn(text);
      else console.log(text);
    },
  };

  // Once the game runs: the worker's first install downloads every file again into its cache,
  // which would compete with the game's own download and start-up.
  function registerOffline() {
    if ('serviceWorker' in navigator && location.protocol !== 'file:') {
      navigator.serviceWorker.register('sw.js').catch((e) => console.log('No offline play: ' + e));
    }
  }

  // index.html runs the game's script right after this one (a script this one inserted would
  // wait behind the code's download for its turn).
  window.slidefallUnreachable = () => fail('Slidefall could not be downloaded. Check the connection and reload.');
})();
