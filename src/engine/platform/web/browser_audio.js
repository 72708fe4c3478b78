// Linked into the browser build's .js ahead of the game (--pre-js): the page's sound context.
//
// Making a Web Audio context holds the page up for tens of milliseconds (the browser asks its
// audio service for the output device), and browsers keep sound off until the player's first
// touch anyway. SDL opens its device on the context it finds in Module.SDL2.audioContext, so it
// finds a stand-in there that keeps what SDL sets up on it (the sample rate it reads, the one
// output node it connects); the real context is made once the game's first frame is on screen,
// or at the first touch if that comes sooner, at the same rate, with the nodes SDL asked for.
'use strict';
(function () {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  // Most phones' output rate: the browser resamples where the device runs at another one.
  const rate = 48000;
  let real = null;
  let closed = false;
  const nodes = [];

  function attach(node) {
    node.real = real.createScriptProcessor(node.size, node.inputs, node.outputs);
    node.real.onaudioprocess = function (e) {
      if (node.onaudioprocess) node.onaudioprocess(e);
    };
    if (node.connected) node.real.connect(real.destination);
  }

  function make() {
    if (real || closed) return;
    try {
      real = new Context({ sampleRate: rate });
    } catch (e) {
      closed = true;
      console.log('No sound: this browser cannot make a sound context (' + e + ')');
      return;
    }
    Module.SDL2.audioContext = real;
    nodes.forEach(attach);
  }

  Module.SDL2 = Module.SDL2 || {};
  Module.SDL2.audioContext = {
    sampleRate: rate,
    destination: {},
    get state() {
      return 'suspended';
    },
    createScriptProcessor(size, inputs, outputs) {
      const node = {
        size, inputs, outputs, onaudioprocess: null, connected: false, real: null,
        connect() {
          this.connected = true;
          if (this.real) this.real.connect(real.destination);
        },
        disconnect() {
          this.connected = false;
          if (this.real) this.real.disconnect();
        },
      };
      nodes.push(node);
      if (real) attach(node);
      return node;
    },
    resume() {
      make();
      return real ? real.resume() : Promise.resolve();
    },
    close() {
      closed = true;
      return real ? real.close() : Promise.resolve();
    },
  };

  const shown = Module.onFirstFrame;
  Module.onFirstFrame = function () {
    if (shown) shown.apply(this, arguments);
    setTimeout(make, 0);
  };

  // SDL resumes its audio at a touch's start, but a touch counts as the player's gesture only at
  // its end.
  function unlock() {
    make();
    if (real && real.state === 'suspended') real.resume();
  }
  ['touchend', 'pointerup', 'keydown', 'mousedown'].forEach(function (type) {
    document.addEventListener(type, unlock, true);
  });
})();
