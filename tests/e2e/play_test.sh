#!/usr/bin/env bash
# Plays the real game as a player would: its own Xvfb and openbox, the start question answered
# with the keyboard, elements spawned, dragged and combined with the mouse, the profile saved,
# and the game ended by Escape, by the window manager's close request and by SIGTERM. Last, the
# game is started where no X server answers: it must say so and stop without touching the
# profile. The signals phase sends SIGHUP and SIGKILL at the start question (the game and its box
# must go, nothing written), SIGHUP in play (saved), and starts a second game in the folder of a
# running one (it must say so and end with code 1, the profile untouched).
#
#   play_test.sh <vantoria executable> [all|play|no-display|signals]
#
# VANTORIA_E2E_STEP (seconds, default 0.1) is the pause after each input event;
# VANTORIA_E2E_KEEP=1 keeps the scratch directory.
set -euo pipefail

if [[ $# -lt 1 || ! -x $1 ]]; then
  echo "usage: $0 <vantoria executable> [all|play|no-display|signals]" >&2
  exit 2
fi
game=$(realpath "$1")
phase=${2:-all}
step=${VANTORIA_E2E_STEP:-0.1}

work=$(mktemp -d "${TMPDIR:-/tmp}/vantoria-e2e.XXXXXX")
board="$work/board"       # the game's working directory, shared by the runs as a player's would be
home="$work/home"         # openbox writes its cache and settings here, not into the real home
runtime="$work/runtime"   # XDG_RUNTIME_DIR, as every desktop session has one
mkdir -p "$board" "$home"
mkdir -m 700 "$runtime"
profile="$board/Zozevoro Profile.pref"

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
  failed=1
  echo "FAIL${run_name:+ ($run_name)}: $*" >&2
  dump_logs
  exit 1
}

# Every X tool call is bounded: a window that never comes must fail the test, not hang it.
x() { timeout 10 "$@" || fail "'$*' failed or timed out"; }

# wait_until <seconds> <what> <command...>: polls the command until it succeeds.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [[ $SECONDS -lt $deadline ]] || fail "timed out after ${seconds}s waiting for $what"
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
    # -displayfd: Xvfb writes the number there once it accepts connections.
    Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -auth "$XAUTHORITY" \
      3>"$work/xvfb.ready" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local deadline=$((SECONDS + 20))
    while kill -0 "$xvfb_pid" 2>/dev/null && [[ ! -s $work/xvfb.ready ]]; do
      [[ $SECONDS -lt $deadline ]] || fail "Xvfb :$n did not come up"
      sleep 0.05
    done
    if [[ -s $work/xvfb.ready ]] && kill -0 "$xvfb_pid" 2>/dev/null; then
      export DISPLAY=":$n"
      log "Xvfb on $DISPLAY"
      break
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  [[ -n $xvfb_pid ]] || fail "no free display number for Xvfb"

  HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wait_until 20 "openbox to manage the screen" wmctrl -m >/dev/null 2>&1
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
  (cd "$board" && exec "${game_env[@]}" "$@" "$game" >"$work/$run_name.out" 2>"$work/$run_name.err") &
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
  question=$(vantoria_windows | awk '!($2 == 800 && $3 == 600) { print $1; exit }')
  [[ -n $question ]]
}

find_board_window() {
  game_alive || fail "the game ended before its window appeared"
  local id info
  for id in $(xdotool search --name '^Vantoria$' 2>/dev/null); do
    info=$(xwininfo -id "$id" 2>/dev/null) || continue
    if grep -q 'Width: 800$' <<<"$info" && grep -q 'Height: 600$' <<<"$info" &&
      grep -q 'Map State: IsViewable' <<<"$info"; then
      win=$id
      return 0
    fi
  done
  return 1
}

# Starts the game and answers its start question, a window of its own, with Return: "Ja", the
# windowed mode. The pointer is parked away first so that the game's warp to the start place shows.
start_windowed_game() {
  x xdotool mousemove --sync 0 0
  start_game "$1"
  wait_until 30 "the start question" find_question
  x xdotool windowactivate --sync "$question"
  x xdotool keydown Return
  sleep "$step"
  x xdotool keyup Return
  wait_until 30 "the 800x600 game window" find_board_window
  # The window opens before the pictures are built; then the game warps the pointer to its start
  # place. Input sent before that warp would land where the warp put the pointer.
  wait_until 30 "the pointer at its start place (394, 294)" pointer_at_start
  x xdotool windowactivate --sync "$win"
}

pointer_at_start() {
  game_alive || fail "the game ended during start-up"
  local info left top X Y
  info=$(xwininfo -id "$win" 2>/dev/null) || return 1
  left=$(awk -F: '/Absolute upper-left X/ { print $2 + 0 }' <<<"$info")
  top=$(awk -F: '/Absolute upper-left Y/ { print $2 + 0 }' <<<"$info")
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=')"
  [[ ${X:-} == $((left + 394)) && ${Y:-} == $((top + 294)) ]]
}

# In a window the game runs one frame per window event and acts on what that event brought. The
# board needs a press in two frames and a release in two more; a wheel click changes nothing in
# the game and wakes a frame, so a few of them, paced, give every change the frames it needs.
frames() {
  for _ in 1 2 3; do
    x xdotool click 4
    sleep "$step"
  done
}

move() {
  x xdotool mousemove --sync --window "$win" "$1" "$2"
  sleep "$step"
}

press() { x xdotool mousedown "$1"; sleep "$step"; frames; }
release() { x xdotool mouseup "$1"; sleep "$step"; frames; }
tap_key() { x xdotool keydown "$1"; sleep "$step"; frames; x xdotool keyup "$1"; sleep "$step"; frames; }

right_click() { move "$1" "$2"; frames; press 3; release 3; }

# Picks up at the first point, moves there in steps with the button held, drops at the second.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 i
  move "$x1" "$y1"
  frames
  press 1
  for i in 1 2 3 4 5; do
    move $((x1 + (x2 - x1) * i / 6)) $((y1 + (y2 - y1) * i / 6))
  done
  move "$x2" "$y2"
  frames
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

profile_is() { [[ -f $profile ]] && cmp -s "$profile" "$1"; }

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
profile_rewritten() { [[ $(stat -c %Y "$profile") -gt 1000000000 ]]; }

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
  all) play; no_display ;;
  play) play ;;
  no-display) no_display ;;
  signals) signals ;;
  *) echo "unknown phase: $phase" >&2; exit 2 ;;
esac
log "passed ($phase, ${SECONDS}s)"
