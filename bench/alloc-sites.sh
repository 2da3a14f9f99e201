#!/usr/bin/env bash
# Where the allocations of bench/allocations.sh come from: runs the game under heaptrack for
# SHORT, LONG and 2xLONG frames and prints, by the deepest frames of our own code, the
# allocations made every frame (between LONG and 2xLONG) and those made once, on a first use
# (between SHORT and LONG, less the steady share).
#   bench/alloc-sites.sh [--short N] [--long N] [--depth N] [--top N] [BUILD] -- GAME-FLAGS...
#   e.g. bench/alloc-sites.sh build -- --autoplay        bench/alloc-sites.sh -- --scenario busy
set -euo pipefail
cd "$(dirname "$0")/.."
short=600 long=36000 depth=2 top=30 build=build
while [ $# -gt 0 ]; do
  case "$1" in
    --short) short="$2"; shift 2 ;;
    --long) long="$2"; shift 2 ;;
    --depth) depth="$2"; shift 2 ;;
    --top) top="$2"; shift 2 ;;
    --) shift; break ;;
    *) build="$1"; shift ;;
  esac
done
[ $# -gt 0 ] || set -- --autoplay
scripts/setup-deps.sh heaptrack
bin="$build"
[ -f "$bin" ] || bin="$build/orbstrike"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for n in "$short" "$long" "$((2 * long))"; do
  heaptrack -o "$work/run$n" "$bin" --headless --data-dir "$work/data$n" --seed 1 --frames "$n" \
    "$@" >/dev/null 2>&1
  heaptrack_print -f "$work/run$n.zst" -F "$work/stacks$n.txt" >/dev/null
done
exec python3 - "$work/stacks$short.txt" "$work/stacks$long.txt" "$work/stacks$((2 * long)).txt" \
  "$short" "$long" "$depth" "$top" <<'PY'
import collections, re, sys
short_f, long_f, double_f = sys.argv[1:4]
short, long_, depth, top = (int(v) for v in sys.argv[4:8])
# Library and standard frames: a site is named by the deepest frames that are not these.
outside = re.compile(r"^(std::|__gnu|nlohmann|void std|bool std|void nlohmann|bool nlohmann|"
                     r"decltype|auto std|operator new|0x|_|allocate|push_back|emplace|operator\(\)|"
                     r"malloc|g_|SDL|TTF_|FT_|Fc|XML|hb_|sqlite3|png_|IMG_|Mix_|vorbis|ov_)")
def load(path):
    counts = collections.Counter()
    for line in open(path):
        stack, _, n = line.rstrip("\n").rpartition(" ")
        if stack:
            counts[stack] += int(n)
    return counts
def site(stack):
    frames = [re.sub(r" \(\S+\)$", "", f) for f in stack.split(";") if f]
    own = [f for f in frames if not outside.match(f)]
    return " < ".join(reversed(own[-depth:])) if own else frames[-1]
a, b, c = load(short_f), load(long_f), load(double_f)
steady, once = collections.Counter(), collections.Counter()
for stack in set(a) | set(b) | set(c):
    key = site(stack)
    steady[key] += c[stack] - b[stack]
    once[key] += (b[stack] - a[stack]) - (c[stack] - b[stack]) * (long_ - short) / long_
print(f"every frame (frames {long_} to {2 * long_}): {sum(steady.values()) / long_:.3f} a frame")
for key, n in steady.most_common(top):
    print(f"{n:9d}  {key[:220]}")
print(f"\nonce (frames {short} to {long_}, less the steady share): {int(sum(once.values()))}")
for key, n in once.most_common(top):
    print(f"{int(n):9d}  {key[:220]}")
PY
