#!/bin/bash
# Plays every level with the decent bot at both paces (and the weak one at the slower pace) on the report's
# seeds, which the fit of the level lines (calibrate.py, seeds from 100001) never played, and writes the
# difficulty report and picture.
#   tools/levelgen/difficulty.sh BUILD_DIR OUT_DIR
# RUNS=200 a level (EDGE_RUNS=1000 on an island's first and last level, which carry the checks between
# islands), WEAK_RUNS=100, seeds from SEED=1, BOT=model (the board's rules alone, as the fit) or scene (the
# real level scene, about four times slower), JOBS=4; KEEP=DIR keeps the runs.
set -euo pipefail
build=$1
out=$2
runs=${RUNS:-200}
edge_runs=${EDGE_RUNS:-1000}
weak_runs=${WEAK_RUNS:-100}
seed=${SEED:-1}
bot=${BOT:-model}
jobs=${JOBS:-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
start=$(date +%s)

model_flag=""
[ "$bot" = model ] && model_flag="--model"
export model_flag seed work

# One line per job: name level runs pause [--weak]
for n in $(seq 1 160); do
    level_runs=$runs
    [ $(((n - 1) % 16)) -eq 0 ] || [ $(((n - 1) % 16)) -eq 15 ] && level_runs=$edge_runs
    echo "faster $n $level_runs 1.5-2.5"
    echo "slower $n $level_runs 2.0-3.0"
    [ "$weak_runs" -gt 0 ] && echo "weak $n $weak_runs 2.0-3.0 --weak"
done > "$work/jobs"
# The longest jobs first, so the last ones to finish are short.
sort -k3,3nr "$work/jobs" | xargs -P "$jobs" -L 1 bash -c \
    '"$0" $model_flag --levels "$2" --runs "$3" --seed "$seed" --pause "$4" ${5:-} --runs-out "$work/$1.$2" \
        > /dev/null 2>&1' "$build/bin/radish-autoplay"
for name in faster slower weak; do
    cat "$work/$name".* > "$work/$name.runs" 2> /dev/null || : > "$work/$name.runs"
done

weak_arg=()
[ "$weak_runs" -gt 0 ] && weak_arg=(--weak "$work/weak.runs")
status=0
"$build/bin/radish-level-report" --slower "$work/slower.runs" --faster "$work/faster.runs" "${weak_arg[@]}" \
    --levels "$build/Resources/hd/data" --md "$out/difficulty.md" --png "$out/difficulty.png" --bot "$bot" \
    --seeds "$seed on" \
    --fit "The limits were fitted by \`tools/levelgen/calibrate.py\` on the model bot's runs on seeds 100001 on, which this report never plays." \
    || status=$?
if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP"
    cp "$work/faster.runs" "$work/slower.runs" "$work/weak.runs" "$KEEP/"
fi
echo "difficulty report written to $out in $(($(date +%s) - start)) s ($bot bot, $jobs jobs)"
exit $status
