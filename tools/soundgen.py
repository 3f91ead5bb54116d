#!/usr/bin/env python3
"""Synthesises wendle's sound effects and music (Python standard library only).

    soundgen.py --out DIR     writes DIR/<name>.wav for every sound below

All clips are mono 16-bit at 22.05 kHz, normalised to the same peak. The
music is built on whole bars and its note tails wrap around to the start,
so it loops without a seam."""

import argparse
import math
import os
import random
import struct
import wave

RATE = 22050
PEAK = 0.89  # about -1 dBFS


def buf(seconds):
    return [0.0] * int(round(seconds * RATE))


def write(path, samples, peak=PEAK):
    top = max(1e-9, max(abs(s) for s in samples))
    k = peak / top
    data = b"".join(struct.pack("<h", int(max(-32767, min(32767, round(s * k * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def fade_edges(s, ms=3):
    n = max(1, int(RATE * ms / 1000))
    for i in range(min(n, len(s))):
        g = i / n
        s[i] *= g
        s[-1 - i] *= g
    return s


def sweep(s, start, seconds, f0, f1, amp, decay, wave_="sine", at=0.0):
    n = int(seconds * RATE)
    o = int(at * RATE)
    ph = 0.0
    for i in range(n):
        t = i / RATE
        f = f0 * (f1 / f0) ** (i / n)
        ph += 2 * math.pi * f / RATE
        v = math.sin(ph)
        if wave_ == "tri":
            v = 2 / math.pi * math.asin(v)
        env = amp * math.exp(-t * decay) * min(1.0, i / (0.002 * RATE))
        j = start + o + i
        if j < len(s):
            s[j] += v * env


def noise(s, seconds, amp, decay, at=0.0, smooth=0.5, seed=1):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    o = int(at * RATE)
    last = 0.0
    for i in range(n):
        t = i / RATE
        last = last * smooth + (rnd.random() * 2 - 1) * (1 - smooth)
        j = o + i
        if j < len(s):
            s[j] += last * amp * math.exp(-t * decay)


def bell(s, at, freq, seconds, amp, wrap=False):
    """A soft plucked bell: a sine with two quiet overtones."""
    n = int(seconds * RATE)
    o = int(at * RATE)
    L = len(s)
    w1 = 2 * math.pi * freq / RATE
    for i in range(n):
        t = i / RATE
        env = amp * math.exp(-t * 5.0) * min(1.0, i / (0.004 * RATE))
        v = math.sin(w1 * i) + 0.3 * math.sin(2 * w1 * i) + 0.08 * math.sin(3.01 * w1 * i)
        j = o + i
        if wrap:
            s[j % L] += v * env
        elif j < L:
            s[j] += v * env


def click():
    s = buf(0.06)
    sweep(s, 0, 0.05, 1400, 700, 0.9, 70)
    noise(s, 0.006, 0.25, 400, seed=3)
    return fade_edges(s)


def button_normal():
    s = buf(0.09)
    sweep(s, 0, 0.035, 900, 1100, 0.7, 60)
    sweep(s, 0, 0.05, 1350, 1500, 0.6, 60, at=0.035)
    return fade_edges(s)


def delete_item():
    s = buf(0.32)
    sweep(s, 0, 0.28, 900, 160, 0.8, 9, "tri")
    noise(s, 0.25, 0.35, 12, smooth=0.85, seed=5)
    sweep(s, 0, 0.05, 260, 120, 0.7, 40, at=0.24)
    return fade_edges(s)


def screenshot():
    s = buf(0.5)
    noise(s, 0.04, 0.9, 90, smooth=0.3, seed=7)
    noise(s, 0.05, 0.7, 70, at=0.09, smooth=0.3, seed=8)
    bell(s, 0.14, 1568, 0.35, 0.35)
    bell(s, 0.2, 2093, 0.3, 0.25)
    return fade_edges(s)


def popup_open():
    s = buf(0.16)
    sweep(s, 0, 0.14, 420, 980, 0.8, 18)
    return fade_edges(s)


def reward():
    s = buf(0.9)
    for k, f in enumerate((523.25, 659.25, 783.99, 1046.5)):
        bell(s, k * 0.09, f, 0.6, 0.5)
    return fade_edges(s)


# ---- music ----------------------------------------------------------------

def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


def bgm():
    """A light, bouncy loop in F major at 96 beats a minute, 28 bars."""
    bpm = 96
    beat = 60.0 / bpm
    bars = 28
    L = int(round(bars * 4 * beat * RATE))
    s = [0.0] * L
    # chord roots and qualities, four bars per line of the tune
    prog = [(65, "M"), (62, "m"), (70, "M"), (72, "M"),
            (65, "M"), (69, "m"), (70, "M"), (72, "M"),
            (62, "m"), (70, "M"), (65, "M"), (72, "M"),
            (70, "M"), (72, "M"), (69, "m"), (62, "m"),
            (65, "M"), (62, "m"), (70, "M"), (72, "M"),
            (70, "M"), (69, "m"), (67, "m"), (72, "M"),
            (65, "M"), (70, "M"), (72, "M"), (72, "M")]
    scale = [0, 2, 4, 5, 7, 9, 11]
    rnd = random.Random(20240)

    def chord(root, q):
        return [root, root + (4 if q == "M" else 3), root + 7]

    # soft pad: triangle chords, slow attack and release, overlapping the bar line
    for b, (root, q) in enumerate(prog):
        t0 = b * 4 * beat
        for note in chord(root - 12, q):
            f = midi(note)
            n = int(4 * beat * RATE) + int(0.3 * RATE)
            o = int(t0 * RATE)
            w = 2 * math.pi * f / RATE
            for i in range(0, n):
                t = i / RATE
                env = min(1.0, t / 0.25) * min(1.0, (n - i) / (0.35 * RATE)) * 0.07
                v = 2 / math.pi * math.asin(math.sin(w * i))
                s[(o + i) % L] += v * env
    # bass: root on beats 1 and 3, fifth on the 'and' of 4
    for b, (root, q) in enumerate(prog):
        for k, (off, interval, length) in enumerate(((0, 0, 1.5), (2, 0, 1.2), (3.5, 7, 0.45))):
            at = (b * 4 + off) * beat
            f = midi(root - 24 + interval)
            n = int(length * beat * RATE)
            o = int(at * RATE)
            w = 2 * math.pi * f / RATE
            for i in range(n):
                t = i / RATE
                env = 0.22 * math.exp(-t * 2.2) * min(1.0, i / (0.006 * RATE)) * min(1.0, (n - i) / (0.02 * RATE))
                s[(o + i) % L] += (math.sin(w * i) + 0.25 * math.sin(2 * w * i)) * env
    # melody: eighth-note bells drawn from the chord and the scale, in
    # two-bar phrases that repeat with small changes
    phrase = {}
    for b, (root, q) in enumerate(prog):
        ch = chord(root + 12, q)
        key = (b % 8)
        if key not in phrase or rnd.random() < 0.35:
            pat = []
            for e in range(8):
                if e in (0, 4):
                    pat.append(("c", rnd.randrange(3)))
                elif rnd.random() < 0.28:
                    pat.append(None)
                else:
                    pat.append(("s", rnd.randrange(-2, 3)))
            phrase[key] = pat
        prev = ch[0]
        for e, step in enumerate(phrase[key]):
            if step is None:
                continue
            if step[0] == "c":
                note = ch[step[1]]
            else:
                deg = min(range(7), key=lambda d: abs((65 + scale[d]) % 12 - prev % 12))
                d2 = deg + step[1]
                note = 65 + 12 * (d2 // 7) + scale[d2 % 7] + 12 * ((prev - 65) // 12)
                note = max(72, min(91, note))
            prev = note
            bell(s, (b * 4 + e * 0.5) * beat, midi(note), 0.9, 0.16, wrap=True)
    # light percussion: a soft kick on 1 and 3, a brushed hat on the off-beats
    rndh = random.Random(9)
    for b in range(bars):
        for k in range(4):
            at = (b * 4 + k) * beat
            if k in (0, 2):
                n = int(0.18 * RATE)
                o = int(at * RATE)
                ph = 0.0
                for i in range(n):
                    t = i / RATE
                    f = 120 * math.exp(-t * 18) + 45
                    ph += 2 * math.pi * f / RATE
                    s[(o + i) % L] += math.sin(ph) * 0.3 * math.exp(-t * 16)
            o = int((at + beat / 2) * RATE)
            last = 0.0
            for i in range(int(0.05 * RATE)):
                t = i / RATE
                r = rndh.random() * 2 - 1
                hp = r - last
                last = r
                s[(o + i) % L] += hp * 0.035 * math.exp(-t * 60)
    return s


SOUNDS = {
    "click": click,
    "Common_Button_Normal": button_normal,
    "delete_item": delete_item,
    "screenshot": screenshot,
    "popup_open": popup_open,
    "reward": reward,
    "bgm": bgm,
}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True)
    ap.add_argument("--only", nargs="*", help="names to make (default: all)")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SOUNDS.items():
        if args.only and name not in args.only:
            continue
        write(os.path.join(args.out, name + ".wav"), make(), PEAK if name != "bgm" else 0.8)


if __name__ == "__main__":
    main()
