import os
import subprocess
import sys
import unittest

from contenttree import TOOLS, ContentTreeTest, svg


class Incrementality(ContentTreeTest):
    def setUp(self):
        super().setUp()
        self.write("res/a.svg", svg())
        self.write("res/b.svg", svg(colour="#0088ff"))
        self.write("res/Config/table.json", '{"picture": "a.png"}')
        self.write("res/Sound/click.sound.json", '{"layers": [{"synth": ["0.05", "sine", "880"]}]}')

    def test_second_build_does_nothing(self):
        first = self.build_ok()
        self.assertEqual(len(first.built), 4)
        second = self.build_ok()
        self.assertEqual((second.built, second.unchanged, second.removed), ([], 4, []))

    def test_changed_svg_rebuilds_only_its_picture(self):
        self.build_ok()
        untouched = {p: (self.assets / p).stat().st_mtime_ns for p in ["res/b.png", "res/Sound/click.ogg"]}
        self.write("res/a.svg", svg(colour="#00ff00"))

        report = self.build_ok()

        self.assertEqual(report.built, ["content/res/a.svg"])
        for path, mtime in untouched.items():
            self.assertEqual((self.assets / path).stat().st_mtime_ns, mtime, path)

    def test_deleted_output_is_made_again(self):
        self.build_ok()
        (self.assets / "res/b.png").unlink()
        self.assertEqual(self.build_ok().built, ["content/res/b.svg"])
        self.assertTrue((self.assets / "res/b.png").exists())

    def test_removed_source_removes_its_output_and_empty_folders(self):
        self.build_ok()
        (self.content / "res/Sound/click.sound.json").unlink()

        report = self.build_ok()

        self.assertEqual(report.removed, ["res/Sound/click.ogg"])
        self.assertFalse((self.assets / "res/Sound").exists())
        self.assertTrue((self.assets / "res/a.png").exists())

    def test_family_variant_dropped_from_the_list_is_removed(self):
        self.write("res/dot.svg", svg())
        self.write("res/dot.svg.json", '{"variants": {"dot_red": {"#ff8800": "#ff0000"}, "dot_blue": {}}}')
        self.build_ok()
        self.assertTrue((self.assets / "res/dot_red.png").exists())
        self.assertFalse((self.assets / "res/dot.png").exists(), "a template is not a picture of its own")

        self.write("res/dot.svg.json", '{"variants": {"dot_blue": {}}}')
        report = self.build_ok()

        self.assertEqual(report.removed, ["res/dot_red.png"])
        self.assertTrue((self.assets / "res/dot_blue.png").exists())


class BrokenSources(ContentTreeTest):
    CASES = [
        ("res/bad.svg", '<svg xmlns="http://www.w3.org/2000/svg"><rect', "not well-formed XML"),
        ("res/notsvg.svg", "<html/>", "not <svg>"),
        ("res/Config/bad.json", '{"a": 1,}', "malformed JSON"),
        ("res/ui/layout.csb", '{"nodes": [', "malformed JSON"),
        ("res/bad.plist", "<plist><dict><key>a</key>", "malformed property list"),
        ("res/s.sound.json", '{"layers": [{"synth": ["0.1", "sine"], "effects": [["noiseprof", "x"]]}]}',
         'effect "noiseprof" is not allowed'),
        ("res/s.sound.json", '{"layers": [{"synth": ["0.1", "sine; rm -rf /"]}]}', "is not a plain word"),
        ("res/s.sound.json", '{"layers": [{"notes": "C5:1 H9:1"}]}', '"H9:1" is not a note'),
        ("res/s.sound.json", '{"layers": []}', '"layers" must be a non-empty list'),
        ("res/s.sound.json", '{"layers": [{"synth": ["0.1", "sine"]}], "volume": 2}', 'unknown key "volume"'),
        ("res/v.voice.json", '{"text": "hi", "language": "fr"}', '"language" must be one of'),
        ("res/v.voice.json", '{"text": "你好", "language": "zh"}', "pinyin with tone numbers"),
        ("res/v.voice.json", '{"text": "ni3 hao3", "language": "zh", "voice": "cmn"}', "must be cmn-latn-pinyin"),
        ("res/x.svg.json", '{"variants": {"x_red": {}}}', "template x.svg is missing"),
        ("res/ui.sheet/notes.txt", "text", "a sheet frame must be .svg or .png"),
        ("fonts/fonts.json", '{"files": ["/no/such/font.ttf"]}', 'system file "/no/such/font.ttf" not found'),
        ("fonts/fonts.json", '{"as": {"../x.ttf": "/no/such/font.ttf"}}', '"../x.ttf" is not a plain file name'),
    ]

    def test_each_broken_source_fails_with_its_name_and_problem(self):
        for path, text, problem in self.CASES:
            with self.subTest(path=path, problem=problem):
                self.start_over()
                self.write(path, text)
                self.write("res/good.svg", svg())
                errors = [str(e) for e in self.build().errors]
                self.assertEqual(len(errors), 1, errors)
                shown = path.rsplit("/", 1)[0] if "/ui.sheet/" in path else path
                self.assertTrue(errors[0].startswith(f"content/{shown}: "), errors[0])
                self.assertIn(problem, errors[0])
                self.assertTrue((self.assets / "res/good.png").exists(), "good sources still build")

    def test_family_substitution_that_matches_nothing_fails(self):
        self.write("res/dot.svg", svg())
        self.write("res/dot.svg.json", '{"variants": {"dot_red": {"#123456": "#ff0000"}}}')
        errors = [str(e) for e in self.build().errors]
        self.assertEqual(errors, [
            'content/res/dot.svg.json: variant "dot_red": "#123456" does not occur in the template'])

    def test_two_sources_of_one_output_fail(self):
        self.write("res/a.svg", svg())
        self.write("res/a.png", "")
        errors = [str(e) for e in self.build().errors]
        self.assertEqual(errors, ["content/res/a.svg: makes res/a.png, which content/res/a.png makes too"])

    def test_failed_source_is_retried_once_fixed(self):
        self.write("res/a.svg", "<svg")
        self.assertTrue(self.build().errors)
        self.write("res/a.svg", svg())
        self.assertEqual(self.build_ok().built, ["content/res/a.svg"])

    def test_command_line_exits_nonzero_with_one_line_naming_the_file(self):
        self.write("res/Config/bad.json", "[1, 2")
        result = subprocess.run([sys.executable, str(TOOLS / "content_build.py"), "--source", str(self.content),
                                 "--out", str(self.assets)], capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stderr.splitlines(),
                         ["content: error: content/res/Config/bad.json: malformed JSON: "
                          "Expecting ',' delimiter: line 1 column 6 (char 5)"])


class References(ContentTreeTest):
    def setUp(self):
        super().setUp()
        self.write("res/Item/xifashui.svg", svg())
        self.write("res/common.sheet/ani_tip_shou.svg", svg())
        self.write("Minigames_en/Common/countdown_go.svg", svg())

    def test_names_found_by_path_suffix_or_frame_name_pass(self):
        self.write("res/Config/Item.json", """{"rows": [
            {"picture": "res/Item/xifashui.png"}, {"picture": "Item/xifashui.png"}, {"picture": "xifashui.png"},
            {"frame": "ani_tip_shou.png"}, {"sheet": "common.plist"}, {"picture": "Common/countdown_go.png"},
            {"pattern": "hair_%d.png"}, {"text": "Save photo.png now"}, {"number": 3}]}""")
        self.build_ok()

    def test_missing_names_fail_naming_file_and_value(self):
        self.write("res/Config/Item.json", '{"rows": [{"picture": "Item/shampoo.png"}, {"sound": "boing.ogg"}]}')
        errors = [str(e) for e in self.build().errors]
        self.assertEqual(errors, [
            'content/res/Config/Item.json: names "Item/shampoo.png", which no source builds',
            'content/res/Config/Item.json: names "boing.ogg", which no source builds',
        ])


class SystemFiles(ContentTreeTest):
    def test_fonts_json_copies_system_files_beside_it(self):
        font = self.root / "font.ttf"
        font.write_bytes(b"\0\1\0\0 font")
        self.write("fonts/fonts.json", f'{{"files": ["{font}"]}}')
        self.build_ok()
        self.assertEqual((self.assets / "fonts/font.ttf").read_bytes(), font.read_bytes())
        self.assertFalse((self.assets / "fonts/fonts.json").exists())

    def test_fonts_json_copies_a_system_file_under_the_name_the_game_loads(self):
        font = self.root / "font.ttc"
        font.write_bytes(b"ttcf font")
        self.write("imgs/common/fonts.json", f'{{"as": {{"arial.TTF": "{font}"}}}}')
        self.build_ok()
        self.assertEqual((self.assets / "imgs/common/arial.TTF").read_bytes(), font.read_bytes())
        self.assertFalse((self.assets / "imgs/common/font.ttc").exists())


class NamesWithSpaces(ContentTreeTest):
    """The lucky draw's star burst is "res/common/effect_ star1.plist": a space is part of a real file name."""

    PLIST = "<plist><dict><key>duration</key><real>0.4</real></dict></plist>"

    def test_file_with_a_space_is_checked_and_copied(self):
        self.write("res/common/effect_ star1.plist", self.PLIST)
        self.build_ok()
        self.assertTrue((self.assets / "res/common/effect_ star1.plist").is_file())

    def test_broken_file_with_a_space_fails_with_its_name(self):
        self.write("res/common/effect_ star1.plist", "<plist><dict>")
        errors = [str(e) for e in self.build().errors]
        self.assertEqual(len(errors), 1, errors)
        self.assertTrue(errors[0].startswith("content/res/common/effect_ star1.plist: "), errors[0])

    def test_audit_finds_a_listed_name_with_a_space(self):
        manifest = self.root / "manifest.txt"
        manifest.write_text("res/common/effect_ star1.plist\n", encoding="utf-8")
        audit = [sys.executable, str(TOOLS / "content_audit.py"), "--manifest", str(manifest), "--assets", str(self.assets)]
        self.assertNotEqual(subprocess.run(audit, capture_output=True).returncode, 0, "missing before the build")
        self.write("res/common/effect_ star1.plist", self.PLIST)
        self.build_ok()
        self.assertEqual(subprocess.run(audit, capture_output=True).returncode, 0)


if __name__ == "__main__":
    unittest.main()
