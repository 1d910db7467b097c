# SPDX-License-Identifier: GPL-3.0-or-later
"""The licence-line script on a small repository of its own: the check names exactly the source files
that lack the line, adding puts it where each kind of file allows, and build output stays out.
Usage: check_spdx_script.py SCRIPT"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv[1]
LINE = "SPDX-License-Identifier: GPL-3.0-or-later"

FILES = {
    "core/Thing.h": "#pragma once\n",
    "run": "#!/bin/sh\necho hi\n",
    "tool.py": '"""Says hi."""\nprint("hi")',
    "help/index.html": "<!DOCTYPE html>\n<html></html>\n",
    "icon.svg": '<?xml version="1.0"?>\n<svg/>\n',
    "CMakeLists.txt": "project(x)\n",
    "done.cpp": "// " + LINE + "\nint x;\n",
    "notes.txt": "plain data\n",
    "build/generated.cpp": "int y;\n",
}
EXPECTED = {
    "core/Thing.h": "// " + LINE + "\n#pragma once\n",
    "run": "#!/bin/sh\n# " + LINE + "\necho hi\n",
    "tool.py": "# " + LINE + '\n"""Says hi."""\nprint("hi")',
    "help/index.html": "<!DOCTYPE html>\n<!-- " + LINE + " -->\n<html></html>\n",
    "icon.svg": '<?xml version="1.0"?>\n<!-- ' + LINE + " -->\n<svg/>\n",
    "CMakeLists.txt": "# " + LINE + "\nproject(x)\n",
    "done.cpp": FILES["done.cpp"],
    "notes.txt": FILES["notes.txt"],
    "build/generated.cpp": FILES["build/generated.cpp"],
}


def run(*args):
    return subprocess.run([sys.executable, "-B", SCRIPT, *args], capture_output=True, text=True)


class LicenceLineScriptTest(unittest.TestCase):
    def setUp(self):
        self.repo = tempfile.TemporaryDirectory(prefix="memvara-spdx-")
        root = self.repo.name
        for path, text in {**FILES, ".gitignore": "/build/\n"}.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        os.chmod(os.path.join(root, "run"), 0o755)
        subprocess.run(["git", "init", "-q", root], check=True)
        # Tracked and new files count alike.
        subprocess.run(["git", "-C", root, "add", "core", "run", "done.cpp"], check=True)

    def tearDown(self):
        self.repo.cleanup()

    def read(self, path):
        with open(os.path.join(self.repo.name, path), encoding="utf-8") as f:
            return f.read()

    def test_check_names_the_files_without_the_line_and_adding_fixes_them(self):
        checked = run("--check", self.repo.name)
        self.assertEqual(checked.returncode, 1, checked.stdout)
        named = {line.rsplit(": ", 1)[1] for line in checked.stdout.splitlines() if line.startswith("lacks")}
        self.assertEqual(named, {"core/Thing.h", "run", "tool.py", "help/index.html", "icon.svg", "CMakeLists.txt"})

        self.assertEqual(run(self.repo.name).returncode, 0)
        for path, text in EXPECTED.items():
            self.assertEqual(self.read(path), text, path)
        self.assertTrue(os.access(os.path.join(self.repo.name, "run"), os.X_OK))

        self.assertEqual(run("--check", self.repo.name).returncode, 0)
        run(self.repo.name)
        self.assertEqual(self.read("run"), EXPECTED["run"], "a second run adds nothing")

    def test_a_line_further_down_does_not_count(self):
        with open(os.path.join(self.repo.name, "late.h"), "w", encoding="utf-8") as f:
            f.write("#pragma once\n#include <x>\n// " + LINE + "\n")
        checked = run("--check", self.repo.name)
        self.assertIn("late.h", checked.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
