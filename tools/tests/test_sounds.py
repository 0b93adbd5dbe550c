import subprocess
import unittest

from contenttree import ContentTreeTest, peak_db, sound_stats


def sound_info(path, option):
    return subprocess.run(["soxi", option, str(path)], capture_output=True, text=True, check=True).stdout.strip()


class SoundRecipes(ContentTreeTest):
    def test_melody_lasts_its_beats_and_is_normalised(self):
        self.write("res/tune.sound.json", """{"layers": [
            {"notes": ["C5:1 E5:1", "G5:2 -:1"], "beat": 0.2, "wave": "pluck"},
            {"synth": ["0.5", "triangle", "C3"], "effects": [["vol", "0.5"]]}], "peak": -4}""")
        self.build_ok()
        tune = self.assets / "res/tune.ogg"

        stats = sound_stats(tune)
        self.assertAlmostEqual(stats["length (seconds)"], 1.0, places=3)
        self.assertAlmostEqual(peak_db(stats), -4, delta=0.6)
        self.assertEqual(sound_info(tune, "-r"), "44100")
        self.assertEqual(sound_info(tune, "-c"), "1")
        self.assertEqual(sound_info(tune, "-e"), "Vorbis")

    def test_layer_start_delays_the_layer_without_cutting_it(self):
        self.write("res/late.sound.json", """{"layers": [
            {"synth": ["0.1", "sine", "440"]},
            {"at": 0.5, "synth": ["0.2", "sine", "880"], "effects": [["fade", "0", "0.2", "0.1"]]}]}""")
        self.build_ok()
        late = self.assets / "res/late.ogg"
        self.assertAlmostEqual(sound_stats(late)["length (seconds)"], 0.7, places=3)
        self.assertLess(peak_db(sound_stats(late, "trim", "0.15", "0.3")), -40, "silence before the late layer")
        self.assertGreater(peak_db(sound_stats(late, "trim", "0.5", "0.1")), -10, "the late layer plays")

    def test_every_note_fades_to_silence_so_a_loop_has_no_click(self):
        self.write("res/loop.sound.json", '{"layers": [{"notes": "A4:1 E5:1 A5:2", "beat": 0.25, "wave": "square"}]}')
        self.build_ok()
        loop = self.assets / "res/loop.ogg"
        self.assertLess(peak_db(sound_stats(loop, "trim", "0", "0.001")), -30)
        self.assertLess(peak_db(sound_stats(loop, "reverse", "trim", "0", "0.001")), -30)


class VoiceLines(ContentTreeTest):
    CASES = [
        ("en", '{"text": "Well done!", "language": "en", "pitch": 80}'),
        ("zh", '{"text": "zuo4 de5 hao3!", "language": "zh", "speed": 140}'),
    ]

    def test_lines_are_spoken_trimmed_and_normalised(self):
        for language, recipe in self.CASES:
            with self.subTest(language):
                self.start_over()
                self.write("res/line.voice.json", recipe)
                self.build_ok()
                stats = sound_stats(self.assets / "res/line.ogg")
                self.assertGreater(stats["length (seconds)"], 0.3)
                self.assertLess(stats["length (seconds)"], 2.0, "leading and trailing silence is trimmed")
                self.assertAlmostEqual(peak_db(stats), -3, delta=0.6)
                self.assertGreater(stats["rms amplitude"], 0.03)

    def test_text_that_looks_like_an_option_is_spoken(self):
        self.write("res/dash.voice.json", '{"text": "--help", "language": "en"}')
        self.build_ok()
        self.assertGreater(sound_stats(self.assets / "res/dash.ogg")["length (seconds)"], 0.2)


if __name__ == "__main__":
    unittest.main()
