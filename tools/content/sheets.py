"""Sprite sheets: a folder `name.sheet/` of SVG (or PNG) frames becomes `name.png` and `name.plist` (XML
property list, format 2) beside the folder. Frames are packed untrimmed on shelves with 2 px padding."""

import plistlib
import shutil

from content.common import ContentError, run_tool
from content.pictures import FAMILY_SUFFIX, family_variant, png_size, read_family, render_svg

PADDING = 2
MAX_SIZE = 4096


def sheet_frames(source, folder):
    """The frames of a sheet folder as (frame name, input paths, producer) in name order, where
    producer(png_path) writes the frame's pixels. Raises on files a sheet cannot hold and on name clashes."""
    frames = {}
    files = sorted(p for p in folder.iterdir() if not p.name.startswith("."))
    templates = {p.name[: -len(".json")] for p in files if p.name.endswith(FAMILY_SUFFIX)}

    def add(name, inputs, producer):
        if name in frames:
            raise ContentError(source, f'two sources make the frame "{name}"')
        frames[name] = (inputs, producer)

    for path in files:
        if path.is_dir():
            raise ContentError(source, f"{path.name}: a sheet folder holds only pictures, not folders")
        if path.name.endswith(FAMILY_SUFFIX):
            template = path.with_name(path.name[: -len(".json")])
            if not template.exists():
                raise ContentError(source, f"{path.name}: template {template.name} is missing")
            for stem, substitutions in read_family(f"{source}/{path.name}", path):
                add(stem + ".png", [path, template], _variant_producer(source, template, stem, substitutions))
        elif path.suffix == ".svg":
            if path.name not in templates:
                add(path.stem + ".png", [path], _svg_producer(f"{source}/{path.name}", path))
        elif path.suffix == ".png":
            add(path.name, [path], lambda out, path=path: shutil.copyfile(path, out))
        else:
            raise ContentError(source, f"{path.name}: a sheet frame must be .svg or .png")
    if not frames:
        raise ContentError(source, "the sheet folder has no frames")
    return [(name, *frames[name]) for name in sorted(frames)]


def _svg_producer(source, path):
    return lambda out: render_svg(source, path.read_bytes(), out)


def _variant_producer(source, template, stem, substitutions):
    return lambda out: render_svg(source, family_variant(source, template.read_bytes(), stem, substitutions), out)


def _power_of_two(n):
    size = 1
    while size < n:
        size *= 2
    return size


def pack(sizes):
    """Shelf packing of (w, h) sizes. Returns ((width, height), [(x, y) per size]) with power-of-two sides
    and PADDING pixels around every frame, or None when the frames do not fit in MAX_SIZE."""
    area = sum((w + PADDING) * (h + PADDING) for w, h in sizes)
    widest = max(w for w, _ in sizes) + 2 * PADDING
    width = _power_of_two(max(widest, int(area**0.5)))
    # Taller frames first keeps the shelves full; ties by index keep the result stable.
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], i))
    while width <= MAX_SIZE:
        positions = [None] * len(sizes)
        x, y, shelf = PADDING, PADDING, 0
        for i in order:
            w, h = sizes[i]
            if x + w + PADDING > width:
                x, y, shelf = PADDING, y + shelf + PADDING, 0
            positions[i] = (x, y)
            x += w + PADDING
            shelf = max(shelf, h)
        height = _power_of_two(y + shelf + PADDING)
        if height <= width:
            return (width, height), positions
        width *= 2
    return None


def build_sheet(source, frames, png_out, plist_out, work_dir):
    """Renders the frames of sheet_frames() and writes the packed picture and its property list."""
    pictures = []
    for index, (name, _, producer) in enumerate(frames):
        # Safe temporary names: ImageMagick reads "[...]" and "format:" in file names as options.
        picture = work_dir / f"frame{index}.png"
        producer(picture)
        pictures.append((name, picture, png_size(source, picture)))
    packed = pack([size for _, _, size in pictures])
    if packed is None:
        raise ContentError(source, f"the frames do not fit in a {MAX_SIZE} x {MAX_SIZE} sheet")
    (width, height), positions = packed

    args = ["convert", "-size", f"{width}x{height}", "xc:none"]
    for (_, picture, _), (x, y) in zip(pictures, positions):
        args += [str(picture), "-geometry", f"+{x}+{y}", "-composite"]
    run_tool(source, args + [f"PNG32:{png_out}"])

    plist_out.write_bytes(plist_text(png_out.name, (width, height), [
        (name, position, size) for (name, _, size), position in zip(pictures, positions)
    ]))


def plist_text(texture, texture_size, frames):
    """XML property list of format 2 for untrimmed, unrotated frames given as (name, (x, y), (w, h))."""
    table = {}
    for name, (x, y), (w, h) in frames:
        table[name] = {
            "frame": f"{{{{{x},{y}}},{{{w},{h}}}}}",
            "offset": "{0,0}",
            "rotated": False,
            "sourceColorRect": f"{{{{0,0}},{{{w},{h}}}}}",
            "sourceSize": f"{{{w},{h}}}",
        }
    return plistlib.dumps({
        "frames": table,
        "metadata": {
            "format": 2,
            "realTextureFileName": texture,
            "size": f"{{{texture_size[0]},{texture_size[1]}}}",
            "textureFileName": texture,
        },
    })
