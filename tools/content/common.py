"""Error type and the one way the content tool runs an outside program."""

import json
import subprocess


class ContentError(Exception):
    """A broken source: the message names the content file and the problem."""

    def __init__(self, source, problem):
        super().__init__(f"{source}: {problem}")
        self.source = source
        self.problem = problem


def run_tool(source, args, stdin=None):
    """Runs an argument list (never a shell) and turns a failure into a ContentError for `source`."""
    try:
        result = subprocess.run(args, input=stdin, capture_output=True, check=False)
    except FileNotFoundError:
        raise ContentError(source, f"{args[0]} is not installed (run scripts/setup)") from None
    if result.returncode != 0:
        detail = result.stderr.decode("utf-8", "replace").strip().splitlines()
        reason = detail[-1] if detail else f"exit code {result.returncode}"
        raise ContentError(source, f"{args[0]} failed: {reason}")
    return result.stdout


def load_json(source, path):
    try:
        with open(path, "rb") as file:
            return json.loads(file.read().decode("utf-8"))
    except UnicodeDecodeError as error:
        raise ContentError(source, f"not UTF-8 text: {error}") from None
    except json.JSONDecodeError as error:
        raise ContentError(source, f"malformed JSON: {error}") from None
