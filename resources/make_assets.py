#!/usr/bin/env python3
"""Draws Varnolt's pictures and synthesises its sounds (Python standard library only).

    python3 resources/make_assets.py

writes the program icon and the About box's weekday backdrops (resources/pictures/*.png) and
the feedback sounds (resources/sounds/*.wav). The output is deterministic, so running it again
gives the same files. The preferences toolbar's SVG icons are written by hand.
"""

import math
import os
import random
import struct
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURES = os.path.join(HERE, "pictures")
SOUNDS = os.path.join(HERE, "sounds")


# ---------------------------------------------------------------------------------------------
# A small anti-aliased rasteriser: shapes are inside-tests, coverage comes from supersampling.

class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.w = width
        self.h = height
        self.px = [list(background) for _ in range(width * height)]

    def blend(self, x, y, color, coverage):
        r, g, b, a = color
        a = a * coverage
        if a <= 0:
            return
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = (c * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def fill(self, inside, bbox, paint, ss=4):
        """Fills the shape inside(x, y) -> bool within bbox (x0, y0, x1, y1); paint is a colour
        tuple (r, g, b, a in 0..1) or a function (x, y) -> colour."""
        x0, y0, x1, y1 = bbox
        x0 = max(0, int(math.floor(x0)))
        y0 = max(0, int(math.floor(y0)))
        x1 = min(self.w, int(math.ceil(x1)) + 1)
        y1 = min(self.h, int(math.ceil(y1)) + 1)
        offsets = [(i + 0.5) / ss for i in range(ss)]
        n = ss * ss
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for oy in offsets:
                    for ox in offsets:
                        if inside(x + ox, y + oy):
                            hits += 1
                if hits:
                    color = paint(x + 0.5, y + 0.5) if callable(paint) else paint
                    self.blend(x, y, color, hits / n)

    def gradient(self, paint):
        for y in range(self.h):
            for x in range(self.w):
                self.blend(x, y, paint(x + 0.5, y + 0.5), 1.0)

    # Shapes -------------------------------------------------------------------------------
    def circle(self, cx, cy, r, paint, ss=4):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                  (cx - r, cy - r, cx + r, cy + r), paint, ss)

    def ring(self, cx, cy, r_out, r_in, paint, ss=4):
        self.fill(lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out,
                  (cx - r_out, cy - r_out, cx + r_out, cy + r_out), paint, ss)

    def ellipse(self, cx, cy, rx, ry, paint, ss=4):
        self.fill(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
                  (cx - rx, cy - ry, cx + rx, cy + ry), paint, ss)

    def rounded_rect(self, x0, y0, x1, y1, radius, paint, ss=4):
        def inside(x, y):
            if x < x0 or x > x1 or y < y0 or y > y1:
                return False
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            return dx * dx + dy * dy <= radius * radius
        self.fill(inside, (x0, y0, x1, y1), paint, ss)

    def polygon(self, points, paint, ss=4):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        edges = list(zip(points, points[1:] + points[:1]))

        def inside(x, y):
            winding = 0
            for (ax, ay), (bx, by) in edges:
                if ay <= y:
                    if by > y and (bx - ax) * (y - ay) - (x - ax) * (by - ay) > 0:
                        winding += 1
                elif by <= y and (bx - ax) * (y - ay) - (x - ax) * (by - ay) < 0:
                    winding -= 1
            return winding != 0
        self.fill(inside, (min(xs), min(ys), max(xs), max(ys)), paint, ss)

    def line(self, ax, ay, bx, by, width, paint, ss=4):
        half = width / 2
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy or 1e-9

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx - x, ay + t * dy - y
            return px * px + py * py <= half * half
        self.fill(inside, (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half,
                           max(ay, by) + half), paint, ss)

    def arc(self, cx, cy, r, width, start_deg, end_deg, paint, ss=4):
        """A stroked arc from start to end angle (degrees, counter-clockwise, 0 = east)."""
        half = width / 2
        lo, hi = math.radians(start_deg), math.radians(end_deg)

        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            if abs(d - r) > half:
                return False
            angle = math.atan2(-(y - cy), x - cx)
            while angle < lo:
                angle += 2 * math.pi
            return angle <= hi
        self.fill(inside, (cx - r - half, cy - r - half, cx + r + half, cy + r + half), paint, ss)

    # Output -------------------------------------------------------------------------------
    def rgba_bytes(self):
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                row += bytes((clamp8(r), clamp8(g), clamp8(b), clamp8(a * 255)))
            rows.append(bytes(row))
        return b"".join(rows)

    def rgb_bytes(self):
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            for x in range(self.w):
                r, g, b, _ = self.px[y * self.w + x]
                row += bytes((clamp8(r), clamp8(g), clamp8(b)))
            rows.append(bytes(row))
        return b"".join(rows)


def clamp8(v):
    return max(0, min(255, int(round(v))))


def write_png(path, width, height, color_type, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def save_rgba(canvas, name):
    write_png(os.path.join(PICTURES, name), canvas.w, canvas.h, 6, canvas.rgba_bytes())


def save_rgb(canvas, name):
    write_png(os.path.join(PICTURES, name), canvas.w, canvas.h, 2, canvas.rgb_bytes())


def rgb(hex_colour, alpha=1.0):
    v = int(hex_colour.lstrip("#"), 16)
    return ((v >> 16) & 255, (v >> 8) & 255, v & 255, alpha)


def mix(c1, c2, t):
    t = max(0.0, min(1.0, t))
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def star_points(cx, cy, r_out, r_in, spikes, rotation=0.0, jitter=None):
    points = []
    for i in range(spikes * 2):
        r = r_out if i % 2 == 0 else r_in
        if jitter and i % 2 == 0:
            r *= jitter[(i // 2) % len(jitter)]
        a = rotation + math.pi * i / spikes
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


# ---------------------------------------------------------------------------------------------
# The program icon: a yellow comic burst on a blue tile, with a red tick (the pull list).

def draw_icon(size=64):
    s = size / 64.0
    c = Canvas(size, size)
    top, bottom = rgb("#2f6fd6"), rgb("#1b2f7a")
    c.rounded_rect(2 * s, 2 * s, 62 * s, 62 * s, 12 * s,
                   lambda x, y: mix(top, bottom, y / size))
    # Halftone dots in the lower right corner of the tile.
    for gy in range(6):
        for gx in range(6):
            x = (36 + gx * 4.5) * s
            y = (36 + gy * 4.5) * s
            r = 0.35 * s * (gx + gy) / 2
            if r > 0.2:
                c.circle(x, y, r, rgb("#5b8ff0", 0.8))
    jitter = [1.0, 0.86, 0.97, 0.82, 1.0, 0.9, 0.95, 0.84, 1.0, 0.88, 0.93, 0.85]
    burst = star_points(32 * s, 31 * s, 27 * s, 17 * s, 12, rotation=-0.2, jitter=jitter)
    c.polygon([(x + 1.2 * s, y + 1.6 * s) for x, y in burst], rgb("#0d1640", 0.55))
    c.polygon(burst, lambda x, y: mix(rgb("#fff27a"), rgb("#ffb21e"), (y / s - 8) / 46))
    inner = star_points(32 * s, 31 * s, 20 * s, 14 * s, 12, rotation=-0.2 + math.pi / 12)
    c.polygon(inner, rgb("#fff8c9", 0.55))
    # The tick, dark outline first.
    tick = [(19, 32), (28, 41), (46, 20)]
    for (ax, ay), (bx, by) in zip(tick, tick[1:]):
        c.line(ax * s, ay * s, bx * s, by * s, 10.5 * s, rgb("#5a0d0d"))
    for (ax, ay), (bx, by) in zip(tick, tick[1:]):
        c.line(ax * s, ay * s, bx * s, by * s, 6.5 * s,
               lambda x, y: mix(rgb("#ff4a3d"), rgb("#c3121b"), y / (45 * s)))
    c.line(21 * s, 31.5 * s, 27.5 * s, 38 * s, 1.6 * s, rgb("#ffb3a8", 0.8))
    return c


# ---------------------------------------------------------------------------------------------
# The About box backdrops, one per weekday (321 x 267). Each keeps a pale band behind the
# texts (y 84..196) so that black text stays readable, and decorates the edges.

W, H = 321, 267


def backdrop_base(light, dark, dots):
    c = Canvas(W, H, (255, 255, 255, 1.0))
    cx, cy = W / 2, 140

    def paint(x, y):
        d = math.hypot((x - cx) / (W * 0.62), (y - cy) / (H * 0.55))
        return mix(light, dark, (d - 0.35) / 0.75)
    c.gradient(paint)
    # Halftone dots growing toward the edges.
    step = 9
    for gy in range(0, H + step, step):
        for gx in range(0, W + step, step):
            x = gx + (step / 2 if (gy // step) % 2 else 0)
            d = math.hypot((x - cx) / (W * 0.5), (gy - cy) / (H * 0.5))
            r = max(0.0, (d - 0.55)) * 4.2
            if r > 0.3:
                c.circle(x, gy, min(r, 3.6), dots, ss=3)
    return c


def text_panel(c, tint):
    """The pale panel behind the texts, with a comic-panel border."""
    c.rounded_rect(10, 84, 311, 197, 10, rgb("#1a1a1a", 0.85), ss=3)
    c.rounded_rect(12, 86, 309, 195, 8, mix(rgb("#ffffff", 0.93), tint, 0.12), ss=3)


def pic_sunday():
    c = backdrop_base(rgb("#fff6d5"), rgb("#f4a623"), rgb("#e07b00", 0.7))
    for i in range(18):  # sun rays from the icon's place
        a = math.pi * 2 * i / 18
        pts = [(160, 46), (160 + 420 * math.cos(a - 0.06), 46 + 420 * math.sin(a - 0.06)),
               (160 + 420 * math.cos(a + 0.06), 46 + 420 * math.sin(a + 0.06))]
        c.polygon(pts, rgb("#fff3b0", 0.45), ss=2)
    c.circle(160, 46, 40, rgb("#ffe066", 0.85), ss=3)
    text_panel(c, rgb("#ffe9a8"))
    return c


def pic_monday():
    c = backdrop_base(rgb("#e4f0ff"), rgb("#2a63c9"), rgb("#1a3f8a", 0.6))
    for i in range(14):  # speed lines
        y = 8 + i * 19
        c.line(-10, y, 120 - (i % 3) * 25, y + 30, 3 + (i % 2) * 2, rgb("#ffffff", 0.55), ss=2)
        c.line(W + 10, y, 200 + (i % 3) * 25, y + 30, 3 + (i % 2) * 2, rgb("#ffffff", 0.55), ss=2)
    text_panel(c, rgb("#cfe2ff"))
    return c


def pic_tuesday():
    c = backdrop_base(rgb("#eaffea"), rgb("#2f9d46"), rgb("#176b2a", 0.6))

    def bolt(x, y, s, colour):
        pts = [(x, y), (x + 22 * s, y), (x + 12 * s, y + 22 * s), (x + 26 * s, y + 22 * s),
               (x - 4 * s, y + 62 * s), (x + 6 * s, y + 32 * s), (x - 8 * s, y + 32 * s)]
        c.polygon(pts, colour, ss=3)
    for x, y, s in ((26, 12, 1.0), (270, 18, 0.9), (40, 205, 0.8), (268, 200, 0.85)):
        bolt(x + 2, y + 3, s, rgb("#0c3d16", 0.5))
        bolt(x, y, s, rgb("#ffe14a"))
    text_panel(c, rgb("#c8f2cf"))
    return c


def pic_wednesday():
    # New comics arrive on Wednesday: a big burst behind the icon.
    c = backdrop_base(rgb("#fff0ea"), rgb("#e0452f"), rgb("#a11d0f", 0.6))
    jitter = [1.0, 0.8, 0.95, 0.78, 1.0, 0.86, 0.92, 0.8]
    burst = star_points(160, 46, 78, 48, 16, rotation=0.1, jitter=jitter)
    c.polygon([(x + 3, y + 4) for x, y in burst], rgb("#5a0c05", 0.45), ss=3)
    c.polygon(burst, lambda x, y: mix(rgb("#fff27a"), rgb("#ff9f1c"), (y + 30) / 150), ss=3)
    c.polygon(star_points(160, 46, 56, 42, 16, rotation=0.3), rgb("#fffbe0", 0.6), ss=3)
    text_panel(c, rgb("#ffd9cc"))
    return c


def pic_thursday():
    c = backdrop_base(rgb("#f3eaff"), rgb("#7b3fc4"), rgb("#4d1f8a", 0.6))
    for r in range(30, 200, 22):
        c.ring(160, 46, r + 4, r, rgb("#ffffff", 0.35), ss=2)
    text_panel(c, rgb("#e2d0ff"))
    return c


def pic_friday():
    c = backdrop_base(rgb("#e6fbf8"), rgb("#1f9e95"), rgb("#0e625c", 0.6))
    rnd = random.Random(6)
    for _ in range(16):
        x = rnd.choice([rnd.uniform(8, 100), rnd.uniform(220, 313)])
        y = rnd.uniform(8, 260)
        if 84 < y < 200 and 10 < x < 311:
            y = rnd.choice([rnd.uniform(8, 70), rnd.uniform(210, 260)])
        r = rnd.uniform(7, 14)
        c.polygon(star_points(x + 1.5, y + 2, r, r * 0.45, 5, rotation=-math.pi / 2),
                  rgb("#063b37", 0.4), ss=3)
        c.polygon(star_points(x, y, r, r * 0.45, 5, rotation=-math.pi / 2), rgb("#fff27a"), ss=3)
    text_panel(c, rgb("#c9f1ec"))
    return c


def pic_saturday():
    c = backdrop_base(rgb("#ffeef6"), rgb("#d63f8c"), rgb("#8c1554", 0.6))
    for i in range(-6, 20):  # diagonal stripes at top and bottom
        x = i * 24
        c.polygon([(x, 0), (x + 12, 0), (x + 12 + 80, 80), (x + 80, 80)], rgb("#ffffff", 0.3), ss=2)
        c.polygon([(x, 200), (x + 12, 200), (x + 12 + 67, H), (x + 67, H)], rgb("#ffffff", 0.3),
                  ss=2)
    text_panel(c, rgb("#ffd3e8"))
    return c


# ---------------------------------------------------------------------------------------------
# Sounds: 22,050 Hz, 16-bit mono, short and soft.

RATE = 22050


def envelope(t, attack, decay_rate):
    return min(1.0, t / attack) * math.exp(-t * decay_rate) if attack > 0 else math.exp(-t * decay_rate)


def write_wav(name, samples, peak=0.45):
    top = max(abs(s) for s in samples) or 1.0
    fade = int(RATE * 0.01)
    data = bytearray()
    for i, s in enumerate(samples):
        if i >= len(samples) - fade:
            s *= (len(samples) - i) / fade
        data += struct.pack("<h", int(max(-1.0, min(1.0, s / top * peak)) * 32767))
    with wave.open(os.path.join(SOUNDS, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(data))


def sound_tink():
    out = []
    for i in range(int(RATE * 0.28)):
        t = i / RATE
        s = (math.sin(2 * math.pi * 2793 * t) * 1.0
             + math.sin(2 * math.pi * 4186 * t) * 0.45
             + math.sin(2 * math.pi * 6271 * t) * 0.2)
        out.append(s * envelope(t, 0.002, 18))
    return out


def sound_add_to():
    n = int(RATE * 0.24)
    out = [0.0] * n
    for freq, start in ((784, 0.0), (1175, 0.08)):
        for i in range(int(RATE * start), n):
            t = i / RATE - start
            out[i] += (math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)) \
                * envelope(t, 0.004, 22)
    return out


def sound_delete():
    rnd = random.Random(168)
    n = int(RATE * 0.34)
    out = []
    low = 0.0
    phase = 0.0
    for i in range(n):
        t = i / RATE
        freq = 620 * math.exp(-t * 5.5) + 90
        phase += 2 * math.pi * freq / RATE
        noise = rnd.uniform(-1, 1)
        low += (noise - low) * 0.18
        out.append((0.7 * math.sin(phase) + 0.6 * low) * envelope(t, 0.004, 7))
    return out


def sound_sent():
    rnd = random.Random(171)
    n = int(RATE * 0.5)
    out = []
    low = 0.0
    phase = 0.0
    for i in range(n):
        t = i / RATE
        k = 0.03 + 0.4 * (t / 0.5)
        low += (rnd.uniform(-1, 1) - low) * k
        freq = 260 * math.exp(t * 3.2)
        phase += 2 * math.pi * freq / RATE
        swell = math.sin(math.pi * min(1.0, t / 0.5))
        out.append((0.8 * low + 0.25 * math.sin(phase)) * swell)
    return out


def sound_saved():
    n = int(RATE * 0.7)
    out = [0.0] * n
    for freq, start in ((1047, 0.0), (1319, 0.07), (1568, 0.14)):
        for i in range(int(RATE * start), n):
            t = i / RATE - start
            out[i] += (math.sin(2 * math.pi * freq * t) + 0.25 * math.sin(2 * math.pi * 2 * freq * t)) \
                * envelope(t, 0.003, 6.5)
    return out


def main():
    os.makedirs(PICTURES, exist_ok=True)
    os.makedirs(SOUNDS, exist_ok=True)

    save_rgba(draw_icon(), "IconImage.png")

    for name, draw in (("pic1.png", pic_sunday), ("pic2.png", pic_monday),
                       ("pic3.png", pic_tuesday), ("pic4.png", pic_wednesday),
                       ("pic5.png", pic_thursday), ("pic6.png", pic_friday),
                       ("pic7.png", pic_saturday)):
        save_rgb(draw(), name)

    write_wav("Tink.wav", sound_tink())
    write_wav("AddTo.wav", sound_add_to())
    write_wav("Delete.wav", sound_delete())
    write_wav("SentSound.wav", sound_sent())
    write_wav("Saved.wav", sound_saved())


if __name__ == "__main__":
    main()
