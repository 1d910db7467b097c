// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command/Command.h"

struct ProgramPaths;

// Hands `command` to the running program and prints its answer; returns the exit status. When no
// program runs and `mayStart` holds, starts one first, except for --quit, which has nothing to end,
// and --list, which reads the notes file itself.
int handOver(const ProgramPaths& paths, const Command& command, bool mayStart);
