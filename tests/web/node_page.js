// The page as the browser layer's tests see it under node (the layer's calls into page.js): an
// event queue the tests fill, a canvas that keeps nothing, animation frames that come at once, and
// no box (nobody could answer one). Loaded before the test program (--pre-js).
var Module = typeof Module !== "undefined" ? Module : {};
Module.page = (() => {
  const queue = [];
  let waiter = null;
  // A window wait that nothing ends is a slice here: a test may wait without any event.
  const sliceMs = 100;
  return {
    post(kind, a, b) {
      queue.push([kind, a | 0, b | 0]);
      if (waiter) {
        const wake = waiter;
        waiter = null;
        wake(1);
      }
    },
    takeEvent(out) {
      const e = queue.shift();
      if (!e) return 0;
      HEAP32[out >> 2] = e[0];
      HEAP32[(out >> 2) + 1] = e[1];
      HEAP32[(out >> 2) + 2] = e[2];
      return 1;
    },
    waitEvent(timeoutMs) {
      if (queue.length > 0) return Promise.resolve(1);
      return new Promise((resolve) => {
        waiter = resolve;
        setTimeout(() => {
          if (waiter === resolve) {
            waiter = null;
            resolve(0);
          }
        }, timeoutMs >= 0 ? timeoutMs : sliceMs);
      });
    },
    present() {},
    nextFrame() {
      return Promise.resolve();
    },
    sleep(ms) {
      return new Promise((resolve) => setTimeout(resolve, ms));
    },
    showBox() {
      return Promise.resolve(0);
    },
    setFullScreen() {},
  };
})();
Module.onGameEnded = () => Promise.resolve();
