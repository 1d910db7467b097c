// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/ImportSources.h"

#include "import/IndicatorNotesReader.h"
#include "import/Json.h"
#include "import/SourceFile.h"
#include "import/SourceLimits.h"
#include "import/StickyReader.h"
#include "import/XpadReader.h"

#include <array>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Lookup by name and the result of foundImportSources both follow this order.
constexpr std::array<ImportSourceKind, 3> kinds{
    ImportSourceKind::Xpad, ImportSourceKind::IndicatorStickynotes, ImportSourceKind::Sticky};

std::string configHomeOf(const ImportPlaces& places)
{
    // An empty configHome falls back to home + "/.config".
    return places.configHome.empty() ? places.home + "/.config" : places.configHome;
}

// The places of a source, the one it uses now first.
std::vector<std::string> candidatePaths(ImportSourceKind kind, const ImportPlaces& places)
{
    // Each kind yields at least one path, which namedImportSource relies on when it takes the
    // first.
    const std::string config = configHomeOf(places);
    switch (kind) {
    case ImportSourceKind::Xpad:
        return {config + "/xpad", places.home + "/.xpad"};
    case ImportSourceKind::IndicatorStickynotes:
        return {config + "/indicator-stickynotes", places.home + "/.stickynotes"};
    case ImportSourceKind::Sticky:
        return {config + "/sticky/notes.json"};
    }
    return {};
}

bool exists(const std::string& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling symlink counts as present. Any error
    // counts as absent.
    return fs::exists(fs::symlink_status(path, error)) && !error;
}

// A "notes" member that is not a Sticky group: other members that are no lists (its properties and
// categories), or notes with a body.
bool looksLikeIndicator(const JsonValue& root)
{
    // Indicator's root is told first by any member that is not an array, else by any note with a
    // "body". Example: a root with "notes" and an object "properties" is Indicator's. A root of
    // only arrays whose notes have no body goes to Sticky.
    const JsonValue* notes = root.member("notes");
    if (notes == nullptr) {
        return false;
    }
    for (const JsonMember& entry : root.members) {
        if (entry.value.type != JsonValue::Type::Array) {
            return true;
        }
    }
    for (const JsonValue& note : notes->items) {
        if (note.member("body") != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace

std::string_view importSourceName(ImportSourceKind kind)
{
    switch (kind) {
    case ImportSourceKind::Xpad:
        return "xpad";
    case ImportSourceKind::IndicatorStickynotes:
        return "indicator-stickynotes";
    case ImportSourceKind::Sticky:
        return "sticky";
    }
    return {};
}

std::string_view importSourceTitle(ImportSourceKind kind)
{
    switch (kind) {
    case ImportSourceKind::Xpad:
        return "xpad";
    case ImportSourceKind::IndicatorStickynotes:
        return "Indicator Stickynotes";
    case ImportSourceKind::Sticky:
        return "Sticky";
    }
    return {};
}

std::optional<ImportSource> namedImportSource(std::string_view name, const ImportPlaces& places)
{
    // When none of the places exists, the usual place is still returned, so the reader later
    // reports what is missing instead of this lookup failing.
    for (const ImportSourceKind kind : kinds) {
        if (importSourceName(kind) == name) {
            const std::vector<std::string> paths = candidatePaths(kind, places);
            for (const std::string& path : paths) {
                if (exists(path)) {
                    return ImportSource{kind, path};
                }
            }
            return ImportSource{kind, paths.front()};
        }
    }
    return std::nullopt;
}

std::vector<ImportSource> foundImportSources(const ImportPlaces& places)
{
    std::vector<ImportSource> found;
    for (const ImportSourceKind kind : kinds) {
        // The break stops at the first existing place, so each kind appears at most once.
        for (const std::string& path : candidatePaths(kind, places)) {
            if (exists(path)) {
                found.push_back({kind, path});
                break;
            }
        }
    }
    return found;
}

std::optional<ImportSource> importSourceAt(const std::string& path)
{
    std::error_code error;
    // fs::status follows links, unlike exists. A folder is taken as xpad's without looking inside
    // it.
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) {
        return ImportSource{ImportSourceKind::Xpad, path};
    }
    if (!exists(path)) {
        return std::nullopt;
    }
    // Indicator Stickynotes keeps an object with a "notes" list; Sticky one list per group. A file
    // that is neither goes to Sticky's reader, whose message says what is wrong with it.
    const SourceFile file = readSourceFile(path, maxJsonSourceBytes);
    // A file that cannot be read or parsed also falls through to Sticky.
    if (file.error.empty()) {
        const auto parsed = parseJson(file.bytes);
        if (const JsonValue* root = std::get_if<JsonValue>(&parsed);
            root != nullptr && looksLikeIndicator(*root)) {
            return ImportSource{ImportSourceKind::IndicatorStickynotes, path};
        }
    }
    return ImportSource{ImportSourceKind::Sticky, path};
}

ImportRead readImportSource(const ImportSource& source)
{
    switch (source.kind) {
    case ImportSourceKind::Xpad:
        return readXpadFolder(source.path);
    case ImportSourceKind::IndicatorStickynotes:
        return readIndicatorNotesFile(source.path);
    case ImportSourceKind::Sticky:
        return readStickyNotesFile(source.path);
    }
    return {};
}

std::string absoluteImportArgument(const std::string& argument)
{
    // A path spelled exactly like a source name is kept as that name. If making it absolute fails,
    // the argument comes back unchanged.
    for (const ImportSourceKind kind : kinds) {
        if (importSourceName(kind) == argument) {
            return argument;
        }
    }
    std::error_code error;
    const fs::path absolute = fs::absolute(argument, error);
    return error ? argument : absolute.string();
}
