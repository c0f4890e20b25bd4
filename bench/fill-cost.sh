#!/usr/bin/env bash
# What a frame of the whole bought site costs the window program under Xvfb (Mesa's software
# rasterizer, where nearly all of it is fill), with and without multisampling, for one or more
# builds measured in the same run, their runs interleaved so that a busy moment of the machine
# falls on all of them alike.
#
#   bench/fill-cost.sh [-n REPEATS] [-s "0 4"] BUILD-DIR [BUILD-DIR]...
#
# A frame's cost is the difference between a run of 330 frames and one of 30 (which leaves out
# the start and the screenshot), as CPU seconds (user + system, of every thread, the X server's
# included) and wall seconds per 300 frames; the median of the repeats is printed, and each
# build's ratio to the first one. The programs are BUILD-DIR/apps/mining_game.
set -euo pipefail
repeats=3
sample_counts="0 4"
while getopts "n:s:" flag; do
    case $flag in
        n) repeats=$OPTARG ;;
        s) sample_counts=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
if [ $# -eq 0 ]; then
    echo "usage: bench/fill-cost.sh [-n REPEATS] [-s \"0 4\"] BUILD-DIR [BUILD-DIR]..." >&2
    exit 2
fi
for dir in "$@"; do
    if [ ! -x "$dir/apps/mining_game" ]; then
        echo "fill-cost: no $dir/apps/mining_game (build it first)" >&2
        exit 1
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "CPU WALL" in seconds for one run.
run() {
    local program=$1 samples=$2 frames=$3
    /usr/bin/time -f "%U %S %e" -o "$work/time" \
        xvfb-run -a -s "-screen 0 1400x900x24" "$program" --no-save --buy-all \
        --width 1280 --height 720 --samples "$samples" --screenshot "$work/frame.png" \
        --frames "$frames" >/dev/null 2>"$work/err" ||
        {
            cat "$work/err" >&2
            exit 1
        }
    awk '{ printf "%.2f %.2f\n", $1 + $2, $3 }' "$work/time"
}

for ((r = 1; r <= repeats; ++r)); do
    for samples in $sample_counts; do
        for i in $(seq 0 $(($# - 1))); do
            dirs=("$@")
            program=${dirs[$i]}/apps/mining_game
            read -r shortCpu shortWall < <(run "$program" "$samples" 30)
            read -r longCpu longWall < <(run "$program" "$samples" 330)
            echo "$samples $i $longCpu $shortCpu $longWall $shortWall" >>"$work/runs"
            printf "repeat %d, %dx, %s: %.2f s CPU, %.2f s wall per 300 frames\n" "$r" \
                "$samples" "${dirs[$i]}" "$(echo "$longCpu - $shortCpu" | bc)" \
                "$(echo "$longWall - $shortWall" | bc)" >&2
        done
    done
done

printf "%-8s %-40s %10s %7s %10s %7s\n" samples build "CPU s" ratio "wall s" ratio
for samples in $sample_counts; do
    first_cpu="" first_wall=""
    for i in $(seq 0 $(($# - 1))); do
        dirs=("$@")
        median() {
            sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
        }
        cpu=$(awk -v s="$samples" -v i="$i" '$1 == s && $2 == i { print $3 - $4 }' "$work/runs" | median)
        wall=$(awk -v s="$samples" -v i="$i" '$1 == s && $2 == i { print $5 - $6 }' "$work/runs" | median)
        first_cpu=${first_cpu:-$cpu}
        first_wall=${first_wall:-$wall}
        printf "%-8s %-40s %10.2f %7.2f %10.2f %7.2f\n" "${samples}x" "${dirs[$i]}" "$cpu" \
            "$(echo "$cpu / $first_cpu" | bc -l)" "$wall" "$(echo "$wall / $first_wall" | bc -l)"
    done
done
