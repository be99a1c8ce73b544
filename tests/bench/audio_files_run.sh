#!/bin/bash
# Damaged audio files against sound ones, over 600 frames of the title: a 960 KB tune
# that fails at its last track as ./bgm/48sere.mid, in the headless runner, which has no
# sound device, so that its CPU time is the main thread's (how often the file is opened,
# and what it costs); a 2 GB sparse file of nothing as ./se/hit63.wav, and hostile
# effects as ./se/step07.wav (rates of 1 Hz to 8 kHz, AIFF, MIDI), with the mixer open
# in audio_run (peak memory, wall time, the lines said and the exit status). Needs
# python3, strace, bc and GNU time (/usr/bin/time). From the build folder:
#   bash ../tests/bench/audio_files_run.sh [HEADLESS_RUNNER] [AUDIO_RUN] [ROUNDS]
set -euo pipefail
runner=$(realpath "${1:-./kurumoara-headless}")
audio_run=$(realpath "${2:-./audio_run}")
rounds=${3:-5}
work=$(mktemp -d /tmp/kurumoara-files-XXXXXX)
trap 'rm -rf "$work"' EXIT

for set in good bad sound huge; do
  mkdir -p "$work/$set"
  cp -r img se bgm "$work/$set/"
done

# 16 tracks of notes and text, 960 KB in all; in the bad one the last track claims a
# byte more than the file holds, so the reader fails only once it reaches it.
python3 - "$work" <<'EOF'
import struct, sys
def vlq(v):
    out = [v & 0x7F]
    while v > 127:
        v >>= 7
        out.insert(0, 0x80 | (v & 0x7F))
    return bytes(out)
def track(ch):
    b = bytearray()
    for i in range(1000):
        b += bytes([0, 0x90 | ch, 40 + i % 40, 80, 24, 0x80 | ch, 40 + i % 40, 0])
        text = b'x' * 48
        b += bytes([0, 0xFF, 0x01]) + vlq(len(text)) + text
    return bytes(b) + bytes([0, 0xFF, 0x2F, 0])
for name, extra in (('good', 0), ('bad', 1)):
    tracks = [track(ch) for ch in range(16)]
    out = b'MThd' + struct.pack('>IHHH', 6, 1, 16, 96)
    for n, t in enumerate(tracks):
        out += b'MTrk' + struct.pack('>I', len(t) + (extra if n == 15 else 0)) + t
    open(sys.argv[1] + '/' + name + '/bgm/48sere.mid', 'wb').write(out)
EOF
rm "$work/huge/se/hit63.wav"
truncate -s 2G "$work/huge/se/hit63.wav"

# Seconds of user and system CPU, wall seconds and peak kilobytes of one run.
measure() {
  if [ "$1" = good ] || [ "$1" = bad ]; then
    /usr/bin/time -f "%U %S %e %M" -o "$work/time" "$runner" --dir "$work/$1" --frames 600 \
      > /dev/null 2> "$work/err.$1"
  else
    /usr/bin/time -f "%U %S %e %M" -o "$work/time" "$audio_run" "$work/$1" 600 \
      > /dev/null 2> "$work/err.$1"
  fi
  cat "$work/time"
}
median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.3f", a / b}'; }

echo "tune: $(stat -c %s "$work/bad/bgm/48sere.mid") bytes, 600 frames of the title"
for set in good bad; do
  opens=$(strace -f -e trace=open,openat -o "$work/trace" "$runner" --dir "$work/$set" \
            --frames 600 > /dev/null 2>&1; grep -c 'bgm/48sere.mid' "$work/trace" || true)
  echo "  $set tune: opened $opens times"
done
for r in $(seq "$rounds"); do
  for set in good bad; do measure $set | awk -v s=$set '{print s, $1 + $2}'; done
done > "$work/cpu"
good=$(grep '^good' "$work/cpu" | cut -d' ' -f2 | median)
bad=$(grep '^bad' "$work/cpu" | cut -d' ' -f2 | median)
echo "  CPU (median of $rounds): good $good s, bad $bad s, bad/good $(ratio "$bad" "$good") (goal: at most 1.10)"
echo "  lines on stderr with the bad tune: $(wc -l < "$work/err.bad")"

echo "sound effect: a 2 GB sparse file in place of ./se/hit63.wav, the mixer open"
for r in $(seq "$rounds"); do
  for set in sound huge; do measure $set | awk -v s=$set '{print s, $3, $4}'; done
done > "$work/mem"
for col in 2 3; do
  for set in sound huge; do
    grep "^$set" "$work/mem" | cut -d' ' -f$col | median > "$work/$set.$col"
  done
done
echo "  wall (median): sound $(cat "$work/sound.2") s, huge $(cat "$work/huge.2") s," \
     "huge/sound $(ratio "$(cat "$work/huge.2")" "$(cat "$work/sound.2")") (goal: at most 1.5)"
echo "  peak memory (median): sound $(cat "$work/sound.3") KB, huge $(cat "$work/huge.3") KB," \
     "over $(( $(cat "$work/huge.3") - $(cat "$work/sound.3") )) KB (goal: at most 32768)"
echo "  lines on stderr with the huge file: $(grep -vc '^CRITICAL' "$work/err.huge" || true)"
grep -h hit63 "$work/err.huge" | head -2 | sed 's/^/    /'

# Effects that claim a low rate, which the mixer multiplies as it converts them to the
# device's 44.1 kHz stereo, and other formats under a .wav name.
effects="1hz_6k 100hz_100k 100hz_2m 1khz_2m 8khz_170k aiff midi"
for e in $effects; do
  mkdir -p "$work/$e"
  cp -r img se bgm "$work/$e/"
done
python3 - "$work" <<'EOF'
import struct, sys
def wav(rate, size):
    fmt = struct.pack('<HHIIHH', 1, 1, rate, rate, 1, 8)
    data = bytes((i * 37) & 0xFF for i in range(size))
    body = b'WAVEfmt ' + struct.pack('<I', 16) + fmt + b'data' + struct.pack('<I', size) + data
    return b'RIFF' + struct.pack('<I', len(body)) + body
def aiff():
    frames = 22050
    rate = b'\x40\x0D\xAC\x44' + bytes(6)  # 22050 Hz as an 80-bit float
    comm = struct.pack('>hIh', 1, frames, 16) + rate
    ssnd = struct.pack('>II', 0, 0) + bytes(frames * 2)
    body = (b'AIFF' + b'COMM' + struct.pack('>I', len(comm)) + comm +
            b'SSND' + struct.pack('>I', len(ssnd)) + ssnd)
    return b'FORM' + struct.pack('>I', len(body)) + body
files = {'1hz_6k': wav(1, 6087), '100hz_100k': wav(100, 100 << 10),
         '100hz_2m': wav(100, (2 << 20) - 44), '1khz_2m': wav(1000, (2 << 20) - 44),
         '8khz_170k': wav(8000, 170000), 'aiff': aiff()}
for name, data in files.items():
    open(sys.argv[1] + '/' + name + '/se/step07.wav', 'wb').write(data)
EOF
cp "$work/midi/bgm/48sere.mid" "$work/midi/se/step07.wav"

# "user system wall peak-KB exit-status" of one run of audio_run on the set.
measure_effect() {
  local status=0
  /usr/bin/time -f "%U %S %e %M" -o "$work/time" timeout 300 "$audio_run" "$work/$1" 600 \
    > /dev/null 2> "$work/err.$1" || status=$?
  echo "$(grep -v '^Command' "$work/time" | tail -1) $status"
}
echo "hostile effects as ./se/step07.wav, the mixer open, against the generated set"
for r in $(seq "$rounds"); do
  for set in sound $effects; do echo "$set $(measure_effect $set)"; done
done > "$work/effects"
sound_wall=$(grep '^sound ' "$work/effects" | cut -d' ' -f4 | median)
sound_rss=$(grep '^sound ' "$work/effects" | cut -d' ' -f5 | median)
printf "  %-11s %9s %9s %9s %8s %6s  %s\n" effect "peak MB" "over MB" "wall s" "x sound" lines exit
for set in sound $effects; do
  wall=$(grep "^$set " "$work/effects" | cut -d' ' -f4 | median)
  rss=$(grep "^$set " "$work/effects" | cut -d' ' -f5 | median)
  status=$(grep "^$set " "$work/effects" | cut -d' ' -f6 | sort -u | tr '\n' ' ')
  lines=$(grep -c '^kurumoara: cannot load ./se/' "$work/err.$set" || true)
  printf "  %-11s %9.1f %9.1f %9.2f %8.2f %6s  %s\n" "$set" "$(echo "$rss / 1024" | bc -l)" \
    "$(echo "($rss - $sound_rss) / 1024" | bc -l)" "$wall" "$(ratio "$wall" "$sound_wall")" \
    "$lines" "$status"
done
echo "  (goals: at most 32 MB over and 1.5 x the time of the generated set; exit 0)"
for set in $effects; do
  { grep -h '^kurumoara: cannot load ./se/' "$work/err.$set" || true; } | head -1 |
    sed "s/^/    $set: /"
done
