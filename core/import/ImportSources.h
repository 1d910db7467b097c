// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "import/ImportedNote.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The programs whose notes can be imported.
enum class ImportSourceKind
{
    Xpad,
    IndicatorStickynotes,
    Sticky
};

// Where one of them keeps its notes: a folder (xpad) or a file.
struct ImportSource
{
    ImportSourceKind kind = ImportSourceKind::Xpad;
    std::string path;

    bool operator==(const ImportSource&) const = default;
};

// The folders the places are worked out from: the home folder and $XDG_CONFIG_HOME (empty when
// unset, then ~/.config).
struct ImportPlaces
{
    std::string home;
    std::string configHome;
};

// The name the command line takes for a source: "xpad", "indicator-stickynotes", "sticky".
std::string_view importSourceName(ImportSourceKind kind);
// The program's own name, for people: "xpad", "Indicator Stickynotes", "Sticky".
std::string_view importSourceTitle(ImportSourceKind kind);

// Where the source of that name keeps its notes on this machine: the first of its places that
// exists, else its usual place. Nothing when `name` names no source.
std::optional<ImportSource> namedImportSource(std::string_view name, const ImportPlaces& places);

// Every source whose notes exist on this machine, in the order of the kinds.
std::vector<ImportSource> foundImportSources(const ImportPlaces& places);

// What a path holds: a folder is read as xpad's, a file as either JSON format (told apart by
// its shape). Nothing when the path does not exist.
std::optional<ImportSource> importSourceAt(const std::string& path);

// Reads the notes of a source; every error and skipped file is named in the result.
ImportRead readImportSource(const ImportSource& source);

// A command line's source made independent of the folder it was typed in: names stay, paths
// become absolute.
std::string absoluteImportArgument(const std::string& argument);
