#!/usr/bin/env python3
"""An independent model of the voice arithmetic (wavetables, oscillator, envelope, FM voice).

It prints the golden values that tests/VoiceOscillatorTest.cpp, tests/VoiceEnvelopeTest.cpp and
tests/FMVoiceTest.cpp hold. Single-precision steps are modelled by rounding each double result to
float (exact for +, -, *, / of float operands); logf, powf and pow come from the C library.
"""
import ctypes
import math
import struct

libm = ctypes.CDLL("libm.so.6")
libm.powf.restype = ctypes.c_float
libm.powf.argtypes = [ctypes.c_float, ctypes.c_float]
libm.logf.restype = ctypes.c_float
libm.logf.argtypes = [ctypes.c_float]
libm.pow.restype = ctypes.c_double
libm.pow.argtypes = [ctypes.c_double, ctypes.c_double]


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


E = f32(2.7182817)


def s(i):
    return int(32767.0 * math.sin((i + 0.5) * (2.0 * math.pi) / 1024.0))


def build_tables():
    t = []
    for w in range(8):
        row = []
        for i in range(1024):
            if w == 0:
                v = s(i)
            elif w == 1:
                v = s(i) if i < 512 else 0
            elif w == 2:
                v = abs(s(i))
            elif w == 3:
                v = abs(s(i)) if (i % 512) < 256 else 0
            elif w == 4:
                v = s(2 * i) if i < 512 else 0
            elif w == 5:
                v = abs(s(2 * i)) if i < 512 else 0
            elif w == 6:
                v = -32768 if i < 512 else 32767
            else:
                v = 36 * i - 18397 if i <= 511 else (0 if i == 512 else 36 * i - 18467)
            row.append(v)
        row.append(0 if w == 7 else row[1023])
        t.append(row)
    return t


T = build_tables()


class Osc:
    def init(self, sr, src):
        self.sr = int(sr)
        self.src = src
        self.phase = 0
        self.freq = 200.0
        self.out = 0.0
        self.wave = 0
        self.ratio = 1
        self.amount = 0.5
        self.last = 0

    def tick(self):
        x = f32(f32(f32(self.freq * 65535.0) / f32(float(self.sr))) + float(self.phase))
        self.phase = int(x) % 65536
        idx = (self.ratio * self.phase * 2) % 65536
        if self.src is self:
            d = f32(self.out * -32767.0) * self.amount * 2.0
            idx = (idx - int(d)) % 65536
        elif self.src is not None:
            self.src.tick()
            d = f32(self.src.out * -32767.0) * self.amount * 4.0
            idx = (idx - int(d)) % 65536
        i, f = idx // 64, idx % 64
        a, b = T[self.wave][i], T[self.wave][i + 1]
        self.last = a + (f * (b - a)) // 64
        self.out = f32(self.last / 32768.0)


IDLE, ATTACK, DECAY = 0, 1, 2


class Env:
    def __init__(self):
        self.sr = 48000.0
        self.progress = 0.0
        self.state = IDLE
        self.decay = 0.5
        self.attack = 0.0

    def trigger(self):
        self.state = ATTACK
        self.progress = 0.0

    def tick(self):
        if self.state == ATTACK:
            if self.attack == 0.0:
                self.state = DECAY
            prod = f32(self.attack * self.sr)
            self.progress += math.inf if prod == 0.0 else 1.0 / prod
            v = 1.0 - (libm.pow(2.0, -5.0 * self.progress) - 0.03)
            if self.progress > 1.0:
                self.state = DECAY
                self.progress = 0.0
            return f32(v)
        if self.state == DECAY:
            prod = f32(f32(2.0 * self.sr) * self.decay)
            self.progress += math.inf if prod == 0.0 else 1.0 / prod
            if self.progress > 1.0:
                self.state = IDLE
            return f32(libm.pow(2.0, -5.0 * self.progress) - libm.pow(2.0, -5.0))
        return 0.0


def step_frequency(raw, x):
    offset = libm.logf(raw)
    span = f32(libm.logf(3000.0) - offset)
    p = max(min(x, 1.0), 0.0)
    v = libm.powf(E, f32(f32(p * span) + offset))
    return f32(0.5 * max(min(v, 3000.0), raw))


class Voice:
    def __init__(self, sr, raw):
        self.sr = sr
        self.raw = [f32(v) for v in raw]
        self.car, self.mod = Osc(), Osc()
        self.amp, self.fm, self.pitch = Env(), Env(), Env()
        for e in (self.amp, self.fm, self.pitch):
            e.sr = f32(sr)
        self.amp.attack = f32(0.005)
        self.tuning = -1.0
        self.finished = True

    def start(self, steps=None):
        self.finished = False
        cv = []
        for k in range(11):
            raw = self.raw[k]
            if steps is None:
                cv.append(raw)
            elif k in (2, 3):
                cv.append(step_frequency(raw, max(min(f32(steps[k]), 1.0), 0.0)))
            else:
                cv.append(f32(f32(steps[k]) * (1.0 - raw) + raw))
        for e in (self.amp, self.fm, self.pitch):
            e.trigger()
        self.amp.decay = cv[9]
        self.fm.decay = cv[8]
        self.pitch.decay = f32(1.0 - cv[5])
        self.mod.init(self.sr, self.mod)
        self.car.init(self.sr, self.mod if cv[10] < 0.5 else None)
        if math.isfinite(self.tuning) and self.tuning > 0.0:
            r = f32(cv[3] / cv[2])
            cv[2] = f32(self.tuning)
            cv[3] = f32(max(min(r * self.tuning, 3000.0), 20.0))
        w = int(f32(cv[6] * 7.0))
        self.car.wave = self.mod.wave = w
        self.mod.amount = cv[7]
        r = cv[4]
        self.car.ratio = int(f32(r * 90.0)) % 9 + 1
        self.mod.ratio = 1 + int(f32(r * 9.0))
        self.cv = cv

    def render(self):
        cv = self.cv
        if f32(1.0 - cv[5]) == 1.0:
            pitch = cv[2]
        else:
            p = self.pitch.tick()
            pitch = f32(f32(p * f32(cv[2] - cv[3])) + cv[3])
        self.car.freq = self.mod.freq = pitch
        if cv[10] < 0.5:
            self.car.amount = self.fm.tick()
            self.car.tick()
            a = self.amp.tick()
            out = f32(a * self.car.out)
            if a == 0.0:
                self.finished = True
        else:
            self.car.tick()
            self.mod.tick()
            a = self.amp.tick()
            f = self.fm.tick()
            out = f32(f32(f * self.mod.out) + f32(a * self.car.out))
            if a == 0.0 and f == 0.0:
                self.finished = True
        g = f32(cv[0] * 0.5)
        self.outL = f32(f32(1.0 - cv[1]) * f32(out * g))
        self.outR = f32(cv[1] * f32(out * g))


def fnv(h, word):
    for shift in (0, 8, 16, 24):
        h ^= (word >> shift) & 0xFF
        h = (h * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def fmt(x):
    return "%.9gf" % x


def oscillator_goldens():
    print("// oscillator: none, self, fm (carrier), fm (modulator) as table values s, output = s / 32768")
    o = Osc()
    o.init(48000.0, None)
    o.freq, o.wave, o.ratio = f32(200.0), 7, 3
    print("none", [(o.tick(), o.last)[1] for _ in range(10)])
    o = Osc()
    o.init(44100.0, None)
    o.src = o
    o.freq, o.wave, o.ratio, o.amount = f32(440.0), 0, 1, f32(0.8)
    print("self", [(o.tick(), o.last)[1] for _ in range(10)])
    m, c = Osc(), Osc()
    m.init(96000.0, None)
    m.src = m
    c.init(96000.0, m)
    m.freq = c.freq = f32(1234.5)
    m.wave, m.ratio, m.amount = 2, 5, f32(0.3)
    c.wave, c.ratio, c.amount = 0, 2, 0.6
    cs, ms = [], []
    for _ in range(10):
        c.tick()
        cs.append(c.last)
        ms.append(m.last)
    print("fm carrier", cs)
    print("fm modulator", ms)


def envelope_goldens():
    for sr, at, dt in ((48000.0, 0.005, 0.5), (44100.0, 0.005, 1.0), (96000.0, 0.005, 0.1), (48000.0, 0.0, 0.0)):
        e = Env()
        e.sr, e.attack, e.decay = f32(sr), f32(at), f32(dt)
        e.trigger()
        vals = []
        na = nd = 0
        while e.state == ATTACK:
            vals.append(("A", e.tick()))
            na += 1
        while e.state == DECAY:
            vals.append(("D", e.tick()))
            nd += 1
        print("env", sr, at, dt, "attack", na, "decay", nd,
              "firstA", fmt(vals[0][1]), "lastA", fmt(vals[na - 1][1]),
              "firstD", fmt(vals[na][1]) if nd else None, "lastD", fmt(vals[-1][1]),
              "after", e.tick())


def voice_golden(name, sr, raw, steps=None, tuning=-1.0, show=12):
    v = Voice(sr, raw)
    v.tuning = tuning
    v.start(steps)
    h = 0xCBF29CE484222325
    n = 0
    first = []
    while not v.finished:
        v.render()
        h = fnv(h, bits(v.outL))
        h = fnv(h, bits(v.outR))
        if n < show:
            first.append((v.outL, v.outR))
        n += 1
    print(name, "currentValues", ", ".join(fmt(x) for x in v.cv))
    print(name, "ratios", v.car.ratio, v.mod.ratio, "wave", v.car.wave)
    print(name, "length", n, "hash 0x%016xull" % h, "last", v.outL, v.outR)
    print(name, "first", ", ".join("{ %s, %s }" % (fmt(l), fmt(r)) for l, r in first))


if __name__ == "__main__":
    oscillator_goldens()
    envelope_goldens()
    print("stepFrequency(150, 1)", fmt(step_frequency(f32(150.0), 1.0)),
          "stepFrequency(20, 1)", fmt(step_frequency(f32(20.0), 1.0)),
          "stepFrequency(150, 0)", fmt(step_frequency(f32(150.0), 0.0)))
    voice_golden("fm", 48000.0, [0.8, 0.3, 180.0, 60.0, 0.37, 0.6, 0.3, 0.7, 0.05, 0.2, 0.0],
                 steps=[0.2, 0.0, 0.5, 0.25, 0.0, 0.1, 0.0, 0.3, 0.0, 0.4, 0.0])
    voice_golden("mix", 44100.0, [1.0, 0.5, 150.0, 300.0, 0.55, 0.2, 0.6, 1.0, 0.3, 0.1, 1.0], tuning=220.0)
