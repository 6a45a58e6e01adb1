#!/usr/bin/env bash
# The game's window on a 3840x2160 screen with a window manager, played as a player would: it
# opens at 1600x1200, a right click lands where the picture shows it, a resize keeps the picture
# whole and centred, Alt+Enter goes full screen and back with the board kept. The command line
# is tried without any display, and the start question is read in the POSIX locale.
#
#   window_test.sh <vantoria executable> <x_pixels reader> [all|command-line|window|locale]
#
# Shares the X server, window manager and game helpers of play_test.sh.
set -Eeuo pipefail

if [[ $# -lt 2 || ! -x $1 || ! -x $2 ]]; then
  echo "usage: $0 <vantoria executable> <x_pixels reader> [all|command-line|window|locale]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
grab_tool=$(realpath "$2")
window_phase=${3:-all}
xvfb_screen=3840x2160x24
# shellcheck source=play_test.sh
source "$here/play_test.sh" "$1" lib

xdg="$work/xdg"                      # XDG_DATA_HOME of the runs with --data-folder
data_profile="$xdg/vantoria/Zozevoro Profile.pref"

# ---------------------------------------------------------------- helpers

# geometry <window id>: sets left, top, width, height from the X server.
geometry() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  left=$(awk -F: '/Absolute upper-left X/ { print $2 + 0 }' <<<"$info")
  top=$(awk -F: '/Absolute upper-left Y/ { print $2 + 0 }' <<<"$info")
  width=$(awk -F: '/^ *Width/ { print $2 + 0 }' <<<"$info")
  height=$(awk -F: '/^ *Height/ { print $2 + 0 }' <<<"$info")
  seen="window $1 ${width}x$height at $left,$top, $(awk -F': ' '/Map State/ { print $2 }' <<<"$info")"
  grep -q 'Map State: IsViewable' <<<"$info"
}

# find_window <width> <height>: the game's viewable window of that size, in win.
find_window() {
  game_alive || fail "the game ended before its ${1}x$2 window appeared"
  local id
  for id in $(xdotool search --name '^Vantoria$' 2>/dev/null); do
    geometry "$id" || continue
    if [[ $width == "$1" && $height == "$2" ]]; then
      # SDL may make a window's X window anew when it gives it a renderer: only an id seen at
      # two looks in a row is the window that stays.
      [[ $id == "${last_found:-}" ]] && { win=$id; return 0; }
      last_found=$id
      return 1
    fi
  done
  return 1
}

# grab <x> <y> <w> <h> <step> <file>: the screen's pixels there; lit = how many are not black.
grab() {
  lit=$("$grab_tool" root grab "$@") || fail "x_pixels root grab $* failed"
  seen="$lit pixels lit at $1,$2 ${3}x$4"
}

# black_at <x> <y> <w> <h> <step>: nothing is lit there.
black_at() {
  grab "$@" "$work/black.ppm"
  [[ $lit -eq 0 ]]
}

# expect_black <x> <y> <w> <h> <step>: the screen is read until it is black there, or the time is
# up (the window system may still be showing the picture of before a switch).
expect_black() {
  local deadline=$((SECONDS + 10))
  until black_at "$@"; do
    [[ $SECONDS -lt $deadline ]] || fail "expected black at $1,$2 ${3}x$4, after 10s still $lit pixels lit"
    sleep 0.05
  done
}

# The picture inside the window, read back in its own 800x600 pixels, equals the file.
picture_is() {
  local factor=$1 x=$2 y=$3 expected=$4
  grab $((left + x)) $((top + y)) $((800 * factor)) $((600 * factor)) "$factor" "$work/now.ppm"
  cmp -s "$work/now.ppm" "$expected"
}

pointer_at() {
  game_alive || fail "the game ended during start-up"
  geometry "$win" || return 1
  local X Y
  eval "$(xdotool getmouselocation --shell 2>/dev/null | grep -E '^[XY]=')"
  seen="the pointer at ${X:-?},${Y:-?}, the window's corner at $left,$top"
  [[ ${X:-} == $((left + $1)) && ${Y:-} == $((top + $2)) ]]
}

# The game's 1600x1200 window up, its start-up done (the pointer placed at (394, 294), twice the
# size) and active, so that input reaches the game and lands where it is sent.
game_window_ready() {
  wait_until 30 "the 1600x1200 window" find_window 1600 1200
  wait_until 30 "the pointer at its start place" pointer_at 788 588
  wait_until 15 "the window to be active" window_active
}

data_profile_is() { [[ -f $data_profile ]] && cmp -s "$data_profile" "$1"; }

# ---------------------------------------------------------------- the command line

# run_cli <name> <args...>: the game with no X server at all; sets exit_code, and .out/.err.
run_cli() {
  local name=$1
  shift
  exit_code=0
  (cd "$board" && exec env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME="$xdg" \
    ASAN_OPTIONS=detect_leaks=0 "$game" "$@" >"$work/$name.out" 2>"$work/$name.err") ||
    exit_code=$?
  run_name=$name
  no_sanitizer_reports
}

board_untouched() {
  [[ -z $(ls -A "$board") ]] || fail "$run_name: the working directory changed: $(ls -A "$board")"
  [[ ! -e $xdg ]] || fail "$run_name: the data folder was made"
}

command_line() {
  rm -rf "${board:?}"/* "$xdg"

  run_cli help --help
  [[ $exit_code -eq 0 ]] || fail "--help: exit code $exit_code"
  for word in --window --fullscreen --language --data-folder --help --version Alt+Enter F11 \
    'Zozevoro Profile.pref' '~/.local/share/vantoria'; do
    grep -qF -- "$word" "$work/help.out" || fail "--help does not mention $word"
  done
  [[ ! -s $work/help.err ]] || fail "--help wrote to stderr"
  board_untouched

  run_cli version --version --data-folder
  [[ $exit_code -eq 0 ]] || fail "--version: exit code $exit_code"
  grep -qE '^vantoria [0-9]+\.[0-9]+' "$work/version.out" || fail "--version: $(cat "$work/version.out")"
  board_untouched

  run_cli unknown --window --bogus
  [[ $exit_code -eq 2 ]] || fail "unknown option: exit code $exit_code"
  grep -q -- '--bogus' "$work/unknown.err" || fail "unknown option not named"
  # One line for what was wrong and one for where the usage is, as GNU programs do.
  [[ $(wc -l <"$work/unknown.err") -eq 2 ]] ||
    fail "unknown option: expected two lines on stderr, got: $(cat "$work/unknown.err")"
  [[ $(tail -n 1 "$work/unknown.err") == "Try 'vantoria --help' for more information." ]] ||
    fail "unknown option: no pointer to --help: $(cat "$work/unknown.err")"
  [[ ! -s $work/unknown.out ]] || fail "unknown option wrote to stdout"
  board_untouched

  # "--" ends the options: what follows is no option, and the game takes no arguments.
  run_cli after-dashes -- --help
  [[ $exit_code -eq 2 ]] || fail "-- --help: exit code $exit_code"
  [[ ! -s $work/after-dashes.out ]] || fail "-- --help printed the usage"
  grep -q -- "'--help'" "$work/after-dashes.err" || fail "-- --help: $(cat "$work/after-dashes.err")"
  board_untouched

  run_cli bad-language --language fr
  [[ $exit_code -eq 2 ]] || fail "--language fr: exit code $exit_code"
  board_untouched

  # A file where the data folder's parent should be: said on stderr, exit 1, nothing started.
  : >"$work/file"
  (cd "$board" && exec env -u DISPLAY XDG_DATA_HOME="$work/file/share" ASAN_OPTIONS=detect_leaks=0 \
    "$game" --data-folder --window >"$work/no-folder.out" 2>"$work/no-folder.err") &&
    exit_code=0 || exit_code=$?
  run_name=no-folder
  [[ $exit_code -eq 1 ]] || fail "unmakeable data folder: exit code $exit_code"
  grep -q 'data folder' "$work/no-folder.err" || fail "unmakeable data folder: not said why"
  if grep -q 'no X11' "$work/no-folder.err"; then fail "unmakeable data folder: the game started"; fi
  board_untouched
  rm -f "$work/file"
  run_name=""
}

# ---------------------------------------------------------------- the window on a 4K screen

# Fire, Water, Earth and Air around (400, 300), where the rules put them.
mapfile -t spawned < <(
  printf '%s\n' "[ElementsFound]" "ElementsFound = 0"
  element 1 1 Fire 29 30 390 256
  element 2 2 Water 34 35 424 290
  element 3 3 Earth 39 40 390 324
  element 4 4 Air 44 45 356 290
)
write_profile "$work/expected-spawned.pref" "${spawned[@]}"

window() {
  [[ -n $xvfb_pid ]] || start_x
  rm -rf "${board:?}"/* "$xdg"
  x xdotool mousemove --sync 0 0
  run_name=window
  log "run: $run_name"
  (cd "$board" && exec "${game_env[@]}" XDG_DATA_HOME="$xdg" "$game" --window --data-folder \
    >"$work/window.out" 2>"$work/window.err") &
  game_pid=$!

  game_window_ready
  log "window: ${width}x$height at $left,$top"
  [[ $(stat -c %a "$xdg/vantoria") == 700 ]] || fail "data folder mode $(stat -c %a "$xdg/vantoria")"

  # Window point (800, 600) is picture pixel (400, 300).
  right_click 800 600
  tap_key s
  wait_until 10 "the profile in the data folder" data_profile_is "$work/expected-spawned.pref"
  [[ ! -e "$board/Zozevoro Profile.pref" ]] || fail "a profile in the working directory"

  # Window point (200, 100) is picture pixel (100, 50) both at twice the size and after the resize
  # below, so the game's pointer stays put whichever way the window system reports it.
  move 200 100
  wait_until 10 "the pointer drawn at window point (200, 100)" pointer_drawn_at 200 100
  wait_until 10 "the picture to hold still" picture_settled
  local shown=$lit

  x xdotool windowsize "$win" 1000 700
  wait_until 10 "the window at 1000x700" geometry_is 1000 700
  log "resized: ${width}x$height at $left,$top"
  # No further input: the game must show the whole picture, centred at (100, 50), by itself.
  wait_until 10 "the whole picture centred in the resized window" \
    picture_is 1 100 50 "$work/picture.ppm"
  expect_black "$left" "$top" 1000 50 1
  expect_black "$left" $((top + 650)) 1000 50 1
  expect_black "$left" $((top + 50)) 100 600 1
  expect_black $((left + 900)) $((top + 50)) 100 600 1
  log "resized picture: 800x600 at +100+50, $shown pixels lit as before, bars black"

  # The window manager's own full-screen request: the picture in the middle at three times its
  # size, not in the top-left corner.
  x wmctrl -i -r "$win" -b add,fullscreen
  wait_until 10 "the window manager's full screen" geometry_is 3840 2160
  wait_until 10 "the picture in the middle at three times its size" lit_at 720 180 2400 1800 3
  expect_black 0 0 720 2160 4
  expect_black 3120 0 720 2160 4
  expect_black 720 0 2400 180 4
  expect_black 720 1980 2400 180 4
  x wmctrl -i -r "$win" -b remove,fullscreen
  wait_until 10 "the window back at 1000x700" geometry_is 1000 700
  log "window manager's full screen: 2400x1800 at +720+180, bars black"

  # The player moves the window. Alt+Enter, then F11: full screen on the whole 3840x2160, the
  # picture 2880x2160 in the middle, on the same window; and back, the window as the player
  # left it with the board on it, twice with each key.
  x xdotool windowmove "$win" 52 90
  wait_until 10 "the window moved to 52,90" moved_from "$left" "$top"
  local placed="${width}x$height at $left,$top" game_window=$win key
  log "placed: $placed"
  for key in alt+Return F11 alt+Return F11; do
    x xdotool key "$key"
    wait_until 15 "the full screen after $key" find_window 3840 2160
    [[ $win == "$game_window" ]] || fail "$key: full screen on another window ($win, not $game_window)"
    wait_until 10 "the picture in full screen after $key" lit_at 480 0 2880 2160 4
    expect_black 0 0 480 2160 4
    expect_black 3360 0 480 2160 4
    log "$key: full screen ${width}x$height"
    x xdotool key "$key"
    wait_until 15 "the window back at $placed after $key" placed_at "$game_window" "$placed"
    wait_until 10 "the board in the window after $key" lit_at "$left" "$top" "$width" "$height" 1
    log "$key again: the window back at $placed"
  done
  wait_until 15 "the window to be active" window_active

  # Held for a second or two, F11 switches once: the key's repeats are no presses. Every size the
  # window takes is noted, while the key is held, until the full screen is there, and for a
  # second after.
  looks="" last_look=""
  x xdotool keydown F11
  local until=$((SECONDS + 2))
  while [[ $SECONDS -lt $until ]]; do
    look_at_window || true
    sleep 0.05
  done
  x xdotool keyup F11
  wait_until 15 "full screen after F11 held" look_at_window 3840x2160
  until=$((SECONDS + 1))
  while [[ $SECONDS -le $until ]]; do
    look_at_window || true
    sleep 0.05
  done
  [[ $looks == " 1000x700 3840x2160" || $looks == " 3840x2160" ]] ||
    fail "F11 held: the window went through$looks"
  x xdotool key F11
  wait_until 15 "the window back at $placed after F11 held" placed_at "$game_window" "$placed"
  log "F11 held: one switch ($looks)"
  age_data_profile
  tap_key s
  wait_until 10 "the profile after S" data_profile_rewritten
  data_profile_is "$work/expected-spawned.pref" || fail "the board changed across the switch"

  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "Escape: exit code $exit_code"
  no_sanitizer_reports
  data_profile_is "$work/expected-spawned.pref" || fail "the board changed at quit"

  # Started full screen, the game's one window leaves it at the start size of a window.
  run_name=full-screen-start
  log "run: $run_name"
  rm -rf "${board:?}"/*
  (cd "$board" && exec "${game_env[@]}" "$game" --fullscreen >"$work/$run_name.out" \
    2>"$work/$run_name.err") &
  game_pid=$!
  wait_until 30 "the full screen" find_window 3840 2160
  game_window=$win
  wait_until 15 "the picture in full screen" lit_at 480 0 2880 2160 4
  wait_until 15 "the full screen to be active" window_active
  x xdotool key alt+Return
  wait_until 15 "a window of the start size after Alt+Enter" find_window 1600 1200
  [[ $win == "$game_window" ]] || fail "Alt+Enter: a window other than the full screen's ($win, not $game_window)"
  log "full-screen start, Alt+Enter: ${width}x$height at $left,$top"
  wait_until 15 "the window to be active" window_active
  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "Escape: exit code $exit_code"
  no_sanitizer_reports

  # --language en: the English rulers and comment; the profile in the working directory.
  run_name=english
  log "run: $run_name"
  (cd "$board" && exec "${game_env[@]}" "$game" --language en --window \
    >"$work/english.out" 2>"$work/english.err") &
  game_pid=$!
  game_window_ready
  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "Escape: exit code $exit_code"
  no_sanitizer_reports
  local english_rulers
  english_rulers=$(printf '\xef\xbb\xbf\r\n; %s\r\n; %s\r\n; %s\r\n' "$(printf '=%.0s' {1..31})" \
    "Here Will Be Saved The Zozevoro" "$(printf '=%.0s' {1..31})" | od -An -tx1)
  [[ $(head -c 110 "$profile" | od -An -tx1) == "$english_rulers" ]] ||
    fail "--language en: not the English rulers: $(head -n 4 "$profile")"
  run_name=""
}

# Asks the window manager to activate the window until it is: a request made before the manager
# has taken the window in is dropped.
window_active() {
  # The window manager's word and the X server's keyboard focus both: keys go where the focus is.
  local active focus
  active=$(xdotool getactivewindow 2>/dev/null || true)
  focus=$(xdotool getwindowfocus 2>/dev/null || true)
  seen="window $active active, $focus focused, not $win"
  [[ $active == "$win" && $focus == "$win" ]] && return 0
  xdotool windowactivate "$win" >/dev/null 2>&1 || true
  return 1
}

geometry_is() { geometry "$win" && [[ $width == "$1" && $height == "$2" ]]; }

# look_at_window [<WxH>]: notes the window's size in looks when it changed; true when it is WxH.
look_at_window() {
  geometry "$win" || return 1
  [[ ${width}x$height == "$last_look" ]] || looks+=" ${width}x$height"
  last_look=${width}x$height
  [[ -z ${1:-} || $last_look == "$1" ]]
}

# placed_at <window> <"WxH at X,Y">: the window is viewable there, at that size.
placed_at() { geometry "$1" && [[ "${width}x$height at $left,$top" == "$2" ]]; }

# pointer_drawn_at <x> <y>: something is drawn where the game's pointer, twice its size, starts.
pointer_drawn_at() {
  grab $((left + $1)) $((top + $2)) 24 24 1 "$work/pointer.ppm"
  [[ $lit -gt 0 ]]
}

# moved_from <left> <top>: the window is somewhere else now.
moved_from() { geometry "$win" && [[ $left != "$1" || $top != "$2" ]]; }

# The picture read twice in a row is the same, and not nearly black; lit says how much is lit.
picture_settled() {
  grab "$left" "$top" 1600 1200 2 "$work/picture.ppm"
  [[ $lit -gt 1000 ]] || return 1
  local first=$lit
  grab "$left" "$top" 1600 1200 2 "$work/picture-again.ppm"
  [[ $lit == "$first" ]] && cmp -s "$work/picture.ppm" "$work/picture-again.ppm"
}

# lit_at <x> <y> <w> <h> <step>: a picture is shown there.
lit_at() {
  grab "$@" "$work/lit.ppm"
  [[ $lit -gt 1000 ]]
}

age_data_profile() { touch -d '2001-01-01 00:00:00' "$data_profile"; }
data_profile_rewritten() { [[ $(stat -c %Y "$data_profile") -gt 1000000000 ]]; }

# ---------------------------------------------------------------- the start question's text

# question_width <name> <environment changes...>: the start question's width, then answered and
# the game quit.
question_width() {
  local name=$1
  shift
  rm -rf "${board:?}"/*
  x xdotool mousemove --sync 0 0
  run_name=$name
  log "run: $name"
  (cd "$board" && exec env "$@" "${game_env[@]}" "$game" >"$work/$name.out" 2>"$work/$name.err") &
  game_pid=$!
  wait_until 30 "the start question" find_question
  geometry "$question" || fail "the question vanished"
  question_w=$width
  grab "$left" "$top" "$width" "$height" 1 "$work/$name.ppm"
  x xdotool windowactivate --sync "$question"
  x xdotool keydown Return
  sleep "$step"
  x xdotool keyup Return
  game_window_ready
  tap_key Escape
  await_exit 30
  no_sanitizer_reports
}

locale_question() {
  [[ -n $xvfb_pid ]] || start_x
  question_width question-utf8 -u LC_ALL -u LC_CTYPE LANG=C.UTF-8
  local utf8=$question_w
  # The box is as wide as its longest line: cut off after "ausgef", it would be narrower.
  question_width question-posix -u LC_ALL -u LC_CTYPE -u LANG
  log "start question: ${utf8} wide in C.UTF-8, ${question_w} in the POSIX locale"
  [[ $question_w -eq $utf8 ]] ||
    fail "the question's text is cut in the POSIX locale (${question_w} wide, ${utf8} in UTF-8)"
  # A locale the system may not have: the box must not fall back to POSIX either.
  question_width question-missing -u LC_ALL -u LC_CTYPE LANG=de_DE.UTF-8 LC_MESSAGES=xx_XX.UTF-8
  log "start question: ${question_w} wide with LANG=de_DE.UTF-8 and LC_MESSAGES=xx_XX.UTF-8"
  [[ $question_w -eq $utf8 ]] ||
    fail "the question's text is cut with a missing locale (${question_w} wide, ${utf8} in UTF-8)"
  run_name=""
}

case $window_phase in
  all) command_line; window; locale_question ;;
  command-line) command_line ;;
  window) window ;;
  locale) locale_question ;;
  *) echo "unknown phase: $window_phase" >&2; exit 2 ;;
esac
log "passed ($window_phase, ${SECONDS}s)"
