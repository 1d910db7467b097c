#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Synthesises the default event sounds into the folder given as the only argument:
#   Later.wav  a gentle two-note chime (reminder)
#   Late.wav   a slightly urgent descending three-note motif
#   user.wav   a soft single marimba-like tone (proposed for a note's own sound)
#   VIP.wav    a bright short ping; it is requested every second, so it stays well under one
# All are 16-bit PCM mono at 44.1 kHz. The output is the same bytes on every run: no dither, and
# sox's random generators seeded with a fixed value.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 OUTPUT_DIR" >&2
  exit 2
fi
out=$1
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Partials and notes are summed in floating point, so only the final level decides about clipping.
float=(-r 44100 -c 1 -e floating-point -b 32)
pcm16=(-r 44100 -c 1 -e signed-integer -b 16)

# mix FORMAT OUTPUT INPUT... -- EFFECT...: sums the inputs at full level (sox -m alone would scale
# each by 1/n) into OUTPUT, written in the format held by the array named FORMAT.
mix() {
  local -n format=$1
  local output=$2
  shift 2
  local inputs=() mode=()
  while [ "$1" != -- ]; do
    inputs+=(-v 1 "$1")
    shift
  done
  shift
  [ ${#inputs[@]} -gt 3 ] && mode=(-m)
  sox -D -R -V1 "${mode[@]}" "${inputs[@]}" "${format[@]}" "$output" "$@"
}

# note NAME START FREQ RING PARTIAL...: a struck tone starting START seconds into the sound.
# Each partial is RATIO:LEVEL:DECAY, a sine at FREQ*RATIO dying away exponentially (to -100 dB)
# over RING*DECAY seconds. A 6 ms rise keeps the attack from clicking.
note() {
  local name=$1 start=$2 freq=$3 ring=$4
  shift 4
  local parts=() ratio level decay len
  for p in "$@"; do
    IFS=: read -r ratio level decay <<<"$p"
    len=$(awk -v r="$ring" -v d="$decay" 'BEGIN { printf "%.4f", r * d }')
    sox -D -R -V1 -n "${float[@]}" "$work/$name.$ratio.wav" \
      synth "$len" sine "$(awk -v f="$freq" -v r="$ratio" 'BEGIN { printf "%.3f", f * r }')" \
      fade q 0.006 fade l 0 "$len" "$len" vol "$level"
    parts+=("$work/$name.$ratio.wav")
  done
  mix float "$work/$name.wav" "${parts[@]}" -- pad "$start" 0
}

# sound FILE PEAK_DB NOTE...: mixes the notes, sets the peak level and writes the 16-bit file.
sound() {
  local file=$1 peak=$2
  shift 2
  local notes=()
  for n in "$@"; do
    notes+=("$work/$n.wav")
  done
  mix pcm16 "$work/final.$file" "${notes[@]}" -- gain -n "$peak"
  mv "$work/final.$file" "$out/$file"
}

# Reminder: E5 then A5, a bell-like chime with soft upper partials.
bell=(1:1:1 2:0.22:0.5 3:0.07:0.3)
note later1 0 659.26 1.3 "${bell[@]}"
note later2 0.28 880.00 1.3 "${bell[@]}"
sound Later.wav -4 later1 later2

# Late: A5, F5, D5 in quick succession, brighter and shorter than the reminder.
bright=(1:1:1 2:0.35:0.6 3:0.18:0.4)
note late1 0 880.00 0.55 "${bright[@]}"
note late2 0.15 698.46 0.55 "${bright[@]}"
note late3 0.30 587.33 0.70 "${bright[@]}"
sound Late.wav -2.5 late1 late2 late3

# Default note sound: C5 with the quickly fading high partials of a marimba bar.
note user 0 523.25 1.1 1:1:1 3.93:0.3:0.22 9.2:0.05:0.08
sound user.wav -6 user

# VIP: one high, short ping.
note vip 0 1318.51 0.45 1:1:1 2:0.4:0.5 3:0.15:0.3
sound VIP.wav -4 vip
