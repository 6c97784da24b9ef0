// The fly-through's host in a web page, as the window host is on the desktop: the 240 x 180
// frame on a canvas stretched to three quarters of the viewport's width and height and placed
// at half the difference, one RenderFrame per animation frame of the browser, the frame-rate
// lines on the page's console and in the browser's, and Esc ends the loop after that pass's
// frame. The renderer comes in two modules: with SIMD, for browsers that validate a SIMD
// instruction, and without, for the others (a module holding SIMD would not even load there).
'use strict';

(function () {
  const kScreenFraction = 0.75;
  // More than the margin below the frame shows: the oldest scroll out of sight.
  const kConsoleLines = 50;
  // A module whose one function returns a v128.const: valid exactly where SIMD128 is.
  const kSimdProbe = new Uint8Array([
    0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 22, 1, 20, 0, 253, 12,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11,
  ]);
  const kModules = {
    simd128: { script: 'menger-simd128.js', factory: 'MengerSimd128' },
    scalar: { script: 'menger-scalar.js', factory: 'MengerScalar' },
  };

  const canvas = document.getElementById('frame');
  const consoleView = document.getElementById('console');

  // What the page has done so far, for anyone who looks (the browser tests do).
  const state = {
    module: typeof WebAssembly === 'object' && WebAssembly.validate(kSimdProbe) ? 'simd128' : 'scalar',
    path: '',
    framesShown: 0,
    running: false,
    stopped: false,
    lines: [],
    error: '',
  };
  window.menger = state;

  function say(line) {
    state.lines.push(line);
    const shown = document.createElement('div');
    shown.textContent = line;
    consoleView.appendChild(shown);
    while (consoleView.childElementCount > kConsoleLines) {
      consoleView.firstElementChild.remove();
    }
  }

  // The standard output of the program: each line on the page and in the browser's console.
  function print(line) {
    console.log(line);
    say(line);
  }

  // The client area of the window: the viewport stands for the screen. The products are
  // truncated toward zero, the half differences rounded down.
  function place() {
    const screenWidth = window.innerWidth;
    const screenHeight = window.innerHeight;
    const width = Math.trunc(screenWidth * kScreenFraction);
    const height = Math.trunc(screenHeight * kScreenFraction);
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = Math.floor((screenWidth - width) / 2) + 'px';
    canvas.style.top = Math.floor((screenHeight - height) / 2) + 'px';
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load ' + src));
      document.head.appendChild(script);
    });
  }

  // A fresh instance of the page's module: its own memory, its own animation clock.
  async function instantiate(printLine) {
    const chosen = kModules[state.module];
    if (typeof window[chosen.factory] !== 'function') {
      await loadScript(chosen.script);
    }
    return window[chosen.factory]({ print: printLine, printErr: (line) => console.error(line) });
  }

  // The checksums of the given frames (ascending numbers from 1) of a run of their own, from
  // start, in another instance of the same module: the page's run goes on undisturbed.
  state.checksums = async function (frames) {
    const module = await instantiate(() => {});
    const width = module._WebFrameWidth();
    const height = module._WebFrameHeight();
    const sums = [];
    let next = 1;
    for (const n of frames) {
      module._WebSkipFrames(n - next);
      module._WebRenderFrame();
      next = n + 1;
      const at = module._WebPixels();
      sums.push(n + ' ' + fnv1a64(module.HEAPU8.subarray(at, at + width * height * 4)));
    }
    return sums;
  };

  async function start() {
    if (typeof WebAssembly !== 'object') {
      throw new Error('this browser runs no WebAssembly');
    }
    let escape = false;
    window.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        escape = true;
      }
    });
    place();
    window.addEventListener('resize', place);

    const module = await instantiate(print);
    state.path = module.UTF8ToString(module._WebPathName());
    const width = module._WebFrameWidth();
    const height = module._WebFrameHeight();
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext('2d', { alpha: false });
    const image = context.createImageData(width, height);

    // One pass: the key, one frame, its presentation. The pass that sees Esc still shows its
    // frame and is the last.
    function pass() {
      if (escape) {
        state.running = false;
      }
      const at = module._WebRenderFrame();
      image.data.set(module.HEAPU8.subarray(at, at + width * height * 4));
      context.putImageData(image, 0, 0);
      ++state.framesShown;
      if (state.running) {
        window.requestAnimationFrame(pass);
      } else {
        state.stopped = true;
        const line = 'Esc: stopped after ' + state.framesShown + ' frames. Reload the page to start again.';
        console.log(line);
        say(line);
      }
    }
    state.running = true;
    window.requestAnimationFrame(pass);
  }

  start().catch((error) => {
    state.error = String(error);
    console.error(error);
    say('Cannot start: ' + error.message);
  });
})();
