"""Small content folders in a temporary directory for the content tool's tests."""

import math
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(TOOLS))

from content import pipeline  # noqa: E402


def svg(width=16, height=12, colour="#ff8800"):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">'
            f'<rect width="{width}" height="{height}" fill="{colour}"/></svg>')


class ContentTreeTest(unittest.TestCase):
    """Gives each test a content/ folder to fill and an assets/ folder to build into."""

    def setUp(self):
        self._temp = tempfile.TemporaryDirectory()
        self.root = Path(self._temp.name)
        self.content = self.root / "content"
        self.assets = self.root / "assets"
        self.content.mkdir()

    def tearDown(self):
        self._temp.cleanup()

    def start_over(self):
        """Empty folders again, for tests that run one body over a table of cases."""
        self.tearDown()
        self.setUp()

    def write(self, path, text):
        target = self.content / path
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_text(text, encoding="utf-8")
        return target

    def build(self):
        return pipeline.build(self.content, self.assets, workers=4)

    def build_ok(self):
        report = self.build()
        self.assertEqual([str(e) for e in report.errors], [])
        return report


def sound_stats(path, *effects):
    """sox's statistics of a sound file (after optional effects such as trim), keyed by lower-case names:
    "length (seconds)", "maximum amplitude", "rms amplitude", ..."""
    result = subprocess.run(["sox", str(path), "-n", *effects, "stat"], capture_output=True, text=True, check=True)
    stats = {}
    for line in result.stderr.splitlines():
        name, _, value = line.partition(":")
        try:
            stats[" ".join(name.lower().split())] = float(value)
        except ValueError:
            pass
    return stats


def peak_db(stats):
    peak = max(abs(stats["maximum amplitude"]), abs(stats["minimum amplitude"]))
    return 20 * math.log10(peak) if peak else -math.inf
