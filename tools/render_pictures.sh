#!/usr/bin/env bash
# Re-renders the game's pictures from their sources in assets/painter into assets/pictures/*.png,
# the game's icon at each installed size into assets/icons/vantoria-<size>.png, and the contact
# sheet docs/pictures.png from the pictures. A developer step: the game build only
# embeds the committed PNGs.
#   tools/render_pictures.sh [name...]   (names: only those pictures and no icons; the sheet is
#                                         always redone)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/pictures"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTORIA_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target vantoria_painter vantoria_contact_sheet
mkdir -p "$here/assets/pictures"
"$build/tools/vantoria_painter" "$here/assets/pictures" "$@"
if [ $# -eq 0 ]; then
  mkdir -p "$here/assets/icons"
  "$build/tools/vantoria_painter" --icons "$here/assets/icons"
fi
"$build/tools/vantoria_contact_sheet" "$here/assets/pictures" "$here/docs/pictures.png"
echo "Wrote assets/pictures/*.png, assets/icons/*.png and docs/pictures.png"
