#!/usr/bin/env bash
# The Windows installer and the portable zip, checked under Wine as a player's machine would have
# them, in a Wine prefix of this run's own: a copy of the given one, or one made fresh.
#
#   installer_test.sh installer <vantoria-setup.exe> <vantoria.exe> <x_pixels> [<Wine prefix>]
#     /S installs where it belongs (all users: Wine runs everything as an administrator; the
#     current user with /CurrentUser), the Start-menu shortcut and the Uninstall key hold the
#     right values (read back with wine reg query), the game started from the shortcut keeps its
#     profile in %APPDATA%\Vantoria, a second install replaces the first in place and keeps the
#     profile, and the silent uninstaller removes program, shortcut and key and leaves the profile.
#   installer_test.sh zip <vantoria-windows.zip> <vantoria.exe>
#     the zip's file list, the game in it, and CR LF line ends in its texts.
set -euo pipefail
what=${1:-}
here_dir=$(cd "$(dirname "$0")" && pwd)

zip_check() {
  local zip=$1 exe=$2 listing expected f
  [[ -f $zip ]] || { echo "FAIL (zip): no zip at $zip" >&2; exit 1; }
  listing=$(cmake -E tar tf "$zip" | sort)
  expected=$(printf '%s\n' Vantoria/LICENSE.txt Vantoria/README.txt Vantoria/vantoria.exe)
  [[ $listing == "$expected" ]] || {
    echo "FAIL (zip): the zip holds" >&2; echo "$listing" >&2; exit 1; }
  scratch=$(mktemp -d "${TMPDIR:-/tmp}/vantoria-zip.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  (cd "$scratch" && cmake -E tar xf "$zip")
  cmp "$scratch/Vantoria/vantoria.exe" "$exe" || { echo "FAIL (zip): not the built game" >&2; exit 1; }
  for f in LICENSE.txt README.txt; do
    # Every line ends in CR LF: as many line feeds as carriage returns before one, and no bare CR.
    local lines crlf
    lines=$(tr -cd '\n' <"$scratch/Vantoria/$f" | wc -c)
    crlf=$(grep -c $'\r$' "$scratch/Vantoria/$f" || true)
    [[ $lines -gt 0 && $lines -eq $crlf && $(tr -cd '\r' <"$scratch/Vantoria/$f" | wc -c) -eq $lines ]] ||
      { echo "FAIL (zip): $f has $lines lines, $crlf of them end in CR LF" >&2; exit 1; }
    [[ $(tail -c 2 "$scratch/Vantoria/$f" | od -An -tx1 | tr -d ' ') == 0d0a ]] ||
      { echo "FAIL (zip): $f does not end with CR LF" >&2; exit 1; }
  done
  grep -q 'The Vantoria developers' "$scratch/Vantoria/LICENSE.txt" ||
    { echo "FAIL (zip): LICENSE.txt is not the game's licence" >&2; exit 1; }
  local text
  for text in '--data-folder' '%APPDATA%\Vantoria' 'working folder' 'Esc ' 'right button' \
    'Zozevoro Profile.pref'; do
    grep -qF -- "$text" "$scratch/Vantoria/README.txt" ||
      { echo "FAIL (zip): README.txt does not mention '$text'" >&2; exit 1; }
  done
  echo "zip: $(wc -c <"$zip") bytes, $(echo "$listing" | wc -l) files, CR LF texts"
}

if [[ $what == zip ]]; then
  zip_check "$2" "$3"
  exit 0
fi
[[ $what == installer && ($# -eq 4 || $# -eq 5) ]] || {
  echo "usage: $0 installer <setup.exe> <vantoria.exe> <x_pixels> [<Wine prefix>]" >&2
  echo "       $0 zip <zip> <vantoria.exe>" >&2
  exit 2
}
setup=$(realpath "$2")
built_exe=$(realpath "$3")
wine=$(command -v wine64 || command -v wine || true)
[[ -n $wine ]] || { echo "wine is not installed: the installer cannot be tried" >&2; exit 1; }
[[ -f $setup ]] || { echo "no installer at $setup (tools/build-windows.sh makes it)" >&2; exit 1; }

prefix_dir=$(mktemp -d "${TMPDIR:-/tmp}/vantoria-setup.XXXXXX")
prefix="$prefix_dir/prefix"
if [[ -n ${5:-} ]]; then
  bash "$here_dir/run_under_wine.sh" --copy-prefix "$5" "$prefix"
else
  bash "$here_dir/run_under_wine.sh" --make-prefix "$prefix" >/dev/null
fi
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

# The game started from the shortcut, by Wine's own start (which reads .lnk files as the shell
# does), is the game the end-to-end helpers play. start does not wait for what a shortcut starts,
# so the starter then waits for every program of the prefix to end: the game's exit code is lost.
starter="$prefix_dir/vantoria"
cat >"$starter" <<STARTER
#!/usr/bin/env bash
export WINEPREFIX='$prefix' WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
'$wine' start /unix "\$VANTORIA_SHORTCUT" || exit
exec wineserver -w
STARTER
chmod +x "$starter"
# shellcheck source=../e2e/play_test.sh
source "$here_dir/../e2e/play_test.sh" "$starter" lib "$4"
# This prefix's server ends with the test, before its folder goes.
trap 'cleanup; timeout 30 wineserver -k 2>/dev/null; rm -rf "$prefix_dir"' EXIT

c="$prefix/drive_c"
user_dir=$(ls -d "$c"/users/*/AppData/Roaming/.. 2>/dev/null | grep -v /Public/ | head -1)
user_dir=$(cd "$user_dir/.." && pwd)
app_data="$user_dir/AppData/Roaming"
local_programs="$user_dir/AppData/Local/Programs/Vantoria"
program_files="$c/Program Files/Vantoria"
all_menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vantoria.lnk"
user_menu="$app_data/Microsoft/Windows/Start Menu/Programs/Vantoria.lnk"
data_profile="$app_data/Vantoria/Zozevoro Profile.pref"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantoria'

wine_run() { timeout 120 "$wine" "$@" </dev/null; local rc=$?; timeout 60 wineserver -w; return $rc; }

# reg_value <HKLM|HKCU> <name>: the value as wine reg query prints it, empty when missing.
reg_value() {
  timeout 60 "$wine" reg query "$1\\$key" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v n="$2" '$1 == n { $1 = ""; $2 = ""; sub(/^  */, ""); print }'
}
key_exists() { timeout 60 "$wine" reg query "$1\\$key" >/dev/null 2>&1; }

# expect_installed <HKLM|HKCU> <unix folder> <Windows folder> <shortcut>
expect_installed() {
  local hive=$1 folder=$2 win_folder=$3 shortcut=$4 f v
  for f in vantoria.exe LICENSE.txt README.txt uninstall.exe; do
    [[ -f $folder/$f ]] || fail "no $f in $folder"
  done
  cmp -s "$folder/vantoria.exe" "$built_exe" || fail "the installed game is not the built one"
  [[ -f $shortcut ]] || fail "no Start-menu shortcut at $shortcut"
  # The shortcut's strings are UTF-16: its target and its arguments.
  tr -d '\0' <"$shortcut" | grep -aqF -- "--data-folder" || fail "the shortcut does not pass --data-folder"
  tr -d '\0' <"$shortcut" | grep -aqF -- "$win_folder\\vantoria.exe" ||
    fail "the shortcut does not start $win_folder\\vantoria.exe"
  [[ $(reg_value "$hive" DisplayName) == Vantoria ]] || fail "DisplayName: '$(reg_value "$hive" DisplayName)'"
  v=$(sed -n 's/^project(Vantoria VERSION \([0-9.]*\).*/\1/p' "$here_dir/../../CMakeLists.txt")
  [[ $(reg_value "$hive" DisplayVersion) == "$v" ]] ||
    fail "DisplayVersion: '$(reg_value "$hive" DisplayVersion)', not $v"
  [[ $(reg_value "$hive" Publisher) == "The Vantoria developers" ]] ||
    fail "Publisher: '$(reg_value "$hive" Publisher)'"
  [[ $(reg_value "$hive" DisplayIcon) == "$win_folder\\vantoria.exe,0" ]] ||
    fail "DisplayIcon: '$(reg_value "$hive" DisplayIcon)'"
  [[ $(reg_value "$hive" InstallLocation) == "$win_folder" ]] ||
    fail "InstallLocation: '$(reg_value "$hive" InstallLocation)'"
  [[ $(reg_value "$hive" UninstallString) == "\"$win_folder\\uninstall.exe\""* ]] ||
    fail "UninstallString: '$(reg_value "$hive" UninstallString)'"
  # EstimatedSize in KiB: the installed files, give or take the rounding.
  local size kib
  size=$(reg_value "$hive" EstimatedSize)
  kib=$(($(du -cb "$folder"/* | tail -1 | cut -f1) / 1024))
  [[ $size == 0x* && $((size)) -ge $((kib - 8)) && $((size)) -le $((kib + 8)) ]] ||
    fail "EstimatedSize: '$size', the files take $kib KiB"
}

# expect_uninstalled <HKLM|HKCU> <unix folder> <shortcut>
expect_uninstalled() {
  [[ ! -e $2 ]] || fail "the program folder $2 is still there: $(ls -A "$2")"
  [[ ! -e $3 ]] || fail "the shortcut $3 is still there"
  ! key_exists "$1" || fail "the Uninstall key is still in $1"
}

# Plays a little from the shortcut: a right click, S, Escape.
play_from_shortcut() {
  local shortcut=$1 name=$2
  mkdir -p "$work/start"
  start_windowed_game "$name" "$work/start" VANTORIA_SHORTCUT="$shortcut" "$starter"
  right_click 400 300
  tap_key s
  wait_until 15 "the profile in %APPDATA%\\Vantoria" test -f "$data_profile"
  tap_key Escape
  await_exit 30
  run_name=""
}

start_x

run_name="install for all users"
wine_run "$setup" /S || fail "the installer ended with $?"
expect_installed HKLM "$program_files" 'C:\Program Files\Vantoria' "$all_menu"

run_name="the game from the shortcut"
play_from_shortcut "$all_menu" shortcut
grep -q $'^ElementType = Air\r$' "$data_profile" || fail "the profile in %APPDATA%\\Vantoria holds no Air"
[[ -z $(find "$program_files" "$work/start" -maxdepth 1 -name '*.pref') ]] ||
  fail "a profile beside the program or in the starting folder"
cp "$data_profile" "$work/played.pref"

# A reinstall over an older one: in place, the newer version recorded, the profile as it was.
run_name="reinstall"
wine_run "$setup" /S '/D=C:\Games\Vantoria' || fail "the installer into C:\\Games ended with $?"
# That one went where the first already was: a game installed before is replaced in place.
[[ ! -e "$c/Games/Vantoria" ]] || fail "a second install went to a new folder"
timeout 60 "$wine" reg add "HKLM\\$key" /v DisplayVersion /d 0.9 /f >/dev/null 2>&1
wine_run "$setup" /S || fail "the reinstall ended with $?"
expect_installed HKLM "$program_files" 'C:\Program Files\Vantoria' "$all_menu"
cmp -s "$data_profile" "$work/played.pref" || fail "the reinstall changed the profile"

run_name="uninstall for all users"
wine_run "$program_files/uninstall.exe" /S || fail "the uninstaller ended with $?"
expect_uninstalled HKLM "$program_files" "$all_menu"
cmp -s "$data_profile" "$work/played.pref" || fail "the uninstaller touched the profile"

# The current user's install, as a player without administrator rights gets it.
run_name="install for the current user"
wine_run "$setup" /S /CurrentUser || fail "the installer ended with $?"
user_win=$(timeout 60 "$wine" cmd /c echo '%LOCALAPPDATA%' </dev/null | tr -d '\r')'\Programs\Vantoria'
expect_installed HKCU "$local_programs" "$user_win" "$user_menu"
key_exists HKLM && fail "a current user's install wrote the all-users key"
run_name="uninstall for the current user"
uninstall=$(reg_value HKCU QuietUninstallString)
[[ $uninstall == *" /CurrentUser /S" ]] || fail "QuietUninstallString: '$uninstall'"
# Run from its folder by an administrator (Wine's user is one), with no word of how the game was
# installed: the uninstaller finds the current user's install by its key and removes all of it.
wine_run "$local_programs/uninstall.exe" /S || fail "the uninstaller ended with $?"
expect_uninstalled HKCU "$local_programs" "$user_menu"
cmp -s "$data_profile" "$work/played.pref" ||
  fail "the uninstaller touched the profile: $(ls -la "$(dirname "$data_profile")" 2>&1)"

log "installer: $(wc -c <"$setup") bytes; installed, started, reinstalled and removed (${SECONDS}s)"
