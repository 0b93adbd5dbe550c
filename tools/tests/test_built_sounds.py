"""Checks the game's built sounds, which no one can listen to here: length, level and clean loop seams."""

import math
import os
import unittest
from pathlib import Path

from contenttree import peak_db, sound_stats

ASSETS = Path(os.environ.get("MAKEOVER_ASSETS", "build/assets"))
MUSIC = {"music_logo", "music_game", "catbg", "fishbg", "mousebg"}
JINGLES = {"gamewin", "gameover"}


def built_sounds():
    folders = [ASSETS / "res/Sound/android", ASSETS / "Minigames/Sound"]
    return sorted(path for folder in folders for path in folder.rglob("*.ogg"))


class BuiltSounds(unittest.TestCase):
    def test_the_sound_folders_are_built(self):
        self.assertEqual(len(built_sounds()), 61 + 22)

    def test_every_sound_is_audible_unclipped_and_of_its_kind_of_length(self):
        for path in built_sounds():
            with self.subTest(str(path.relative_to(ASSETS))):
                stats = sound_stats(path)
                if path.stem in MUSIC:
                    low, high = 12, 30
                elif path.stem in JINGLES:
                    low, high = 1, 2.5
                elif path.parent.name in ("cn", "en"):
                    low, high = 0.3, 2.0
                else:
                    low, high = 0.1, 1.5
                self.assertGreaterEqual(stats["length (seconds)"], low)
                self.assertLessEqual(stats["length (seconds)"], high)
                self.assertGreater(peak_db(stats), -6)
                self.assertLess(peak_db(stats), -1, "normalised below full scale")
                self.assertGreater(20 * math.log10(stats["rms amplitude"]), -30, "not near silence")

    def test_music_starts_and_ends_near_silence_so_the_loop_seam_does_not_click(self):
        for path in built_sounds():
            if path.stem in MUSIC:
                with self.subTest(path.name):
                    self.assertLess(peak_db(sound_stats(path, "trim", "0", "0.002")), -30)
                    self.assertLess(peak_db(sound_stats(path, "reverse", "trim", "0", "0.002")), -30)


if __name__ == "__main__":
    unittest.main()
