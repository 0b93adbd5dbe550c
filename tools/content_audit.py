#!/usr/bin/env python3
"""Fails when a resource the game loads is missing from the built assets folder.
The manifest lists one asset path per line; blank lines and lines starting with # are skipped."""

import argparse
import sys
from pathlib import Path


def listed_paths(manifest):
    for number, line in enumerate(Path(manifest).read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if line and not line.startswith("#"):
            yield number, line


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--assets", required=True)
    args = parser.parse_args()

    assets = Path(args.assets)
    listed = list(listed_paths(args.manifest))
    missing = [(number, path) for number, path in listed if not (assets / path).is_file()]
    for number, path in missing:
        print(f"{args.manifest}:{number}: {path} is not in {assets}", file=sys.stderr)
    print(f"{len(listed) - len(missing)} passed, {len(missing)} failed")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
