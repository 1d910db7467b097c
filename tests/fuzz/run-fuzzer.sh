#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzzer over its seed corpus and then for a bounded time.
# Usage: run-fuzzer.sh FUZZER_BINARY SEED_DIR WORK_DIR SECONDS
# New inputs go to WORK_DIR/corpus and findings to WORK_DIR/ (crash-*, leak-*, timeout-*), so the
# seed corpus in the repository is only read. Exit status is the fuzzer's: 0 when nothing was found.
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 seconds=$4
if [ ! -x "$fuzzer" ]; then
  echo "$fuzzer was not built" >&2
  exit 1
fi
mkdir -p "$work/corpus"
exec "$fuzzer" "$work/corpus" "$seeds" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/" -print_final_stats=1
