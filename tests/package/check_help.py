# SPDX-License-Identifier: GPL-3.0-or-later
"""The help as it lies beside the program: every section the program opens exists, every link inside
the page leads somewhere, and every picture is there without a network.
Usage: check_help.py HELP_DIR"""
import os
import sys
import unittest
from html.parser import HTMLParser

HELP_DIR = sys.argv[1]
# The sections the program's windows open with F1 and their Help buttons.
SECTIONS = ["options", "options-general", "options-hotkeys", "options-skins", "options-others", "default-note",
            "about", "notes-window", "find", "panel", "tray", "sticker", "sticker-menu", "quick-edit", "editor",
            "alarms", "skins", "keys", "files", "command-line", "language"]


class Page(HTMLParser):
    def __init__(self):
        super().__init__()
        self.ids, self.links, self.sources = [], [], []

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            self.ids.append(attrs["id"])
        if tag == "a" and "href" in attrs:
            self.links.append(attrs["href"])
        if "src" in attrs:
            self.sources.append(attrs["src"])


class HelpPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.page = Page()
        with open(os.path.join(HELP_DIR, "index.html"), encoding="utf-8") as f:
            cls.page.feed(f.read())

    def test_every_section_the_program_opens_is_there_once(self):
        for section in SECTIONS:
            self.assertEqual(self.page.ids.count(section), 1, section)

    def test_links_stay_in_the_page_and_lead_to_a_section(self):
        for link in self.page.links:
            self.assertTrue(link.startswith("#"), link)
            self.assertIn(link[1:], self.page.ids)

    def test_pictures_lie_beside_the_page(self):
        self.assertTrue(self.page.sources)
        for source in self.page.sources:
            self.assertNotIn(":", source)
            self.assertTrue(os.path.isfile(os.path.join(HELP_DIR, source)), source)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
