#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page formats without a single warning from groff.
set -eu
warnings=$(groff -man -ww -z "$1" 2>&1)
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
