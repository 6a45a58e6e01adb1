#!/usr/bin/env bash
# Plays the real game as a player would: its own Xvfb and openbox, the start question answered
# with the keyboard, elements spawned, dragged and combined with the mouse, the profile saved,
# and the game ended by Escape, by the window manager's close request and by SIGTERM. Last, the
# game is started where no X server answers: it must say so and stop without touching the
# profile. The signals phase sends SIGHUP and SIGKILL at the start question (the game and its box
# must go, nothing written), SIGHUP in play (saved), and starts a second game in the folder of a
# running one (it must say so and end with code 1, the profile untouched). The window-icon run checks that the game's window carries its icon; the menu-entry run
# starts an unpacked package's game as its menu entry does and checks where the profile goes. The
# quick-clicks phase clicks the right button with no pause at all: its four spawn.
#
#   play_test.sh <vantoria executable> [all|play|screen|no-display|window-icon|signals|quick-clicks] [x_pixels reader]
#   play_test.sh <package root>/usr/games/vantoria menu-entry
#
# The screen phase reads what the window shows after each action, with no further input event:
# the first frame, a key's effect, spawns and clicks without motion, a held button, an idle CPU.
#   play_test.sh <vantoria executable> lib
#
# "lib" only defines the helpers, for scripts that source this one (xvfb_screen, set before,
# chooses the screen's size).
#
# VANTORIA_E2E_STEP (seconds, default 0.1) is the pause after each input event;
# VANTORIA_E2E_KEEP=1 keeps the scratch directory.
set -Eeuo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
  echo "usage: $0 <vantoria executable> [all|play|screen|no-display|window-icon|signals|quick-clicks|menu-entry|lib] [x_pixels reader]" >&2
  exit 2
fi
game=$(realpath "$1")
phase=${2:-all}
pixels=${3:-}
step=${VANTORIA_E2E_STEP:-0.1}

work=$(mktemp -d "${TMPDIR:-/tmp}/vantoria-e2e.XXXXXX")
board="$work/board"       # the game's working directory, shared by the runs as a player's would be
home="$work/home"         # openbox writes its cache and settings here, not into the real home
runtime="$work/runtime"   # XDG_RUNTIME_DIR, as every desktop session has one
mkdir -p "$board" "$home"
mkdir -m 700 "$runtime"
profile="$board/Zozevoro Profile.pref"
here="$board"             # where the next game starts

xvfb_pid=""
wm_pid=""
game_pid=""
run_name=""
failed=0

log() { echo "e2e: $*" >&2; }

# Ends what this script started, game first and X server last, each by its own id.
stop_pid() {
  local pid=$1
  [[ -n $pid ]] || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  local rc=$?
  trap - ERR
  stop_pid "$game_pid"
  stop_pid "$wm_pid"
  stop_pid "$xvfb_pid"
  if [[ $rc -ne 0 || $failed -ne 0 || ${VANTORIA_E2E_KEEP:-0} == 1 ]]; then
    log "scratch directory kept: $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM

dump_logs() {
  local f
  for f in "$work"/*.log "$work"/*.err "$work"/*.out; do
    [[ -s $f ]] || continue
    echo "----- ${f#"$work"/}" >&2
    tail -n 40 "$f" >&2
  done
}

fail() {
  trap - ERR
  failed=1
  echo "FAIL${run_name:+ ($run_name)}: $*" >&2
  dump_logs
  exit 1
}

# A command that fails where nothing checks it ends the test as set -e would, but says where and
# what, as every other failure does.
on_error() {
  local rc=$1 line=$2 command=$3
  # Only the script itself: a command substitution's own failures are its caller's to judge.
  [[ $BASHPID == "$$" ]] || return 0
  fail "line $line of $(basename "${BASH_SOURCE[1]:-$0}"): '$command' failed with exit code $rc"
}
trap 'on_error $? $LINENO "$BASH_COMMAND"' ERR

# Every X tool call is bounded: a window that never comes must fail the test, not hang it.
x() { timeout 10 "$@" || fail "'$*' failed or timed out"; }

# wait_until <seconds> <what> <command...>: polls the command until it succeeds. A check may set
# seen to what it found, which a timeout then reports.
seen=""
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  seen=""
  until "$@"; do
    [[ $SECONDS -lt $deadline ]] ||
      fail "timed out after ${seconds}s waiting for $what${seen:+; last seen: $seen}"
    sleep 0.1
  done
}

# ---------------------------------------------------------------- the X server and window manager

export XAUTHORITY="$work/Xauthority"

start_x() {
  local cookie n first
  cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  : >"$XAUTHORITY"
  # Start at a number of our own below 500 (the no-display run looks above) so tests running in
  # parallel rarely meet; Xvfb refuses a number whose socket is taken, and the next one is tried.
  first=$((100 + $$ % 300))
  for n in $(seq "$first" $((first + 99))); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
    xauth -q -f "$XAUTHORITY" add ":$n" . "$cookie"
    : >"$work/xvfb.ready"
    # -displayfd: Xvfb writes the number there once it accepts connections. -noreset: by default
    # the server starts afresh whenever its last client leaves, and a client connecting just then
    # (openbox after a first look at the screen) is refused.
    Xvfb ":$n" -displayfd 3 -noreset -screen 0 "${xvfb_screen:-1024x768x24}" -nolisten tcp \
      -auth "$XAUTHORITY" 3>"$work/xvfb.ready" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local deadline=$((SECONDS + 20))
    while kill -0 "$xvfb_pid" 2>/dev/null && [[ ! -s $work/xvfb.ready ]]; do
      [[ $SECONDS -lt $deadline ]] || fail "Xvfb :$n did not come up"
      sleep 0.05
    done
    if [[ -s $work/xvfb.ready ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
      # Up is not enough: a client must reach this server with this cookie, and a window
      # manager must be able to start on it. A number another server answers on as well (one
      # this machine's files do not show) is left for the next.
      if ! DISPLAY=":$n" timeout 10 xwininfo -root >/dev/null 2>"$work/x-check.err"; then
        log "Xvfb :$n does not answer ($(head -n 1 "$work/x-check.err")); trying the next number"
      elif start_window_manager ":$n"; then
        export DISPLAY=":$n"
        log "Xvfb on $DISPLAY"
        return 0
      else
        log "openbox could not start on :$n ($(head -n 1 "$work/openbox.log")); trying the next number"
      fi
      stop_pid "$xvfb_pid"
      xvfb_pid=""
      continue
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  fail "no free display number for Xvfb"
}

# start_window_manager <display>: openbox managing that screen within the bound, or false (it
# ended, or never answered).
start_window_manager() {
  DISPLAY=$1 HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  local deadline=$((SECONDS + 30))
  until DISPLAY=$1 wmctrl -m >/dev/null 2>&1; do
    if ! kill -0 "$wm_pid" 2>/dev/null || [[ $SECONDS -ge $deadline ]]; then
      stop_pid "$wm_pid"
      wm_pid=""
      return 1
    fi
    sleep 0.1
  done
}

# ---------------------------------------------------------------- the game

# The environment of a player's desktop session; nothing of a headless test run leaks in.
game_env=(
  env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER
  XDG_RUNTIME_DIR="$runtime"
  # SDL and the X, D-Bus and Mesa libraries it loads keep allocations to process exit and unload
  # some of those libraries first, so their leak reports cannot be suppressed by name; the unit
  # tests check our own code for leaks under SDL's headless driver.
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
)

# start_game <name> [VARIABLE=value...]
start_game() {
  run_name=$1
  shift
  log "run: $run_name"
  (cd "$here" && exec "${game_env[@]}" "$@" "$game" >"$work/$run_name.out" 2>"$work/$run_name.err") &
  game_pid=$!
}

# start_command <name> <directory> <command and arguments, with VARIABLE=value first>: the game as
# some other starter runs it.
start_command() {
  run_name=$1
  local directory=$2
  shift 2
  log "run: $run_name"
  (cd "$directory" && exec "${game_env[@]}" "$@" >"$work/$run_name.out" 2>"$work/$run_name.err") &
  game_pid=$!
}

game_alive() { kill -0 "$game_pid" 2>/dev/null; }

# The game's exit code once it has ended by itself within the bound.
await_exit() {
  local seconds=$1
  local deadline=$((SECONDS + seconds))
  while game_alive; do
    [[ $SECONDS -lt $deadline ]] || fail "the game did not end within ${seconds}s"
    sleep 0.1
  done
  local rc=0
  wait "$game_pid" || rc=$?
  game_pid=""
  exit_code=$rc
}

no_sanitizer_reports() {
  if grep -q -E 'runtime error|AddressSanitizer|LeakSanitizer' "$work/$run_name.err"; then
    fail "sanitizer report on stderr"
  fi
}

# Windows titled Vantoria as "id width height" lines. Debian's xdotool (3.20160805) does not find
# the start question's window by its name; wmctrl asks the window manager instead.
vantoria_windows() { wmctrl -lG 2>/dev/null | awk '$NF == "Vantoria" { print $1, $5, $6 }'; }

find_question() {
  game_alive || fail "the game ended before asking (exit code and stderr below)"
  seen="windows titled Vantoria (id width height): $(vantoria_windows | tr '\n' ';')"
  question=$(vantoria_windows | awk '!($2 == 800 && $3 == 600) { print $1; exit }')
  [[ -n $question ]]
}

find_board_window() {
  game_alive || fail "the game ended before its window appeared"
  local id info
  seen="windows titled Vantoria (id width height): $(vantoria_windows | tr '\n' ';')"
  for id in $(xdotool search --name '^Vantoria$' 2>/dev/null); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    if grep -q 'Width: 800$' <<<"$info" && grep -q 'Height: 600$' <<<"$info" &&
      grep -q 'Map State: IsViewable' <<<"$info"; then
      # SDL may make a window's X window anew when it gives it a renderer: only an id seen at
      # two looks in a row is the window that stays.
      [[ $id == "${last_board_window:-}" ]] && { win=$id; return 0; }
      last_board_window=$id
      return 1
    fi
  done
  return 1
}

# Starts the game and answers its start question, a window of its own, with Return: "Ja", the
# windowed mode. The pointer is parked away first so that the game's warp to the start place shows.
#   start_windowed_game <name> [start_command's directory and command]
start_windowed_game() {
  open_windowed_game "$@"
  x xdotool windowactivate --sync "$win"
}

# As start_windowed_game, but leaves the window as it first came up, before anything is sent to it.
open_windowed_game() {
  x xdotool mousemove --sync 0 0
  if [[ $# -gt 1 ]]; then start_command "$@"; else start_game "$1"; fi
  wait_until 30 "the start question" find_question
  x xdotool windowactivate --sync "$question"
  x xdotool keydown Return
  sleep "$step"
  x xdotool keyup Return
  wait_until 30 "the 800x600 game window" find_board_window
  # The window opens before the pictures are built; then the game warps the pointer to its start
  # place. Input sent before that warp would land where the warp put the pointer.
  wait_until 30 "the pointer at its start place (394, 294)" pointer_at_start
}

pointer_at_start() {
  game_alive || fail "the game ended during start-up"
  local info left top X Y
  info=$(xwininfo -id "$win" 2>/dev/null) || return 1
  left=$(awk -F: '/Absolute upper-left X/ { print $2 + 0 }' <<<"$info")
  top=$(awk -F: '/Absolute upper-left Y/ { print $2 + 0 }' <<<"$info")
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=')"
  seen="the pointer at ${X:-?},${Y:-?}, the window's corner at $left,$top"
  [[ ${X:-} == $((left + 394)) && ${Y:-} == $((top + 294)) ]]
}

move() {
  x xdotool mousemove --sync --window "$win" "$1" "$2"
  sleep "$step"
}

# Each press is held for a step, as a player's finger would; nothing else is sent to push frames.
press() { x xdotool mousedown "$1"; sleep "$step"; }
release() { x xdotool mouseup "$1"; sleep "$step"; }
tap_key() { x xdotool keydown "$1"; sleep "$step"; x xdotool keyup "$1"; sleep "$step"; }

right_click() { move "$1" "$2"; press 3; release 3; }

# Picks up at the first point, moves there in steps with the button held, drops at the second.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 i
  move "$x1" "$y1"
  press 1
  for i in 1 2 3 4 5; do
    move $((x1 + (x2 - x1) * i / 6)) $((y1 + (y2 - y1) * i / 6))
  done
  move "$x2" "$y2"
  release 1
}

# ---------------------------------------------------------------- the profile

# What the game writes: a UTF-8 byte-order mark, an empty first line, CR LF line ends.
write_profile() {
  local out=$1
  shift
  {
    printf '\xef\xbb\xbf\r\n'
    printf '%s\r\n' "; ====================================" "; Hier Werden Die Elemente Gespeichert" \
      "; ====================================" "$@"
  } >"$out"
}

# element <position> <id> <type> <sprite2d> <sprite3d> <x> <y>
element() {
  printf '%s\n' "[Element $1]" "ElementID = $2" "ElementType = $3" "ElementSprite2D = $4" \
    "ElementSprite3D = $5" "ElementX = $6" "ElementY = $7"
}

# After run 1: Fire (id 1) dropped on Water (id 2) is Steam where it was dropped; Earth (3) and
# Air (4) lie where they were spawned.
mapfile -t after_first < <(
  printf '%s\n' "[ElementsFound]" "ElementsFound = 1" "ElementFoundSteam = 1"
  element 1 1 Steam 99 100 420 290
  element 2 3 Earth 39 40 390 324
  element 3 4 Air 44 45 356 290
)
# Loading numbers the board 1, 2, 3 in file order; the rest is unchanged.
mapfile -t after_second < <(
  printf '%s\n' "[ElementsFound]" "ElementsFound = 1" "ElementFoundSteam = 1"
  element 1 1 Steam 99 100 420 290
  element 2 2 Earth 39 40 390 324
  element 3 3 Air 44 45 356 290
)
# Run 3 spawns around (200, 150); the ids go on from the last saved one.
mapfile -t after_third < <(
  printf '%s\n' "${after_second[@]}"
  element 4 4 Fire 29 30 190 106
  element 5 5 Water 34 35 224 140
  element 6 6 Earth 39 40 190 174
  element 7 7 Air 44 45 156 140
)
write_profile "$work/expected-1.pref" "${after_first[@]}"
write_profile "$work/expected-2.pref" "${after_second[@]}"
write_profile "$work/expected-3.pref" "${after_third[@]}"

profile_is() {
  seen="no profile"
  [[ -f $profile ]] || return 1
  seen="a profile of $(wc -c <"$profile") bytes, not $(basename "$1")"
  cmp -s "$profile" "$1"
}

expect_profile() {
  if ! profile_is "$1"; then
    [[ -f $profile ]] || fail "no profile written"
    diff <(tr -d '\r' <"$1") <(tr -d '\r' <"$profile") >&2 || true
    cmp "$1" "$profile" >&2 || true
    fail "the profile differs from $(basename "$1") (diff: expected < > written)"
  fi
}

# An old time stamp on the profile shows whether the game writes it again, even unchanged.
age_profile() { touch -d '2001-01-01 00:00:00' "$profile"; }
profile_rewritten() {
  seen="the profile last written at $(stat -c %y "$profile" 2>/dev/null || echo never)"
  [[ $(stat -c %Y "$profile") -gt 1000000000 ]]
}

# ---------------------------------------------------------------- the runs

play() {
  start_x

  # Run 1: a fresh directory, an empty board.
  start_windowed_game first
  right_click 400 300
  drag 395 262 430 300
  tap_key s
  wait_until 10 "the profile after S" profile_is "$work/expected-1.pref"
  expect_profile "$work/expected-1.pref"
  grep -q $'^ElementFoundSteam = 1\r$' "$profile" || fail "no ElementFoundSteam = 1"
  grep -q $'^ElementsFound = 1\r$' "$profile" || fail "no ElementsFound = 1"
  grep -q $'^ElementType = Steam\r$' "$profile" || fail "no Steam element"
  [[ $(head -c 3 "$profile" | od -An -tx1 | tr -d ' ') == efbbbf ]] || fail "no byte-order mark"
  age_profile
  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "Escape: exit code $exit_code"
  no_sanitizer_reports
  profile_rewritten || fail "Escape did not write the profile"
  expect_profile "$work/expected-1.pref"

  # Run 2: the board comes back from the profile; S saves it as loaded.
  start_windowed_game second
  age_profile
  tap_key s
  wait_until 10 "the profile after S" profile_rewritten
  expect_profile "$work/expected-2.pref"
  cp "$profile" "$work/second-S.pref"
  age_profile
  # The window manager's close request, as from the title bar.
  x wmctrl -i -c "$(printf '0x%x' "$win")"
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "close request: exit code $exit_code"
  no_sanitizer_reports
  profile_rewritten || fail "the close request did not write the profile"
  cmp "$work/second-S.pref" "$profile" >&2 || fail "quitting changed what S had written"

  # Run 3: new elements continue the ids; SIGTERM saves them.
  start_windowed_game third
  right_click 200 150
  age_profile
  kill -TERM "$game_pid"
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "SIGTERM: exit code $exit_code"
  no_sanitizer_reports
  profile_rewritten || fail "SIGTERM did not write the profile"
  expect_profile "$work/expected-3.pref"
  run_name=""
}

# ---------------------------------------------------------------- what the window shows

# How long the window may take to show what an action leads to, on a busy machine.
show_seconds=${VANTORIA_E2E_SHOW_SECONDS:-10}

# lit <x0> <y0> <x1> <y1>: the window shows something other than black there; lit_count says how
# much.
# A window the window manager is still taking in (reparenting unmaps it for a moment) cannot be
# read; that is "not yet", and a wait goes on.
lit() {
  if ! lit_count=$("$pixels" "$win" count "$@" 2>"$work/x_pixels.err"); then
    lit_count="(unreadable: $(head -n 1 "$work/x_pixels.err"))"
    return 2
  fi
  [[ $lit_count -gt 0 ]]
}
dark() {
  local rc=0
  lit "$@" || rc=$?
  [[ $rc -eq 1 ]]
}

shot() { "$pixels" "$win" save "$work/$1.ppm" 2>/dev/null || true; }

# expect_lit <what> <x0> <y0> <x1> <y1> / expect_dark ...: the window is read again and again,
# with no event sent, until it shows what is expected or the time is up.
expect_lit() { expect_shown "$1" lit "${@:2}"; }
expect_dark() { expect_shown "$1" dark "${@:2}"; }
expect_shown() {
  local what=$1 check=$2
  shift 2
  local deadline=$((SECONDS + show_seconds))
  until "$check" "$@"; do
    if [[ $SECONDS -ge $deadline ]]; then
      shot "$run_name-failed"
      fail "$what: after ${show_seconds}s still $lit_count pixels lit in $* (expected $check)"
    fi
    sleep 0.05
  done
}

# The game's pointer drawn at (x, y): the frame after the pointer moved there is on the screen.
expect_pointer_at() { expect_lit "$1: the pointer at $2,$3" "$2" "$3" $(($2 + 11)) $(($3 + 11)); }

# The four elements a spawn at (px, py) puts around the pointer, each box checked.
expect_spawn_shown() {
  local what=$1 px=$2 py=$3
  expect_lit "$what: Fire" $((px - 10)) $((py - 44)) $((px + 21)) $((py - 13))
  expect_lit "$what: Water" $((px + 24)) $((py - 10)) $((px + 55)) $((py + 21))
  expect_lit "$what: Earth" $((px - 10)) $((py + 24)) $((px + 21)) $((py + 55))
  expect_lit "$what: Air" $((px - 44)) $((py - 10)) $((px - 13)) $((py + 21))
}

# CPU time the game used, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }

# The game used no CPU time for a fifth of a second.
at_rest() {
  local before
  before=$(cpu_ticks)
  sleep 0.2
  [[ $(cpu_ticks) -eq $before ]]
}

window_hidden() {
  [[ $(xprop -id "$win" _NET_WM_STATE 2>/dev/null) == *_NET_WM_STATE_HIDDEN* ]]
}
window_viewable() { xwininfo -id "$win" 2>/dev/null | grep -q 'Map State: IsViewable'; }

screen() {
  [[ -x $pixels ]] || fail "screen: no pixel reader given"
  [[ -n $xvfb_pid ]] || start_x
  here="$work/screen"
  mkdir -p "$here"
  local screen_profile="$here/Zozevoro Profile.pref"

  open_windowed_game screen
  # The first frame, before anything is sent to the window.
  expect_lit "first frame: the buttons" 336 500 463 531
  expect_lit "first frame: the pointer" 394 294 405 305
  x xdotool windowactivate --sync "$win"

  # An idle window sleeps: at most a twentieth of a core over two seconds, once the activation's
  # events are answered.
  wait_until 10 "the game at rest after its activation" at_rest
  local before after
  before=$(cpu_ticks)
  sleep 2
  after=$(cpu_ticks)
  [[ $((after - before)) -le $((2 * $(getconf CLK_TCK) / 20)) ]] ||
    fail "idle window used $((after - before)) clock ticks in 2s"

  # Minimised and restored by the window manager: the picture is drawn again.
  x xdotool windowminimize --sync "$win"
  wait_until 10 "the window manager to have minimised the window" window_hidden
  x wmctrl -i -a "$(printf '0x%x' "$win")"
  wait_until 10 "the window shown again" window_viewable
  expect_lit "restored window: the buttons" 336 500 463 531

  # A key's effect, with nothing after it: A opens the archive, Escape leaves it.
  tap_key a
  expect_lit "after A: the archive's plates" 100 100 300 300
  tap_key Escape
  expect_dark "after Escape in the archive: the board again" 100 100 300 300
  expect_lit "after Escape in the archive: the buttons" 336 500 463 531

  # Three right clicks without motion, each at its own place, each spawns.
  right_click 200 150
  expect_spawn_shown "first still right click" 200 150
  right_click 400 300
  expect_spawn_shown "second still right click" 400 300
  right_click 600 150
  expect_spawn_shown "third still right click" 600 150

  # Holding the left button still on Water of the middle set: nothing else leaves the screen.
  move 430 296
  press 1
  expect_spawn_shown "button held on Water: the sets around it" 200 150
  expect_spawn_shown "button held on Water: the sets around it" 600 150
  expect_lit "button held on Water: Fire" 390 256 421 287
  expect_lit "button held on Water: Earth" 390 324 421 355
  expect_lit "button held on Water: Air" 356 290 387 321
  expect_lit "button held on Water: Water itself" 424 290 455 321
  release 1
  # Dropped where it was held: top-left 10 pixels above and left of the pointer. The frame that
  # shows the pointer moved away came after the release.
  move 700 450
  expect_pointer_at "after the still drop" 700 450
  expect_lit "after the still drop: Water where it was dropped" 420 286 451 317
  expect_dark "after the still drop: nothing carried with the pointer" 680 420 694 449

  # A left click without motion on Fire of the first set drops it where it lies.
  move 196 112
  press 1
  release 1
  move 700 450
  expect_pointer_at "after a still click" 700 450
  expect_lit "after a still click: Fire where it lay" 186 102 217 133
  expect_dark "after a still click: nothing carried with the pointer" 680 420 694 449

  tap_key s
  wait_until 10 "the profile after S" test -f "$screen_profile"
  [[ $(grep -c $'^ElementType = ' "$screen_profile") -eq 12 ]] ||
    fail "screen: expected 12 elements in the profile"
  grep -q $'^ElementX = 186\r$' "$screen_profile" || fail "screen: Fire not dropped at x 186"
  grep -q $'^ElementX = 420\r$' "$screen_profile" || fail "screen: Water not dropped at x 420"
  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "screen: exit code $exit_code"
  no_sanitizer_reports
  here="$board"
  run_name=""
}

# A right click as a touchpad tap or a quick hand makes it: move, press and release sent at once,
# nothing between them, so press and release reach the game within one frame. The tap is not lost:
# the four spawn where it was made, and S writes exactly those four. (What later quick clicks do
# follows the right button's cycle, which the board screen's own tests walk frame by frame.)
# Starts from an empty board; the profile goes first.
quick_clicks() {
  local count
  rm -f "$profile"
  x xdotool mousemove --window "$win" 600 450 click 3
  expect_spawn_shown "a quick right click" 600 450
  tap_key s
  wait_until 15 "the profile after S" test -f "$profile"
  count=$(grep -c $'^ElementType = ' "$profile" || true)
  [[ $count -eq 4 ]] || fail "a quick right click: $count elements in the profile, not 4"
}

quick_clicks_phase() {
  start_x
  rm -f "$profile"
  start_windowed_game quick-clicks
  quick_clicks
  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "quick clicks: exit code $exit_code"
  no_sanitizer_reports
  run_name=""
}

# Run 4: a display name nobody answers. The game must say so in one line and end with an error,
# leaving the player's profile as it was.
no_display() {
  [[ -f $profile ]] || cp "$work/expected-3.pref" "$profile"
  age_profile
  cp -p "$profile" "$work/before-no-display.pref"
  local n
  for n in $(seq 500 999); do
    [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break
  done
  start_game no-display DISPLAY=":$n" XAUTHORITY="$work/none"
  await_exit 15
  [[ $exit_code -ne 0 ]] || fail "no display: exit code 0"
  no_sanitizer_reports
  [[ $(wc -l <"$work/$run_name.err") -eq 1 && -s $work/$run_name.err ]] ||
    fail "no display: expected one line on stderr, got $(wc -l <"$work/$run_name.err")"
  cmp "$work/before-no-display.pref" "$profile" >&2 || fail "no display: the profile changed"
  [[ $(stat -c %Y "$profile") == $(stat -c %Y "$work/before-no-display.pref") ]] ||
    fail "no display: the profile was written"
  run_name=""
}

# The window manager reads the icon from the window's _NET_WM_ICON: width, height, then one ARGB
# value a pixel. The game's is the 64-pixel icon: clear corners, a solid bright spark in the
# middle, and mostly solid.
expect_window_icon() {
  local values
  # shellcheck disable=SC2016 # $0+ is xprop's own format: every value of the property
  values=$(x xprop -id "$win" -notype -f _NET_WM_ICON 32c ' $0+' _NET_WM_ICON | sed 's/^[^ ]* //')
  [[ $values == *,* ]] || fail "the game's window has no icon: $values"
  awk -F', ' '{
      w = $1; h = $2
      if (w != 64 || h != 64 || NF != 2 + w * h) { print "icon of " w "x" h ", " NF " values"; exit 1 }
      for (i = 0; i < w * h; i++) { v = $(3 + i); if (v >= 4278190080) solid++ }
      corner = $3; centre = $(3 + 32 * w + 32)
      if (corner != 0) { print "corner not clear: " corner; exit 1 }
      if (centre < 4278190080 || centre % 256 < 128) { print "centre not the bright spark: " centre; exit 1 }
      if (solid * 2 < w * h) { print "only " solid " solid pixels"; exit 1 }
    }' <<<"$values" >"$work/icon.check" || fail "window icon: $(cat "$work/icon.check")"
}

window_icon() {
  start_x
  start_windowed_game window-icon
  expect_window_icon
  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "Escape: exit code $exit_code"
  no_sanitizer_reports
  run_name=""
}

# The installed menu entry's command, run as a desktop would: the profile goes into the data
# folder, made when missing, and neither into the folder the game is started from nor the home.
menu_entry() {
  local root desktop command
  root=$(cd "$(dirname "$game")/../.." && pwd)
  desktop="$root/usr/share/applications/vantoria.desktop"
  [[ -f $desktop ]] || fail "no menu entry at $desktop"
  command=$(sed -n 's/^Exec=//p' "$desktop")
  [[ $command == "vantoria --data-folder"* ]] || fail "the menu entry runs '$command'"
  [[ $command != *[\"\'\\%]* ]] || fail "the menu entry's command needs quoting rules: '$command'"
  start_x
  local player="$work/player" elsewhere="$work/elsewhere" data expected case
  for case in xdg-data-home default; do
    rm -rf "$player" "$elsewhere" "$work/xdg"
    mkdir -p "$player" "$elsewhere" "$work/xdg"
    local vars=(HOME="$player" PATH="$root/usr/games:$PATH")
    if [[ $case == xdg-data-home ]]; then
      vars+=(XDG_DATA_HOME="$work/xdg")
      data="$work/xdg/vantoria"
    else
      # A fresh account: not even ~/.local/share exists yet.
      vars=(env -u XDG_DATA_HOME "${vars[@]}")
      data="$player/.local/share/vantoria"
    fi
    # shellcheck disable=SC2086 # the menu entry's command is split into words as a desktop does
    start_windowed_game "menu-$case" "$elsewhere" "${vars[@]}" $command
    expect_window_icon
    right_click 400 300
    tap_key s
    profile="$data/Zozevoro Profile.pref"
    wait_until 10 "the profile in $data after S" test -f "$profile"
    tap_key Escape
    await_exit 30
    [[ $exit_code -eq 0 ]] || fail "Escape: exit code $exit_code"
    grep -q $'^ElementType = Fire\r$' "$profile" || fail "the profile in $data holds no Fire"
    expected=$(find "$elsewhere" "$player" -maxdepth 1 -name '*.pref')
    [[ -z $expected ]] || fail "a profile outside the data folder: $expected"
  done
  run_name=""
}

no_vantoria_window() { [[ -z $(vantoria_windows) ]]; }

# Runs 5 to 8: quit signals at the start question and in play, and two games in one folder.
signals() {
  start_x
  rm -f "$profile"

  # A signal at the start question ends the game and its box (a process of its own); nothing is
  # loaded, so nothing is written. SIGKILL leaves no box behind either.
  local sig
  for sig in HUP KILL; do
    start_game "question-$sig"
    wait_until 30 "the start question" find_question
    kill -"$sig" "$game_pid"
    await_exit 15
    if [[ $sig == HUP ]]; then
      [[ $exit_code -eq 0 ]] || fail "SIGHUP at the question: exit code $exit_code"
      no_sanitizer_reports
    fi
    wait_until 10 "the start question's box to close with the game" no_vantoria_window
    [[ ! -e $profile ]] || fail "a signal at the start question wrote the profile"
  done

  # SIGHUP in play (the terminal or the session closing) saves and quits.
  start_windowed_game hangup
  right_click 400 300
  kill -HUP "$game_pid"
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "SIGHUP: exit code $exit_code"
  no_sanitizer_reports
  grep -q $'^ElementType = Air\r$' "$profile" || fail "SIGHUP did not save the board"

  # A second game in the same folder says so and ends without touching the profile.
  start_windowed_game first-of-two
  local first=$game_pid
  age_profile
  cp -p "$profile" "$work/before-second.pref"
  start_game second-of-two
  wait_until 30 "the second game's message" find_question
  x xdotool windowactivate --sync "$question"
  x xdotool key Return
  await_exit 15
  [[ $exit_code -eq 1 ]] || fail "second game: exit code $exit_code"
  no_sanitizer_reports
  cmp "$work/before-second.pref" "$profile" >&2 || fail "the second game changed the profile"
  [[ $(stat -c %Y "$profile") == $(stat -c %Y "$work/before-second.pref") ]] ||
    fail "the second game wrote the profile"
  game_pid=$first
  run_name=first-of-two
  x xdotool windowactivate --sync "$win"
  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "the first game: exit code $exit_code"
  no_sanitizer_reports
  profile_rewritten || fail "the first game did not save"
  run_name=""
}

case $phase in
  all) play; screen; no_display; window_icon ;;
  play) play ;;
  screen) screen ;;
  no-display) no_display ;;
  window-icon) window_icon ;;
  menu-entry) menu_entry ;;
  lib) return 0 ;;
  signals) signals ;;
  quick-clicks) quick_clicks_phase ;;
  *) echo "unknown phase: $phase" >&2; exit 2 ;;
esac
log "passed ($phase, ${SECONDS}s)"
