#!/bin/bash
# The difficulty report's checks on made-up curves: one that holds everywhere, and variants that each
# break one check at one pace (the last level's distance from its island's mean counts at the slower
# pace only).
#   report_checks_test.sh REPORT_BINARY
set -uo pipefail
report=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/level"
: > "$work/data/level/config.txt"

# 100 runs a level; an island's mean falls 3 points an island, its first level 10 above it, its last 8 below.
# OVERRIDE="level:wins ..." sets single levels.
runs_file() {
    awk -v override="$1" 'BEGIN {
        n = split(override, pairs, " ")
        for (k = 1; k <= n; ++k) { split(pairs[k], f, ":"); set[f[1]] = f[2] }
        for (level = 1; level <= 160; ++level) {
            island = int((level - 1) / 16); p = (level - 1) % 16
            wins = 80 - 3 * island + (p == 0 ? 10 : (p == 15 ? -8 : 0))
            if (level in set) wins = set[level]
            for (run = 0; run < 100; ++run) print level, run + 1, (run < wins ? 1 : 0), 60.0, 0, 20
        }
    }'
}

island5_easier=""
for level in $(seq 82 95); do island5_easier="$island5_easier $level:$((80 - 15 + 5))"; done

# name | pace the change is made at | levels changed | the check that must miss (empty: all hold)
cases=(
    "holds|slower||"
    "island mean rises|faster|$island5_easier|every island is won less often on average"
    "island starts hard|slower|97:60|every island starts at least 10 points easier"
    "level below the floor|faster|150:35|no level below 40"
    "level above the ceiling|slower|40:95|no level after the first island above 93"
    "cliff|faster|70:40|no level more than 20 points below both its neighbours"
    "last level a wall|slower|64:53|every island's last level within 15 points"
    "last level a wall at the faster pace only|faster|64:53|"
)

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name pace changed misses <<< "$entry"
    runs_file "" > "$work/plain.runs"
    runs_file "$changed" > "$work/changed.runs"
    slower=plain faster=plain
    [ "$pace" = slower ] && slower=changed
    [ "$pace" = faster ] && faster=changed
    "$report" --slower "$work/$slower.runs" --faster "$work/$faster.runs" --levels "$work/data" \
        --md "$work/report.md" --png "$work/report.png" --bot model > "$work/out.txt"
    status=$?
    missed=$(grep -F '| **no** |' "$work/report.md" || true)
    if [ -z "$misses" ]; then
        ok=$([ $status -eq 0 ] && [ -z "$missed" ] && echo yes)
    else
        ok=$([ $status -eq 1 ] && [ "$(echo "$missed" | wc -l)" -eq 1 ] &&
            echo "$missed" | grep -qF "| $misses" && echo "$missed" | grep -qF "| $pace |" && echo yes)
    fi
    if [ "$ok" != yes ]; then
        echo "FAIL: $name (exit $status); checks that missed:"
        echo "${missed:-  none}"
        failures=$((failures + 1))
    fi
done
[ -s "$work/report.png" ] || { echo "FAIL: no picture written"; failures=$((failures + 1)); }
echo "$((${#cases[@]} - failures)) of ${#cases[@]} cases as expected"
[ $failures -eq 0 ]
