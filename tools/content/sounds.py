"""Sounds: `*.sound.json` recipes synthesised with sox, and `*.voice.json` lines spoken with espeak-ng, both
written as mono 44.1 kHz Ogg Vorbis normalised to a peak level. Recipes are data, never command text: every
effect name is checked against a list and every token against a plain pattern."""

import re

from content.common import ContentError, load_json, run_tool

RATE = "44100"
DEFAULT_PEAK = -3.0

# Effects that only shape sound; nothing that reads or writes files (noiseprof, noisered) is allowed.
EFFECTS = {
    "allpass", "bandpass", "bandreject", "bass", "bend", "chorus", "compand", "contrast", "dcshift", "delay",
    "echo", "echos", "equalizer", "fade", "flanger", "gain", "highpass", "lowpass", "overdrive", "pad",
    "phaser", "pitch", "repeat", "reverb", "reverse", "riaa", "sinc", "speed", "tempo", "treble", "tremolo",
    "trim", "vol",
}
WAVES = {"sine", "square", "triangle", "sawtooth", "trapezium", "exp", "pluck"}
_TOKEN = re.compile(r"^[-+A-Za-z0-9.,%:#/]{1,40}$")
_NOTE = re.compile(r"^(?:[A-G][#b]?[0-8]|-):\d+(?:\.\d+)?$")
_PINYIN = re.compile(r"^[a-z1-5 ,.!?'-]+$")
_VOICE = re.compile(r"^[a-z]{2,3}(?:-[a-z0-9]+)*(?:\+[a-z0-9]+)?$")
LANGUAGES = {"en": "en-us+f4", "zh": "cmn-latn-pinyin+f4"}


def _tokens(source, where, values):
    if not isinstance(values, list) or not all(isinstance(v, (str, int, float)) for v in values):
        raise ContentError(source, f"{where}: expected a list of words and numbers")
    tokens = [str(v) for v in values]
    for token in tokens:
        if not _TOKEN.match(token):
            raise ContentError(source, f'{where}: "{token}" is not a plain word or number')
    return tokens


def _effects(source, where, chain):
    if not isinstance(chain, list):
        raise ContentError(source, f"{where}: effects must be a list of [name, arguments...]")
    args = []
    for effect in chain:
        tokens = _tokens(source, where, effect)
        if not tokens or tokens[0] not in EFFECTS:
            name = tokens[0] if tokens else "(empty)"
            allowed = ", ".join(sorted(EFFECTS))
            raise ContentError(source, f'{where}: effect "{name}" is not allowed (allowed: {allowed})')
        args += tokens
    return args


def _number(source, where, value, low, high):
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not low <= value <= high:
        raise ContentError(source, f"{where}: expected a number from {low} to {high}")
    return value


def _object(source, path, allowed):
    recipe = load_json(source, path)
    if not isinstance(recipe, dict):
        raise ContentError(source, "expected a JSON object")
    unknown = sorted(set(recipe) - allowed)
    if unknown:
        raise ContentError(source, f'unknown key "{unknown[0]}" (known: {", ".join(sorted(allowed))})')
    return recipe


def read_sound(source, path):
    """Checks a recipe and returns its layers as sox argument plans.

    {"layers": [{"synth": [...]} | {"notes": "C5:1 -:1 ..." | [bars], "beat": s, "wave": w, "release": s},
                each with optional "at" (start in seconds) and "effects"],
     "effects": [[name, args...], ...], "peak": dBFS}
    """
    recipe = _object(source, path, {"layers", "effects", "peak", "comment"})
    layers = recipe.get("layers")
    if not isinstance(layers, list) or not layers:
        raise ContentError(source, '"layers" must be a non-empty list')
    plans = []
    for number, layer in enumerate(layers, 1):
        where = f"layer {number}"
        if not isinstance(layer, dict):
            raise ContentError(source, f"{where}: expected an object")
        unknown = sorted(set(layer) - {"synth", "notes", "beat", "wave", "release", "at", "effects"})
        if unknown:
            raise ContentError(source, f'{where}: unknown key "{unknown[0]}"')
        if ("synth" in layer) == ("notes" in layer):
            raise ContentError(source, f'{where}: give either "synth" or "notes"')
        effects = _effects(source, where, layer.get("effects", []))
        at = _number(source, where + " at", layer.get("at", 0), 0, 600)
        if at:
            # Last, because a fade's stop position would otherwise count the padding and cut the layer short.
            effects += ["pad", str(at)]
        if "synth" in layer:
            plans.append({"synth": _tokens(source, where, layer["synth"]), "effects": effects})
        else:
            plans.append({"notes": _notes(source, where, layer), "effects": effects})
    peak = _number(source, "peak", recipe.get("peak", DEFAULT_PEAK), -30, -0.5)
    return plans, _effects(source, "effects", recipe.get("effects", [])), peak


def _notes(source, where, layer):
    """A melody: "C5:2 E5:1 -:1" is C5 for two beats, E5 for one and a one-beat rest; a list of strings
    (one a bar) reads the same as their concatenation."""
    melody = layer["notes"]
    if isinstance(melody, list) and all(isinstance(bar, str) for bar in melody):
        melody = " ".join(melody)
    if not isinstance(melody, str):
        raise ContentError(source, f'{where}: "notes" must be a string like "C5:1 -:2" or a list of such bars')
    beat = _number(source, where + " beat", layer.get("beat", 0.25), 0.02, 4)
    release = _number(source, where + " release", layer.get("release", 0.05), 0.005, 4)
    wave = layer.get("wave", "pluck")
    if wave not in WAVES:
        raise ContentError(source, f'{where}: wave "{wave}" is not one of {", ".join(sorted(WAVES))}')
    notes = []
    for word in melody.split():
        if not _NOTE.match(word):
            raise ContentError(source, f'{where}: "{word}" is not a note like C5:1, F#4:0.5 or -:1 (rest)')
        pitch, beats = word.split(":")
        notes.append((pitch, round(float(beats) * beat, 4)))
    if not notes:
        raise ContentError(source, f"{where}: no notes")
    return {"wave": wave, "release": release, "notes": notes}


def build_sound(source, path, out_path, work_dir):
    plans, effects, peak = read_sound(source, path)
    layers = []
    for index, plan in enumerate(plans):
        layer = work_dir / f"layer{index}.wav"
        if "synth" in plan:
            synth = ["synth"] + plan["synth"] + plan["effects"]
            run_tool(source, ["sox", "-n", "-r", RATE, "-c", "1", str(layer)] + synth)
        else:
            parts = _render_notes(source, plan["notes"], work_dir / f"layer{index}")
            run_tool(source, ["sox"] + parts + [str(layer)] + plan["effects"])
        layers.append(str(layer))
    mix = ["-m"] if len(layers) > 1 else []
    run_tool(source, ["sox"] + mix + layers + ["-c", "1", str(out_path)] + effects + ["norm", str(peak)])


def _render_notes(source, melody, prefix):
    """One file per distinct (pitch, length), so a melody costs a few sox runs, then the list to join.
    Every note fades in and out to silence, so joined notes and a looped track have no click."""
    rendered = {}
    parts = []
    for pitch, length in melody["notes"]:
        key = (pitch, length)
        if key not in rendered:
            note = prefix.with_name(f"{prefix.name}_note{len(rendered)}.wav")
            args = ["sox", "-n", "-r", RATE, "-c", "1", str(note)]
            if pitch == "-":
                args += ["trim", "0", str(length)]
            else:
                release = min(melody["release"], length / 2)
                args += ["synth", str(length), melody["wave"], pitch, "fade", "0.005", str(length), str(release)]
            run_tool(source, args)
            rendered[key] = str(note)
        parts.append(rendered[key])
    return parts


def read_voice(source, path):
    """{"text": "...", "language": "en" | "zh", "voice": espeak voice, "speed": wpm, "pitch": 0-99,
    "effects": [...]}. Mandarin is written in pinyin with tone numbers and spoken by cmn-latn-pinyin."""
    voice = _object(source, path, {"text", "language", "voice", "speed", "pitch", "effects", "comment"})
    language = voice.get("language")
    if language not in LANGUAGES:
        raise ContentError(source, f'"language" must be one of {", ".join(sorted(LANGUAGES))}')
    text = voice.get("text")
    if not isinstance(text, str) or not text.strip():
        raise ContentError(source, '"text" must be a non-empty string')
    if language == "zh" and not _PINYIN.match(text):
        raise ContentError(source, '"text" must be pinyin with tone numbers, like "ni3 hao3!"')
    name = voice.get("voice", LANGUAGES[language])
    if not isinstance(name, str) or not _VOICE.match(name):
        raise ContentError(source, f'"voice" "{name}" is not an espeak-ng voice name')
    if language == "zh" and not name.startswith("cmn-latn-pinyin"):
        raise ContentError(source, '"voice" for zh must be cmn-latn-pinyin (the cmn voice reads pinyin as English)')
    speed = _number(source, "speed", voice.get("speed", 150), 80, 400)
    pitch = _number(source, "pitch", voice.get("pitch", 70), 0, 99)
    return text, name, speed, pitch, _effects(source, "effects", voice.get("effects", []))


def build_voice(source, path, out_path, work_dir):
    text, name, speed, pitch, effects = read_voice(source, path)
    # The text goes through a file, so a line can never be read as a command-line option.
    text_file = work_dir / "line.txt"
    text_file.write_text(text, encoding="utf-8")
    spoken = work_dir / "spoken.wav"
    speak = ["espeak-ng", "-v", name, "-s", str(speed), "-p", str(pitch), "-w", str(spoken), "-f", str(text_file)]
    run_tool(source, speak)
    # Silence trimmed at both ends keeps a line snappy after the event that triggers it; the short fades
    # keep the cut from clicking.
    trim = ["silence", "1", "0.01", "0.5%", "fade", "q", "0.01", "reverse",
            "silence", "1", "0.01", "0.5%", "fade", "q", "0.03", "reverse"]
    finish = trim + effects + ["norm", str(DEFAULT_PEAK)]
    run_tool(source, ["sox", str(spoken), "-r", RATE, "-c", "1", str(out_path)] + finish)
