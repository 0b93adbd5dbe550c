"""The play-test scripts' own logic: the monkey's sessions, the replay runner's launches and expectations."""

import importlib.machinery
import importlib.util
import random
import sqlite3
import sys
import tempfile
import unittest
from collections import Counter
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import playtest  # noqa: E402


def load_script(name):
    loader = importlib.machinery.SourceFileLoader(name, str(ROOT / "scripts" / name))
    found = importlib.util.spec_from_loader(name, loader)
    module = importlib.util.module_from_spec(found)
    loader.exec_module(module)
    return module


monkey = load_script("monkey")
replay = load_script("replay")


class MonkeySessions(unittest.TestCase):
    def session(self, seed, events=4000, width=640, height=960):
        return monkey.write_session(random.Random(seed), events, width, height)

    def test_dense_well_formed_and_on_the_screen(self):
        for seed in range(5):
            events = self.session(seed)
            frames = events[-1]["t"] * 60
            self.assertGreaterEqual(len(events) / frames, 1.0, seed)
            self.assertGreaterEqual(len(events), 4000)
            self.assertEqual([e["t"] for e in events], sorted(e["t"] for e in events))
            down = set()
            for event in events:
                if event["type"] in ("down", "move", "up"):
                    self.assertTrue(0 <= event["x"] <= 640 and 0 <= event["y"] <= 960, event)
                if event["type"] == "down":
                    self.assertNotIn(event["id"], down, event)
                    down.add(event["id"])
                elif event["type"] in ("move", "up"):
                    self.assertIn(event["id"], down, event)
                    if event["type"] == "up":
                        down.remove(event["id"])
            self.assertFalse(down, "every finger lifts again")

    def test_every_gesture_kind_is_played(self):
        kinds = Counter(event["type"] for event in self.session(3, events=20000))
        for kind in ("down", "move", "up", "back", "background", "foreground"):
            self.assertGreater(kinds[kind], 0, kind)
        self.assertEqual(kinds["background"], kinds["foreground"])
        fingers = {event.get("id") for event in self.session(3, events=20000) if event["type"] == "down"}
        self.assertEqual(fingers, {0, 1})

    def test_a_seed_gives_the_same_session(self):
        self.assertEqual(self.session(8), self.session(8))
        self.assertNotEqual(self.session(8), self.session(9))

    def test_design_area_follows_the_size(self):
        cases = [([], (640, 960)), (["--size", "720x1600"], (640, 1600 / 720 * 640)),
                 (["--size", "768x1024"], (768 / 1024 * 960, 960))]
        for arguments, expected in cases:
            self.assertEqual(monkey.design_size(arguments), expected, arguments)

    def test_every_start_meets_every_save(self):
        saves = [None, "a.sql", "b.sql", "c.sql"]
        sessions = len(saves) * len(monkey.STARTS)
        ways = {monkey.way_in(number, saves, True) for number in range(sessions)}
        self.assertEqual(len(ways), sessions)
        self.assertEqual({monkey.way_in(number, saves, False) for number in range(8)},
                         {(save, "") for save in saves})


class ReplayRunner(unittest.TestCase):
    def setUp(self):
        self.folder = Path(tempfile.mkdtemp(prefix="makeover-playtest-"))

    def test_launch_lines(self):
        args = self.folder / "x.args"
        self.assertEqual(playtest.launch_lines(args), [[]])
        args.write_text("--now 1 --seed 2\n\n--now 86401 --replay 'other one.json'\n")
        self.assertEqual(playtest.launch_lines(args),
                         [["--now", "1", "--seed", "2"], ["--now", "86401", "--replay", "other one.json"]])

    def store(self, rows):
        sql = self.folder / "save.sql"
        sql.write_text("CREATE TABLE settings(key TEXT PRIMARY KEY, value);"
                       f"INSERT INTO settings VALUES {rows};")
        playtest.load_save(sql, self.folder)

    def check(self, text, launches=1):
        expect = self.folder / "x.expect"
        expect.write_text(text)
        return {number: replay.check_store(lines, self.folder)
                for number, lines in replay.expectations(expect, launches).items()}

    def test_expectations_against_the_store(self):
        self.store("('TIME_DAY', 2), ('Gold', 1.5), ('Name', 'Mia')")
        self.assertEqual(self.check("# what the run leaves\nTIME_DAY 2\nGold 1.50\nName Mia\n"), {1: []})
        self.assertEqual(self.check("TIME_DAY 3\nMissing 0\n"),
                         {1: ["TIME_DAY: expected 3, stored 2", "Missing: expected 0, stored None"]})

    def test_kinds_of_stored_keys(self):
        self.store("('TIME_DAY', 2), ('MakeupLock', 1), ('Record', 'x'), ('Half', 0.5), ('Flag', 3)")
        self.assertEqual(self.check("TIME_DAY is int\nMakeupLock is bool\nRecord is string\n"), {1: []})
        self.assertEqual(self.check("Half is int\nFlag is bool\nRecord is int\nMissing is int\nTIME_DAY is date\n"),
                         {1: ["Half: expected a stored int, stored 0.5", "Flag: expected a stored bool, stored 3",
                              "Record: expected a stored int, stored 'x'", "Missing: expected a stored int, stored None",
                              "TIME_DAY: unknown kind date"]})

    def test_lines_belong_to_their_launch(self):
        self.store("('TIME_DAY', 2)")
        self.assertEqual(self.check("TIME_DAY 2\nafter launch 1\nTIME_DAY 1\nafter launch 3\nTIME_DAY is int\n", 3),
                         {1: ["TIME_DAY: expected 1, stored 2"], 2: [], 3: []})
        with self.assertRaises(SystemExit):
            self.check("after launch 4\nTIME_DAY 2\n", 3)

if __name__ == "__main__":
    unittest.main()
