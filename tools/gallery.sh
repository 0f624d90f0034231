#!/usr/bin/env bash
# Photographs every scene into build/gallery/ at the shortest and the tallest phone shape, and lays the pictures
# out on labelled contact sheets, one a shape, so that whatever is cut off at an edge shows.
# Usage: tools/gallery.sh [PATTERN]. With no pattern it also renews the README's picture.
set -euo pipefail
cd "$(dirname "$0")/.."

readonly out=build/gallery
readonly pattern=${1:-}
readonly font=build/assets/fonts/medium.ttf
readonly readme_scenes=12
# Half of 1080 x 1920 (9:16) and of 1080 x 2400 (9:20).
readonly shapes=(9x16:540x960 9x20:540x1200)

photograph() {
  local shape=$1 size=$2 scene=$3 seconds=2
  case $scene in
    Boot) seconds=1 ;;             # It moves on by itself.
    NewSelectionMenu) seconds=6 ;; # It opens behind the splash.
    "Fish Tap") seconds=5 ;;       # Its fish wait a moment before they glide in.
  esac
  printf 'open "%s"\nwait %s\nshot "%s"\n' "$scene" "$seconds" "$out/$shape/$scene.png" |
    build/playtest --size "$size" >"$out/$shape/$scene.log" 2>&1 ||
    { echo "gallery: $scene at $shape failed; see $out/$shape/$scene.log" >&2 && return 1; }
}

rm -rf "$out"
mapfile -t scenes < <(echo scenes | build/playtest | sed -n 's/^scene //p' | grep -iE -- "$pattern")
((${#scenes[@]})) || { echo "gallery: no scene matches" >&2 && exit 1; }

status=0
export out
export -f photograph
for shape in "${shapes[@]}"; do
  mkdir -p "$out/${shape%%:*}"
  for scene in "${scenes[@]}"; do printf '%s\0%s\0%s\0' "${shape%%:*}" "${shape#*:}" "$scene"; done
done | xargs -0 -n 3 -P "${JOBS:-$(nproc)}" bash -c 'photograph "$1" "$2" "$3"' - || status=1

for shape in "${shapes[@]}"; do
  name=${shape%%:*}
  size=${shape#*:}
  pictures=()
  for scene in "${scenes[@]}"; do
    if [[ -f $out/$name/$scene.png ]]; then pictures+=("$out/$name/$scene.png"); fi
  done
  ((${#pictures[@]})) || continue
  rows=$((${#pictures[@]} > 16 ? 3 : (${#pictures[@]} + 7) / 8))
  montage -font "$font" -pointsize 15 -background '#f4f1ea' -label '%t' "${pictures[@]}" \
    -tile "8x$rows" -geometry "216x$((216 * ${size#*x} / ${size%x*}))+8+8" -depth 8 "$out/sheet_$name.png"
done
echo "gallery: ${#scenes[@]} scenes at ${#shapes[@]} shapes; contact sheets:" "$out"/sheet*.png

if [[ -z $pattern ]] && ((${#scenes[@]} > 1)); then
  # An even sample of the catalogue at the usual shape, leaving out the boot scene.
  mapfile -t pictures < <(for scene in "${scenes[@]}"; do
    [[ ! -f $out/9x16/$scene.png ]] || echo "$out/9x16/$scene.png"
  done)
  sample=()
  step=$(((${#pictures[@]} - 2) / readme_scenes + 1))
  for ((i = 1; i < ${#pictures[@]}; i += step)); do sample+=("${pictures[i]}"); done
  montage -font "$font" -background '#f4f1ea' "${sample[@]}" -tile 6x -geometry 216x384+6+6 \
    -quality 88 docs/gallery.jpg
fi
exit $status
