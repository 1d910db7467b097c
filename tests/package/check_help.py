# SPDX-License-Identifier: GPL-3.0-or-later
"""The help as it lies beside the program: every section the program opens exists, every link leads to
a section or a page beside it, every picture is there without a network, and the licence page holds
the licence word for word.
Usage: check_help.py HELP_DIR LICENSE"""
import os
import sys
import unittest
from html.parser import HTMLParser

HELP_DIR, LICENCE = sys.argv[1], sys.argv[2]
# The sections the program's windows open with F1 and their Help buttons.
SECTIONS = ["options", "options-general", "options-hotkeys", "options-skins", "options-others", "default-note",
            "about", "notes-window", "find", "panel", "tray", "sticker", "sticker-menu", "quick-edit", "editor",
            "alarms", "skins", "keys", "files", "command-line", "language", "import", "licence"]


class Page(HTMLParser):
    def __init__(self, name):
        super().__init__()
        self.ids, self.links, self.sources, self.preformatted = [], [], [], []
        self.in_pre = False
        with open(os.path.join(HELP_DIR, name), encoding="utf-8") as f:
            self.feed(f.read())
        self.close()

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.append(attrs["id"])
        if tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        if "src" in attrs:
            self.sources.append(attrs["src"])
        self.in_pre = self.in_pre or tag == "pre"

    def handle_endtag(self, tag):
        self.in_pre = self.in_pre and tag != "pre"

    def handle_data(self, data):
        if self.in_pre:
            self.preformatted.append(data)


class HelpPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = Page("index.html")
        cls.licence = Page("licence.html")

    def test_every_section_the_program_opens_is_there_once(self):
        for section in SECTIONS:
            self.assertEqual(self.page.ids.count(section), 1, section)

    def test_links_lead_to_a_section_or_a_page_beside_it(self):
        pages = {"index.html": self.page, "licence.html": self.licence}
        for here, page in pages.items():
            for link in page.links:
                target, _, section = link.partition("#")
                self.assertIn(target or here, pages, link)
                if section:
                    self.assertIn(section, pages[target or here].ids, link)
        self.assertIn("licence.html", self.page.links)

    def test_pictures_lie_beside_the_page(self):
        self.assertTrue(self.page.sources)
        for source in self.page.sources:
            self.assertNotIn(":", source)
            self.assertTrue(os.path.isfile(os.path.join(HELP_DIR, source)), source)

    def test_licence_page_holds_the_licence_word_for_word(self):
        with open(LICENCE, encoding="utf-8") as f:
            self.assertEqual("".join(self.licence.preformatted), f.read())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
