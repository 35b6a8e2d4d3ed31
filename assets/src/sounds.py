"""Synthesizes every sound of the game and encodes it to MP3 with lame.

Everything is made here from sine waves, a little FM and seeded noise.  Each
sound is rendered to exactly the number of samples the game expects at
44100 Hz, brought to a common loudness, kept below -1 dBFS, faded at both
ends, and encoded as constant-bit-rate MP3 with the LAME info tag so that a
decoder can trim the encoder delay and padding back to that exact length.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

SR = 44100
TARGET_DB = -16.0      # RMS of the loudest 0.4 s window
CEILING_DB = -1.8      # headroom left for the MP3 round trip


def midi(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def t_axis(n):
    return np.arange(n) / SR


def rng(seed):
    return np.random.RandomState(seed)


def fades(x, fade_in=0.003, fade_out=0.01):
    n = x.shape[-1]
    a, b = max(1, int(fade_in * SR)), max(1, int(fade_out * SR))
    x = x.copy()
    x[..., :a] *= np.linspace(0, 1, a) ** 2
    x[..., n - b:] *= np.linspace(1, 0, b) ** 2
    return x


def fft_filter(x, response):
    """Zero-phase filter: multiply the frequency bins by response(freq_hz)."""
    n = len(x)
    bins = np.fft.rfft(x, 2 * n)
    f = np.fft.rfftfreq(2 * n, 1.0 / SR)
    return np.fft.irfft(bins * response(f), 2 * n)[:n]


def lowpass(x, cut, order=2):
    return fft_filter(x, lambda f: 1.0 / np.sqrt(1 + (f / cut) ** (2 * order)))


def highpass(x, cut, order=2):
    return fft_filter(x, lambda f: 1.0 / np.sqrt(1 + (cut / np.maximum(f, 1e-3)) ** (2 * order)))


def bandpass(x, lo, hi):
    return highpass(lowpass(x, hi), lo)


def reverb(x, seconds=1.2, mix=0.25, seed=1, tone=3000):
    n = int(seconds * SR)
    ir = rng(seed).randn(n) * np.exp(-6.9 * t_axis(n) / seconds)
    ir = lowpass(ir, tone)
    ir /= np.sqrt(np.sum(ir ** 2))
    wet = np.fft.irfft(np.fft.rfft(x, len(x) + n) * np.fft.rfft(ir, len(x) + n))[:len(x)]
    return x + mix * wet


# Instruments: each returns a mono note of the given length in seconds ------

def partials(freq, dur, amps, decays=None, attack=0.004, release=0.03,
             vibrato=0.0, inharm=0.0):
    n = int(dur * SR)
    t = t_axis(n)
    out = np.zeros(n)
    vib = 1 + vibrato * np.sin(2 * np.pi * 5.5 * t) if vibrato else 1.0
    for k, amp in enumerate(amps, start=1):
        fk = freq * k * (1 + inharm * k * k)
        if fk > SR * 0.45 or amp == 0:
            continue
        phase = 2 * np.pi * np.cumsum(fk * vib * np.ones(n)) / SR
        env = np.exp(-t * decays[k - 1]) if decays is not None else 1.0
        out += amp * env * np.sin(phase)
    a, r = max(1, int(attack * SR)), max(1, int(release * SR))
    out[:a] *= np.linspace(0, 1, a)
    out[n - r:] *= np.linspace(1, 0, r)
    return out


def piano(freq, dur):
    amps = [1 / k ** 1.3 for k in range(1, 10)]
    dec = [1.8 + 0.9 * k for k in range(1, 10)]
    return partials(freq, dur, amps, dec, attack=0.002, inharm=0.0004)


def pluck(freq, dur):
    amps = [1 / k ** 1.1 for k in range(1, 9)]
    dec = [5 + 3 * k for k in range(1, 9)]
    return partials(freq, dur, amps, dec, attack=0.002)


def organ(freq, dur, vib=0.004):
    amps = [1, 0.5, 0.35, 0.15, 0.1, 0.05]
    x = partials(freq, dur, amps, attack=0.02, release=0.06, vibrato=vib)
    return x * 0.6


def accordion(freq, dur):
    a = partials(freq, dur, [1, 0.6, 0.5, 0.3, 0.25, 0.12, 0.1], attack=0.03, release=0.05)
    b = partials(freq * 1.004, dur, [1, 0.6, 0.5, 0.3, 0.25, 0.12, 0.1], attack=0.03, release=0.05)
    return (a + b) * 0.35


def brass(freq, dur):
    n = int(dur * SR)
    t = t_axis(n)
    out = np.zeros(n)
    for k in range(1, 11):
        fk = freq * k
        if fk > SR * 0.45:
            break
        rise = 0.012 + 0.006 * k
        env = 1 - np.exp(-t / rise)
        out += (1.0 / k) * env * np.sin(2 * np.pi * fk * t * (1 + 0.002 * np.sin(2 * np.pi * 5 * t)))
    r = min(n, int(0.05 * SR))
    out[n - r:] *= np.linspace(1, 0, r)
    return out * 0.5


def strings(freq, dur):
    amps = [1 / k for k in range(1, 12)]
    x = partials(freq, dur, amps, attack=0.008, release=0.03, vibrato=0.003)
    return x * 0.45


def bell(freq, dur, index=2.5):
    n = int(dur * SR)
    t = t_axis(n)
    env = np.exp(-t * 3.0)
    x = env * np.sin(2 * np.pi * freq * t + index * np.exp(-t * 4) * np.sin(2 * np.pi * freq * 3.5 * t))
    a = int(0.002 * SR)
    x[:a] *= np.linspace(0, 1, a)
    r = min(n, int(0.03 * SR))
    x[n - r:] *= np.linspace(1, 0, r)
    return x * 0.6


def bass(freq, dur):
    x = partials(freq, dur, [1, 0.35, 0.12], [3, 5, 8], attack=0.004, release=0.04)
    return x


def kick(dur=0.3):
    n = int(dur * SR)
    t = t_axis(n)
    f = 45 + 90 * np.exp(-t * 30)
    x = np.sin(2 * np.pi * np.cumsum(f) / SR) * np.exp(-t * 12)
    x[:int(0.002 * SR)] *= np.linspace(0, 1, int(0.002 * SR))
    return x


def snare(dur=0.2, seed=3):
    n = int(dur * SR)
    t = t_axis(n)
    noise = bandpass(rng(seed).randn(n), 1200, 7000) * np.exp(-t * 22)
    tone = np.sin(2 * np.pi * 190 * t) * np.exp(-t * 30)
    return 0.8 * noise / np.max(np.abs(noise)) + 0.5 * tone


def hat(dur=0.06, seed=5):
    n = int(dur * SR)
    t = t_axis(n)
    x = highpass(rng(seed).randn(n), 7000) * np.exp(-t * 70)
    return x / np.max(np.abs(x)) * 0.5


# Mixing ----------------------------------------------------------------------

class Mix:
    def __init__(self, n, channels=1):
        self.buf = np.zeros((channels, n))

    def add(self, at, x, gain=1.0, pan=0.0):
        start = int(round(at * SR))
        if start >= self.buf.shape[1]:
            return
        x = x[:self.buf.shape[1] - start] * gain
        if self.buf.shape[0] == 1:
            self.buf[0, start:start + len(x)] += x
        else:
            left = np.sqrt(0.5 * (1 - pan))
            right = np.sqrt(0.5 * (1 + pan))
            self.buf[0, start:start + len(x)] += x * left
            self.buf[1, start:start + len(x)] += x * right

    def seq(self, notes, beat, instrument, gain=1.0, pan=0.0, offset=0.0, transpose=0):
        """notes: (beat_position, beats_long, midi_note or None)."""
        for pos, length, note in notes:
            if note is None:
                continue
            self.add(offset + pos * beat, instrument(midi(note + transpose), length * beat),
                     gain, pan)


def melody(text, start=0.0):
    """'C5:1 D5:0.5 -:0.5 ...' -> notes; '-' is a rest."""
    names = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    out = []
    pos = start
    for item in text.split():
        name, length = item.split(":")
        length = float(length)
        if name != "-":
            base = names[name[0]]
            rest = name[1:]
            acc = 0
            while rest and rest[0] in "#b":
                acc += 1 if rest[0] == "#" else -1
                rest = rest[1:]
            out.append((pos, length, 12 * (int(rest) + 1) + base + acc))
        pos += length
    return out


def loudest_rms(x, window=0.4):
    mono = x.mean(axis=0)
    w = min(len(mono), int(window * SR))
    c = np.concatenate([[0.0], np.cumsum(mono ** 2)])
    rms = np.sqrt((c[w:] - c[:-w]) / w)
    return rms.max()


def master(buf, fade_in=0.004, fade_out=0.02, target_db=TARGET_DB):
    x = buf - buf.mean(axis=1, keepdims=True)
    x *= 10 ** (target_db / 20) / max(loudest_rms(x), 1e-9)
    ceiling = 10 ** (CEILING_DB / 20)
    knee = 0.6 * ceiling
    mag = np.abs(x)
    over = mag > knee
    x[over] = np.sign(x[over]) * (knee + (ceiling - knee) *
                                  np.tanh((mag[over] - knee) / (ceiling - knee)))
    return fades(x, fade_in, fade_out)


# The sounds -------------------------------------------------------------------

def button_down(n):
    t = t_axis(n)
    m = Mix(n, 2)
    thump = np.sin(2 * np.pi * (180 - 80 * t / t[-1]) * t) * np.exp(-t * 60)
    tick = highpass(rng(11).randn(n), 2500) * np.exp(-t * 300) * 0.3
    m.add(0, thump + tick, pan=-0.1)
    m.add(0.0006, thump * 0.8 + tick, pan=0.1)
    return master(m.buf, fade_out=0.015)


def button_up(n):
    t = t_axis(n)
    m = Mix(n, 2)
    blip = np.sin(2 * np.pi * 1320 * t) * np.exp(-t * 70) * 0.6
    tick = highpass(rng(12).randn(n), 4000) * np.exp(-t * 400) * 0.25
    m.add(0, blip + tick, pan=-0.1)
    m.add(0.0005, blip + tick, pan=0.1)
    return master(m.buf, fade_out=0.015)


def click(n):
    t = t_axis(n)
    m = Mix(n)
    m.add(0, np.sin(2 * np.pi * 1046 * t) * np.exp(-t * 45) * (t < 0.05))
    m.add(0.045, np.sin(2 * np.pi * 1568 * t) * np.exp(-t * 40))
    m.add(0, highpass(rng(13).randn(n), 3000) * np.exp(-t * 500) * 0.3)
    return master(m.buf, fade_out=0.03)


def gunshot(n):
    t = t_axis(n)
    r = rng(21)
    crack = highpass(r.randn(n), 800) * np.exp(-t * 55)
    body = lowpass(r.randn(n), 1400) * np.exp(-t * 9) * 1.6
    boom = np.sin(2 * np.pi * np.cumsum(38 + 70 * np.exp(-t * 25)) / SR) * np.exp(-t * 7) * 0.9
    x = crack + body + boom
    x = reverb(x, seconds=1.0, mix=0.6, seed=22, tone=1800)
    x *= np.exp(-t * 0.8)
    m = Mix(n)
    m.add(0, x)
    return master(m.buf, fade_in=0.0005, fade_out=0.15)


def beep(n):
    t = t_axis(n)
    m = Mix(n, 2)
    x = np.sin(2 * np.pi * 880 * t) + 0.2 * np.sin(2 * np.pi * 1760 * t)
    x *= np.minimum(1, np.exp(-(t - 0.05) * 30))
    m.add(0, x)
    return master(m.buf, fade_in=0.005, fade_out=0.03)


def intro(n):
    """An alert: a low hit, a rising minor arpeggio over a held drone."""
    m = Mix(n, 2)
    beat = 0.25
    t = t_axis(n)
    drone = (np.sin(2 * np.pi * midi(38) * t) + 0.4 * np.sin(2 * np.pi * midi(45) * t))
    drone *= np.minimum(1, t / 0.3) * np.exp(-t * 0.45)
    m.add(0, drone, 0.7)
    m.add(0, kick(0.8), 0.9)
    m.add(0, snare(0.3), 0.3)
    arp = melody("D4:1 F4:1 A4:1 D5:1 F5:1 A5:1 G#5:2 A5:6")
    m.seq(arp, beat, bell, 0.45, pan=-0.35, offset=0.1)
    m.seq(arp, beat, bell, 0.3, pan=0.35, offset=0.1 + beat / 2, transpose=12)
    m.seq(melody("D3:4 D3:4 Bb2:4 A2:6"), beat, brass, 0.35, pan=0.1, offset=0.1)
    m.buf[0] = reverb(m.buf[0], 1.4, 0.3, seed=31)
    m.buf[1] = reverb(m.buf[1], 1.4, 0.3, seed=32)
    return master(m.buf, fade_out=0.35)


def victory(n):
    """A short major fanfare."""
    m = Mix(n, 2)
    beat = 0.14
    tune = melody("G4:1 C5:1 E5:1 G5:2 E5:1 G5:7")
    m.seq(tune, beat, brass, 0.7, pan=-0.2)
    m.seq(melody("C4:3 E4:3 C4:8"), beat, brass, 0.45, pan=0.25)
    m.seq(melody("C3:6 C3:8"), beat, bass, 0.6)
    m.seq(melody("C6:6 E6:1 G6:7"), beat, bell, 0.18, pan=0.4)
    m.add(0, snare(0.2), 0.25, 0.1)
    m.add(6 * beat, kick(0.4), 0.6)
    m.add(6 * beat, snare(0.3, seed=4), 0.3)
    m.buf[0] = reverb(m.buf[0], 0.9, 0.25, seed=33)
    m.buf[1] = reverb(m.buf[1], 0.9, 0.25, seed=34)
    return master(m.buf, fade_out=0.3)


def failure(n):
    """A slow, falling minor lament that sinks into a rumble."""
    m = Mix(n, 2)
    beat = 0.42
    tune = melody("A4:1 G4:1 F4:1 E4:2 D4:1 C#4:1 D4:5")
    m.seq(tune, beat, strings, 0.6, pan=-0.2)
    m.seq(melody("D3:3 Bb2:2 A2:3 D2:5"), beat, organ, 0.55, pan=0.2)
    m.seq(melody("F4:3 E4:2 E4:3 F4:5"), beat, strings, 0.3, pan=0.3)
    t = t_axis(n)
    rumble = lowpass(rng(41).randn(n), 120) * np.clip((t - 3.0) / 1.0, 0, 1) * np.exp(-np.maximum(t - 4.0, 0) * 1.5)
    m.add(0, rumble, 4.0)
    m.add(8 * beat, kick(1.2), 0.5)
    m.buf[0] = reverb(m.buf[0], 1.8, 0.35, seed=35)
    m.buf[1] = reverb(m.buf[1], 1.8, 0.35, seed=36)
    return master(m.buf, fade_out=0.6)


def walking_music(n):
    """Morning walk to work: a light plucked tune over a walking bass."""
    m = Mix(n)
    beat = 60 / 118
    tune = melody("E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 "
                  "F5:0.5 A5:0.5 D6:1 C6:0.5 B5:0.5 A5:1 "
                  "G5:0.5 E5:0.5 C5:0.5 E5:0.5 F5:0.5 A5:0.5 G5:1 "
                  "E5:0.5 D5:0.5 F5:0.5 B4:0.5 C5:1 - :1".replace("- :1", "-:1"))
    m.seq(tune, beat, pluck, 0.55)
    walk = melody("C3:1 E3:1 G3:1 E3:1 F3:1 A3:1 D3:1 F3:1 "
                  "C3:1 G2:1 F2:1 A2:1 G2:1 B2:1 C3:2")
    m.seq(walk, beat, bass, 0.6)
    chords = [(0, [60, 64, 67]), (4, [60, 65, 69]), (8, [60, 64, 67]), (10, [57, 60, 65]),
              (12, [59, 62, 67]), (14, [60, 64, 67])]
    for pos, notes in chords:
        for off in (0.5, 1.5):
            for note in notes:
                m.add((pos + off) * beat, pluck(midi(note), 0.3), 0.16)
    for i in range(16):
        m.add(i * beat, hat(), 0.25 if i % 2 else 0.15)
    ending = 16 * beat
    for note in (48, 60, 64, 67, 72):
        m.add(ending, piano(midi(note), n / SR - ending), 0.3)
    m.buf[0] = reverb(m.buf[0], 0.8, 0.18, seed=51)
    return master(m.buf, fade_out=0.5)


def movie_music(n):
    """An afternoon at the pictures: a silent-film piano waltz."""
    m = Mix(n)
    beat = 60 / 112
    tune = melody("E5:1 D#5:1 E5:1 C5:2 A4:1 B4:1 C5:1 D5:1 E5:2 E5:1 "
                  "F5:1 E5:1 D5:1 C5:2 A4:1 G#4:1 A4:1 B4:1 A4:3")
    m.seq(tune, beat, piano, 0.55)
    bars = [45, 45, 40, 40, 50, 45, 40, 45]
    for i, root in enumerate(bars):
        m.add((i * 3) * beat, piano(midi(root - 12), 0.9 * beat), 0.5)
        chord = {45: [57, 60, 64], 40: [56, 59, 64], 50: [57, 62, 65]}[root]
        for b in (1, 2):
            for note in chord:
                m.add((i * 3 + b) * beat, piano(midi(note), 0.6 * beat), 0.14)
    end = 18 * beat
    if end < n / SR:
        for note in (33, 45, 57, 60, 64):
            m.add(end, piano(midi(note), n / SR - end), 0.25)
    # a soft projector whirr under the music
    t = t_axis(n)
    whirr = bandpass(rng(61).randn(n), 300, 2500) * (0.6 + 0.4 * np.sin(2 * np.pi * 24 * t) ** 2)
    m.add(0, whirr, 0.025)
    m.buf[0] = reverb(m.buf[0], 1.1, 0.22, seed=62)
    return master(m.buf, fade_out=0.6)


def bus_music(n):
    """A bus ride: engine drone, a chugging rhythm and an accordion tune."""
    m = Mix(n)
    beat = 60 / 104
    t = t_axis(n)
    engine = lowpass(rng(71).randn(n), 180) * 3 + 0.5 * np.sin(2 * np.pi * 42 * t)
    engine *= 0.8 + 0.2 * np.sin(2 * np.pi * 0.35 * t)
    m.add(0, engine, 0.22)
    for i in range(17):
        m.add(i * beat, kick(0.25), 0.35)
        m.add((i + 0.5) * beat, hat(0.05, seed=6 + i % 3), 0.3)
        if i % 2 == 1:
            m.add(i * beat, snare(0.12, seed=7), 0.15)
    tune = melody("G4:1 C5:0.5 D5:0.5 E5:1 E5:0.5 F5:0.5 G5:1 E5:1 C5:1 -:0.5 "
                  "D5:0.5 F5:1 E5:0.5 D5:0.5 C5:1 A4:1 B4:1 G4:1 C5:2")
    m.seq(tune, beat, accordion, 0.55)
    m.seq(melody("C3:2 G2:2 C3:2 G2:2 F2:2 G2:2 C3:2 G2:2 C3:2"), beat, bass, 0.55)
    m.buf[0] = reverb(m.buf[0], 0.5, 0.12, seed=72)
    return master(m.buf, fade_out=0.6)


def speech_music(n):
    """A political rally: a brass march with drums over a murmuring crowd."""
    m = Mix(n)
    beat = 60 / 112
    t = t_axis(n)
    crowd = bandpass(rng(81).randn(n), 250, 1800) * (0.7 + 0.3 * np.sin(2 * np.pi * 0.7 * t))
    m.add(0, crowd, 0.06)
    tune = melody("Bb4:1 F4:0.5 Bb4:0.5 D5:1 Bb4:1 F5:1.5 Eb5:0.5 D5:1 C5:1 "
                  "Bb4:1 D5:0.5 C5:0.5 Bb4:1 A4:1 Bb4:2 F5:2 Bb5:2")
    m.seq(tune, beat, brass, 0.6)
    m.seq(melody("D4:2 D4:2 F4:2 F4:2 D4:2 Eb4:2 D4:2 D4:2"), beat, brass, 0.3)
    m.seq(melody("Bb2:1 F2:1 Bb2:1 F2:1 Bb2:1 F2:1 F2:1 C3:1 "
                 "Bb2:1 F2:1 Eb2:1 F2:1 Bb2:2 Bb2:2"), beat, bass, 0.6)
    for i in range(16):
        m.add(i * beat, kick(0.2), 0.4 if i % 2 == 0 else 0.2)
        m.add((i + 0.5) * beat, snare(0.1, seed=8), 0.12)
        if i % 4 == 3:
            for k in range(4):
                m.add((i + k * 0.125) * beat, snare(0.08, seed=9 + k), 0.16)
    m.add(16 * beat, snare(0.6, seed=12), 0.3)
    m.buf[0] = reverb(m.buf[0], 1.3, 0.25, seed=82)
    return master(m.buf, fade_out=0.8)


def running_music(n):
    """Panic: fast minor ostinato, pounding drums and a rising alarm."""
    m = Mix(n)
    beat = 60 / 168
    ost = []
    pattern = [45, 52, 57, 52, 48, 52, 57, 52]
    roots = [0, 0, -2, -2, -4, -4, -5, -5, 0, 0, -2, -2, -4, -4, -5, -5, 0, 0, 1, 1, 0, 0, 1, 1]
    for bar in range(len(roots) // 2):
        for i, note in enumerate(pattern):
            ost.append((bar * 4 + i * 0.5, 0.45, note + roots[bar * 2]))
    m.seq(ost, beat, strings, 0.45)
    lead = melody("A5:2 G5:2 F5:2 E5:2 A5:2 G5:2 F5:1 G5:1 E5:2 "
                  "A5:1 Bb5:1 A5:1 Bb5:1 A5:1 Bb5:1 C6:2")
    m.seq(lead, beat, brass, 0.35)
    for i in range(int(28)):
        m.add(i * beat, kick(0.18), 0.45)
        if i % 2 == 1:
            m.add(i * beat, snare(0.12, seed=13), 0.3)
        m.add((i + 0.5) * beat, hat(0.04, seed=14), 0.2)
    t = t_axis(n)
    siren = np.sin(2 * np.pi * np.cumsum(650 + 250 * np.sin(2 * np.pi * 0.9 * t)) / SR)
    m.add(0, siren * np.clip(t / 6, 0, 1) * np.clip((9.3 - t) / 0.4, 0, 1), 0.08)
    end = 28 * beat
    m.add(end, kick(1.0), 0.8)
    for note in (33, 45, 52, 57, 60):
        m.add(end, strings(midi(note), n / SR - end) * np.exp(-t_axis(n - int(end * SR)) * 2.5), 0.5)
    m.buf[0] = reverb(m.buf[0], 0.9, 0.2, seed=92)
    return master(m.buf, fade_out=0.5)


# (file, samples, channels, generator)
SOUNDS = [
    ("button_down.mp3", 4608, 2, button_down),
    ("button_up.mp3", 4608, 2, button_up),
    ("click.mp3", 6912, 1, click),
    ("gunshot.mp3", 56448, 1, gunshot),
    ("intro.mp3", 167040, 2, intro),
    ("victory.mp3", 91008, 2, victory),
    ("failure.mp3", 246528, 2, failure),
    ("walking_music.mp3", 433152, 1, walking_music),
    ("movie_music.mp3", 444672, 1, movie_music),
    ("bus_music.mp3", 444672, 1, bus_music),
    ("speech_music.mp3", 444672, 1, speech_music),
    ("running_music.mp3", 444672, 1, running_music),
    ("engine/beep.mp3", 4608, 2, beep),
]


def write_wav(path, x):
    pcm = np.clip(np.round(x.T * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(x.shape[0])
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def encode(wav, mp3, channels):
    rate = "128" if channels == 2 else "64"
    mode = "j" if channels == 2 else "m"
    subprocess.run(["lame", "--quiet", "--cbr", "-b", rate, "-m", mode, "-q", "2",
                    "--noreplaygain", wav, mp3], check=True)


def make_all(out_dir, only=None):
    with tempfile.TemporaryDirectory() as tmp:
        for name, samples, channels, fn in SOUNDS:
            if only and name not in only:
                continue
            x = fn(samples)
            if channels == 1:
                x = x[:1]
            assert x.shape == (channels, samples), (name, x.shape)
            wav = os.path.join(tmp, "s.wav")
            write_wav(wav, x)
            dest = os.path.join(out_dir, name)
            os.makedirs(os.path.dirname(dest), exist_ok=True)
            encode(wav, dest, channels)


if __name__ == "__main__":
    make_all(sys.argv[1], sys.argv[2:])
