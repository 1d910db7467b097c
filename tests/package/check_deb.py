# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the Debian package from a build folder and reads it back: what it installs where, what it
depends on, and that Debian's own checker finds nothing at warning level or above.
Usage: check_deb.py BUILD_DIR APP_ID"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD_DIR, APP_ID = sys.argv[1], sys.argv[2]


def dpkg_deb(*args):
    return subprocess.run(["dpkg-deb", *args], check=True, capture_output=True, text=True).stdout


class DebianPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.out = tempfile.TemporaryDirectory(prefix="memvara-deb-")
        made = subprocess.run(["cpack", "-G", "DEB", "-B", cls.out.name, "--config",
                               os.path.join(BUILD_DIR, "CPackConfig.cmake")], capture_output=True, text=True)
        if made.returncode != 0:
            raise AssertionError("cpack failed:\n" + made.stdout + made.stderr)
        debs = glob.glob(os.path.join(cls.out.name, "memvara-lite_*.deb"))
        if len(debs) != 1:
            raise AssertionError("expected one memvara-lite_*.deb, found %s" % debs)
        cls.deb = debs[0]
        cls.files = {line.split()[-1].lstrip(".") for line in dpkg_deb("-c", cls.deb).splitlines()
                     if not line.startswith("d")}
        cls.control = dpkg_deb("-f", cls.deb)

    @classmethod
    def tearDownClass(cls):
        cls.out.cleanup()

    def test_file_name_says_name_version_and_architecture(self):
        arch = subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True).stdout.strip()
        self.assertRegex(os.path.basename(self.deb), r"^memvara-lite_[0-9.]+_%s\.deb$" % arch)

    def test_installs_the_program_its_resources_and_the_desktop_files_under_usr(self):
        expected = ["/usr/bin/memvara-lite",
                    "/usr/lib/memvara-lite/modules/libmemvara-sound.so",
                    "/usr/share/memvara-lite/Lang/German.txt",
                    "/usr/share/memvara-lite/Sound/VIP.wav",
                    "/usr/share/memvara-lite/Skins/Main/Graphite.vds",
                    "/usr/share/memvara-lite/help/index.html",
                    "/usr/share/applications/%s.desktop" % APP_ID,
                    "/usr/share/metainfo/%s.metainfo.xml" % APP_ID,
                    "/usr/share/icons/hicolor/scalable/apps/%s.svg" % APP_ID,
                    "/usr/share/man/man1/memvara-lite.1.gz",
                    "/usr/share/memvara-lite/help/licence.html",
                    "/usr/share/doc/memvara-lite/copyright",
                    "/usr/share/doc/memvara-lite/changelog.gz"]
        expected += ["/usr/share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, APP_ID) for s in (16, 32, 48, 256)]
        for path in expected:
            self.assertIn(path, self.files)
        self.assertEqual([f for f in self.files if not f.startswith("/usr/")], [])
        # Placeholders that keep empty folders in the repository stay out.
        self.assertEqual([f for f in self.files if os.path.basename(f).startswith(".")], [])
        # Test and build tools stay out of the package.
        self.assertEqual([f for f in self.files if f.startswith("/usr/bin/") and f != "/usr/bin/memvara-lite"], [])

    def test_depends_on_the_libraries_it_links_and_what_it_loads_at_run_time(self):
        depends = re.search(r"^Depends: (.*)$", self.control, re.M)
        self.assertIsNotNone(depends, self.control)
        names = {part.strip().split()[0] for part in depends.group(1).split(",")}
        for name in ("libc6", "libqt6widgets6", "libqt6multimedia6", "libx11-6",
                     "qt6-qpa-plugins", "fonts-comic-neue", "fonts-liberation2", "fonts-dejavu-core"):
            self.assertIn(name, names)
        self.assertRegex(self.control, r"(?m)^Package: memvara-lite$")
        self.assertRegex(self.control, r"(?m)^Maintainer: .+ <.+@.+>$")

    def test_lintian_finds_no_error_or_warning(self):
        lintian = shutil.which("lintian")
        self.assertIsNotNone(lintian, "lintian is missing: scripts/install-deps.sh installs it")
        checked = subprocess.run([lintian, "--fail-on", "error,warning", "--display-level", ">=warning",
                                  "--no-tag-display-limit", self.deb], capture_output=True, text=True)
        findings = [line for line in checked.stdout.splitlines() if re.match(r"[EW]: ", line)]
        self.assertEqual(findings, [], checked.stdout + checked.stderr)
        self.assertEqual(checked.returncode, 0, checked.stdout + checked.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
