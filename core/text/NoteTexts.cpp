// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/NoteTexts.h"

#include "model/NoteRecord.h"
#include "text/CodePage.h"
#include "text/NoteTextSplit.h"

namespace {

// The flag must be exactly 1 and every one of the three texts must pass isUtf8. Any other flag
// value, or one malformed text, makes all three read through the code page.
TextEncoding encodingOf(const Schedule& schedule, std::string_view header, std::string_view text,
                        std::string_view soundFile)
{
    const bool utf8 = schedule.utf8Texts() == 1 && isUtf8(header) && isUtf8(text) && isUtf8(soundFile);
    return utf8 ? TextEncoding::Utf8 : TextEncoding::Ansi;
}

NoteTexts decodeAll(TextEncoding encoding, std::string_view header, std::string_view text,
                    std::string_view soundFile, int codePage)
{
    // All three texts share one encoding because a note has a single flag. Utf8 bytes are returned
    // unchanged, while Ansi bytes are converted from `codePage`.
    return {decodeText(header, encoding, codePage), decodeText(text, encoding, codePage),
            decodeText(soundFile, encoding, codePage)};
}

// `bytes` is taken by value, so the resize shortens this function's own string. The cut never
// splits a character: for UTF-8 "aé" (3 bytes) with maxBytes 2, the result is "a".
std::string cut(std::string bytes, std::size_t maxBytes, TextEncoding encoding, int codePage)
{
    bytes.resize(wholeCharLength(bytes, maxBytes, encoding, codePage));
    return bytes;
}

} // namespace

TextEncoding storedEncoding(const Note& note)
{
    return encodingOf(note.alarm.schedule, note.header, note.text, note.soundFile);
}

TextEncoding storedEncoding(const NoteRecord& record)
{
    return encodingOf(record.alarm.schedule, record.header.view(), record.text.view(),
                      record.soundFile.view());
}

NoteTexts readNoteTexts(const Note& note, int codePage)
{
    return decodeAll(storedEncoding(note), note.header, note.text, note.soundFile, codePage);
}

NoteTexts readNoteTexts(const NoteRecord& record, int codePage)
{
    // The same three strings go to both the encoding choice and the decoding, so both see
    // identical bytes.
    const std::string header = record.header.str();
    const std::string text = record.text.str();
    const std::string soundFile = record.soundFile.str();
    return decodeAll(encodingOf(record.alarm.schedule, header, text, soundFile), header, text, soundFile,
                     codePage);
}

void storeNoteTexts(Note& note, const NoteTexts& texts, int codePage)
{
    // Line breaks are made CR LF before the encoding is chosen and the text is cut. This way the
    // field limit counts the stored bytes: "a\nb" becomes "a\r\nb", 4 bytes.
    const std::string text = toCrLf(texts.text);
    // The encoding is chosen over header, text and sound file together. One character the code
    // page lacks, in any of them, makes all three UTF-8.
    TextEncoding encoding = encodingFor({texts.header, text, texts.soundFile}, codePage);
    std::string header =
        cut(encodeText(texts.header, encoding, codePage), maxHeaderBytes, encoding, codePage);
    std::string body = cut(encodeText(text, encoding, codePage), maxTextBytes, encoding, codePage);
    std::string soundFile =
        cut(encodeText(texts.soundFile, encoding, codePage), maxSoundFileBytes, encoding, codePage);
    // A cut can drop the only characters that needed UTF-8; such a note is stored as ANSI. ANSI
    // never takes more bytes than UTF-8, so nothing is cut again.
    if (encoding == TextEncoding::Utf8 &&
        encodingFor({header, body, soundFile}, codePage) == TextEncoding::Ansi) {
        // encodingFor has just found that the code page holds all three cut texts exactly, so this
        // conversion loses no characters.
        encoding = TextEncoding::Ansi;
        header = encodeText(header, encoding, codePage);
        body = encodeText(body, encoding, codePage);
        soundFile = encodeText(soundFile, encoding, codePage);
    }
    note.header = std::move(header);
    note.text = std::move(body);
    note.soundFile = std::move(soundFile);
    // The flag is written last, matching the bytes now stored; storedEncoding reads it back
    // together with its isUtf8 checks.
    note.alarm.schedule.setUtf8Texts(encoding == TextEncoding::Utf8 ? 1 : 0);
}

bool storeClipboardText(Note& note, std::string_view clipboard, int maxTextLen, int codePage)
{
    // The current texts are read only to keep the sound file; header and text are replaced from
    // the clipboard.
    NoteTexts texts = readNoteTexts(note, codePage);
    const std::string text = toCrLf(clipboard);
    // The old header and text are left out of the choice because they are overwritten. The split
    // then counts positions in this encoding: bytes for Ansi, characters for Utf8.
    const TextEncoding encoding = encodingFor({text, texts.soundFile}, codePage);
    const ClipboardSplit split =
        splitClipboardText(encodeText(text, encoding, codePage), maxTextLen, encoding, codePage);
    // The pieces go back to UTF-8 because storeNoteTexts takes UTF-8, then chooses the encoding
    // and cuts again.
    texts.header = decodeText(split.header, encoding, codePage);
    texts.text = decodeText(split.text, encoding, codePage);
    storeNoteTexts(note, texts, codePage);
    return split.cut;
}
