#!/usr/bin/env python3
"""Frame intervals and busy waiting from present_probe's output: pacing_report.py FILE"""
import statistics
import sys

rows = [tuple(map(int, line.split())) for line in open(sys.argv[1]) if line.strip()]
times = [r[0] for r in rows]
spins = [r[1] / 1e6 for r in rows[1:]]
iv = [(b - a) / 1e6 for a, b in zip(times, times[1:])]
# The first seconds load everything; the figures are of the steady run after them.
skip = min(len(iv), 120)
iv, spins = iv[skip:], spins[skip:]
late = [i for i in range(len(iv) - 1) if 25 <= iv[i] <= 50]
after = [iv[i + 1] for i in late]
early = [x for x in after if x < 12]
on_time = [x for x in iv if 14 <= x <= 20]
q = statistics.quantiles(on_time, n=20) if len(on_time) > 20 else [0] * 19
print("frames %d over %.1f s, median interval %.2f ms" % (len(iv), sum(iv) / 1000, statistics.median(iv)))
print("intervals over 25 ms: %d; of those of 25-50 ms (%d), followed by one under 12 ms: %d (%.0f%%)%s"
      % (sum(1 for x in iv if x > 25), len(late), len(early), 100 * len(early) / max(1, len(late)),
         ", median %.1f ms" % statistics.median(early) if early else ""))
print("intervals under 12 ms anywhere: %d" % sum(1 for x in iv if x < 12))
print("spread of the on-time intervals (14-20 ms): stdev %.3f ms, 5%%-95%% %.2f-%.2f ms"
      % (statistics.pstdev(on_time) if on_time else 0, q[0], q[-1]))
print("busy wait a frame: mean %.3f ms, median %.3f ms, 95%% %.3f ms, max %.3f ms"
      % (statistics.mean(spins), statistics.median(spins),
         statistics.quantiles(spins, n=20)[-1], max(spins)))
