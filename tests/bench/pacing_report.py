#!/usr/bin/env python3
"""Frame pacing, busy waiting and CPU from present_probe's output, from the play's start
(CLOCK_MONOTONIC ns) on, beside the bare programs' figures (frames and CPU ms, each run
for BARE_SECONDS): pacing_report.py FILE START_NS [BARE_SECONDS [KIND FRAMES CPU_MS]...]"""
import statistics
import sys

rows = [tuple(map(int, line.split())) for line in open(sys.argv[1]) if line.strip()]
rows = [r for r in rows if r[0] >= int(sys.argv[2])]
times = [r[0] for r in rows]
spins = [r[1] / 1e6 for r in rows[1:]]
took = [r[2] / 1e6 for r in rows]
cpu = [r[3] for r in rows]
iv = [(b - a) / 1e6 for a, b in zip(times, times[1:])]
seconds = (times[-1] - times[0]) / 1e9
rate = len(iv) / seconds
print("frames %d over %.1f s: %.2f updates a second, median interval %.2f ms"
      % (len(iv), seconds, rate, statistics.median(iv)))
late = [i for i in range(len(iv) - 1) if iv[i] > 25]
early = [iv[i + 1] for i in late if iv[i + 1] < 12]
print("intervals over 25 ms: %d, followed by one under 12 ms: %d%s"
      % (len(late), len(early), " (median %.1f ms)" % statistics.median(early) if early else ""))
print("intervals under 12 ms anywhere: %d; over 20 ms: %d; 30 ms or more: %d (%.2f%%)"
      % (sum(1 for x in iv if x < 12), sum(1 for x in iv if x > 20),
         sum(1 for x in iv if x >= 30), 100.0 * sum(1 for x in iv if x >= 30) / len(iv)))
# Where presents wait for a retrace, the frames are shown as their presents end.
end_iv = [(b[0] + b[2] - a[0] - a[2]) / 1e6 for a, b in zip(rows, rows[1:])]
end_late = [i for i in range(len(end_iv) - 1) if end_iv[i] > 25]
print("by the ends of presents: intervals over 25 ms: %d, followed by one under 12 ms: %d;"
      " 30 ms or more: %d (%.2f%%)"
      % (len(end_late), sum(1 for i in end_late if end_iv[i + 1] < 12),
         sum(1 for x in end_iv if x >= 30), 100.0 * sum(1 for x in end_iv if x >= 30) / len(end_iv)))
# Slots lost, told apart by whether the frame loaded pictures (over 20 ms of the
# process's CPU, the helper threads' included) or not.
frame = 1000 / 60
lost = [0, 0]
for i, x in enumerate(iv):
    n = round(x / frame) - 1
    if n > 0:
        lost[(cpu[i + 1] - cpu[i]) / 1e6 > 20] += n
print("slots lost: %d in frames that loaded, %d elsewhere" % (lost[1], lost[0]))
on_time = [x for x in iv if 14 <= x <= 20]
if len(on_time) > 20:
    q = statistics.quantiles(on_time, n=20)
    print("spread of the on-time intervals (14-20 ms): stdev %.3f ms, 5%%-95%% %.2f-%.2f ms"
          % (statistics.pstdev(on_time), q[0], q[-1]))
q = statistics.quantiles(took, n=20)
print("a present's own time: median %.3f ms, 5%%-95%% %.3f-%.3f ms"
      % (statistics.median(took), q[0], q[-1]))
print("busy wait a frame: mean %.3f ms, median %.3f ms, 95%% %.3f ms, max %.3f ms"
      % (statistics.mean(spins), statistics.median(spins),
         statistics.quantiles(spins, n=20)[-1], max(spins)))
game_cpu = (cpu[-1] - cpu[0]) / 1e6 / len(iv)
print("process CPU a frame: %.2f ms" % game_cpu)
if len(sys.argv) > 3:
    bare_seconds = float(sys.argv[3])
    args = sys.argv[4:]
    for i in range(0, len(args) - 2, 3):
        kind, frames, cpu_ms = args[i], int(args[i + 1]), float(args[i + 2])
        per_frame = cpu_ms / frames
        print("bare program (%s): %.2f frames a second, CPU a frame %.2f ms; the game's"
              " updates %.3f x, CPU %.2f x"
              % (kind, frames / bare_seconds, per_frame, rate / (frames / bare_seconds),
                 game_cpu / per_frame))
