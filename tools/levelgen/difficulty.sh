#!/bin/bash
# Plays every level with both bots at the slower pace and writes the difficulty report and picture.
#   tools/levelgen/difficulty.sh BUILD_DIR OUT_DIR   (RUNS=30 and JOBS=4 by default; KEEP=DIR keeps the runs)
set -euo pipefail
build=$1
out=$2
runs=${RUNS:-30}
jobs=${JOBS:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
for strength in decent weak; do
    flag=""
    [ "$strength" = weak ] && flag="--weak"
    seq 1 160 | xargs -P "$jobs" -I{} "$build/bin/radish-autoplay" --levels {} --runs "$runs" --seed 1 \
        --pause 1.5-2.5 $flag --runs-out "$work/$strength.{}" > /dev/null 2>&1
    cat "$work/$strength".* > "$work/$strength.runs"
done
"$build/bin/radish-level-report" --decent "$work/decent.runs" --weak "$work/weak.runs" \
    --levels "$build/Resources/hd/data" --md "$out/difficulty.md" --png "$out/difficulty.png"
[ -n "${KEEP:-}" ] && mkdir -p "$KEEP" && cp "$work/decent.runs" "$work/weak.runs" "$KEEP/"
echo "difficulty report written to $out"
