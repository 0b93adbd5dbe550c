"""SVG pictures: well-formedness, rendering with rsvg-convert, and families of variants from one template."""

import re
import struct
import xml.etree.ElementTree as ElementTree

from content.common import ContentError, load_json, run_tool

FAMILY_SUFFIX = ".svg.json"
_STEM = re.compile(r"^[A-Za-z0-9_.-]+$")


def check_svg(source, data):
    try:
        root = ElementTree.fromstring(data)
    except ElementTree.ParseError as error:
        raise ContentError(source, f"not well-formed XML: {error}") from None
    if not root.tag.endswith("svg"):
        raise ContentError(source, f"root element is <{root.tag}>, not <svg>")


def render_svg(source, data, out_path):
    """Renders SVG bytes to an RGBA PNG with a transparent background. Input goes through stdin, so a
    template's variants need no temporary files (a picture must therefore not link other files)."""
    check_svg(source, data)
    run_tool(source, ["rsvg-convert", "--format", "png", "--output", str(out_path)], stdin=data)


def read_family(source, path):
    """Reads `X.svg.json`: {"variants": {"stem": {"from text": "to text", ...}, ...}}. Returns the list of
    (stem, substitutions) in file order."""
    table = load_json(source, path)
    variants = table.get("variants") if isinstance(table, dict) else None
    if not isinstance(variants, dict) or not variants:
        raise ContentError(source, 'expected an object {"variants": {"stem": {"from": "to", ...}}}')
    family = []
    for stem, substitutions in variants.items():
        if not _STEM.match(stem):
            raise ContentError(source, f'variant name "{stem}" is not a plain file stem')
        if not isinstance(substitutions, dict) or not all(
            isinstance(k, str) and isinstance(v, str) for k, v in substitutions.items()
        ):
            raise ContentError(source, f'variant "{stem}": substitutions must map strings to strings')
        family.append((stem, substitutions))
    return family


def family_variant(source, template, stem, substitutions):
    """The template text with one variant's substitutions; a substitution that matches nothing is a typo."""
    text = template.decode("utf-8")
    for old, new in substitutions.items():
        if old not in text:
            raise ContentError(source, f'variant "{stem}": "{old}" does not occur in the template')
        text = text.replace(old, new)
    return text.encode("utf-8")


def png_size(source, path):
    with open(path, "rb") as file:
        header = file.read(24)
    if len(header) < 24 or header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
        raise ContentError(source, f"{path.name} is not a PNG file")
    return struct.unpack(">II", header[16:24])

