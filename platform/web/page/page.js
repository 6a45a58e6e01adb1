// The page around the game: the canvas and its scaling, the browser's input turned into the
// game's (set-1 scan codes, picture pixels, touches as mouse buttons), the in-page boxes, the
// profile kept in the browser's storage, its download and upload, and the offline cache.
// The game (vantoria.js) calls in through Module.page.
"use strict";

(() => {
  const pictureW = 800;
  const pictureH = 600;
  const profileDir = "/profile";
  const profileName = "Zozevoro Profile.pref";
  const profilePath = profileDir + "/" + profileName;
  const generationPath = profileDir + "/.generation";
  const storedProfileKey = "vantoria.profile";
  const storedGenerationKey = "vantoria.generation";
  // Larger than any profile a game makes (a 100,000-element board is about 10 MB).
  const uploadLimitBytes = 256 * 1024 * 1024;
  // A finger that stays within this many CSS pixels for this long is a right click.
  const longPressMs = 500;
  const stillPx = 10;

  // The profile's database is opened first thing, while the game's code is still on its way: on
  // a first visit the browser creates it then, which takes as long as a good part of the start.
  // IDBFS takes the open connection over; it is made as IDBFS makes it (name, version, store).
  const profileDbVersion = 21;
  const profileStore = "FILE_DATA";
  const profileDb = new Promise((resolve) => {
    let request;
    try {
      request = indexedDB.open(profileDir, profileDbVersion);
    } catch (e) {
      resolve(null);
      return;
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      const store = db.objectStoreNames.contains(profileStore)
        ? request.transaction.objectStore(profileStore)
        : db.createObjectStore(profileStore);
      if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
    };
    request.onsuccess = () => resolve(request.result);
    // IDBFS tries again on its own and reports what fails.
    request.onerror = (event) => {
      event.preventDefault();
      resolve(null);
    };
  });

  const params = new URLSearchParams(location.search);
  const english = params.get("language") === "en";
  const words = english
    ? {
        download: "Download profile", upload: "Load profile", ended: "Vantoria has ended.\nYour progress is saved.",
        again: "Play on", noProfile: "There is no saved progress yet.", refused: "This file cannot be loaded as a profile.",
        reason: "Reason", yes: "Ja", no: "Nein", ok: "OK", tooLarge: "the file is too large",
        noGroup: "the file holds no profile",
      }
    : {
        download: "Spielstand herunterladen", upload: "Spielstand laden",
        ended: "Vantoria ist beendet.\nDer Spielstand ist gespeichert.", again: "Weiterspielen",
        noProfile: "Es ist noch kein Spielstand gespeichert.", refused: "Diese Datei kann nicht als Spielstand geladen werden.",
        reason: "Grund", yes: "Ja", no: "Nein", ok: "OK", tooLarge: "die Datei ist zu groß",
        noGroup: "die Datei enthält keinen Spielstand",
      };

  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  // The canvas starts black; drawing black on it now, while the page waits for the game's code,
  // makes the browser set up its picture then and not at the game's first frame.
  context.fillRect(0, 0, pictureW, pictureH);
  const stage = document.getElementById("stage");
  const bar = document.getElementById("bar");
  document.documentElement.lang = english ? "en" : "de";
  document.getElementById("download").textContent = words.download;
  document.getElementById("upload").textContent = words.upload;

  // ---- Events for the game: [kind, a, b] as platform/web/page_calls.h numbers them.
  const KeyDown = 1, KeyUp = 2, PointerTo = 3, ButtonDown = 4, ButtonUp = 5, AllUp = 6, Redraw = 7;
  const queue = [];
  let waiter = null;
  function post(kind, a, b) {
    queue.push([kind, a | 0, b | 0]);
    if (waiter) {
      const wake = waiter;
      waiter = null;
      wake(1);
    }
  }

  // KeyboardEvent.code (the key's place on the keyboard) to the set-1 scan code.
  const scanCodes = {
    Escape: 1, Digit1: 2, Digit2: 3, Digit3: 4, Digit4: 5, Digit5: 6, Digit6: 7, Digit7: 8, Digit8: 9,
    Digit9: 10, Digit0: 11, Minus: 12, Equal: 13, Backspace: 14, Tab: 15, KeyQ: 16, KeyW: 17, KeyE: 18,
    KeyR: 19, KeyT: 20, KeyY: 21, KeyU: 22, KeyI: 23, KeyO: 24, KeyP: 25, BracketLeft: 26,
    BracketRight: 27, Enter: 28, ControlLeft: 29, KeyA: 30, KeyS: 31, KeyD: 32, KeyF: 33, KeyG: 34,
    KeyH: 35, KeyJ: 36, KeyK: 37, KeyL: 38, Semicolon: 39, Quote: 40, Backquote: 41, ShiftLeft: 42,
    Backslash: 43, KeyZ: 44, KeyX: 45, KeyC: 46, KeyV: 47, KeyB: 48, KeyN: 49, KeyM: 50, Comma: 51,
    Period: 52, Slash: 53, ShiftRight: 54, NumpadMultiply: 55, AltLeft: 56, Space: 57, CapsLock: 58,
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68, NumLock: 69,
    ScrollLock: 70, Numpad7: 71, Numpad8: 72, Numpad9: 73, NumpadSubtract: 74, Numpad4: 75,
    Numpad5: 76, Numpad6: 77, NumpadAdd: 78, Numpad1: 79, Numpad2: 80, Numpad3: 81, Numpad0: 82,
    NumpadDecimal: 83, IntlBackslash: 86, F11: 87, F12: 88, NumpadEnter: 156, ControlRight: 157,
    NumpadDivide: 181, AltRight: 184, Home: 199, ArrowUp: 200, PageUp: 201, ArrowLeft: 203,
    ArrowRight: 205, End: 207, ArrowDown: 208, PageDown: 209, Insert: 210, Delete: 211,
    MetaLeft: 219, MetaRight: 220, ContextMenu: 221,
  };

  let gameRunning = false;
  let boxOpen = null;

  function onKey(event, down) {
    if (boxOpen) {
      if (down) boxOpen.key(event);
      return;
    }
    if (!gameRunning) return;
    const code = scanCodes[event.code];
    if (code === undefined) return;
    // The browser's own meaning of a game key (F5 reloads, F11 and Alt+Enter switch full screen,
    // Space scrolls) is held back; Ctrl and the system key with another key stay the browser's.
    const browserChord = (event.ctrlKey || event.metaKey) && code !== 29 && code !== 157 && code !== 31;
    if (!browserChord) event.preventDefault();
    if (down && event.repeat) return;
    post(down ? KeyDown : KeyUp, code, 0);
  }
  window.addEventListener("keydown", (e) => onKey(e, true));
  window.addEventListener("keyup", (e) => onKey(e, false));
  window.addEventListener("blur", () => post(AllUp, 0, 0));

  // ---- The canvas on the screen: whole factors where the picture fits, sharp; in full screen as
  // large as fits, keeping its shape.
  let fillScreen = false;
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const barH = document.fullscreenElement ? 0 : bar.offsetHeight;
    const deviceW = Math.floor(window.innerWidth * ratio);
    const deviceH = Math.floor((window.innerHeight - barH) * ratio);
    const factor = Math.floor(Math.min(deviceW / pictureW, deviceH / pictureH));
    let scale = factor;
    if (fillScreen || factor < 1) scale = Math.min(deviceW / pictureW, deviceH / pictureH);
    canvas.style.width = (pictureW * scale) / ratio + "px";
    canvas.style.height = (pictureH * scale) / ratio + "px";
  }
  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);
  document.addEventListener("fullscreenchange", () => {
    layout();
    post(Redraw, 0, 0);
  });
  // Before the page is first drawn, not now: the first layout of a page is slow, and the game's
  // start needs the thread.
  requestAnimationFrame(layout);

  function pictureAt(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    return [
      Math.floor(((clientX - r.left) * pictureW) / r.width),
      Math.floor(((clientY - r.top) * pictureH) / r.height),
    ];
  }
  function pointerTo(clientX, clientY) {
    const [x, y] = pictureAt(clientX, clientY);
    post(PointerTo, x, y);
  }

  // ---- Mouse: pressed on the canvas, followed everywhere while held, as a captured mouse is.
  const mouseButtons = { 0: 1, 1: 3, 2: 2 };
  canvas.addEventListener("mousedown", (e) => {
    if (!gameRunning || boxOpen) return;
    e.preventDefault();
    canvas.focus();
    pointerTo(e.clientX, e.clientY);
    if (mouseButtons[e.button]) post(ButtonDown, mouseButtons[e.button], 0);
  });
  window.addEventListener("mouseup", (e) => {
    pointerTo(e.clientX, e.clientY);
    if (mouseButtons[e.button]) post(ButtonUp, mouseButtons[e.button], 0);
  });
  window.addEventListener("mousemove", (e) => pointerTo(e.clientX, e.clientY));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // ---- Touch: a finger that stays still for a while is the right button (the four base
  // elements), one that moves drags with the left button, a short tap presses the left button.
  let touch = null;
  function endLongPress() {
    if (touch && touch.timer) clearTimeout(touch.timer);
  }
  canvas.addEventListener("touchstart", (e) => {
    e.preventDefault();
    if (!gameRunning || boxOpen || touch || e.changedTouches.length === 0) return;
    const t = e.changedTouches[0];
    touch = { id: t.identifier, x: t.clientX, y: t.clientY, button: 0, timer: 0 };
    pointerTo(t.clientX, t.clientY);
    touch.timer = setTimeout(() => {
      touch.timer = 0;
      touch.button = 2;
      post(ButtonDown, 2, 0);
    }, longPressMs);
  }, { passive: false });
  canvas.addEventListener("touchmove", (e) => {
    e.preventDefault();
    if (!touch) return;
    for (const t of e.changedTouches) {
      if (t.identifier !== touch.id) continue;
      if (touch.button === 0 && Math.hypot(t.clientX - touch.x, t.clientY - touch.y) > stillPx) {
        endLongPress();
        touch.timer = 0;
        touch.button = 1;
        // The press where the finger went down, so the drag picks up what lay there.
        post(ButtonDown, 1, 0);
      }
      if (touch.button !== 0) pointerTo(t.clientX, t.clientY);
    }
  }, { passive: false });
  function touchEnds(e) {
    e.preventDefault();
    if (!touch) return;
    for (const t of e.changedTouches) {
      if (t.identifier !== touch.id) continue;
      endLongPress();
      if (touch.button === 0) {
        post(ButtonDown, 1, 0);
        post(ButtonUp, 1, 0);
      } else {
        post(ButtonUp, touch.button, 0);
      }
      touch = null;
    }
  }
  canvas.addEventListener("touchend", touchEnds, { passive: false });
  canvas.addEventListener("touchcancel", touchEnds, { passive: false });

  // ---- Boxes in the page.
  const box = document.getElementById("box");
  const boxTitle = document.getElementById("box-title");
  const boxText = document.getElementById("box-text");
  const boxButtons = document.getElementById("box-buttons");
  const AnswerOk = 1, AnswerYes = 6, AnswerNo = 7;
  // A Ja/Nein box answers Ja on Enter and Nein on Escape; Nein is the browser's full screen, which
  // a page may enter only from the player's own click.
  function showBox(title, text, yesNo) {
    // A closing page cannot wait for an answer: the text stays in the console.
    if (flushFrames > 0) return Promise.resolve(yesNo ? AnswerNo : AnswerOk);
    return new Promise((resolve) => {
      boxTitle.textContent = title;
      boxText.textContent = text;
      boxButtons.replaceChildren();
      const answer = (code, fullScreen) => {
        if (fullScreen) setFullScreen(true);
        box.hidden = true;
        boxOpen = null;
        resolve(code);
      };
      const button = (label, code, fullScreen) => {
        const b = document.createElement("button");
        b.type = "button";
        b.textContent = label;
        b.addEventListener("click", () => answer(code, fullScreen));
        boxButtons.appendChild(b);
        return b;
      };
      let first;
      if (yesNo) {
        first = button(words.yes, AnswerYes, false);
        button(words.no, AnswerNo, true);
      } else {
        first = button(words.ok, AnswerOk, false);
      }
      boxOpen = {
        key: (event) => {
          if (event.key === "Enter") {
            event.preventDefault();
            answer(yesNo ? AnswerYes : AnswerOk, false);
          } else if (event.key === "Escape") {
            event.preventDefault();
            answer(yesNo ? AnswerNo : AnswerOk, yesNo);
          }
        },
      };
      box.hidden = false;
      first.focus();
    });
  }

  function setFullScreen(on) {
    fillScreen = on;
    if (on && !document.fullscreenElement && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    } else if (!on && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
    layout();
  }

  // ---- The profile in the browser's storage. IndexedDB (the /profile folder) holds it at any
  // size; localStorage holds a copy too where it fits, because only a localStorage write is sure
  // to be kept when the page is closed or reloaded. A generation number says which is newer.
  let generation = 0;
  let syncing = Promise.resolve();
  let keepStoredProfile = false;

  function asBinaryString(bytes) {
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return s;
  }
  function fromBinaryString(s) {
    const bytes = new Uint8Array(s.length);
    for (let i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
    return bytes;
  }
  function syncToIndexedDb() {
    syncing = syncing.then(() => new Promise((resolve) => {
      FS.syncfs(false, (error) => {
        if (error) console.warn("vantoria: the profile could not be written to IndexedDB:", error);
        resolve();
      });
    }));
    return syncing;
  }
  // Called the moment a save has put the new file in place.
  function profileSaved() {
    let bytes;
    try {
      bytes = FS.readFile(profilePath);
    } catch (e) {
      return;
    }
    generation += 1;
    try {
      localStorage.setItem(storedProfileKey, asBinaryString(bytes));
      localStorage.setItem(storedGenerationKey, String(generation));
    } catch (e) {
      // Too large for localStorage: IndexedDB alone keeps it, and the older copy must not win.
      try {
        localStorage.removeItem(storedProfileKey);
        localStorage.removeItem(storedGenerationKey);
      } catch (ignored) {}
    }
    FS.writeFile(generationPath, String(generation));
    syncToIndexedDb();
    flushFrames = 0;
    saves += 1;
    for (const watcher of saveWatchers.splice(0)) watcher();
  }
  function isProfile(path) {
    return path === profilePath || path === profileName || path.endsWith("/" + profileName);
  }
  function restoreProfile() {
    let stored = 0;
    try {
      stored = parseInt(FS.readFile(generationPath, { encoding: "utf8" }), 10) || 0;
    } catch (e) {}
    let kept = 0;
    let copy = null;
    try {
      kept = parseInt(localStorage.getItem(storedGenerationKey), 10) || 0;
      copy = localStorage.getItem(storedProfileKey);
    } catch (e) {}
    generation = Math.max(stored, kept);
    if (copy !== null && kept > stored) {
      FS.writeFile(profilePath, fromBinaryString(copy));
      FS.writeFile(generationPath, String(kept));
      syncToIndexedDb();
    }
  }

  // ---- Saving when the page goes away. The page saves as the player does, by S, which the game
  // answers two frames later (the press, then the release). A closing page runs no more tasks
  // after its last event, but it still runs the promises that event settles: so the game's waits
  // end at once until the save is in place, and those frames run to their end inside the event.
  const keyS = 31;
  let flushFrames = 0;
  // Ends the animation frame or pacing pause the game waits for, if it waits for one.
  let frameWaiter = null;
  let saves = 0;
  const saveWatchers = [];
  function askToSave(now) {
    post(KeyDown, keyS, 0);
    post(KeyUp, keyS, 0);
    if (!now) return;
    flushFrames = 8;
    if (frameWaiter) frameWaiter();
  }
  function saveWhenGone() {
    if (gameRunning && !keepStoredProfile) askToSave(true);
  }
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") {
      saveWhenGone();
    } else {
      post(Redraw, 0, 0);
    }
  });
  window.addEventListener("pagehide", saveWhenGone);
  function nextSave(timeoutMs) {
    return new Promise((resolve) => {
      const watcher = () => resolve(true);
      saveWatchers.push(watcher);
      setTimeout(() => {
        const i = saveWatchers.indexOf(watcher);
        if (i >= 0) saveWatchers.splice(i, 1);
        resolve(false);
      }, timeoutMs);
    });
  }

  // ---- Download and upload of the profile file.
  async function download() {
    if (gameRunning) {
      const saved = nextSave(3000);
      askToSave(false);
      await saved;
    }
    let bytes;
    try {
      bytes = FS.readFile(profilePath);
    } catch (e) {
      showBox("Vantoria", words.noProfile, false);
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = profileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  // What the game reads of any file it loads as the desktop does, a damaged one included; a file
  // without a single group holds no progress (a picture chosen by mistake) and would only replace
  // the player's, so it is refused.
  function holdsGroup(bytes) {
    const text = new TextDecoder("utf-8").decode(bytes);
    return text.split(/\r\n|\r|\n/).some((line) => /^\s*\[[^\]]*\]/.test(line));
  }
  async function upload(file) {
    const refuse = (reason) => showBox("Vantoria", words.refused + "\n\n" + words.reason + ": " + reason, false);
    if (file.size > uploadLimitBytes) return refuse(words.tooLarge);
    const bytes = new Uint8Array(await file.arrayBuffer());
    if (!holdsGroup(bytes)) return refuse(words.noGroup);
    // The game reads the new file as it reads any profile, at its start: the page starts anew,
    // and the progress of the board shown now is not saved over the file just loaded.
    keepStoredProfile = true;
    FS.writeFile(profilePath, bytes);
    profileSaved();
    await syncing;
    location.reload();
  }
  document.getElementById("download").addEventListener("click", download);
  const fileInput = document.getElementById("file");
  document.getElementById("upload").addEventListener("click", () => fileInput.click());
  fileInput.addEventListener("change", () => {
    if (fileInput.files.length > 0) upload(fileInput.files[0]);
    fileInput.value = "";
  });

  // ---- The end of the game, and playing on.
  const ended = document.getElementById("ended");
  document.getElementById("ended-text").textContent = words.ended;
  const again = document.getElementById("again");
  again.textContent = words.again;
  again.addEventListener("click", () => location.reload());
  async function gameEnded() {
    gameRunning = false;
    await syncing;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    ended.hidden = false;
    again.focus();
  }

  // ---- The game's own time for each frame: what it runs between one present and the next,
  // putting the picture on the canvas included, without the time it waits for the browser (an
  // animation frame, an event, a pause, a box's answer). A wait that is over at once is no wait.
  let workSoFar = 0;
  let runningSince = 0;
  let frameFromAnimation = false;
  function waitBegins() {
    workSoFar += performance.now() - runningSince;
  }
  function waitEnds() {
    runningSince = performance.now();
  }
  // The game's wait for what `begin` settles (it is given the function that ends the wait). The
  // wait begins once the game's stack is unwound, which is the game's time too.
  function gameWaits(begin) {
    queueMicrotask(waitBegins);
    return new Promise((resolve) => begin((value) => {
      waitEnds();
      resolve(value);
    }));
  }

  // ---- What the game calls (platform/web/page_calls.cpp).
  const page = {
    post,
    takeEvent(out) {
      const e = queue.shift();
      if (!e) return 0;
      const heap = Module.HEAP32;
      heap[out >> 2] = e[0];
      heap[(out >> 2) + 1] = e[1];
      heap[(out >> 2) + 2] = e[2];
      return 1;
    },
    waitEvent(timeoutMs) {
      if (queue.length > 0) return Promise.resolve(1);
      return gameWaits((resolve) => {
        waiter = resolve;
        if (timeoutMs >= 0) {
          setTimeout(() => {
            if (waiter === resolve) {
              waiter = null;
              resolve(queue.length > 0 ? 1 : 0);
            }
          }, timeoutMs);
        }
      });
    },
    present(rgba, w, h) {
      const pixels = new Uint8ClampedArray(Module.HEAPU8.buffer, rgba, w * h * 4);
      context.putImageData(new ImageData(pixels, w, h), 0, 0);
      const shown = performance.now();
      if (frameFromAnimation) {
        page.frameWork.push(workSoFar + shown - runningSince);
        if (page.frameWork.length > 600) page.frameWork.shift();
      }
      frameFromAnimation = false;
      workSoFar = 0;
      runningSince = shown;
      if (!page.firstFrameAt) {
        page.firstFrameAt = performance.now();
        document.body.dataset.firstFrame = "1";
        setTimeout(keepOffline, 0);
      }
    },
    nextFrame() {
      if (flushFrames > 0) {
        flushFrames -= 1;
        return Promise.resolve();
      }
      return gameWaits((resolve) => {
        const frame = requestAnimationFrame(() => {
          frameWaiter = null;
          frameFromAnimation = true;
          resolve();
        });
        frameWaiter = () => {
          cancelAnimationFrame(frame);
          frameWaiter = null;
          resolve();
        };
      });
    },
    sleep(ms) {
      if (flushFrames > 0) return Promise.resolve();
      return gameWaits((resolve) => {
        const timer = setTimeout(() => {
          frameWaiter = null;
          resolve();
        }, ms);
        frameWaiter = () => {
          clearTimeout(timer);
          frameWaiter = null;
          resolve();
        };
      });
    },
    showBox: (title, text, yesNo) => gameWaits((resolve) => showBox(title, text, yesNo).then(resolve)),
    setFullScreen,
    // When the first frame reached the canvas (since the page began to load), and the game's own
    // time for each of the last frames that followed an animation frame, in milliseconds: what
    // the benchmark reads.
    firstFrameAt: 0,
    frameWork: [],
  };

  // The fonts are fetched while the game's code loads.
  const fonts = ["LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf"].map((name) =>
    fetch("fonts/" + name).then((r) => r.arrayBuffer()).then((b) => [name, new Uint8Array(b)]));

  // The desktop's command line, as far as a page has one: ?language=en, and ?window to start in
  // the page without the start question.
  const args = [];
  if (english) args.push("--language", "en");
  if (params.has("window")) args.push("--window");

  window.Module = {
    page,
    arguments: args,
    canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    preRun: [
      () => {
        addRunDependency("vantoria-fonts");
        FS.mkdir("/fonts");
        Promise.all(fonts).then((loaded) => {
          for (const [name, bytes] of loaded) FS.writeFile("/fonts/" + name, bytes);
          removeRunDependency("vantoria-fonts");
        }, (error) => {
          console.warn("vantoria: the font could not be loaded:", error);
          removeRunDependency("vantoria-fonts");
        });
        FS.mkdir(profileDir);
        // The game syncs each save's file and then the folder, as on a disk: each sync waits
        // until IndexedDB holds the folder. Not in a closing page, which runs no IndexedDB
        // transaction to its end: its save is kept by the localStorage copy, at once.
        const mount = FS.mount(IDBFS, {}, profileDir).mount;
        mount.type = Object.assign({}, IDBFS, {
          syncfs: (m, populate, done) => (flushFrames > 0 ? done(null) : IDBFS.syncfs(m, populate, done)),
        });
        // A save ends by renaming its new file over the profile: that is when it is kept.
        const rename = FS.rename;
        FS.rename = (from, to) => {
          rename.call(FS, from, to);
          if (isProfile(to)) profileSaved();
        };
        addRunDependency("vantoria-profile");
        profileDb.then((db) => {
          // Only a connection IDBFS would have made itself: another runtime opens its own.
          if (db && IDBFS.DB_VERSION === profileDbVersion && IDBFS.DB_STORE_NAME === profileStore) {
            IDBFS.dbs[profileDir] = db;
          } else if (db) {
            db.close();
          }
          FS.syncfs(true, (error) => {
            if (error) console.warn("vantoria: IndexedDB could not be read:", error);
            restoreProfile();
            FS.chdir(profileDir);
            removeRunDependency("vantoria-profile");
          });
        });
      },
    ],
    onRuntimeInitialized: () => {
      gameRunning = true;
    },
    onGameEnded: gameEnded,
  };

  // The offline copy is made once the game is on the screen: its worker and its downloads would
  // only slow the start. A game that never gets there still gets one.
  let offlineAsked = false;
  function keepOffline() {
    if (offlineAsked || !("serviceWorker" in navigator) || location.protocol === "file:") return;
    offlineAsked = true;
    navigator.serviceWorker.register("service_worker.js").catch((error) =>
      console.warn("vantoria: no offline copy:", error));
  }
  setTimeout(keepOffline, 10000);
})();
