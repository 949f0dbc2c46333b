"""Synthesised sound effects and looping music, encoded to OGG Vorbis.

Everything is made from seeded noise and simple oscillators with numpy, so
the same source gives the same samples; oggenc gets a fixed serial number so
the same samples give the same bytes. Music pieces loop seamlessly: note
tails that run past the end are folded back onto the start.
"""
import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100


def _t(dur):
    return np.arange(int(SR * dur)) / SR


def _env(n, attack=0.005, release=0.1, hold=None):
    t = np.arange(n) / SR
    dur = n / SR
    e = np.minimum(1.0, t / max(attack, 1e-4))
    if hold is None:
        e *= np.exp(-np.maximum(0, t - attack) / max(release, 1e-4))
    else:
        e *= np.clip((dur - t) / max(release, 1e-4), 0, 1)
    return e


def _sweep(f0, f1, dur, shape="sine"):
    t = _t(dur)
    f = f0 * (f1 / f0) ** (t / dur)
    ph = 2 * np.pi * np.cumsum(f) / SR
    if shape == "square":
        return np.sign(np.sin(ph)) * 0.6
    if shape == "tri":
        return 2 / np.pi * np.arcsin(np.sin(ph))
    return np.sin(ph)


def _noise(rng, n):
    return rng.uniform(-1, 1, n)


def _band(x, lo, hi):
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    spectrum[(f < lo) | (f > hi)] = 0
    return np.fft.irfft(spectrum, len(x))


def _lowpass(x, cut):
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / SR)
    spectrum *= 1 / (1 + (f / cut) ** 4)
    return np.fft.irfft(spectrum, len(x))


def _mix(*parts):
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[:len(p)] += p
    return out


def _at(x, start, total):
    out = np.zeros(total)
    i = int(start * SR)
    out[i:i + len(x)] += x[:max(0, total - i)]
    return out


def _norm(x, peak=0.85):
    m = np.max(np.abs(x)) or 1.0
    return x / m * peak


# ---------------------------------------------------------------- effects
def launch(seed, f0, f1, dur=0.55):
    rng = np.random.default_rng(seed)
    n = int(SR * dur)
    whoosh = _band(_noise(rng, n), 400, 5000) * _env(n, 0.04, 0.22)
    zip_ = _sweep(f0, f1, dur, "tri") * _env(n, 0.01, 0.18) * 0.5
    return _norm(_mix(whoosh, zip_))


def explode(seed, dur=0.6, low=70, cut=1800, rumble=0.0):
    rng = np.random.default_rng(seed)
    n = int(SR * dur)
    burst = _lowpass(_noise(rng, n), cut) * _env(n, 0.002, dur * 0.3)
    thump = _sweep(low * 1.8, low * 0.6, dur) * _env(n, 0.002, dur * 0.35)
    parts = [burst, thump * 0.9]
    if rumble:
        parts.append(_lowpass(_noise(rng, n), 160) * _env(n, 0.05, dur * 0.6) * rumble)
    return _norm(_mix(*parts))


def tone(freq, dur, shape="square", attack=0.003, release=0.08):
    n = int(SR * dur)
    return _sweep(freq, freq, dur, shape) * _env(n, attack, release)


def chime(freq, dur=0.25):
    n = int(SR * dur)
    t = _t(dur)
    x = np.sin(2 * np.pi * freq * t) + 0.4 * np.sin(2 * np.pi * freq * 2.01 * t) + 0.2 * np.sin(2 * np.pi * freq * 3.0 * t)
    return x * _env(n, 0.002, dur * 0.35)


def effects():
    fx = {}
    fx["rocketLaunch1"] = launch(1, 220, 880)
    fx["rocketLaunch2"] = launch(2, 260, 1040, 0.5)
    fx["rocketLaunch3"] = launch(3, 180, 760, 0.6)
    fx["rocketExplode1"] = explode(11, 0.5, 90, 2400)
    fx["rocketExplode2"] = explode(12, 0.55, 75, 2000)
    fx["rocketExplode3"] = explode(13, 0.45, 110, 3000)
    fx["coinCollect"] = _norm(_mix(chime(988, 0.08), _at(chime(1319, 0.3), 0.06, int(SR * 0.36))))
    fx["counterBeep"] = _norm(tone(880, 0.16, "square", 0.003, 0.05) * 0.7)
    rng = np.random.default_rng(21)
    pop_n = int(SR * 0.12)
    fx["gachaPrizeOpen"] = _norm(_mix(_sweep(300, 1200, 0.12) * _env(pop_n, 0.002, 0.05),
                                      _band(_noise(rng, pop_n), 2000, 8000) * _env(pop_n, 0.001, 0.01) * 0.6))
    fx["gachaPrizeLand"] = explode(22, 0.25, 120, 800)
    total = int(SR * 0.45)
    clicks = np.zeros(total)
    for k in range(6):
        c = _band(_noise(rng, int(SR * 0.02)), 1500, 9000) * _env(int(SR * 0.02), 0.0005, 0.004)
        clicks += _at(c, k * 0.065, total)
    fx["gachaHandle"] = _norm(_mix(clicks, _at(tone(180, 0.12, "tri"), 0.33, total) * 0.4))
    toss = launch(23, 500, 900, 0.35)
    fx["gachaCapsuleToss"] = _norm(_mix(toss * 0.7, _at(chime(660, 0.1) * 0.5, 0.2, len(toss))))
    notes = [523, 659, 784, 1047]
    seq = [_at(tone(f, 0.22, "square", 0.004, 0.1) * 0.5 + chime(f, 0.22) * 0.4, i * 0.09, int(SR * 0.8))
           for i, f in enumerate(notes)]
    fx["gachaNew"] = _norm(_mix(*seq, _at(chime(2093, 0.4) * 0.5, 0.36, int(SR * 0.8))))
    fx["gachaDupe"] = _norm(_mix(tone(392, 0.2, "tri", 0.004, 0.12), _at(tone(294, 0.4, "tri", 0.004, 0.2), 0.18, int(SR * 0.6))))
    fx["mineExplode"] = explode(31, 0.9, 55, 1200, rumble=0.6)
    fx["gameoverExplode"] = explode(32, 1.6, 45, 900, rumble=1.0)
    fx["buttonPress"] = _norm(_sweep(700, 300, 0.05) * _env(int(SR * 0.05), 0.001, 0.015) * 0.8, 0.7)
    total = int(SR * 0.9)
    fx["coinsAwarded"] = _norm(_mix(*[_at(chime(880 * 2 ** (k / 6.0), 0.25), k * 0.07, total) for k in range(9)]))
    for k, (f0, f1) in enumerate(((1200, 2600), (1000, 2300), (1400, 2900)), start=1):
        rng = np.random.default_rng(40 + k)
        whistle = _sweep(f0, f1, 0.5) * _env(int(SR * 0.5), 0.02, 0.25) * 0.5
        total = int(SR * 0.7)
        crackle = np.zeros(total)
        for j in range(7):
            c = _band(_noise(rng, int(SR * 0.03)), 800, 9000) * _env(int(SR * 0.03), 0.0005, 0.006)
            crackle += _at(c, 0.3 + rng.uniform(0, 0.35), total)
        fx["CNYlaunch%d" % k] = _norm(_mix(whistle, crackle))
    return fx


# ---------------------------------------------------------------- music
SCALES = {"major": [0, 2, 4, 5, 7, 9, 11], "minor": [0, 2, 3, 5, 7, 8, 10],
          "dorian": [0, 2, 3, 5, 7, 9, 10], "mixo": [0, 2, 4, 5, 7, 9, 10],
          "penta": [0, 2, 4, 7, 9], "mpenta": [0, 3, 5, 7, 10]}

TRACKS = {
    # name: bpm, root midi, scale, chord degrees (per bar), lead shape, seed, drums, swing
    "titleLoop": (100, 60, "major", [0, 4, 5, 3], "tri", 1, "light"),
    "gameTrack1": (128, 57, "minor", [0, 5, 2, 6], "square", 2, "drive"),
    "gameTrack2": (140, 52, "mpenta", [0, 3, 2, 4], "square", 3, "fast"),
    "gameTrack3": (118, 65, "major", [0, 3, 1, 4], "tri", 4, "funk"),
    "gameTrack4": (150, 62, "dorian", [0, 3, 6, 4], "square", 5, "fast"),
    "gameTrack5": (135, 55, "mixo", [0, 6, 3, 0], "tri", 6, "drive"),
    "CNY": (110, 60, "penta", [0, 3, 4, 0], "pluck", 7, "festive"),
}


def _midi(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def _scale_note(root, scale, degree):
    s = SCALES[scale]
    octave, idx = divmod(degree, len(s))
    return root + 12 * octave + s[idx]


def _voice(shape, freq, dur, vel):
    n = max(1, int(SR * dur))
    t = np.arange(n) / SR
    if shape == "pluck":
        x = sum(np.sin(2 * np.pi * freq * h * t) / h * np.exp(-t * (3 + h * 2)) for h in (1, 2, 3, 4))
        return x * vel
    if shape == "bass":
        x = np.sin(2 * np.pi * freq * t) + 0.3 * np.sign(np.sin(2 * np.pi * freq * t))
        return x * _env(n, 0.005, dur * 0.6) * vel
    if shape == "pad":
        x = sum(np.sin(2 * np.pi * freq * d * t) for d in (0.997, 1.0, 1.004)) / 3
        return x * _env(n, 0.15, 0.3, hold=True) * vel
    ph = 2 * np.pi * freq * t
    x = 2 / np.pi * np.arcsin(np.sin(ph)) if shape == "tri" else np.sign(np.sin(ph)) * 0.5
    return x * _env(n, 0.004, dur * 0.5) * vel


def _drum(kind, rng):
    if kind == "kick":
        return _sweep(150, 45, 0.18) * _env(int(SR * 0.18), 0.001, 0.07)
    if kind == "snare":
        n = int(SR * 0.16)
        return (_band(_noise(rng, n), 900, 8000) * 0.8 + _sweep(220, 180, 0.16) * 0.3) * _env(n, 0.001, 0.05)
    if kind == "hat":
        n = int(SR * 0.05)
        return _band(_noise(rng, n), 6000, 16000) * _env(n, 0.0005, 0.012) * 0.5
    if kind == "gong":
        t = _t(1.6)
        return sum(np.sin(2 * np.pi * f * t) * a for f, a in ((110, 1), (163, 0.6), (237, 0.4))) * _env(len(t), 0.01, 0.7) * 0.5
    if kind == "block":
        return np.sin(2 * np.pi * 1100 * _t(0.06)) * _env(int(SR * 0.06), 0.0005, 0.015)
    raise KeyError(kind)


DRUMS = {  # 16 sixteenths per bar: (kick, snare, hat)
    "light": ("x.......x.......", "....x.......x...", "..x...x...x...x."),
    "drive": ("x...x...x...x...", "....x.......x...", "x.x.x.x.x.x.x.x."),
    "fast": ("x.....x.x.......", "....x.......x..x", "xxxxxxxxxxxxxxxx"),
    "funk": ("x..x..x...x..x..", "....x.......x...", "x.xxx.xxx.xxx.xx"),
    "festive": ("x.......x.......", "................", "..x...x...x.x.x."),
}


def music(name, bars=16):
    bpm, root, scale, chords, lead_shape, seed, drums = TRACKS[name]
    rng = np.random.default_rng(100 + seed)
    beat = 60.0 / bpm
    six = beat / 4
    total = int(SR * beat * 4 * bars)
    left = np.zeros(total + SR * 2)
    right = np.zeros(total + SR * 2)

    def put(x, start, pan=0.0):
        i = int(start * SR)
        seg = x[:len(left) - i]
        left[i:i + len(seg)] += seg * (1 - pan) * 0.5
        right[i:i + len(seg)] += seg * (1 + pan) * 0.5

    motif = [int(v) for v in rng.choice([0, 1, 2, 3, 4, 2, 4, 5, 7], size=8)]
    rhythm = [1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0, 0]
    for bar in range(bars):
        chord = chords[bar % len(chords)]
        t0 = bar * beat * 4
        # pad chord (root, third, fifth)
        for k in (0, 2, 4):
            put(_voice("pad", _midi(_scale_note(root - 12, scale, chord + k)), beat * 4, 0.16), t0, -0.3 + 0.3 * k / 2)
        # bass on eighths
        for e in range(8):
            deg = chord + (4 if e % 4 == 3 else 0)
            put(_voice("bass", _midi(_scale_note(root - 24, scale, deg)), six * 1.8, 0.45), t0 + e * six * 2)
        # lead: the motif shifted by the chord, varied every other phrase
        variation = (bar // 4) % 2
        idx = 0
        for s in range(16):
            if not rhythm[(s + variation * 3) % 16]:
                continue
            deg = chord + motif[idx % 8] + (2 if variation and idx % 3 == 0 else 0)
            idx += 1
            dur = six * (2 if s % 4 == 0 else 1.5)
            put(_voice(lead_shape, _midi(_scale_note(root + 12, scale, deg)), dur, 0.32), t0 + s * six, 0.25)
        kick, snare, hat = DRUMS[drums]
        for s in range(16):
            if kick[s] == "x":
                put(_drum("kick", rng) * 0.8, t0 + s * six)
            if snare[s] == "x":
                put(_drum("snare", rng) * 0.45, t0 + s * six, -0.1)
            if hat[s] == "x":
                put(_drum("hat", rng) * 0.4, t0 + s * six, 0.3)
        if drums == "festive":
            if bar % 4 == 0:
                put(_drum("gong", rng) * 0.6, t0)
            for s in (4, 12, 14):
                put(_drum("block", rng) * 0.35, t0 + s * six, -0.4)
    # fold the tails so the loop joins without a gap
    for ch in (left, right):
        ch[:len(ch) - total] += ch[total:]
    st = np.stack([left[:total], right[:total]], axis=1)
    st = st / (np.max(np.abs(st)) or 1) * 0.8
    return st


# ---------------------------------------------------------------- encoding
def _serial(name):
    v = 0
    for ch in name.encode():
        v = (v * 131 + ch) % 2147483647
    return v or 1


def encode_ogg(name, samples, quality=3):
    if samples.ndim == 1:
        samples = samples[:, None]
    pcm = (np.clip(samples, -1, 1) * 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        out = os.path.join(tmp, "out.ogg")
        with wave.open(wav, "wb") as w:
            w.setnchannels(pcm.shape[1])
            w.setsampwidth(2)
            w.setframerate(SR)
            w.writeframes(pcm.tobytes())
        subprocess.run(["oggenc", "--quiet", "-q", str(quality), "-s", str(_serial(name)),
                        "-o", out, wav], check=True)
        with open(out, "rb") as f:
            return f.read()
