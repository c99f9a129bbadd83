// The page side of corvane's web front end (corvane/platform/web/page_calls.cpp calls the
// methods of corvanePage). The build puts this file in front of the module's own script,
// inside its scope, so FS and IDBFS are at hand. It draws the picture on the canvas, keeps
// the key presses until the program polls, wakes the program's waits for input, plays tones
// through Web Audio once a key has been pressed, and keeps the files of the working folder
// in the browser's IndexedDB so that Menu.dat survives a reload.
var corvanePage = (function () {
  'use strict';
  var kHome = '/home/velmora';
  var kToneLevel = 0.18;  // the window's square wave: amplitude 6000 of 32767
  var canvas = document.getElementById('screen');
  var note = document.getElementById('note');
  var context = canvas.getContext('2d');
  var picture = document.createElement('canvas');  // the picture at its own size
  var pictureContext = picture.getContext('2d');
  var keys = [];
  var resized = false;
  var wake = null;  // ends the program's current wait
  var audio = null;
  var turns = new MessageChannel();  // a turn without the clamping of timers

  function wakeUp() {
    if (wake !== null) wake();
  }
  turns.port1.onmessage = wakeUp;

  function pixelRatio() {
    return window.devicePixelRatio || 1;
  }

  function modifierBits(event) {
    return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
        (event.getModifierState('CapsLock') ? 8 : 0) |
        (event.getModifierState('NumLock') ? 16 : 0);
  }

  var kModifierKeys = ['ShiftLeft', 'ShiftRight', 'ControlLeft', 'ControlRight', 'AltLeft',
                       'AltRight', 'MetaLeft', 'MetaRight', 'CapsLock', 'NumLock'];

  // Browsers let a page sound only after the user did something, and not every key counts
  // for that (a modifier alone, Esc): the sound starts with the first key and is resumed
  // by a later one while the browser holds it back.
  function startAudio() {
    if (audio) {
      if (audio.context.state === 'suspended') audio.context.resume();
      return;
    }
    if (audio === false) return;
    try {
      var Context = window.AudioContext || window.webkitAudioContext;
      var audioContext = new Context();
      var oscillator = audioContext.createOscillator();
      var gain = audioContext.createGain();
      oscillator.type = 'square';
      gain.gain.value = 0;
      oscillator.connect(gain);
      gain.connect(audioContext.destination);
      oscillator.start();
      audio = {context: audioContext, oscillator: oscillator, gain: gain};
    } catch (failure) {
      audio = false;  // no sound on this page
    }
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen();
    }
  }

  window.addEventListener('keydown', function (event) {
    if (event.metaKey || kModifierKeys.indexOf(event.code) >= 0) return;
    event.preventDefault();
    startAudio();
    if (event.altKey && event.code === 'Enter') {
      if (!event.repeat) toggleFullScreen();
      return;
    }
    keys.push({code: event.code, modifiers: modifierBits(event)});
    wakeUp();
  });
  window.addEventListener('resize', function () {
    resized = true;
    wakeUp();
  });

  // Files: the working folder lives in IndexedDB; every change is saved at once.
  var saving = false;
  var saveAgain = false;
  function save() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function () {
      saving = false;
      if (saveAgain) {
        saveAgain = false;
        save();
      }
    });
  }

  function saveAfter(name, changes) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      if (changes.apply(null, arguments)) save();
      return result;
    };
  }

  function inHome(path) {
    return typeof path === 'string' && path.indexOf(kHome) === 0;
  }

  function watchChanges() {
    saveAfter('close', function (stream) {
      return (stream.flags & 3) !== 0 && inHome(stream.path);  // opened for writing
    });
    ['unlink', 'rename', 'rmdir', 'mkdir', 'truncate'].forEach(function (name) {
      saveAfter(name, function (path) {
        return typeof path === 'string' && inHome(PATH_FS.resolve(path));
      });
    });
    window.addEventListener('pagehide', save);
  }

  // A few files for the command interpreter and the file menus, on the first visit.
  var kExamples = {
    'README.TXT': 'corvane in a web browser.\r\nThis folder is kept in the browser\'s storage:\r\n' +
        'Menu.dat and every file you write here are still here after a reload.\r\n',
    'NOTES.TXT': 'Type EXIT at the prompt to go back to the menu.\r\n',
    'KEYS.DOC': 'Left/Right or a first letter opens a menu, Up/Down and Enter run an item,\r\n' +
        'Esc goes back.\r\n',
    'HELLO.BAS': '10 PRINT "HELLO"\r\n20 END\r\n',
  };

  function writeExamples() {
    Object.keys(kExamples).forEach(function (name) {
      FS.writeFile(kHome + '/' + name, kExamples[name]);
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(kHome);
    FS.mount(IDBFS, {}, kHome);
    addRunDependency('corvane-storage');
    FS.syncfs(true, function () {
      if (FS.readdir(kHome).length <= 2) writeExamples();  // only . and ..
      FS.chdir(kHome);
      watchChanges();
      save();
      removeRunDependency('corvane-storage');
    });
  });

  return {
    scaleName: function () {
      return new URLSearchParams(window.location.search).get('scale') || '';
    },
    roomWidth: function () {
      return Math.floor(window.innerWidth * pixelRatio());
    },
    roomHeight: function () {
      return Math.floor((window.innerHeight - note.offsetHeight) * pixelRatio());
    },
    show: function (rgba, width, height, factor, x, y, w, h, border) {
      if (picture.width !== width || picture.height !== height) {
        picture.width = width;
        picture.height = height;
      }
      pictureContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      if (canvas.width !== width * factor || canvas.height !== height * factor) {
        canvas.width = width * factor;
        canvas.height = height * factor;
      }
      context.imageSmoothingEnabled = false;
      context.drawImage(picture, 0, 0, width * factor, height * factor);
      var ratio = pixelRatio();
      canvas.style.left = x / ratio + 'px';
      canvas.style.top = y / ratio + 'px';
      canvas.style.width = w / ratio + 'px';
      canvas.style.height = h / ratio + 'px';
      document.body.style.background = '#' + (0x1000000 + border).toString(16).slice(1);
    },
    takeKey: function () {
      return keys.length > 0 ? keys.shift() : null;
    },
    takeResize: function () {
      var was = resized;
      resized = false;
      return was;
    },
    wait: function (milliseconds) {
      return new Promise(function (resolve) {
        var timer = null;
        function done() {
          wake = null;
          if (timer !== null) clearTimeout(timer);
          resolve();
        }
        wake = done;
        if (milliseconds > 0) {
          timer = setTimeout(done, milliseconds);
        } else {
          turns.port2.postMessage(0);
        }
      });
    },
    tone: function (delay, frequency, duration) {
      if (!audio) return;
      var start = audio.context.currentTime + Math.max(0, delay);
      var audible = frequency >= 20 && frequency <= 20000;
      if (audible) audio.oscillator.frequency.setValueAtTime(frequency, start);
      audio.gain.gain.setValueAtTime(audible ? kToneLevel : 0, start);
      audio.gain.gain.setValueAtTime(0, start + duration);
    },
    dropTones: function (delay) {
      if (!audio) return;
      var from = audio.context.currentTime + Math.max(0, delay);
      audio.oscillator.frequency.cancelScheduledValues(from);
      audio.gain.gain.cancelScheduledValues(from);
      audio.gain.gain.setValueAtTime(0, from);
    },
    ended: function () {
      note.textContent = 'corvane has ended. Reload the page to start it again.';
    },
  };
})();
