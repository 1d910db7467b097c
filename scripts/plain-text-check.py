#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Names every place in the program's sources (ui/, app/, platform/) that shows a text without
ui/PlainText: a label, tool tip, message box, window title or form row made elsewhere, and rich text
outside the program's own help pages and About page. Qt takes a text that looks like markup for rich
text wherever the format is left to it, and rich text loads the pictures it names; a note, a file
name or a language file must never get that far. Prints file:line: what, and exits 1 on a finding.
Usage: plain-text-check.py [REPOSITORY]"""
import os
import re
import sys

FOLDERS = ("ui", "app", "platform")
ENDINGS = (".cpp", ".h")
# The helper itself.
HELPER = {"ui/PlainText.h", "ui/PlainText.cpp"}

NOT_A_LABEL = "a label made without plainLabel() or linkLabel()"
NOT_A_BOX = "a message box made without PlainMessageBox"
RULES = [
    (re.compile(r"\bnew\s+QLabel\b"), NOT_A_LABEL),
    (re.compile(r"\bQLabel\s+[A-Za-z_]\w*\s*[({;]"), NOT_A_LABEL),
    (re.compile(r"\bpublic\s+QLabel\b"), "a label class of its own, whose text format the helper does not set"),
    (re.compile(r"\bsetTextFormat\s*\("), "a text format chosen outside ui/PlainText"),
    (re.compile(r"\bsetToolTip\s*\("), "a tool tip set without setPlainToolTip()"),
    (re.compile(r"\bQToolTip\s*::\s*showText\b"), "a tool tip shown without plainToolTip()"),
    (re.compile(r"\bnew\s+QMessageBox\b"), NOT_A_BOX),
    (re.compile(r"\bQMessageBox\s+[A-Za-z_]\w*\s*[({;]"), NOT_A_BOX),
    (re.compile(r"\bQMessageBox\s*::\s*(about|aboutQt|critical|information|question|warning)\s*\("), NOT_A_BOX),
    (re.compile(r"\bpublic\s+QMessageBox\b"), NOT_A_BOX),
    (re.compile(r"\bsetInformativeText\s*\("), "an informative text set without setPlainInformativeText()"),
    # A title that is one string literal is the program's own.
    (re.compile(r"\bsetWindowTitle\s*\(\s*(?!plainWindowTitle\s*\(|QStringLiteral\s*\(\s*\"\"\s*\)\s*\))"),
     "a window title not made by plainWindowTitle()"),
    # Given a text, a form makes the row's label itself, at the automatic format.
    (re.compile(r"\baddRow\s*\(\s*[^,()]*[(\"]"), "a form row whose label is not a plainLabel()"),
    (re.compile(r"\b(setHtml|insertHtml)\s*\("), "rich text outside ui/PlainText"),
    (re.compile(r"\bnew\s+(QTextBrowser|QTextEdit)\b"), "a rich-text view"),
]
# A model's tool tips are read by the view at the automatic format.
TOOL_TIP_ROLE = re.compile(r"\bQt\s*::\s*ToolTipRole\b")
PLAIN_TOOL_TIP = re.compile(r"\bplainToolTip\s*\(")

# The program's own rich text: (file, the line as written, why).
ALLOWED = [
    ("ui/HelpWindow.cpp", "m_browser = new QTextBrowser(this);", "the program's own help pages"),
    ("ui/dialogs/OptionsAboutPage.cpp", "class TitleLabel : public QLabel",
     "the About page's title, which paints the program's name and version itself"),
]

STRING_OR_COMMENT = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)


def code_only(text):
    """The text with string literals emptied and comments blanked, line breaks kept."""
    def blank(match):
        found = match.group(0)
        if found.startswith('"'):
            return '""'
        if found.startswith("'"):
            return "''"
        return re.sub(r"[^\n]", " ", found)
    return STRING_OR_COMMENT.sub(blank, text)


def source_files(repository):
    for folder in FOLDERS:
        for root, dirs, files in os.walk(os.path.join(repository, folder)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(ENDINGS):
                    path = os.path.relpath(os.path.join(root, name), repository)
                    if path not in HELPER:
                        yield path


def findings_in(path, text):
    """(line number, the line, what) of every finding in one file's text."""
    code = code_only(text)
    lines = text.split("\n")
    found = []
    for pattern, what in RULES:
        for match in pattern.finditer(code):
            number = code.count("\n", 0, match.start()) + 1
            found.append((number, lines[number - 1].strip(), what))
    if not PLAIN_TOOL_TIP.search(code):
        for match in TOOL_TIP_ROLE.finditer(code):
            number = code.count("\n", 0, match.start()) + 1
            found.append((number, lines[number - 1].strip(), "a model's tool tip given without plainToolTip()"))
    return sorted(found)


def main(argv):
    repository = argv[0] if argv else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    allowed = {(path, line): why for path, line, why in ALLOWED}
    used = set()
    failures = []
    count = 0
    for path in source_files(repository):
        count += 1
        with open(os.path.join(repository, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for number, line, what in findings_in(path, text):
            if (path, line) in allowed:
                used.add((path, line))
                continue
            failures.append("%s:%d: %s: %s" % (path, number, what, line))
    for path, line in sorted(set(allowed) - used):
        failures.append("%s: the allowed line %r is not there any more; take it off the list" % (path, line))
    for failure in failures:
        print(failure)
    if failures:
        print("%d places show a text without ui/PlainText (see its header)" % len(failures))
        return 1
    print("every label, tool tip, message box and window title of %d files goes through ui/PlainText" % count)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
