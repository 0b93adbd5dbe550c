#!/usr/bin/env python3
"""Writes <build>/contact-sheet.png: every built picture with its asset path, and in front of them each
customer dressed in one garment of every slot, then her face in the spa with her eyes open and closed, put
together from the tables exactly as the character layer places them, so the whole set and the alignment of
the customer's layers can be reviewed at a glance.

    python3 tools/contact_sheet.py build-content        # reads build-content/assets

Uses ImageMagick's convert and montage (scripts/setup installs them)."""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

# The character layer's canvas: panel coordinates (x right, y up) of the picture's top-left corner.
CANVAS_LEFT, CANVAS_TOP = -400, 780
FULL_BODY, HEAD = (0, -370), (0, 290)
# The dress-up tools in dressing order (lowest z first), with the outfits that wear them: a top and a
# skirt, or a dress under a coat.
DRESSING = [(36, "top dress"), (40, "top"), (37, "top"), (42, "dress"), (46, "dress"), (41, "top dress"),
            (47, "top"), (43, "top dress")]
TILE = "170x170>"
# The rows of the canvas the customer stands in (down to below her soles), and the head canvas.
FIGURE_ROWS, HEAD_ROWS = 1800, 980


def read_table(assets, name):
    with open(assets / "res" / "Config" / name, encoding="utf-8") as file:
        return json.load(file)


def brace_list(text):
    return [int(part) for part in text.strip("{}").split(",") if part.strip()]


def brace_point(text):
    x, y = (float(part) for part in text.strip("{}").split(","))
    return x, y


def picture_size(path):
    out = subprocess.run(["identify", "-format", "%w %h", str(path)], check=True, capture_output=True, text=True)
    width, height = out.stdout.split()
    return int(width), int(height)


class Dresser:
    """Stacks the customer's pictures on the canvas, each centred on its panel position."""

    def __init__(self, assets):
        self.assets = assets
        self.items = {row["ID"]: row for row in read_table(assets, "Item.json")}
        self.entries = {row["ID"]: row for row in read_table(assets, "ItemSubMenu.json")}
        self.roles = read_table(assets, "Role.json")
        self.places = {}
        for target in read_table(assets, "Monster.json"):
            for tool in brace_list(target["ItemType"]):
                self.places.setdefault(tool, brace_point(target["Pos"]))

    def layer(self, picture, centre):
        width, height = picture_size(self.assets / picture)
        left = centre[0] - width / 2 - CANVAS_LEFT
        top = CANVAS_TOP - centre[1] - height / 2
        return ["(", str(self.assets / picture), "-repage", f"{left:+.0f}{top:+.0f}", ")"]

    def garment(self, tool, pick):
        """The pick-th entry of the tool's sub-menu that is a real garment (not "nothing")."""
        ids = [i for i in brace_list(self.items[tool]["IconResID"]) if self.entries[i]["Image"] != self.entries[i]["Icon"]]
        return self.entries[ids[pick % len(ids)]]["Image"]

    def outfit(self, role, outfit, pick):
        layers = (self.layer("res/person/person_ditan.png", FULL_BODY) + self.layer("res/person/person_yingzi.png", FULL_BODY)
                  + self.layer(role["Body_up"], FULL_BODY))
        for side in ("Left", "Right"):
            layers += self.layer(role["Yanbai"], brace_point(role[f"Yanbai{side}Pos"]))
            layers += self.layer(role["Eyeball"], brace_point(role[f"EyeBall{side}Pos"]))
        layers += self.layer(role["Body_down"], FULL_BODY)
        for tool, outfits in DRESSING:
            if outfit in outfits.split():
                layers += self.layer(self.garment(tool, pick), self.places[tool])
        layers += self.layer(role["Toufa"], HEAD)
        for tool in (35, 38):  # earrings and head ornament: make-up choices shown on the customer
            layers += self.layer(self.garment(tool, pick), HEAD)
        return layers

    def face(self, role, closed):
        """The head as the spa shows it: spa hair, the eyes open or closed."""
        layers = self.layer(role["Body_up"], FULL_BODY)
        for side in ("Left", "Right"):
            if closed:
                layers += self.layer(role["CloseEye"], brace_point(role[f"CloseEye{side}Pos"]))
            else:
                layers += self.layer(role["Yanbai"], brace_point(role[f"Yanbai{side}Pos"]))
                layers += self.layer(role["Eyeball"], brace_point(role[f"EyeBall{side}Pos"]))
        return layers + self.layer(role["Spa_Toufa"], HEAD)

    def faces(self, folder):
        made = []
        for role in self.roles:
            for closed in (False, True):
                out = folder / f"face_role{role['ID']}_{'closed' if closed else 'open'}.png"
                command = (["convert", "-size", f"800x{HEAD_ROWS}", "xc:#eef6ff"] + self.face(role, closed)
                           + ["-flatten", "-resize", "40%", str(out)])
                subprocess.run(command, check=True)
                made.append(out)
        return made

    def previews(self, folder):
        made = []
        for role in self.roles:
            for number, outfit in enumerate(("top", "dress")):
                out = folder / f"dressed_role{role['ID']}_{outfit}.png"
                layers = self.outfit(role, outfit, role["ID"] * 3 + number)
                command = (["convert", "-size", "800x2300", "xc:#eef6ff"] + layers
                           + ["-flatten", "-crop", f"800x{FIGURE_ROWS}+0+0", "+repage", "-resize", "40%", str(out)])
                subprocess.run(command, check=True)
                made.append(out)
        return made


def thumbnails(assets, pictures, folder):
    """Small copies of the pictures, cut to what they show and made folder by folder (montage alone would hold every full picture)."""
    by_folder = {}
    for picture in pictures:
        by_folder.setdefault(picture.parent, []).append(picture)
    small = []
    for source, members in sorted(by_folder.items()):
        target = folder / source.relative_to(assets)
        target.mkdir(parents=True, exist_ok=True)
        subprocess.run(["mogrify", "-path", str(target), "-trim", "+repage", "-thumbnail", TILE] + [str(p) for p in members], check=True)
        small += [target / p.name for p in members]
    return small


def montage(pictures, labels, out, tile, columns):
    """A grid of labelled pictures, built a row at a time (one montage of hundreds of tiles is very slow)."""
    rows = []
    for start in range(0, len(pictures), columns):
        row = out.with_name(f"{out.stem}_row{start // columns}.png")
        command = ["montage", "-font", "DejaVu-Sans", "-pointsize", "9", "-background", "#ffffff"]
        for picture, label in zip(pictures[start:start + columns], labels[start:start + columns]):
            command += ["-label", label, str(picture)]
        command += ["-tile", f"{columns}x1", "-geometry", f"{tile}+6+6", str(row)]
        subprocess.run(command, check=True)
        rows.append(str(row))
    subprocess.run(["convert"] + rows + ["-background", "#ffffff", "-append", str(out)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=Path, help="the build folder whose assets/ to show")
    args = parser.parse_args()
    assets = args.build / "assets"
    if not (assets / "res" / "Config" / "Role.json").is_file():
        sys.exit(f"contact_sheet: no built tables in {assets}; build the assets first")
    pictures = sorted(p for p in assets.rglob("*.png"))
    with tempfile.TemporaryDirectory() as temp:
        temp = Path(temp)
        dresser = Dresser(assets)
        dressed = dresser.previews(temp)
        montage(dressed, [p.stem for p in dressed], temp / "dressed.png", "400x900>", len(dressed))
        faces = dresser.faces(temp)
        montage(faces, [p.stem for p in faces], temp / "faces.png", "400x400>", len(faces))
        small = thumbnails(assets, pictures, temp / "small")
        montage(small, [str(p.relative_to(assets)) for p in pictures], temp / "all.png", TILE, 12)
        out = args.build / "contact-sheet.png"
        subprocess.run(["convert", str(temp / "dressed.png"), str(temp / "faces.png"), str(temp / "all.png"), "-background", "#ffffff",
                        "-gravity", "center", "-append", str(out)], check=True)
    print(f"contact_sheet: {len(pictures)} pictures and {len(dressed)} dressed customers in {out}")


if __name__ == "__main__":
    main()
