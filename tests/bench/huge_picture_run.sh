#!/bin/bash
# What a small PNG claiming a huge picture costs a headless run of the game, against the
# same run with the generated pictures: peak memory, wall time and the lines on stderr.
# The file stands in as the title picture, then as the heroine's sheet (reloaded at each
# stage start); last, the generated title picture with 100 zTXt chunks added, each
# inflating to 7.9 MB, stands in as the title. Run from a build folder (which holds
# kurumoara-headless and img/):
#   bash ../tests/bench/huge_picture_run.sh [rounds, default 3] [side, default 16384]
# A side of 4096 makes the largest picture the game accepts, which it decodes.
set -euo pipefail
rounds=${1:-3}
side=${2:-16384}
here=$(cd "$(dirname "$0")" && pwd)
build=$(pwd)
work=$(mktemp -d /tmp/huge-picture-XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 "$here/huge_png.py" "$work/huge.png" "$side"
for run in plain title sheet text; do
  mkdir -p "$work/$run"
  cp -r "$build/img" "$work/$run/img"
  ln -s "$build/se" "$work/$run/se"
  ln -s "$build/bgm" "$work/$run/bgm"
done
cp "$work/huge.png" "$work/title/img/title.png"
cp "$work/huge.png" "$work/sheet/img/01pimo.png"
python3 - "$build/img/title.png" "$work/text/img/title.png" <<'EOF'
import struct, sys, zlib
png = open(sys.argv[1], 'rb').read()
body = b'zTXt' + b'Comment\0\0' + zlib.compress(b'x' * 7900000, 9)
text = struct.pack('>I', len(body) - 4) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)
ihdr_end = 8 + 8 + 13 + 4
open(sys.argv[2], 'wb').write(png[:ihdr_end] + text * 100 + png[ihdr_end:])
EOF
# The title, the story skipped, a fight to the stage clear and the story after it: two
# full loads and one stage start.
run_once() {
  /usr/bin/time -v "$build/kurumoara-headless" --frames 3200 --dir "$work/$1" \
    --script "$here/../replays/clear1.script" >/dev/null 2>"$work/$1.err" || true
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$1.err")
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/$1.err" |
         awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
  lines=$(grep -c '^kurumoara:' "$work/$1.err" || true)
  echo "$1 $rss $wall $lines"
}
for i in $(seq 1 "$rounds"); do
  for run in plain title sheet text; do run_once $run; done
done > "$work/results.txt"
awk '
  { rss[$1] = rss[$1] " " $2; wall[$1] = wall[$1] " " $3; lines[$1] = $4 }
  function median(list,   n, v, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
    return v[int((n + 1) / 2)]
  }
  END {
    pr = median(rss["plain"]); pw = median(wall["plain"])
    printf "%-6s %12s %10s %8s %8s %6s\n", "run", "peak RSS MB", "over MB", "wall s", "x plain", "lines"
    split("plain title sheet text", runs, " ")
    for (k = 1; k <= 4; k++) {
      r = runs[k]; m = median(rss[r]); w = median(wall[r])
      printf "%-6s %12.1f %10.1f %8.2f %8.2f %6d\n", r, m / 1024, (m - pr) / 1024, w, w / pw, lines[r]
    }
  }' "$work/results.txt"
echo "lines of the title run:"; grep '^kurumoara:' "$work/title.err" | sort | uniq -c | head
echo "lines of the sheet run:"; grep '^kurumoara:' "$work/sheet.err" | sort | uniq -c | head
echo "the text run's title: $(stat -c %s "$work/text/img/title.png") bytes"
