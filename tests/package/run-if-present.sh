#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a check whose tool may be missing: without the tool the test is skipped (exit 77) and says
# which package brings it.
# Usage: run-if-present.sh TOOL PACKAGE command args...
set -u
tool=$1 package=$2
shift 2
if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is missing (Debian package $package)"
    exit 77
fi
exec "$@"
