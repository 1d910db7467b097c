// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/XpadReader.h"

#include "import/ImportBudget.h"
#include "import/SourceFile.h"
#include "import/SourceLimits.h"
#include "text/CodePage.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr std::string_view tagMark = "\xEE\x80\x80"; // U+E000

// Trims spaces, tabs and carriage returns, so lines ending in CRLF work; a blank line gives an
// empty view.
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The whole text must be one decimal integer: "+5", " 5", "5x", "" and values beyond long long all
// give nullopt.
std::optional<long long> wholeNumber(std::string_view text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// "rgb(r,g,b)" or "rgba(r,g,b,a)", channels 0..255; the alpha is not kept.
std::optional<ImportColor> cssColor(std::string_view value)
{
    // For example, "rgba(10, 20, 30, 0.5)" is split into four parts. Only the first three are
    // read, so the alpha is neither checked nor kept. "rgb(1,2)" has two parts and gives nullopt.
    const bool alpha = value.starts_with("rgba(");
    if (!alpha && !value.starts_with("rgb(")) {
        return std::nullopt;
    }
    if (!value.ends_with(')')) {
        return std::nullopt;
    }
    value = value.substr(alpha ? 5 : 4, value.size() - (alpha ? 6 : 5));
    std::vector<std::string_view> parts;
    // When no comma remains, substr takes the rest of the text, so the last part is still added
    // before the loop stops.
    for (std::size_t at = 0;;) {
        const std::size_t comma = value.find(',', at);
        parts.push_back(trimmed(value.substr(at, comma - at)));
        if (comma == std::string_view::npos) {
            break;
        }
        at = comma + 1;
    }
    if (parts.size() != (alpha ? 4u : 3u)) {
        return std::nullopt;
    }
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        const auto number = wholeNumber(parts[static_cast<std::size_t>(i)]);
        if (!number || *number < 0 || *number > 255) {
            return std::nullopt;
        }
        channels[i] = static_cast<int>(*number);
    }
    return ImportColor{channels[0], channels[1], channels[2]};
}

struct OldColor
{
    std::optional<long long> red;
    std::optional<long long> green;
    std::optional<long long> blue;

    // Scales 16-bit channels to 8 bits, rounding to nearest: 65535 gives 255, and 32768 gives
    // (8355840 + 32767) / 65535 = 128. All three channels must be present.
    std::optional<ImportColor> color() const
    {
        if (!red || !green || !blue) {
            return std::nullopt;
        }
        const auto eight = [](long long sixteen) {
            return static_cast<int>((sixteen * 255 + 32767) / 65535);
        };
        return ImportColor{eight(*red), eight(*green), eight(*blue)};
    }
};

// Old 16-bit channels are collected apart from the rest and are used only when the file has no
// "back" or "text" line.
struct InfoLines
{
    XpadInfo info;
    OldColor oldBack;
    OldColor oldText;
};

// Applies one `key value` line; false when the value of a known key cannot be right.
bool applyLine(std::string_view key, std::string_view value, InfoLines& lines)
{
    // A key that repeats takes its last value. Unknown keys are ignored, because the function ends
    // by returning true.
    XpadInfo& info = lines.info;
    struct Place
    {
        std::string_view key;
        int* target;
        long long low;
    };
    const Place places[] = {{"width", &info.width, 1},
                            {"height", &info.height, 1},
                            {"x", &info.x, -maxImportCoordinate},
                            {"y", &info.y, -maxImportCoordinate}};
    for (const Place& place : places) {
        if (key == place.key) {
            const auto number = wholeNumber(value);
            if (!number || *number < place.low || *number > maxImportCoordinate) {
                return false;
            }
            *place.target = static_cast<int>(*number);
            return true;
        }
    }
    const std::pair<std::string_view, bool*> flags[] = {{"hidden", &info.hidden},
                                                        {"follow_color", &info.followColor}};
    for (const auto& [name, target] : flags) {
        if (key == name) {
            const auto number = wholeNumber(value);
            if (!number || (*number != 0 && *number != 1)) {
                return false;
            }
            *target = *number == 1;
            return true;
        }
    }
    const std::pair<std::string_view, std::optional<long long>*> oldChannels[] = {
        {"back_red", &lines.oldBack.red},     {"back_green", &lines.oldBack.green},
        {"back_blue", &lines.oldBack.blue},   {"text_red", &lines.oldText.red},
        {"text_green", &lines.oldText.green}, {"text_blue", &lines.oldText.blue}};
    for (const auto& [name, target] : oldChannels) {
        if (key == name) {
            *target = wholeNumber(value);
            // The value is stored even when out of range, but false then makes parseXpadInfo
            // refuse the whole file.
            return *target && **target >= 0 && **target <= 65535;
        }
    }
    if (key == "back" || key == "text") {
        auto& target = key == "back" ? info.back : info.text;
        target = cssColor(value);
        return target.has_value();
    }
    if (key == "content") {
        // Only a file beside the info file: a name never leads elsewhere.
        info.content = std::string(value);
        // Allows only a bare file name: no '/', and neither "." nor "..".
        return !value.empty() && value.find('/') == std::string_view::npos && value != "." && value != "..";
    }
    return true;
}

std::string fileNameOf(const std::filesystem::path& path)
{
    return path.filename().string();
}

} // namespace

// Splits the text at '\n', trims each line, and takes the key up to the first space or tab. A line
// with no value, such as "hidden" alone, is skipped. The first unusable value stops the read, and
// `error` names its key.
std::optional<XpadInfo> parseXpadInfo(std::string_view bytes, std::string& error)
{
    InfoLines lines;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        const std::string_view line = trimmed(bytes.substr(at, end - at));
        at = end + 1;
        const std::size_t space = line.find_first_of(" \t");
        if (line.empty() || space == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, space);
        if (!applyLine(key, trimmed(line.substr(space)), lines)) {
            error = "the value of \"" + std::string(key) + "\" is not usable";
            return std::nullopt;
        }
    }
    // Old-style channels fill in only when the newer colour line is missing.
    if (!lines.info.back) {
        lines.info.back = lines.oldBack.color();
    }
    if (!lines.info.text) {
        lines.info.text = lines.oldText.color();
    }
    return lines.info;
}

// Removes everything between a pair of marks, the marks included. "a<M>b<M>c" gives "ac"; with an
// unpaired mark only the mark itself goes, so "a<M>b" gives "ab".
std::string stripXpadTags(std::string_view content)
{
    std::string plain;
    plain.reserve(content.size());
    while (!content.empty()) {
        const std::size_t open = content.find(tagMark);
        if (open == std::string_view::npos) {
            plain += content;
            break;
        }
        plain += content.substr(0, open);
        const std::size_t close = content.find(tagMark, open + tagMark.size());
        content.remove_prefix(close == std::string_view::npos ? open + tagMark.size()
                                                              : close + tagMark.size());
    }
    return plain;
}

// Lists the info- files, skipping backups ending in '~', and counts each one as a note. It then
// reads the optional default-style, and then each pad's info file and content file. A damaged pad
// is recorded in `skipped` and the rest go on. Going over the budget refuses the whole folder.
ImportRead readXpadFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    ImportBudget budget;
    const auto overBudget = [&] { return ImportRead{{}, {}, folder + ": " + budget.exceeded() + "."}; };
    std::vector<fs::path> pads;
    std::error_code error;
    // The listing stops at its first error, which is then reported for the whole folder.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = fileNameOf(entry->path());
        if (name.starts_with("info-") && !name.ends_with('~')) {
            // Every pad is a note, or a damaged one named in the report: both count.
            if (!budget.takeNotes(1)) {
                return overBudget();
            }
            pads.push_back(entry->path());
        }
    }
    if (error) {
        return {{}, {}, folder + ": " + error.message() + "."};
    }
    // Sorting makes the note order follow the file names, not the directory's order.
    std::sort(pads.begin(), pads.end());

    ImportRead read;
    std::optional<XpadInfo> style;
    const SourceFile styleFile =
        readFolderFile((fs::path(folder) / "default-style").string(), maxXpadInfoBytes);
    // A style file that is missing, unreadable or has bad values leaves `style` empty, and pads
    // then keep their own colours.
    if (styleFile.error.empty()) {
        std::string ignored;
        style = parseXpadInfo(styleFile.bytes, ignored);
    }

    for (const fs::path& pad : pads) {
        const SourceFile infoFile = readFolderFile(pad.string(), maxXpadInfoBytes);
        if (!infoFile.error.empty()) {
            read.skipped.push_back(infoFile.error);
            continue;
        }
        // Info bytes count toward the text budget even when the file then fails to parse.
        if (!budget.takeText(infoFile.bytes.size())) {
            return overBudget();
        }
        std::string why;
        const std::optional<XpadInfo> info = parseXpadInfo(infoFile.bytes, why);
        if (!info) {
            read.skipped.push_back(pad.string() + ": " + why + ".");
            continue;
        }
        std::string content;
        if (!info->content.empty()) {
            const std::string contentPath = (fs::path(folder) / info->content).string();
            const SourceFile contentFile = readFolderFile(contentPath, maxXpadContentBytes);
            // A missing content file still makes a note, with empty content; its zero bytes are
            // counted below.
            if (!contentFile.error.empty() && !contentFile.missing) {
                read.skipped.push_back(contentFile.error);
                continue;
            }
            // Counted as read, before its tags go: many pads may name one large file.
            if (!budget.takeText(contentFile.bytes.size())) {
                return overBudget();
            }
            // The whole content file must be UTF-8, or the pad is skipped.
            if (!isUtf8(contentFile.bytes)) {
                read.skipped.push_back(contentPath + ": not UTF-8 text.");
                continue;
            }
            content = stripXpadTags(contentFile.bytes);
        }
        ImportedNote note;
        note.content = std::move(content);
        note.left = info->x;
        note.top = info->y;
        note.width = info->width;
        note.height = info->height;
        note.hidden = info->hidden;
        // The note is named after its info file.
        note.name = fileNameOf(pad);
        // A pad that follows the style takes the style's colours only when a style was read;
        // otherwise it keeps its own.
        const XpadInfo& colors = info->followColor && style ? *style : *info;
        note.colors = {colors.back, colors.text, false};
        read.notes.push_back(std::move(note));
    }
    return read;
}
