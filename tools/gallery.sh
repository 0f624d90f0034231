#!/usr/bin/env bash
# Photographs every scene into build/gallery/ and lays the pictures out on labelled contact sheets.
# Usage: tools/gallery.sh [PATTERN]. With no pattern it also renews the README's picture.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly out=build/gallery
readonly pattern=${1:-}
readonly font=build/assets/fonts/medium.ttf
readonly readme_scenes=12

photograph() {
  local scene=$1 seconds=2
  case $scene in
    Boot) seconds=1 ;;             # It moves on by itself.
    NewSelectionMenu) seconds=6 ;; # It opens behind the splash.
  esac
  printf 'open "%s"\nwait %s\nshot "%s"\n' "$scene" "$seconds" "$out/scenes/$scene.png" |
    build/playtest >"$out/scenes/$scene.log" 2>&1 ||
    { echo "gallery: $scene failed; see $out/scenes/$scene.log" >&2 && return 1; }
}

rm -rf "$out"
mkdir -p "$out/scenes"
mapfile -t scenes < <(echo scenes | build/playtest | sed -n 's/^scene //p' | grep -iE -- "$pattern")
((${#scenes[@]})) || { echo "gallery: no scene matches" >&2 && exit 1; }

status=0
export out
export -f photograph
printf '%s\0' "${scenes[@]}" | xargs -0 -n 1 -P "${JOBS:-$(nproc)}" bash -c 'photograph "$1"' - || status=1

pictures=()
for scene in "${scenes[@]}"; do
  if [[ -f $out/scenes/$scene.png ]]; then pictures+=("$out/scenes/$scene.png"); fi
done

rows=$((${#pictures[@]} > 16 ? 3 : (${#pictures[@]} + 7) / 8))
montage -font "$font" -pointsize 15 -background '#f4f1ea' -label '%t' "${pictures[@]}" \
  -tile "8x$rows" -geometry 216x384+8+8 -depth 8 "$out/sheet.png"
echo "gallery: ${#pictures[@]} scenes; contact sheets:" "$out"/sheet*.png

if [[ -z $pattern ]] && ((${#pictures[@]} > 1)); then
  # An even sample of the catalogue, leaving out the boot scene.
  sample=()
  step=$(((${#pictures[@]} - 2) / readme_scenes + 1))
  for ((i = 1; i < ${#pictures[@]}; i += step)); do sample+=("${pictures[i]}"); done
  montage -font "$font" -background '#f4f1ea' "${sample[@]}" -tile 6x -geometry 216x384+6+6 \
    -quality 88 docs/gallery.jpg
fi
exit $status
