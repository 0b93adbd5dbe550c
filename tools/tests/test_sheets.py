import plistlib
import random
import re
import unittest

from contenttree import ContentTreeTest, svg

from content import sheets
from content.pictures import png_size


def rectangles_overlap(a, b):
    (ax, ay, aw, ah), (bx, by, bw, bh) = a, b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def numbers(text):
    return [int(n) for n in re.findall(r"-?\d+", text)]


_DRAW = random.Random(7)


class Packer(unittest.TestCase):
    CASES = {
        "one frame": [(40, 30)],
        "equal squares": [(32, 32)] * 20,
        "tall and wide": [(300, 10), (10, 300), (64, 64), (1, 1)],
        "mixed": [(_DRAW.randint(1, 120), _DRAW.randint(1, 90)) for _ in range(60)],
    }

    def test_frames_lie_inside_the_texture_apart_by_the_padding(self):
        pad = sheets.PADDING
        for name, sizes in self.CASES.items():
            with self.subTest(name):
                (width, height), positions = sheets.pack(sizes)
                self.assertEqual(width & (width - 1), 0, "power of two")
                self.assertEqual(height & (height - 1), 0, "power of two")
                for (x, y), (w, h) in zip(positions, sizes):
                    self.assertGreaterEqual(min(x, y), pad)
                    self.assertLessEqual(x + w + pad, width)
                    self.assertLessEqual(y + h + pad, height)
                # Each frame with the padding to its right and below must not reach another frame.
                for i in range(len(sizes)):
                    for j in range(i + 1, len(sizes)):
                        a = (positions[i][0], positions[i][1], sizes[i][0] + pad, sizes[i][1] + pad)
                        b = (positions[j][0], positions[j][1], sizes[j][0] + pad, sizes[j][1] + pad)
                        self.assertFalse(rectangles_overlap(a, b), (name, i, j))

    def test_frames_too_large_for_any_texture_do_not_pack(self):
        self.assertIsNone(sheets.pack([(sheets.MAX_SIZE, 10)]))


class SheetBuild(ContentTreeTest):
    def test_sheet_folder_becomes_a_readable_plist_and_its_picture(self):
        self.write("res/ui.sheet/star.svg", svg(48, 40))
        self.write("res/ui.sheet/arrow.svg", svg(30, 20))
        self.write("res/ui.sheet/dot.svg", svg(10, 10, "#ff0000"))
        self.write("res/ui.sheet/dot.svg.json", '{"variants": {"dot_1": {}, "dot_2": {"#ff0000": "#00ff00"}}}')
        self.build_ok()

        with open(self.assets / "res/ui.plist", "rb") as file:
            sheet = plistlib.load(file)
        texture = self.assets / "res" / sheet["metadata"]["textureFileName"]
        self.assertEqual(sheet["metadata"]["format"], 2)
        self.assertEqual(numbers(sheet["metadata"]["size"]), list(png_size("test", texture)))
        self.assertEqual(sorted(sheet["frames"]), ["arrow.png", "dot_1.png", "dot_2.png", "star.png"])
        expected = {"star.png": [48, 40], "arrow.png": [30, 20], "dot_1.png": [10, 10], "dot_2.png": [10, 10]}
        rects = []
        for name, frame in sheet["frames"].items():
            x, y, w, h = numbers(frame["frame"])
            self.assertEqual([w, h], expected[name], name)
            self.assertEqual(numbers(frame["sourceSize"]), expected[name])
            self.assertEqual(numbers(frame["sourceColorRect"]), [0, 0, w, h])
            self.assertEqual(numbers(frame["offset"]), [0, 0])
            self.assertFalse(frame["rotated"])
            rects.append((x, y, w, h))
        for i, a in enumerate(rects):
            for b in rects[i + 1:]:
                self.assertFalse(rectangles_overlap(a, b))
        self.assertFalse((self.assets / "res/ui.sheet").exists())

    def test_png_frames_are_packed_as_they_are(self):
        self.write("res/a.svg", svg(20, 8))
        self.build_ok()
        (self.content / "res/icons.sheet").mkdir()
        (self.content / "res/icons.sheet/bar.png").write_bytes((self.assets / "res/a.png").read_bytes())
        self.build_ok()
        with open(self.assets / "res/icons.plist", "rb") as file:
            frame = plistlib.load(file)["frames"]["bar.png"]
        self.assertEqual(numbers(frame["frame"])[2:], [20, 8])

    def test_one_changed_frame_rebuilds_the_sheet(self):
        self.write("res/ui.sheet/a.svg", svg())
        self.write("res/ui.sheet/b.svg", svg())
        self.build_ok()
        self.write("res/ui.sheet/b.svg", svg(colour="#123456"))
        self.assertEqual(self.build_ok().built, ["content/res/ui.sheet"])

    def test_two_sources_of_one_frame_name_fail(self):
        self.write("res/ui.sheet/a.svg", svg())
        (self.content / "res/ui.sheet/a.png").write_bytes(b"")
        errors = [str(e) for e in self.build().errors]
        self.assertEqual(errors, ['content/res/ui.sheet: two sources make the frame "a.png"'])


if __name__ == "__main__":
    unittest.main()
