#!/usr/bin/env python3
"""Builds the game's assets folder from content/: ./tools/content_build.py --source content --out build/assets.
Only sources that changed since the last run are rebuilt; see docs/content.md for the conventions."""

import argparse
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from content import pipeline  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the content folder")
    parser.add_argument("--out", required=True, help="the assets folder to build")
    parser.add_argument("--manifest", help="build state (default: beside the assets folder)")
    parser.add_argument("--jobs", type=int, help="parallel jobs (default: one per core)")
    args = parser.parse_args()

    start = time.monotonic()
    report = pipeline.build(args.source, args.out, args.manifest, args.jobs)
    for error in report.errors:
        print(f"content: error: {error}", file=sys.stderr)
    print(f"content: {len(report.built)} built, {report.unchanged} up to date, {len(report.removed)} removed "
          f"in {time.monotonic() - start:.1f} s")
    return 1 if report.errors else 0


if __name__ == "__main__":
    sys.exit(main())
