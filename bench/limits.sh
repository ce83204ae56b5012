#!/usr/bin/env bash
# How far the count, the report, the check and the import are from the machine's limit: each
# job of the program timed against a reference doing the least the job must (a lane-folded
# byte count over the mapped history, a plain loop tallying its fields, `wc -l` of the import
# file), paired run by run, with the median of each and of their ratio.
#
#   bench/limits.sh [RUNS]     (default 7; builds build/limits in Release)
#
# The histories are 64 MB of random draws; the imports the largest the import accepts: the
# state's daily CSV and a dated "Winning Numbers" CSV in no order (bench/import_memory.sh).
set -euo pipefail
export LC_ALL=C
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-7}
build=$root/build/limits
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j 8 --target numberdrome_limits >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/lane_count" "$root/bench/reference/lane_count.c"
cc -O2 -o "$work/loop_tally" "$root/bench/reference/loop_tally.c"
jobs=$build/numberdrome_limits

# nanoseconds of a whole command
wall() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    echo $((end - start))
}

# row NAME JOB: reads "program reference" nanosecond pairs and prints their medians and ratio
row() {
    awk -v name="$1" -v job="$2" '{ p[NR] = $1; r[NR] = $2; q[NR] = $1 / $2 }
        function med(a, n,   i, j, t) {
            for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        END { printf "%-9s %-7s %10.2f ms %10.2f ms %7.2fx\n", name, job, med(p, NR) / 1e6, med(r, NR) / 1e6, med(q, NR) }'
}

printf "%-9s %-7s %13s %13s %8s\n" game job program reference ratio
declare -A length=([daily3]=3 [daily4]=4 [cash40]=12 [lotto54]=12)
declare -A width=([daily3]=1 [daily4]=1 [cash40]=2 [lotto54]=2)
declare -A file=([daily3]=DRAW1.DAT [daily4]=DRAW2.DAT [cash40]=DRAW3.DAT [lotto54]=DRAW4.DAT)
for game in daily3 daily4 cash40 lotto54; do
    dir=$work/$game
    mkdir -p "$dir"
    "$jobs" make "$game" "$dir/${file[$game]}" $((64 << 20))
    for job in count report check; do
        for _ in $(seq "$runs"); do
            program=$("$jobs" "$job" "$game" "$dir" | cut -d' ' -f2)
            if [[ $job == count ]]; then
                reference=$("$work/lane_count" "$dir/${file[$game]}" 7 | cut -d' ' -f2)
            else
                reference=$("$work/loop_tally" "$dir/${file[$game]}" "${length[$game]}" \
                    "${width[$game]}" | cut -d' ' -f2)
            fi
            echo "$program $reference"
        done | row "$game" "$job"
    done
    rm -rf "$dir"
done

# "import" reads the file and puts its draws in order, as far as the player's question;
# "written" also spells out every record and date as the change writes them, the writes left out.
for case in daily lotto; do
    "$root/bench/import_memory.sh" --file "$case" >"$work/import.csv"
    for stage in import written; do
        how=()
        [[ $stage == written ]] && how=(written)
        for _ in $(seq "$runs"); do
            echo "$(wall "$jobs" import "$work/import.csv" "${how[@]}") $(wall wc -l "$work/import.csv")"
        done | row "$case-csv" "$stage"
        read -r draws peak resident < <("$jobs" import "$work/import.csv" "${how[@]}")
        printf "%-9s %-7s %d draws, peak %.1f MB, %.1f MB resident after\n" "$case-csv" memory \
            "$draws" "$(echo "$peak / 1024" | bc -l)" "$(echo "$resident / 1024" | bc -l)"
    done
done
