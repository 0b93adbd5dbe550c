"""Plans the build of content/ into the assets folder, runs only what changed and removes what no source
makes any more. A manifest beside the assets folder maps each source to the digest of its inputs (their
names and bytes, and the tool's own code) and to the outputs it made."""

import hashlib
import json
import os
import plistlib
import shutil
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass, field
from pathlib import Path

from content import pictures, references, sheets, sounds
from content.common import ContentError, load_json

TOOL_DIR = Path(__file__).resolve().parent
AUDIT_MANIFEST = "manifest.txt"


@dataclass
class Job:
    source: str  # path shown in messages, "content/res/x.svg"; also the manifest key
    kind: str
    inputs: list  # Paths read by the job
    outputs: list  # asset paths, "res/x.png"
    action: object  # action(job, out_root, work_dir)
    frames: list = field(default_factory=list)  # sprite-frame names a sheet defines


@dataclass
class Report:
    built: list = field(default_factory=list)
    removed: list = field(default_factory=list)
    unchanged: int = 0
    errors: list = field(default_factory=list)


def _copy(job, out_root, _work_dir):
    shutil.copyfile(job.inputs[0], out_root / job.outputs[0])


def _json(job, out_root, work_dir):
    load_json(job.source, job.inputs[0])
    _copy(job, out_root, work_dir)


def _plist(job, out_root, work_dir):
    try:
        with open(job.inputs[0], "rb") as file:
            plistlib.load(file)
    except Exception as error:  # plistlib raises several unrelated types for broken files
        raise ContentError(job.source, f"malformed property list: {error}") from None
    _copy(job, out_root, work_dir)


def _svg(job, out_root, _work_dir):
    pictures.render_svg(job.source, job.inputs[0].read_bytes(), out_root / job.outputs[0])


def _family_action(variants):
    def action(job, out_root, _work_dir):
        template = job.inputs[1].read_bytes()
        for (stem, substitutions), output in zip(variants, job.outputs):
            picture = pictures.family_variant(job.source, template, stem, substitutions)
            pictures.render_svg(job.source, picture, out_root / output)

    return action


def _sheet_action(frames):
    def action(job, out_root, work_dir):
        png, plist = (out_root / output for output in job.outputs)
        sheets.build_sheet(job.source, frames, png, plist, work_dir)

    return action


def _sound(job, out_root, work_dir):
    sounds.build_sound(job.source, job.inputs[0], out_root / job.outputs[0], work_dir)


def _voice(job, out_root, work_dir):
    sounds.build_voice(job.source, job.inputs[0], out_root / job.outputs[0], work_dir)


def _copy_system_files(job, out_root, _work_dir):
    for source, output in zip(job.inputs[1:], job.outputs):
        shutil.copyfile(source, out_root / output)


def _system_files(source, path):
    """`fonts.json`: {"files": ["/usr/share/fonts/...", ...], "as": {"name.ttf": "/usr/share/fonts/...", ...}}:
    system files copied beside it, under their own names ("files") or under the names the game loads ("as").
    Returns (system file, name beside it) pairs."""
    table = load_json(source, path)
    if not isinstance(table, dict):
        table = {}
    files = table.get("files", [])
    named = table.get("as", {})
    if (not isinstance(files, list) or not all(isinstance(f, str) for f in files) or not isinstance(named, dict)
            or not all(isinstance(f, str) for f in named.values()) or not (files or named)):
        raise ContentError(source, 'expected {"files": ["/absolute/path", ...]} and/or {"as": {"name": "/absolute/path"}}')
    pairs = [(name, Path(name).name) for name in files] + [(system, name) for name, system in named.items()]
    for system, name in pairs:
        if "/" in name or name.startswith("."):
            raise ContentError(source, f'"{name}" is not a plain file name')
        if not os.path.isabs(system):
            raise ContentError(source, f'"{system}" is not an absolute path')
        if not os.path.isfile(system):
            raise ContentError(source, f'system file "{system}" not found (scripts/setup installs it)')
    return [(Path(system), name) for system, name in pairs]


def _job_for_file(display, rel, path):
    """The job that makes assets from one file, or None when the file is only an input of another job."""
    name = path.name
    parent = rel.rsplit("/", 1)[0] + "/" if "/" in rel else ""
    if name.endswith(pictures.FAMILY_SUFFIX):
        template = path.with_name(name[: -len(".json")])
        if not template.exists():
            raise ContentError(display, f"template {template.name} is missing")
        variants = pictures.read_family(display, path)
        return Job(display, "family", [path, template], [parent + s + ".png" for s, _ in variants],
                   _family_action(variants))
    if name.endswith(".svg"):
        if path.with_name(name + ".json").exists():
            return None
        return Job(display, "svg", [path], [parent + name[: -len(".svg")] + ".png"], _svg)
    if name.endswith(".sound.json"):
        return Job(display, "sound", [path], [parent + name[: -len(".sound.json")] + ".ogg"], _sound)
    if name.endswith(".voice.json"):
        return Job(display, "voice", [path], [parent + name[: -len(".voice.json")] + ".ogg"], _voice)
    if name == "fonts.json":
        pairs = _system_files(display, path)
        return Job(display, "files", [path] + [system for system, _ in pairs], [parent + name for _, name in pairs],
                   _copy_system_files)
    if name.endswith((".json", ".csb")):
        return Job(display, "json", [path], [rel], _json)
    if name.endswith(".plist"):
        return Job(display, "plist", [path], [rel], _plist)
    return Job(display, "copy", [path], [rel], _copy)


def plan(content_root):
    """All jobs for a content folder, in path order, and the errors found while planning."""
    content_root = Path(content_root)
    jobs, errors = [], []
    for folder, dirs, files in os.walk(content_root):
        folder = Path(folder)
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        rel_folder = folder.relative_to(content_root).as_posix()
        prefix = "" if rel_folder == "." else rel_folder + "/"
        for sheet in [d for d in dirs if d.endswith(".sheet")]:
            dirs.remove(sheet)
            display = f"{content_root.name}/{prefix}{sheet}"
            try:
                frames = sheets.sheet_frames(display, folder / sheet)
            except ContentError as error:
                errors.append(error)
                continue
            inputs = sorted({p for _, paths, _ in frames for p in paths})
            stem = prefix + sheet[: -len(".sheet")]
            jobs.append(Job(display, "sheet", inputs, [stem + ".png", stem + ".plist"], _sheet_action(frames),
                            [name for name, _, _ in frames]))
        for name in sorted(files):
            if name.startswith(".") or name.endswith("~") or (not prefix and name == AUDIT_MANIFEST):
                continue
            display = f"{content_root.name}/{prefix}{name}"
            try:
                job = _job_for_file(display, prefix + name, folder / name)
            except ContentError as error:
                errors.append(error)
                continue
            if job:
                jobs.append(job)
    return jobs, errors + _clashes(jobs)


def _clashes(jobs):
    makers = {}
    errors = []
    for job in jobs:
        for output in job.outputs:
            if output in makers:
                errors.append(ContentError(job.source, f"makes {output}, which {makers[output]} makes too"))
            makers.setdefault(output, job.source)
    return errors


def tool_digest():
    digest = hashlib.sha256()
    for path in sorted(TOOL_DIR.glob("*.py")):
        digest.update(path.name.encode() + b"\0" + path.read_bytes())
    return digest.hexdigest()


def job_digest(job, tool):
    digest = hashlib.sha256(f"{tool}\0{job.kind}\0".encode())
    for path in job.inputs:
        digest.update(f"{path.name}\0{path.stat().st_size}\0".encode())
        digest.update(path.read_bytes())
    digest.update("\0".join(job.outputs).encode())
    return digest.hexdigest()


def _remove(out_root, output):
    path = out_root / output
    if path.exists():
        path.unlink()
    # Folders left empty go too, up to the assets root.
    folder = path.parent
    while folder != out_root and folder.is_dir() and not any(folder.iterdir()):
        folder.rmdir()
        folder = folder.parent


def _run(job, out_root):
    try:
        for output in job.outputs:
            (out_root / output).parent.mkdir(parents=True, exist_ok=True)
        with tempfile.TemporaryDirectory(prefix="content-") as work_dir:
            job.action(job, out_root, Path(work_dir))
        return None
    except (ContentError, OSError) as error:
        # Files only: a folder left empty may be in use by a job running at the same time.
        for output in job.outputs:
            (out_root / output).unlink(missing_ok=True)
        return error if isinstance(error, ContentError) else ContentError(job.source, str(error))


def _load_manifest(path):
    try:
        with open(path, encoding="utf-8") as file:
            manifest = json.load(file)
        return manifest if isinstance(manifest, dict) else {}
    except (OSError, ValueError):
        return {}


def build(content_root, out_root, manifest_path=None, workers=None):
    content_root, out_root = Path(content_root), Path(out_root)
    manifest_path = Path(manifest_path or out_root.parent / (out_root.name + ".manifest.json"))
    old = _load_manifest(manifest_path)
    report = Report()
    jobs, report.errors = plan(content_root)
    out_root.mkdir(parents=True, exist_ok=True)

    tool = tool_digest()
    entries, pending = {}, []
    for job in jobs:
        digest = job_digest(job, tool)
        previous = old.get(job.source, {})
        if previous.get("digest") == digest and all((out_root / o).exists() for o in job.outputs):
            entries[job.source] = previous
            report.unchanged += 1
        else:
            pending.append((job, digest))

    with ThreadPoolExecutor(max_workers=workers or os.cpu_count() or 2) as pool:
        results = list(pool.map(lambda item: _run(item[0], out_root), pending))
    for (job, digest), error in zip(pending, results):
        if error:
            report.errors.append(error)
        else:
            entries[job.source] = {"digest": digest, "outputs": job.outputs}
            report.built.append(job.source)

    made = {output for job in jobs for output in job.outputs}
    for entry in old.values():
        for output in entry.get("outputs", []):
            if output not in made:
                _remove(out_root, output)
                report.removed.append(output)

    manifest_path.write_text(json.dumps(entries, indent=1, sort_keys=True), encoding="utf-8")
    if not report.errors:
        report.errors = _check_references(jobs, out_root)
    return report


def _check_references(jobs, out_root):
    frames = [name for job in jobs for name in job.frames]
    for job in jobs:
        if job.kind == "plist":
            frames += references.plist_frame_names(out_root / job.outputs[0])
    names = references.known_names([o for job in jobs for o in job.outputs], frames)
    errors = []
    for job in jobs:
        if job.kind == "json":
            document = load_json(job.source, job.inputs[0])
            for value in references.missing_names(document, names):
                errors.append(ContentError(job.source, f'names "{value}", which no source builds'))
    return errors
