#!/usr/bin/env python3
"""Writes the game's sounds as 16-bit mono PCM WAV files.

    make_sounds.py music OUT.wav   the background loop (20 s, 22050 Hz)
    make_sounds.py click OUT.wav   the button click (40 ms, 44100 Hz)

Only plain float arithmetic is used (no libm, no random module), so every
machine writes the same bytes.
"""

import struct
import sys
import wave

PI = 3.141592653589793
TWO_PI = 2.0 * PI


def sin(x):
    # Reduce to [-pi, pi], then a Taylor polynomial: exact enough for audio and
    # bit-for-bit the same everywhere, unlike the platform's libm.
    x = x - TWO_PI * int(x / TWO_PI)
    if x > PI:
        x -= TWO_PI
    elif x < -PI:
        x += TWO_PI
    x2 = x * x
    term = x
    total = x
    for n in range(1, 10):
        term = -term * x2 / ((2 * n) * (2 * n + 1))
        total += term
    return total


def freq(midi):
    # Equal temperament by repeated multiplication with a fixed semitone ratio.
    ratio = 1.0594630943592953  # 2 ** (1/12)
    f = 440.0
    steps = midi - 69
    while steps > 0:
        f *= ratio
        steps -= 1
    while steps < 0:
        f /= ratio
        steps += 1
    return f


class Noise:
    """A small linear congruential generator: the same hiss on every run."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 1073741823.5 - 1.0


def add_tone(buf, rate, start_s, length_s, midi, amp, partials, decay_s, attack_s=0.004, release_s=0.03):
    """Adds one note: a sum of sine partials under an attack/decay/release envelope."""
    f = freq(midi)
    start = int(start_s * rate)
    n = int(length_s * rate)
    attack = max(1, int(attack_s * rate))
    release = max(1, int(release_s * rate))
    fall = 1.0 - 1.0 / (decay_s * rate)  # per-sample exponential decay
    env = 1.0
    step = TWO_PI * f / rate
    for i in range(n):
        j = start + i
        if j >= len(buf):
            break
        if i < attack:
            shape = i / attack
        elif i > n - release:
            shape = (n - i) / release
        else:
            shape = 1.0
        phase = step * i
        s = 0.0
        for k, a in partials:
            s += a * sin(phase * k)
        buf[j] += amp * env * shape * s
        env *= fall


def add_tick(buf, rate, start_s, amp, noise):
    """A soft, short hiss on the off-beats."""
    start = int(start_s * rate)
    n = int(0.03 * rate)
    fall = 1.0 - 1.0 / (0.006 * rate)
    env = 1.0
    prev = 0.0
    for i in range(n):
        j = start + i
        if j >= len(buf):
            break
        w = noise.next()
        hp = w - prev  # first difference: keeps it bright and light
        prev = w
        buf[j] += amp * env * hp
        env *= fall


# ---- the tune -----------------------------------------------------------------
# 96 beats a minute, 4/4, eight bars: 20 s that return to the tonic, so the loop
# closes without a jump. Chords: C, Am, F, G, twice.
BEAT = 60.0 / 96.0
EIGHTH = BEAT / 2.0
BAR = 4 * BEAT

CHORDS = [
    (48, [60, 64, 67]),  # C
    (45, [57, 60, 64]),  # Am
    (41, [57, 60, 65]),  # F
    (43, [59, 62, 67]),  # G
    (48, [60, 64, 67]),
    (45, [57, 60, 64]),
    (41, [57, 60, 65]),
    (43, [59, 62, 67]),
]

# (midi note, length in eighths), eight eighths a bar
MELODY = [
    [(76, 2), (79, 1), (76, 1), (74, 1), (72, 1), (74, 2)],
    [(72, 2), (69, 2), (72, 1), (76, 1), (74, 2)],
    [(72, 1), (74, 1), (77, 2), (76, 1), (74, 1), (72, 2)],
    [(74, 3), (71, 1), (67, 2), (71, 2)],
    [(76, 2), (79, 1), (81, 1), (79, 1), (76, 1), (72, 2)],
    [(81, 2), (79, 1), (76, 1), (77, 1), (76, 1), (74, 2)],
    [(72, 1), (77, 1), (81, 2), (79, 2), (74, 2)],
    [(74, 2), (71, 2), (72, 4)],
]

BELL = [(1, 1.0), (2, 0.35), (3, 0.12), (4, 0.05)]
BASS = [(1, 1.0), (2, 0.25), (3, 0.08)]
PAD = [(1, 1.0), (2, 0.1)]


def music(rate=22050):
    total = int(len(MELODY) * BAR * rate)
    buf = [0.0] * total
    noise = Noise(20240611)
    for bar, (root, chord) in enumerate(CHORDS):
        t0 = bar * BAR
        # soft sustained chord under everything
        for note in chord:
            add_tone(buf, rate, t0, BAR, note, 0.045, PAD, decay_s=4.0, attack_s=0.25, release_s=0.35)
        # bass: root, fifth, octave, fifth
        for beat, offset in enumerate([0, 7, 12, 7]):
            add_tone(buf, rate, t0 + beat * BEAT, BEAT * 0.95, root + offset, 0.22, BASS, decay_s=0.45,
                     attack_s=0.006, release_s=0.05)
        for beat in range(4):
            add_tick(buf, rate, t0 + beat * BEAT + EIGHTH, 0.05, noise)
        t = t0
        for note, eighths in MELODY[bar]:
            length = eighths * EIGHTH
            add_tone(buf, rate, t, length, note, 0.20, BELL, decay_s=0.35 + 0.1 * eighths)
            t += length
        assert abs(t - (t0 + BAR)) < 1e-9, "a bar of the melody does not fill eight eighths"
    return buf


def click(rate=44100):
    n = int(0.040 * rate)
    buf = [0.0] * n
    noise = Noise(7)
    fall = 1.0 - 1.0 / (0.007 * rate)
    env = 1.0
    step = TWO_PI * 1800.0 / rate
    for i in range(n):
        attack = min(1.0, i / (0.001 * rate))
        tone = 0.7 * sin(step * i) + 0.3 * sin(step * i * 2.5)
        buf[i] = attack * env * (0.8 * tone + 0.2 * noise.next())
        env *= fall
    # fade the tail to silence so it never ends on a step
    tail = int(0.005 * rate)
    for i in range(tail):
        buf[n - 1 - i] *= i / tail
    return buf


def write_wav(path, buf, rate, peak=0.8):
    top = max(abs(s) for s in buf) or 1.0
    scale = peak * 32767.0 / top
    frames = bytearray()
    for s in buf:
        v = int(round(s * scale))
        v = max(-32768, min(32767, v))
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def main(argv):
    if len(argv) != 3 or argv[1] not in ("music", "click"):
        sys.stderr.write(__doc__)
        return 2
    if argv[1] == "music":
        write_wav(argv[2], music(22050), 22050)
    else:
        write_wav(argv[2], click(44100), 44100, peak=0.7)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
