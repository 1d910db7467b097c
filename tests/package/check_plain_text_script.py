# SPDX-License-Identifier: GPL-3.0-or-later
"""The plain-text check on a small source tree of its own: it names exactly the places that show a
text without ui/PlainText, at their line, and keeps to its allow-list of the program's own rich text.
Usage: check_plain_text_script.py SCRIPT"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv[1]

# The program's own rich text, which the check allows where it is and nowhere else.
ALLOWED_FILES = {
    "ui/HelpWindow.cpp": "void f()\n{\n    m_browser = new QTextBrowser(this);\n}\n",
    "ui/dialogs/OptionsAboutPage.cpp": "class TitleLabel : public QLabel\n{\n};\n",
}

# (source, flagged): each one file of its own; a flagged source's finding is on its last line.
CASES = [
    ("auto* label = new QLabel(this);", True),
    ("QLabel label;", True),
    ("class Title : public QLabel {};", True),
    ("label->setTextFormat(Qt::RichText);", True),
    ("button->setToolTip(hint);", True),
    ("QToolTip::showText(at, text);", True),
    ("m_box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok);", True),
    ("int a;\nQMessageBox box(QMessageBox::Question,\n                title, text);", True),
    ("QMessageBox::critical(nullptr, title, text);", True),
    ("box.setInformativeText(detail);", True),
    ("setWindowTitle(name);", True),
    ("form->addRow(tr(\"Name\"), field);", True),
    ("view->setHtml(page);", True),
    ("m_view = new QTextBrowser(this);", True),
    ("return role == Qt::ToolTipRole ? QVariant(text) : QVariant();", True),
    ("auto* label = plainLabel(this);", False),
    ("QLabel* label = findChild<QLabel*>();", False),
    ("PlainMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No);", False),
    ("setPlainToolTip(*button, hint);", False),
    ("setWindowTitle(plainWindowTitle(name));", False),
    ("setWindowTitle(QStringLiteral(\"Import Notes\"));", False),
    ("form->addRow(m_label, field);", False),
    ("// new QLabel(this) and setToolTip(x) in a comment", False),
    ("const char* text = \"setToolTip(x); new QLabel(this)\";", False),
    ("if (role == Qt::ToolTipRole) {\n    return plainToolTip(text);\n}", False),
]
# The multi-line box is found at the line it starts on.
FLAGGED_AT = {7: 2}


def run(root):
    return subprocess.run([sys.executable, "-B", SCRIPT, root], capture_output=True, text=True)


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class PlainTextCheckTest(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.TemporaryDirectory(prefix="memvara-plain-")
        for path, text in ALLOWED_FILES.items():
            write(self.tree.name, path, text)

    def tearDown(self):
        self.tree.cleanup()

    def test_each_place_without_the_helper_is_named_at_its_line(self):
        expected = set()
        for i, (source, flagged) in enumerate(CASES):
            folder = ("ui", "app", "platform")[i % 3]
            path = "%s/case%d.cpp" % (folder, i)
            write(self.tree.name, path, source + "\n")
            if flagged:
                expected.add("%s:%d" % (path, FLAGGED_AT.get(i, source.count("\n") + 1)))
        checked = run(self.tree.name)
        self.assertEqual(checked.returncode, 1, checked.stdout)
        named = {":".join(line.split(":")[:2]) for line in checked.stdout.splitlines() if line.count(":") >= 2}
        self.assertEqual(named, expected, checked.stdout)

    def test_a_clean_tree_passes_and_the_allow_list_holds_only_where_it_is(self):
        write(self.tree.name, "ui/Fine.cpp", "auto* label = plainLabel(this);\n")
        write(self.tree.name, "ui/PlainText.cpp", "auto* label = new QLabel(parent);\n")
        checked = run(self.tree.name)
        self.assertEqual(checked.returncode, 0, checked.stdout)

        write(self.tree.name, "ui/Other.cpp", ALLOWED_FILES["ui/HelpWindow.cpp"])
        self.assertIn("ui/Other.cpp:3:", run(self.tree.name).stdout)
        os.remove(os.path.join(self.tree.name, "ui/Other.cpp"))

        os.remove(os.path.join(self.tree.name, "ui/HelpWindow.cpp"))
        gone = run(self.tree.name)
        self.assertEqual(gone.returncode, 1)
        self.assertIn("ui/HelpWindow.cpp: the allowed line", gone.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
