#!/usr/bin/env bash
# Plays the Windows game under Wine as a player would, with the end-to-end helpers of
# tests/e2e/play_test.sh: its own Xvfb and openbox, xdotool for the hands, x_pixels for the eyes
# (nothing is sent to the window to read it).
#
#   play_under_wine.sh <vantoria.exe> <x_pixels> <Wine prefix> play|kill-during-save|two-games|
#                      quick-clicks|display-switch
#
# The game runs in a copy of the given prefix, its own: games of one prefix share one Windows
# desktop, and two tests' games would take the keyboard focus from each other.
#
# two-games: a second game in the folder of a running one says so and ends with code 1, the profile
# untouched; the first plays on and saves.
# play: the start question answered, the first frame, a right click spawning the four elements, a
# drag making Steam, A opening the archive and Escape leaving it, S saving, Escape and the quit
# button ending the game; the profile is compared byte for byte with the one the Linux game
# writes for the same play (the same expected files as tests/e2e/play_test.sh).
# kill-during-save: the game killed again and again while it saves a large profile; every time
# the profile is the old file or the new one, whole.
# quick-clicks: a right click with no pause at all, spawning its four.
# display-switch: Alt+Enter and F11 to full screen and back, twice each, the window kept.
set -euo pipefail
if [[ $# -lt 4 ]]; then
  echo "usage: $0 <vantoria.exe> <x_pixels> <Wine prefix> play|kill-during-save|two-games|quick-clicks|display-switch" >&2
  exit 2
fi
exe=$(realpath "$1")
template_prefix=$3
wine_phase=$4
here_dir=$(cd "$(dirname "$0")" && pwd)
[[ -f $exe ]] || { echo "no Windows game at $exe (tools/build-windows.sh builds it)" >&2; exit 1; }
wine=$(command -v wine64 || command -v wine || true)
[[ -n $wine ]] || { echo "wine is not installed: the Windows game cannot be played" >&2; exit 1; }
[[ -f $template_prefix/system.reg ]] || { echo "no Wine prefix in $template_prefix" >&2; exit 1; }

# The helpers want the game as one program: a starter that runs it under Wine in the prefix.
starter_dir=$(mktemp -d "${TMPDIR:-/tmp}/vantoria-wine-starter.XXXXXX")
wine_prefix="$starter_dir/prefix"
bash "$here_dir/run_under_wine.sh" --copy-prefix "$template_prefix" "$wine_prefix"
starter="$starter_dir/vantoria"
cat >"$starter" <<STARTER
#!/usr/bin/env bash
export WINEPREFIX='$wine_prefix' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
exec '$wine' '$exe' "\$@"
STARTER
chmod +x "$starter"

# shellcheck source=../e2e/play_test.sh
source "$here_dir/../e2e/play_test.sh" "$starter" lib "$2"
# This prefix's server ends with the test, before its folder goes.
trap 'cleanup; WINEPREFIX=$wine_prefix timeout 30 wineserver -k 2>/dev/null; rm -rf "$starter_dir"' EXIT

# The first frame, the four elements of a spawn, Steam, the archive and back: what the player sees.
play_windows() {
  start_x
  open_windowed_game first
  expect_lit "first frame: the buttons" 336 500 463 531
  x xdotool windowactivate --sync "$win"
  right_click 400 300
  expect_spawn_shown "right click" 400 300
  drag 395 262 430 300
  expect_lit "after the drop: Steam where Water was" 420 290 451 321
  expect_dark "after the drop: no Fire left where it was" 390 256 421 287
  tap_key a
  expect_lit "after A: the archive's plates" 100 100 300 300
  tap_key Escape
  expect_dark "after Escape in the archive: the board again" 100 100 300 300
  expect_lit "after Escape in the archive: the buttons" 336 500 463 531
  tap_key s
  wait_until 15 "the profile after S" profile_is "$work/expected-1.pref"
  expect_profile "$work/expected-1.pref"
  age_profile
  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "Escape: exit code $exit_code"
  profile_rewritten || fail "Escape did not write the profile"
  expect_profile "$work/expected-1.pref"

  # The board comes back; S saves it as loaded; the quit button saves and ends the game.
  start_windowed_game second
  age_profile
  tap_key s
  wait_until 15 "the profile after S" profile_rewritten
  expect_profile "$work/expected-2.pref"
  age_profile
  move 448 516
  press 1
  release 1
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "the quit button: exit code $exit_code"
  profile_rewritten || fail "the quit button did not write the profile"
  expect_profile "$work/expected-2.pref"
  run_name=""
}

# A profile of many elements, numbered from 1001 so that the game's save (numbered from 1) differs
# from it in every element: a torn write could not pass for either file.
write_large_profile() {
  local out=$1 count=$2 i
  local lines=("[ElementsFound]" "ElementsFound = 0")
  for ((i = 1; i <= count; i++)); do
    lines+=("[Element $i]" "ElementID = $((1000 + i))" "ElementType = Fire" "ElementSprite2D = 29"
      "ElementSprite3D = 30" "ElementX = $((100 + i % 500))" "ElementY = $((100 + i % 300))")
  done
  write_profile "$out" "${lines[@]}"
}

# The game started and its question answered, its window active; no wait for the pointer's warp,
# which a save needs no more than a key.
start_game_for_keys() {
  start_game "$1"
  wait_until 30 "the start question" find_question
  x xdotool windowactivate --sync "$question"
  x xdotool key Return
  wait_until 60 "the 800x600 game window" find_board_window
  x xdotool windowactivate --sync "$win"
}

# The save has made its temporary file; checked as fast as the shell can, so that the kill comes
# while the file is written. Every thousandth look also asks whether the save is already done.
save_begun() {
  local looks=0
  while ! compgen -G "$board/.Zozevoro Profile.pref.*.tmp" >/dev/null; do
    looks=$((looks + 1))
    if [[ $((looks % 1000)) -eq 0 ]]; then
      cmp -s "$profile" "$work/old.pref" || return 0
      [[ $SECONDS -lt $1 ]] || return 1
    fi
  done
}

kill_during_save() {
  start_x
  write_large_profile "$work/old.pref" 20000
  # The new file: what a save of that board writes, from a run that is not disturbed.
  cp "$work/old.pref" "$profile"
  start_game_for_keys clean-save
  age_profile
  tap_key s
  wait_until 30 "the clean save" profile_rewritten
  tap_key Escape
  await_exit 60
  cp "$profile" "$work/new.pref"
  cmp -s "$work/old.pref" "$work/new.pref" && fail "the save wrote the old file again"

  local round delay old=0 new=0 temps=0
  for round in 0 1 2 3 4 5 6 7 8 9; do
    cp "$work/old.pref" "$profile"
    start_game_for_keys "kill-$round"
    x xdotool keydown s
    x xdotool keyup s
    # The moment the save has made its temporary file (the save of a board this size takes a few
    # milliseconds), at once in most rounds and a millisecond or two later in the last ones:
    # killed while the new file is written, flushed or renamed, or just after.
    save_begun $((SECONDS + 30)) || fail "the save made no temporary file within 30s"
    delay=0
    if [[ $round -ge 7 ]]; then
      delay=$(printf '0.%03d' $((round - 6)))
      sleep "$delay"
    fi
    kill -KILL "$game_pid"
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    wait_until 10 "the killed game's window to go" no_vantoria_window
    temps=$((temps + $(find "$board" -maxdepth 1 -name '.Zozevoro Profile.pref.*.tmp' | wc -l)))
    if cmp -s "$profile" "$work/old.pref"; then
      old=$((old + 1))
    elif cmp -s "$profile" "$work/new.pref"; then
      new=$((new + 1))
    else
      fail "killed after ${delay}s: the profile is neither the old file nor the new one"
    fi
  done
  # Some kill must have come before the rename, or the test showed nothing.
  [[ $old -gt 0 ]] || fail "no kill came before the save's rename ($new left the new profile)"
  # A temporary file a killed save left goes at the next start.
  start_game_for_keys after-kills
  tap_key Escape
  await_exit 60
  [[ -z $(find "$board" -maxdepth 1 -name '.Zozevoro Profile.pref.*.tmp') ]] ||
    fail "temporary files of killed saves left after the next start"
  log "kills: $old left the old profile, $new the new one; $temps left a temporary file"
  run_name=""
}

two_games() {
  start_x
  cp "$work/expected-1.pref" "$profile"
  start_windowed_game first-of-two
  local first=$game_pid first_win=$win
  age_profile
  cp -p "$profile" "$work/before-second.pref"
  # The second game's box: a window of its own, as the start question is.
  start_game second-of-two
  wait_until 30 "the second game's message" find_question
  x xdotool windowactivate --sync "$question"
  x xdotool key Return
  await_exit 30
  [[ $exit_code -eq 1 ]] || fail "second game: exit code $exit_code"
  # The box's text on stderr as well, as on Linux: its first line after the program's name.
  grep -q '^vantoria: Der Spielstand in diesem Ordner wird schon von einem anderen Vantoria benutzt' \
    "$work/second-of-two.err" || fail "the second game's box is not on stderr: $(head -c 400 "$work/second-of-two.err")"
  [[ $(stat -c %Y "$profile") == $(stat -c %Y "$work/before-second.pref") ]] ||
    fail "the second game wrote the profile"
  game_pid=$first
  win=$first_win
  run_name=first-of-two
  x xdotool windowactivate --sync "$win"
  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "the first game: exit code $exit_code"
  profile_rewritten || fail "the first game did not save"
  expect_profile "$work/expected-2.pref"
  run_name=""
}

# Right clicks with no pause between move, press and release, at four places: four spawns each.
quick_clicks_windows() {
  start_x
  rm -f "$profile"
  start_windowed_game quick-clicks
  quick_clicks
  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "quick clicks: exit code $exit_code"
  run_name=""
}

# window_geometry <id>: "WxH at X,Y" of a viewable window, in placement.
window_geometry() {
  local info
  info=$(xwininfo -id "$1" 2>/dev/null) || return 1
  placement=$(awk -F: '/^ *Width/ { w = $2 + 0 } /^ *Height/ { h = $2 + 0 }
    /Absolute upper-left X/ { x = $2 + 0 } /Absolute upper-left Y/ { y = $2 + 0 }
    END { print w "x" h " at " x "," y }' <<<"$info")
  seen="window $1: $placement, $(awk -F': ' '/Map State/ { print $2 }' <<<"$info")"
  grep -q 'Map State: IsViewable' <<<"$info"
}
placed_at() { window_geometry "$1" && [[ $placement == "$2" ]]; }
moved_to_52_90() { window_geometry "$win" && [[ $placement == *" at 52,90" ]]; }

# The game's full screen: a viewable window titled Vantoria covering the whole screen, in fs_win.
find_full_screen() {
  game_alive || fail "the game ended instead of going full screen"
  local id
  seen="windows titled Vantoria (id width height): $(vantoria_windows | tr '\n' ';')"
  for id in $(xdotool search --name '^Vantoria$' 2>/dev/null); do
    window_geometry "$id" || continue
    [[ $placement == "$screen_size at 0,0" ]] && { fs_win=$id; return 0; }
  done
  return 1
}
has_keyboard() {
  local active
  active=$(xdotool getactivewindow 2>/dev/null || true)
  seen="the active window is ${active:-none}, not $1"
  [[ $active == "$1" ]]
}

# From the placed window to full screen and back with Alt+Enter and with F11, twice each: the
# full screen shows the game and has the keyboard, and the window comes back at its size and
# place, showing the board, every time; then Escape saves and ends the game.
display_switch_windows() {
  start_x
  screen_size=$(xdpyinfo | awk '/dimensions:/ { size = $2 } END { print size }')
  rm -f "$profile"
  start_windowed_game display-switch
  right_click 400 300
  expect_spawn_shown "before the switches" 400 300
  x xdotool windowmove "$win" 52 90
  wait_until 10 "the window moved to 52,90" moved_to_52_90
  local placed=$placement key round
  log "placed: $placed"
  for key in alt+Return F11; do
    for round in 1 2; do
      x xdotool key "$key"
      wait_until 15 "full screen after $key ($round)" find_full_screen
      wait_until 15 "the full screen with the keyboard after $key ($round)" has_keyboard "$fs_win"
      local board_win=$win
      win=$fs_win
      expect_lit "full screen after $key ($round): the picture" 0 0 $((${screen_size%x*} - 1)) \
        $((${screen_size#*x} - 1))
      win=$board_win
      x xdotool key "$key"
      wait_until 15 "the window back at $placed after $key ($round)" placed_at "$win" "$placed"
      expect_lit "back in the window after $key ($round): the buttons" 336 500 463 531
      expect_spawn_shown "back in the window after $key ($round)" 400 300
      wait_until 15 "the window with the keyboard after $key ($round)" has_keyboard "$win"
      log "$key ($round): full screen and back at $placed"
    done
  done
  tap_key Escape
  await_exit 30
  [[ $exit_code -eq 0 ]] || fail "Escape after the switches: exit code $exit_code"
  [[ $(grep -c $'^ElementType = ' "$profile") -eq 4 ]] || fail "the board changed across the switches"
  run_name=""
}

case $wine_phase in
  two-games) two_games ;;
  play) play_windows ;;
  kill-during-save) kill_during_save ;;
  quick-clicks) quick_clicks_windows ;;
  display-switch) display_switch_windows ;;
  *) echo "unknown phase: $wine_phase" >&2; exit 2 ;;
esac
log "passed under Wine ($wine_phase, ${SECONDS}s)"
