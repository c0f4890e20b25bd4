#!/usr/bin/env bash
# The BigInteger benchmark of every backend built in build/, side by side (ns per operation).
# Extra arguments go to each benchmark program, e.g. --benchmark_filter=Divide.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
programs=(build/bench/bench_bignum_*)
if [ ${#programs[@]} -eq 0 ]; then
    echo "bench-bignum: no build/bench/bench_bignum_* (run scripts/build.sh first)" >&2
    exit 1
fi
tables=()
for program in "${programs[@]}"; do
    table=$(mktemp)
    tables+=("$table")
    # The console table: name, time, unit, CPU time, unit, iterations. Keep the CPU time in ns.
    "$program" --benchmark_color=false "$@" 2>/dev/null | awk '
        /^BM_/ {
            scale = ($5 == "us") ? 1e3 : ($5 == "ms") ? 1e6 : ($5 == "s") ? 1e9 : 1
            printf "%s %.0f\n", $1, $4 * scale
        }' >"$table"
done
{
    printf "%-22s" "benchmark"
    for program in "${programs[@]}"; do printf " %14s" "${program##*/bench_bignum_}"; done
    printf "\n"
    paste -d' ' "${tables[@]}" | awk '{
        printf "%-22s", $1
        for (i = 2; i <= NF; i += 2) printf " %14s", $i
        printf "\n"
    }'
}
rm -f "${tables[@]}"
