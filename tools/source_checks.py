#!/usr/bin/env python3
"""Checks of the C++ sources that ./test runs.

  source_checks.py includes [ROOT]   the include directions between the top folders
  source_checks.py format [ROOT]     clang-format in check mode over every C++ source

Each prints one line per finding and exits 1 when there is any, 0 when the tree is clean.
"""

import re
import shutil
import subprocess
import sys
from pathlib import Path

SOURCE_FOLDERS = ["app", "Classes", "engine", "host", "tests"]
SOURCE_SUFFIXES = {".cpp", ".h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Platform headers by what they belong to; engine/render/Gl.h is the engine's own doorway to GL.
SDL = re.compile(r"^SDL2?[/_.]|^SDL$")
GL = re.compile(r"^(GLES\d?|GL|EGL|KHR)/|^engine/render/Gl\.h$")
JNI = re.compile(r"^jni(_md)?\.h$")
# Only these engine modules talk to SDL and GL.
ENGINE_PLATFORM_MODULES = {"render", "platform", "audio"}


def sources(root):
    for folder in SOURCE_FOLDERS:
        base = root / folder
        if base.is_dir():
            yield from sorted(p for p in base.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())


def includes_of(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(2)


def include_findings(root):
    """(file, line, included, reason) for every include that points the wrong way."""
    game = root / "Classes"
    game_folders = {p.name for p in game.iterdir() if p.is_dir()} if game.is_dir() else set()
    findings = []
    for path in sources(root):
        relative = path.relative_to(root)
        top = relative.parts[0]
        for number, included in includes_of(path):
            first = included.split("/")[0]
            reason = None
            if top == "engine":
                if first in game_folders or first == "Classes":
                    reason = "the engine never includes the game"
                elif first == "host":
                    reason = "the engine never includes the host"
                elif (SDL.search(included) or GL.search(included)) and relative.parts[1] not in ENGINE_PLATFORM_MODULES:
                    reason = "only engine/render, engine/platform and engine/audio include SDL or GL"
            elif top == "host":
                if first in game_folders or first == "Classes":
                    reason = "the host knows the game only through the native callbacks"
            elif top == "Classes":
                if SDL.search(included):
                    reason = "the game never includes SDL"
                elif GL.search(included):
                    reason = "the game never includes GL"
                elif JNI.search(included):
                    reason = "the game never includes JNI"
                elif first == "host" and relative.parts[1] != "Platform":
                    reason = "the game reaches the host only through Classes/Platform"
            if reason:
                findings.append((relative.as_posix(), number, included, reason))
    return findings


def check_includes(root):
    findings = include_findings(root)
    for file, number, included, reason in findings:
        print(f'includes: {file}:{number}: includes "{included}": {reason}')
    print(f"includes: {len(findings)} wrong-way includes")
    return 1 if findings else 0


def format_findings(root, clang_format):
    """The sources clang-format would change, with its own report."""
    files = [str(p.relative_to(root)) for p in sources(root)]
    findings = []
    # In batches, so the command line stays short.
    for start in range(0, len(files), 200):
        batch = files[start:start + 200]
        run = subprocess.run([clang_format, "--dry-run", "--Werror", *batch], cwd=root, capture_output=True, text=True)
        for line in run.stderr.splitlines():
            if "error:" in line or "warning:" in line:
                findings.append(line)
    return sorted({line.split(":")[0] for line in findings}), findings


def check_format(root):
    clang_format = shutil.which("clang-format")
    if clang_format is None:
        print("format: clang-format not found (scripts/setup installs it)")
        return 1
    files, findings = format_findings(root, clang_format)
    for line in findings[:50]:
        print(f"format: {line}")
    for file in files:
        print(f"format: {file}: not formatted (clang-format -i {file})")
    print(f"format: {len(files)} files need clang-format")
    return 1 if files else 0


def main(argv):
    if len(argv) not in (2, 3) or argv[1] not in ("includes", "format"):
        print(__doc__.strip())
        return 2
    root = Path(argv[2]) if len(argv) == 3 else Path(__file__).resolve().parent.parent
    return check_includes(root) if argv[1] == "includes" else check_format(root)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
