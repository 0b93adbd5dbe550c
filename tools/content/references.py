"""The check that every file a JSON source names was built. A string value counts as a file name when it
ends in a resource extension and holds no spaces or format placeholders ("hair_%d.png" is a pattern the
code fills in). It is found when some built asset path ends with it (tables name pictures relative to a
folder the code prepends, such as "Minigames_ch/") or when it is a sprite-frame name of a sheet."""

import plistlib
import re

_FILE_NAME = re.compile(r"^[^\s%{}<>|*?\"\\]+\.(?:png|jpg|plist|ogg|wav|json|csb|atlas|fsh|vsh|ttf|ttc|fnt)$")


def string_values(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for item in value:
            yield from string_values(item)
    elif isinstance(value, dict):
        for item in value.values():
            yield from string_values(item)


def known_names(asset_paths, frame_names):
    """Every suffix of every asset path ("res/a/b.png", "a/b.png", "b.png") plus the frame names."""
    names = set(frame_names)
    for path in asset_paths:
        parts = path.split("/")
        names.update("/".join(parts[i:]) for i in range(len(parts)))
    return names


def plist_frame_names(path):
    """Frame names of a copied sheet; a plist that is not a sheet (a particle file) has none."""
    with open(path, "rb") as file:
        table = plistlib.load(file)
    frames = table.get("frames") if isinstance(table, dict) else None
    return list(frames) if isinstance(frames, dict) else []


def missing_names(document, names):
    """The file names in a parsed JSON document that name nothing that was built, in document order."""
    missing = []
    for value in string_values(document):
        if _FILE_NAME.match(value) and value.lstrip("/") not in names and value not in missing:
            missing.append(value)
    return missing
