#!/usr/bin/env bash
# Benchmark: installs four pack shapes with bmunpack and extracts them with Info-ZIP
# unzip and bsdtar, fresh and (for two of them) again over an earlier run, then
# prints the times and peak memory of each (see bench.py).
#
#   bench/run.sh [--smoke]
#
# --smoke uses small packs and two rounds: a quick check that everything runs, never
# a verdict on speed. The program is built into $BMUNPACK_BUILD_DIR (default build/);
# packs and scratch folders go to $BMUNPACK_BENCH_DIR (default build-bench/), which
# must lie on a disk, not in memory. Needs python3, unzip, bsdtar (libarchive-tools),
# /usr/bin/time (time) and xvfb-run; scripts/setup.sh installs them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BMUNPACK_BUILD_DIR:-$root/build}
work=${BMUNPACK_BENCH_DIR:-$root/build-bench}

smoke=0
case "${1:-}" in
    "") ;;
    --smoke) smoke=1 ;;
    *) echo "usage: $0 [--smoke]" >&2; exit 2 ;;
esac

for tool in python3 unzip bsdtar xvfb-run /usr/bin/time; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is missing: run scripts/setup.sh" >&2
        exit 1
    fi
done

"$root/scripts/build.sh" >/dev/null

if [ "$smoke" -eq 1 ]; then
    packs=$work/packs-smoke
    rounds=2
else
    packs=$work/packs
    rounds=5
fi
mkdir -p "$work"
if [ "$(stat -f -c %T "$work")" = tmpfs ]; then
    echo "$work lies in memory (tmpfs); set BMUNPACK_BENCH_DIR to a folder on disk" >&2
    exit 1
fi

python3 "$root/bench/make_packs.py" "$packs" $([ "$smoke" -eq 1 ] && echo --smoke)
# One virtual display for the whole benchmark; the program needs one even when silent.
# A desktop's display server has other clients and carries on between programs; Xvfb
# alone would reset itself whenever the program ends, costing each run some 80 ms of
# the server's time that no user ever waits for, hence -noreset.
export NO_AT_BRIDGE=1
nice -n 5 xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" python3 "$root/bench/bench.py" "$build/bmunpack" "$packs" "$work/run" "$rounds"
