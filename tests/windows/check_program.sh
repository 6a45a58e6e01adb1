#!/usr/bin/env bash
# The Windows program as it is shipped: it imports only DLLs every Windows has (nothing of the
# compiler's runtime: libstdc++, libgcc, winpthread are linked in), and it carries its resource:
# the icon, the version information and the manifest.
#   check_program.sh <vantoria.exe> <project version> <vantoria.ico> <icon PNGs...>
set -euo pipefail
exe=$1
version=$2
ico=$3
shift 3
objdump=$(command -v x86_64-w64-mingw32-objdump || true)
[[ -n $objdump ]] || { echo "FAIL: x86_64-w64-mingw32-objdump is not installed" >&2; exit 1; }
[[ -f $exe ]] || { echo "FAIL: no program at $exe" >&2; exit 1; }

# Windows' own DLLs the game may use; anything else would have to be shipped beside it.
allowed=" advapi32.dll comctl32.dll d3d9.dll gdi32.dll imm32.dll kernel32.dll msimg32.dll \
msvcrt.dll ole32.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll version.dll \
windowscodecs.dll winmm.dll "
headers=$("$objdump" -p "$exe")
mapfile -t dlls < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z')
[[ ${#dlls[@]} -gt 0 ]] || { echo "FAIL: no imports found in $exe" >&2; exit 1; }
for dll in "${dlls[@]}"; do
  [[ $allowed == *" $dll "* ]] || { echo "FAIL: $exe imports $dll, which Windows does not have" >&2; exit 1; }
done
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" ||
  { echo "FAIL: $exe is no window program" >&2; exit 1; }

# The resource's texts: the manifest is UTF-8, the version information UTF-16.
grep -aq 'PerMonitorV2' "$exe" || { echo "FAIL: no per-monitor DPI awareness in the manifest" >&2; exit 1; }
grep -aq '<activeCodePage[^>]*>UTF-8<' "$exe" || { echo "FAIL: no UTF-8 code page in the manifest" >&2; exit 1; }
grep -aq 'Microsoft.Windows.Common-Controls' "$exe" ||
  { echo "FAIL: no common controls in the manifest" >&2; exit 1; }
wide=$(tr -d '\0' <"$exe")
for text in "CompanyName" "The Vantoria developers" "ProductVersion" "$version" "vantoria.exe"; do
  grep -aqF -- "$text" <<<"$wide" || { echo "FAIL: the version information lacks '$text'" >&2; exit 1; }
done
# The icon holds every size the painter drew, each as its PNG, and the program carries it.
[[ -f $ico ]] || { echo "FAIL: no icon at $ico" >&2; exit 1; }
entries=$(od -An -tu2 -j4 -N2 "$ico" | tr -d ' ')
[[ $entries -eq $# ]] || { echo "FAIL: the icon holds $entries pictures, the painter drew $#" >&2; exit 1; }
ico_hex=$(od -An -tx1 -v "$ico" | tr -d ' \n')
exe_hex=$(od -An -tx1 -v "$exe" | tr -d ' \n')
for png in "$@"; do
  start=$(head -c 256 "$png" | od -An -tx1 -v | tr -d ' \n')
  [[ $ico_hex == *"$start"* ]] || { echo "FAIL: $(basename "$png") is not in the icon" >&2; exit 1; }
  [[ $exe_hex == *"$start"* ]] ||
    { echo "FAIL: the program does not carry $(basename "$png") in its icon" >&2; exit 1; }
done
echo "$exe: $(wc -c <"$exe") bytes; imports ${dlls[*]}; manifest, version $version, a $entries-size icon"
