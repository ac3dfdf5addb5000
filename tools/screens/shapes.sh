#!/usr/bin/env bash
# Draws the screens a player sees at the seven window shapes the game is checked at, and puts each shape's screens on
# one contact sheet: OUTDIR/WxH.png (ImageMagick's montage). The single screens stay in OUTDIR/WxH/.
# usage: tools/screens/shapes.sh BUILD_DIR OUTDIR
set -euo pipefail
build=${1:?usage: shapes.sh BUILD_DIR OUTDIR}
out=${2:?usage: shapes.sh BUILD_DIR OUTDIR}
shapes=(720x1280 480x800 1080x1920 600x1280 800x1280 1280x720 1920x1080)
screens=(cover register menu settings island-map unlock-tip hutch stage-select level-go level-cascade level-paused
         shop help-1 result-won)
for shape in "${shapes[@]}"; do "$build/bin/radish-screens" "$out/$shape" "$shape" --lang zh >/dev/null 2>&1 & done
wait
for shape in "${shapes[@]}"; do
  w=${shape%x*} h=${shape#*x}
  # Tiles 320 pixels on their longer side.
  if [ "$w" -gt "$h" ]; then tile=320x$((320 * h / w)); else tile=$((320 * w / h))x320; fi
  files=()
  for s in "${screens[@]}"; do files+=("$out/$shape/$s.png"); done
  montage -label '%t' -pointsize 11 "${files[@]}" -tile 7x -geometry "$tile+4+4" "$out/$shape.png"
done
echo "contact sheets in $out"
