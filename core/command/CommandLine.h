// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command/Command.h"

#include <span>
#include <string>
#include <variant>

// Reads the program's arguments (without the program name): the command they ask for, or the
// reason they are refused, for the user. No arguments is a plain start (ShowPanel).
std::variant<Command, std::string> parseArguments(std::span<const std::string> args);

// The text --help prints.
std::string usageText();
