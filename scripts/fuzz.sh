#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang (ASan and UBSan on) into build-fuzz/ and runs
# each one for its share of a time budget: FUZZ_SECONDS in all (default 30). A finding stops the
# run with the crashing input saved under build-fuzz/artifacts/. The seeds in fuzz/corpus/ are
# only read; what a run learns stays in build-fuzz/corpus/.
set -euo pipefail
cd "$(dirname "$0")/.."
budget=${FUZZ_SECONDS:-30}

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMT_BUILD_FUZZ=ON -DMT_BUILD_TESTS=OFF -DMT_BUILD_BENCH=OFF >/dev/null
mapfile -t targets < build-fuzz/fuzz-targets.txt
cmake --build build-fuzz --target "${targets[@]}"

share=$((budget / ${#targets[@]}))
[ "$share" -lt 1 ] && share=1
rm -rf build-fuzz/artifacts && mkdir -p build-fuzz/artifacts
for target in "${targets[@]}"; do
    mkdir -p "build-fuzz/corpus/$target"
    # A target built once more on the other BigInteger backend shares its first one's seeds.
    seeds="fuzz/corpus/$target"
    for backend in gmp cpp_int; do
        [ -d "$seeds" ] || seeds="fuzz/corpus/${target%_"$backend"}"
    done
    echo "fuzz: $target for ${share}s"
    log="build-fuzz/$target.log"
    if ! "build-fuzz/fuzz/$target" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$target-" \
        "build-fuzz/corpus/$target" "$seeds" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "fuzz: $target failed; the input is in build-fuzz/artifacts/, the log in $log" >&2
        exit 1
    fi
    grep -E '^(Done|stat::(number_of_executed_units|average_exec_per_sec|new_units_added))' "$log"
done
echo "fuzz: ok"
