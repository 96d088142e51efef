#!/usr/bin/python3
"""Builds NumbrixCore.ttf, the core music font of Numbrix.

Run with Debian's python3-fontforge (apt-get install python3-fontforge fonts-liberation2 lilypond-fonts
fonts-lxgw-wenkai):

    /usr/bin/python3 resources/font/build_core_font.py [output.ttf]

The generated font is committed beside this script, so building Numbrix needs no font tools.

Font units: 1000 per em, Y upward from the baseline, ascent 500 and descent 0 in every metrics table.
Every glyph of GLYPH_TABLE is fitted so that its inked box is exactly the black box given there; the
reference points of that table are design coordinates that the drawing code puts on the drawing position.

Outlines are ours, drawn from primitives (rectangles, rings, wedges, arrows, waves, strokes of centre
lines with an elliptical or calligraphic nib), except for these, taken from fonts whose licence (SIL OFL 1.1)
allows modified copies under another name:
  - Liberation Sans (Regular, Bold) and Liberation Serif (Bold, Bold Italic) from fonts-liberation2: the key
    letters, the words D.S., D.C., Fine, rit. and tr, the chord-name characters and Roman numerals, digit face 1;
  - Emmentaler (lilypond-fonts): fermata, mordents, trill, segno, the dynamic letters p, m, f and the brace;
    the staff signs of the extension set;
  - LXGW WenKai Regular (fonts-lxgw-wenkai): the Chinese characters of the extension set.
The result is therefore licensed under the SIL OFL 1.1 as well (see OFL.txt beside this script).

Choices made where the drawing code fixes only code points and sizes:
  - U+0020 and U+00A0 are table rows (the eighth-note tempo sign and the curly brace), so they carry ink;
    the blank space of text set in the core font is U+F77F, the space of the alternate character set.
  - Rows 11 and 13 share U+002B (the lower mordent, a zigzag crossed by an upright); row 11's box wins.
  - Digit faces: 0 an engraved bold grotesque, 1 a serif face, 2 round-ended, 3 brush-written (matching
    the script rows 0..2); digit 8 of every face is the drum mark, an X filling the digit cell.
  - Sharp U+0022 and flat U+0023 are drawn inside the natural's box: the sharp a little shorter than the
    natural and centred on it, the flat with its stem to the box's top and its bowl in the lower half.
  - Meter digits U+0054.. and general digits U+005E.. (tempo numbers, ordinals, key prefixes) are the
    grotesque at lighter weights; key letters U+0068.. are C D E F G A B; the free meter U+006F is the
    katakana-like sign for a free-rhythm (unmeasured) passage.
  - Numbered repeat signs read "D.S.1", "D.S. 1,2", and a segno followed by "1" or "1,2".
  - Further code points drawn by the text and attachment symbols: U+F008 measure repeat, U+F00C line
    piece, U+F00D / U+F00E round brackets around a note, U+F02C repeat dots, U+F0D4 system bracket;
    chord names: U+F700 sharp, U+F701 flat, U+F70D..U+F713 the qualities o1..o7 (see chord_quality),
    U+F716..U+F71C letters A..G, U+F71D..U+F723 Roman I..VII, U+F724..U+F72A Roman i..vii, and the
    alternate character set U+F780..U+F7DD for "!".."~", in which "!" and '"' are the diminished and
    half-diminished signs and "#" is a sharp.
  - The extension set (the glyphs the symbol palette offers, U+F000..U+F6DB in the runs of EXTEND_GROUPS) is
    drawn by one generator per group (EXTEND_GENERATORS), each glyph named after its group: 通用1 (lines,
    brackets, slurs and ties, corner brackets); 通用2 (dynamics in Emmentaler's letters, hairpins, tempo and
    expression words in Liberation Serif); 通用3 (fingerings, Roman numbers, pedal marks from Emmentaler,
    octave words, tremolo strokes, breath marks, bowings, accents); 音符1 and 音符2 (note figures from
    Emmentaler's heads, flags and accidentals with drawn stems and beams); 序号 (numbers in circles, round
    brackets, with a full stop and in square frames, in the general digits); 字母 (ASCII "!" .. "|" in
    Liberation Sans); 图形 (filled and hollow geometric figures, arrows); 民乐1 and 民乐2 (characters of
    folk-instrument scores from LXGW WenKai); 线谱 (staff signs from Emmentaler); 其他 (Latin-1 signs in
    Liberation Sans). Glyphs of the set drawn earlier (U+F008, F00C-F00E, F02C, F040-F04B, F05E, F0D4) stay
    as they are.
  - Advance widths: the digit cell (400) for digits; otherwise the ink's right edge plus its left side
    bearing, so that a glyph set alone sits centred in its advance.
"""

import glob
import math
import os
import sys

import fontforge
import psMat

HERE = os.path.dirname(os.path.abspath(__file__))
OUTPUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "NumbrixCore.ttf")

FAMILY = "Numbrix Core"
PS_NAME = "NumbrixCore-Regular"
VERSION = "1.000"
# Fixed timestamp (2026-01-01) so that every run writes the same bytes.
SOURCE_DATE_EPOCH = "1767225600"

LIBERATION = "/usr/share/fonts/truetype/liberation2/"
LXGW = "/usr/share/fonts/truetype/lxgw-wenkai/"
EMMENTALER = (sorted(glob.glob("/usr/share/lilypond/*/fonts/otf/")) or ["/usr/share/lilypond/fonts/otf/"])[-1]

UPM = 1000
ASCENT = 500

# ---------------------------------------------------------------------------------------------
# Geometry: polygons are lists of (x, y) in font units; outlines are lists of polygons (solids
# counter-clockwise, holes clockwise) that fontforge unites.
# ---------------------------------------------------------------------------------------------


def lerp(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def area(poly):
    s = 0.0
    for i in range(len(poly)):
        x0, y0 = poly[i - 1]
        x1, y1 = poly[i]
        s += x0 * y1 - x1 * y0
    return s / 2


def ccw(poly):
    return poly if area(poly) >= 0 else poly[::-1]


def cw(poly):
    return poly if area(poly) <= 0 else poly[::-1]


def line_pts(p, q, step=6.0):
    n = max(1, int(math.hypot(q[0] - p[0], q[1] - p[1]) / step))
    return [lerp(p, q, i / n) for i in range(n + 1)]


def bez_pts(p0, p1, p2, p3, n=48):
    pts = []
    for i in range(n + 1):
        t = i / n
        u = 1 - t
        pts.append((u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
                    u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1]))
    return pts


def sarc_pt(cx, cy, rx, ry, deg, e=2.0):
    """Point of the superellipse |x/rx|^e + |y/ry|^e = 1 at the parametric angle deg."""
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    k = 2.0 / e
    return (cx + rx * math.copysign(abs(c) ** k, c), cy + ry * math.copysign(abs(s) ** k, s))


def sarc(cx, cy, rx, ry, a0, a1, e=2.0, n=None):
    """Superellipse arc from angle a0 to a1 (degrees; a1 < a0 runs clockwise)."""
    if n is None:
        n = max(8, int(abs(a1 - a0) / 2))
    return [sarc_pt(cx, cy, rx, ry, a0 + (a1 - a0) * i / n, e) for i in range(n + 1)]


def join(*parts):
    """Joins point runs into one centre line, dropping repeated joints."""
    out = []
    for part in parts:
        for p in part:
            if not out or math.hypot(p[0] - out[-1][0], p[1] - out[-1][1]) > 1e-6:
                out.append(p)
    return out


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def ellipse(cx, cy, rx, ry, e=2.0, n=160):
    return [sarc_pt(cx, cy, rx, ry, 360.0 * i / n, e) for i in range(n)]


def ring(cx, cy, rx, ry, tx, ty, e=2.0, ei=None):
    """An elliptic ring: outer half-axes rx, ry; side thickness tx, top/bottom thickness ty."""
    return [ccw(ellipse(cx, cy, rx, ry, e)), cw(ellipse(cx, cy, rx - tx, ry - ty, ei or e))]


class Nib:
    """A pen nib: an ellipse with half-axes (a, b), turned by angle degrees."""

    def __init__(self, a, b=None, angle=0.0):
        self.a = a
        self.b = a if b is None else b
        self.angle = math.radians(angle)

    def support(self, nx, ny, k=1.0):
        c, s = math.cos(self.angle), math.sin(self.angle)
        ux, uy = nx * c + ny * s, -nx * s + ny * c
        a, b = self.a * k, self.b * k
        d = math.sqrt(a * a * ux * ux + b * b * uy * uy) or 1.0
        px, py = a * a * ux / d, b * b * uy / d
        return (px * c - py * s, px * s + py * c)

    def outline(self, cx, cy, k=1.0, n=48):
        c, s = math.cos(self.angle), math.sin(self.angle)
        pts = []
        for i in range(n):
            t = 2 * math.pi * i / n
            x, y = self.a * k * math.cos(t), self.b * k * math.sin(t)
            pts.append((cx + x * c - y * s, cy + x * s + y * c))
        return pts


def _side(line, p):
    (ax, ay), (dx, dy) = line
    return dx * (p[1] - ay) - dy * (p[0] - ax)


def _cut_run(run, line, keep):
    """Drops the tail of a point run beyond a line: keeps the run up to where it last leaves the side
    `keep`, ending exactly on the line."""
    if _side(line, run[-1]) * keep > 0:
        return run
    for i in range(len(run) - 1, 0, -1):
        if _side(line, run[i - 1]) * keep > 0:
            a, b = _side(line, run[i - 1]), _side(line, run[i])
            if a * b > 0:
                return run[:i]
            t = a / (a - b)
            return run[:i] + [lerp(run[i - 1], run[i], t)]
    return run


def stroke(pts, nib, closed=False, caps="butt", press=None, cut0=None, cut1=None):
    """The outline swept by a nib along a centre line (dense points).

    caps: "butt" cuts the ends across the nib, "round" puts the nib itself on both ends.
    press: optional function of the run length fraction 0..1 giving the nib scale (brush pressure).
    cut0, cut1: optional lines (point, direction) that cut the start or the end of the stroke instead of
    the nib (terminals cut level, upright or at an angle); the centre line must reach past them.
    """
    n = len(pts)
    if closed and math.hypot(pts[0][0] - pts[-1][0], pts[0][1] - pts[-1][1]) < 1e-6:
        pts = pts[:-1]
        n -= 1
    lengths = [0.0]
    for i in range(1, n):
        lengths.append(lengths[-1] + math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]))
    total = lengths[-1] or 1.0
    left, right, scales = [], [], []
    for i in range(n):
        if closed:
            p0, p1 = pts[i - 1], pts[(i + 1) % n]
        else:
            p0, p1 = pts[max(i - 1, 0)], pts[min(i + 1, n - 1)]
        tx, ty = p1[0] - p0[0], p1[1] - p0[1]
        d = math.hypot(tx, ty) or 1.0
        nx, ny = -ty / d, tx / d
        k = press(lengths[i] / total) if press else 1.0
        sx, sy = nib.support(nx, ny, k)
        left.append((pts[i][0] + sx, pts[i][1] + sy))
        right.append((pts[i][0] - sx, pts[i][1] - sy))
        scales.append(k)
    if closed:
        polys = [left, right]
        polys.sort(key=lambda p: -abs(area(p)))
        return [ccw(polys[0]), cw(polys[1])]
    # The end point lies beyond its cut line: keep the other side, from the last crossing on.
    if cut1:
        keep = -1 if _side(cut1, pts[-1]) > 0 else 1
        left, right = _cut_run(left, cut1, keep), _cut_run(right, cut1, keep)
    if cut0:
        keep = -1 if _side(cut0, pts[0]) > 0 else 1
        left = _cut_run(left[::-1], cut0, keep)[::-1]
        right = _cut_run(right[::-1], cut0, keep)[::-1]
    out = [ccw(left + right[::-1])]
    if caps == "round":
        out.append(ccw(nib.outline(pts[0][0], pts[0][1], scales[0])))
        out.append(ccw(nib.outline(pts[-1][0], pts[-1][1], scales[-1])))
    return out


def clip(poly, region):
    """Sutherland-Hodgman: the part of poly inside the convex region (counter-clockwise)."""
    out = poly
    m = len(region)
    for j in range(m):
        a, b = region[j], region[(j + 1) % m]
        inp, out = out, []
        if not inp:
            break

        def inside(p):
            return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

        def cross(p, q):
            dx, dy = q[0] - p[0], q[1] - p[1]
            ex, ey = b[0] - a[0], b[1] - a[1]
            den = dx * ey - dy * ex
            t = ((a[0] - p[0]) * ey - (a[1] - p[1]) * ex) / den
            return (p[0] + dx * t, p[1] + dy * t)

        for i in range(len(inp)):
            cur, prev = inp[i], inp[i - 1]
            if inside(cur):
                if not inside(prev):
                    out.append(cross(prev, cur))
                out.append(cur)
            elif inside(prev):
                out.append(cross(prev, cur))
    return out


def clip_all(polys, region):
    out = []
    for p in polys:
        c = clip(p, region)
        if len(c) >= 3 and abs(area(c)) > 1e-3:
            out.append(c)
    return out


def halfplane(p, q, big=5000.0):
    """The convex region left of the directed line p -> q."""
    dx, dy = q[0] - p[0], q[1] - p[1]
    d = math.hypot(dx, dy)
    ux, uy = dx / d, dy / d
    nx, ny = -uy, ux
    a = (p[0] - ux * big, p[1] - uy * big)
    b = (p[0] + ux * big, p[1] + uy * big)
    return [a, b, (b[0] + nx * big, b[1] + ny * big), (a[0] + nx * big, a[1] + ny * big)]


def below(y):
    return halfplane((1, y), (0, y))


def right_of(x):
    return halfplane((x, 1), (x, 0))


def box_region(x0, y0, x1, y1):
    return rect(x0, y0, x1, y1)


def level(y):
    return ((0.0, y), (1.0, 0.0))


def upright(x):
    return ((x, 0.0), (0.0, 1.0))


def transform_polys(polys, fn):
    """Maps every point; solids stay counter-clockwise and holes clockwise, mirrored or not."""
    return [ccw([fn(x, y) for (x, y) in p]) if area(p) > 0 else cw([fn(x, y) for (x, y) in p]) for p in polys]


def mirror_x(polys, axis):
    return transform_polys(polys, lambda x, y: (2 * axis - x, y))


def mirror_y(polys, axis):
    return transform_polys(polys, lambda x, y: (x, 2 * axis - y))


def rotate180(polys, cx, cy):
    return transform_polys(polys, lambda x, y: (2 * cx - x, 2 * cy - y))


def translate(polys, dx, dy):
    return transform_polys(polys, lambda x, y: (x + dx, y + dy))


def scale_polys(polys, sx, sy, ox=0.0, oy=0.0):
    return transform_polys(polys, lambda x, y: (ox + (x - ox) * sx, oy + (y - oy) * sy))


# ---------------------------------------------------------------------------------------------
# Source fonts
# ---------------------------------------------------------------------------------------------

_fonts = {}


def source(name):
    if name not in _fonts:
        if name.startswith("Liberation"):
            path = LIBERATION + name + ".ttf"
        elif name.startswith("LXGW"):
            path = LXGW + name + ".ttf"
        else:
            path = EMMENTALER + name + ".otf"
        _fonts[name] = fontforge.open(path)
    return _fonts[name]


class Art:
    """The artwork of one glyph: drawn polygons plus outlines copied from source fonts."""

    def __init__(self, polys=None):
        self.polys = list(polys or [])
        self.layers = []  # (fontforge layer, matrix)

    def add(self, polys):
        self.polys.extend(polys)
        return self

    def add_glyph(self, font, name, matrix=psMat.identity()):
        g = source(font)[name]
        layer = g.foreground
        layer.is_quadratic = False
        layer.transform(matrix)
        self.layers.append(layer)
        return self

    def bounds(self):
        xs, ys = [], []
        for p in self.polys:
            xs += [q[0] for q in p]
            ys += [q[1] for q in p]
        for layer in self.layers:
            bb = layer.boundingBox()
            xs += [bb[0], bb[2]]
            ys += [bb[1], bb[3]]
        return (min(xs), min(ys), max(xs), max(ys))

    def transform(self, m):
        a, b, c, d, e, f = m
        self.polys = transform_polys(self.polys, lambda x, y: (a * x + c * y + e, b * x + d * y + f))
        for layer in self.layers:
            layer.transform(m)
        return self

    def merge(self, other):
        self.polys += other.polys
        self.layers += other.layers
        return self


def glyph_art(font, name):
    return Art().add_glyph(font, name)


def text_art(font, text, tracking=0.0, kern=None):
    """A row of glyphs of a source font set by their advance widths (plus tracking, in source units)."""
    f = source(font)
    art = Art()
    x = 0.0
    for i, ch in enumerate(text):
        g = f[ord(ch)] if len(ch) == 1 else f[ch]
        art.add_glyph(font, g.glyphname, psMat.translate(x, 0))
        x += g.width + tracking + (kern[i] if kern else 0.0)
    return art


def fit(art, x0, y0, x1, y1):
    """Scales and moves the art so that its inked box is exactly (x0, y0)-(x1, y1)."""
    bx0, by0, bx1, by1 = art.bounds()
    sx = (x1 - x0) / (bx1 - bx0)
    sy = (y1 - y0) / (by1 - by0)
    art.transform(psMat.compose(psMat.translate(-bx0, -by0), psMat.compose(psMat.scale(sx, sy), psMat.translate(x0, y0))))
    return art


def fit_height(art, y0, y1, x0):
    """Scales the art evenly to the height y0..y1, its left edge at x0."""
    bx0, by0, bx1, by1 = art.bounds()
    s = (y1 - y0) / (by1 - by0)
    art.transform(psMat.compose(psMat.translate(-bx0, -by0), psMat.compose(psMat.scale(s), psMat.translate(x0, y0))))
    return art


def set_tracked(font, text, x0, y0, x1, y1, gap_after=None):
    """Sets a word so that its inked box is (x0, y0)-(x1, y1): the height fixes the scale; a box
    narrower than the word condenses it slightly, a wider one opens the letter spacing (half of the
    extra room going into the gap after letter gap_after, when given, as a word space)."""
    art = text_art(font, text)
    bx0, by0, bx1, by1 = art.bounds()
    s = (y1 - y0) / (by1 - by0)
    extra = (x1 - x0) / s - (bx1 - bx0)
    if extra > 0:
        gaps = max(1, len(text) - 1)
        kern = [0.0] * len(text)
        if gap_after is not None:
            kern[gap_after] = extra / 2
            extra /= 2
        art = text_art(font, text, extra / gaps, kern)
    return fit(art, x0, y0, x1, y1)


# ---------------------------------------------------------------------------------------------
# Digits. One skeleton per digit, drawn by styles: the engraved grotesque (face 0, also the meter
# and general digits at other weights), the round-ended face 2 and the brush-written face 3.
# ---------------------------------------------------------------------------------------------


class DigitStyle:
    """w, h: the digit cell; V: thickness of upright strokes; Hh: thickness of level strokes."""

    def __init__(self, w, h, V, Hh, kind="grotesque"):
        self.w, self.h, self.V, self.Hh, self.kind = w, h, V, Hh, kind
        if kind == "grotesque":
            self.nib = Nib(V / 2, Hh / 2)
        elif kind == "round":
            self.nib = Nib(V / 2, V / 2)
        else:  # brush: a broad nib held at 35 degrees, swelling in the middle of each stroke
            self.nib = Nib(V * 0.56, Hh * 0.30, 35)

    # Half thicknesses of the centre line's offset from the cell edges.
    @property
    def ax(self):
        return self.V / 2

    @property
    def ay(self):
        return self.Hh / 2 if self.kind != "round" else self.V / 2

    def s(self, pts, closed=False, press=True, cut0=None, cut1=None):
        caps = "round" if self.kind in ("round", "brush") else "butt"
        pr = None
        if self.kind == "brush" and press:
            pr = lambda t: 0.78 + 0.32 * math.sin(math.pi * min(1.0, max(0.0, t)))
        return stroke(pts, self.nib, closed, caps, pr, cut0, cut1)

    def cell(self):
        return box_region(0, 0, self.w, self.h)

    def finish(self, polys):
        """Puts the digit in its cell: the grotesque ends its strokes flush with the cell edges; the
        round-ended and brush faces, whose pen overshoots the centre lines, are brought to the cell's
        height and kept inside its width."""
        if self.kind == "grotesque":
            polys = clip_all(polys, box_region(0, 0, self.w, self.h))
        else:
            xs = [p[0] for poly in polys for p in poly]
            ys = [p[1] for poly in polys for p in poly]
            k = self.h / (max(ys) - min(ys))
            y_min, x_mid = min(ys), (min(xs) + max(xs)) / 2
            width = (max(xs) - min(xs)) * k
            kx = k * min(1.0, self.w / width)
            cx = min(max(self.w / 2 + (x_mid - self.w / 2) * k, width * kx / k / 2), self.w - width * kx / k / 2)
            polys = transform_polys(polys, lambda x, y: (cx + (x - x_mid) * kx, (y - y_min) * k))
        return polys


def digit_0(S):
    w, h = S.w, S.h
    e = 2.3 if S.kind == "grotesque" else 2.1
    pts = ellipse(w / 2, h / 2, w / 2 - S.ax, h / 2 - S.ay, e, 200)
    return S.finish(S.s(pts + [pts[0]], closed=True))


def digit_1(S):
    w, h = S.w, S.h
    c = w * 0.56
    if S.kind == "grotesque":
        stem = S.s(line_pts((c, -10), (c, h + 10)))
        flag = S.s(line_pts((c, h - S.Hh * 0.62), (c - w * 0.40, h - S.Hh * 0.62 - h * 0.20)))
        flag = clip_all(flag, right_of(c - w * 0.42))
        flag = clip_all(flag, below(h))
        return S.finish(stem + flag)
    if S.kind == "round":
        stem = S.s(line_pts((c, S.ay), (c, h - S.ay)))
        flag = S.s(line_pts((c, h - S.ay), (c - w * 0.36, h - S.ay - h * 0.20)))
        return S.finish(stem + flag)
    stem = S.s(join(line_pts((c + w * 0.03, h - S.ay), (c - w * 0.02, S.ay * 0.6))))
    flag = S.s(bez_pts((c - w * 0.34, h * 0.76), (c - w * 0.2, h * 0.82), (c - w * 0.05, h * 0.9), (c + w * 0.03, h - S.ay)))
    return S.finish(stem + flag)


def digit_2(S):
    w, h = S.w, S.h
    ax, ay = S.ax, S.ay
    rx, ry = w / 2 - ax, h * 0.285 - ay
    cy = h - h * 0.285
    e = 2.2
    if S.kind == "grotesque":
        bowl = S.s(join(sarc(w / 2, cy, rx, ry, 205, -22, e),
                        bez_pts(sarc_pt(w / 2, cy, rx, ry, -22, e), (w * 0.70, cy - ry * 1.05), (ax * 1.2, h * 0.22), (ax, -20))),
                   cut0=level(cy - ry * 0.08), cut1=level(S.Hh * 0.5))
        base = [ccw(rect(0, 0, w, S.Hh))]
        return S.finish(bowl + base)
    top = sarc(w / 2, cy, rx, ry, 165, -22, e)
    spine = bez_pts(top[-1], (w * 0.70, cy - ry * 1.05), (ax * 1.3, h * 0.25), (ax, ay))
    base = line_pts((ax, ay), (w - ax, ay))
    if S.kind == "brush":
        base = bez_pts((ax, ay), (w * 0.35, ay + h * 0.03), (w * 0.65, ay - h * 0.02), (w - ax, ay + h * 0.01))
    return S.finish(S.s(join(top, spine)) + S.s(base))


def digit_3(S):
    w, h = S.w, S.h
    ax, ay = S.ax, S.ay
    ym = h * 0.55  # centre of the middle stroke
    rxt = w * 0.45 - ax
    ryt = (h - ay - ym) / 2
    cyt = ym + ryt
    rxb = w / 2 - ax
    ryb = (ym - ay) / 2
    cyb = ay + ryb
    et, eb = 2.15, 2.25
    # The two bowls meet in the middle stroke, whose left end is cut upright at x_mid.
    x_mid = w * 0.30
    if S.kind == "grotesque":
        top = S.s(sarc(w * 0.5, cyt, rxt, ryt, 200, -90, et), cut0=level(cyt - ryt * 0.05))
        mid = S.s(line_pts((x_mid, ym), (w * 0.5, ym)))
        bot = S.s(sarc(w / 2, cyb, rxb, ryb, 90, -195, eb), cut1=level(cyb - ryb * 0.22))
        return S.finish(top + mid + bot)
    top = sarc(w * 0.5, cyt, rxt, ryt, 155, -112, et)
    bot = sarc(w / 2, cyb, rxb, ryb, 112, -150, eb)
    return S.finish(S.s(top) + S.s(bot))


def digit_4(S):
    w, h = S.w, S.h
    ax, ay = S.ax, S.ay
    sx = w * 0.73  # centre of the stem
    yb = h * 0.26  # centre of the cross bar
    if S.kind == "grotesque":
        stem = S.s(line_pts((sx, -10), (sx, h + 10)))
        bar = S.s(line_pts((-10, yb), (w + 10, yb)))
        # The diagonal runs from the bar's left end to the top of the stem; its cut is level at both ends.
        # The diagonal runs from the bar's left end to the top of the stem, parallel-sided, meeting the
        # stem's left edge; the top of the 4 is the stem's own level cut.
        bar_top = yb + S.Hh / 2
        stem_left = sx - S.V / 2
        theta = math.atan2(h - bar_top, stem_left)
        dx = S.V * 0.92 / math.sin(theta)
        drop = dx * math.tan(theta)
        diag = [ccw([(0, bar_top - 1), (stem_left + 1, h), (stem_left + 1, h - drop), (dx, bar_top - 1)])]
        return S.finish(stem + bar + diag)
    stem = S.s(line_pts((sx, ay), (sx, h - ay)))
    bar = S.s(line_pts((ax, yb), (w - ax, yb)))
    diag = S.s(line_pts((ax, yb), (sx, h - ay)))
    return S.finish(stem + bar + diag)


def digit_5(S):
    w, h = S.w, S.h
    ax, ay = S.ax, S.ay
    x_stem = w * 0.13 + ax
    rb = h * 0.315  # outer half height of the bowl
    cy = rb
    rx, ry = w / 2 - ax, rb - ay
    e = 2.2
    if S.kind == "grotesque":
        # The bowl starts inside the stem; the stem stops at the bowl's top stroke.
        a_join = math.degrees(math.acos(((w / 2 - x_stem) / rx) ** (e / 2)))
        y_join = sarc_pt(w / 2, cy, rx, ry, 180 - a_join, e)[1]
        bar = S.s(line_pts((x_stem - ax, h - ay), (w * 0.93, h - ay)))
        stem = S.s(line_pts((x_stem, h + 10), (x_stem, y_join - S.Hh * 0.62)))
        bowl = S.s(sarc(w / 2, cy, rx, ry, 180 - a_join, -195, e), cut1=level(cy - ry * 0.30))
        return S.finish(bar + stem + bowl)
    a_join = math.degrees(math.acos(((w / 2 - x_stem) / rx) ** (e / 2)))
    bar = S.s(line_pts((x_stem, h - ay), (w * 0.9 - ax, h - ay)))
    stem = S.s(line_pts((x_stem, h - ay), sarc_pt(w / 2, cy, rx, ry, 180 - a_join, e)))
    bowl = S.s(sarc(w / 2, cy, rx, ry, 180 - a_join, -150, e))
    return S.finish(bar + stem + bowl)


def digit_6(S):
    w, h = S.w, S.h
    ax, ay = S.ax, S.ay
    rb = h * 0.315
    e = 2.25
    bowl = S.s(ellipse(w / 2, rb, w / 2 - ax, rb - ay, e, 200) + [sarc_pt(w / 2, rb, w / 2 - ax, rb - ay, 0, e)], closed=True)
    cy = h * 0.52
    rx, ry = w / 2 - ax, h - ay - cy
    if S.kind == "grotesque":
        hook = S.s(join(line_pts((ax, rb), (ax, cy)), sarc(w / 2, cy, rx, ry, 180, -10, e)), cut1=level(cy + ry * 0.42))
        return S.finish(bowl + hook)
    # (the upright stands a hair inside the bowl's outline: coincident edges upset the overlap removal)
    hook = S.s(join(line_pts((ax + 0.4, rb), (ax + 0.4, cy)), sarc(w / 2, cy, rx - 0.4, ry, 180, 35, e)))
    return S.finish(bowl + hook)


def digit_7(S):
    w, h = S.w, S.h
    ax, ay = S.ax, S.ay
    if S.kind == "grotesque":
        bar = S.s(line_pts((-10, h - ay), (w + 10, h - ay)))
        dx = S.V * 1.12
        diag = [ccw([(w * 0.25, -10), (w * 0.25 + dx, -10), (w + 2, h - S.Hh * 0.5), (w + 2 - dx * 1.05, h - S.Hh * 0.5)])]
        return S.finish(bar + diag)
    bar = S.s(line_pts((ax, h - ay), (w - ax, h - ay)))
    diag = S.s(bez_pts((w - ax, h - ay), (w * 0.62, h * 0.62), (w * 0.36, h * 0.3), (w * 0.3, ay)))
    return S.finish(bar + diag)


def digit_8(S):
    w, h = S.w, S.h
    ax, ay = S.ax, S.ay
    rt = h * 0.245
    rb = h * 0.29
    overlap = S.Hh * 0.85 if S.kind != "round" else S.V * 0.85
    cyt = h - rt
    cyb = rb
    # pull the bowls together so that the waist is a little thicker than one stroke
    shift = (2 * rt + 2 * rb - h - overlap) / 2
    rt2 = rt - shift / 2
    rb2 = rb - shift / 2
    cyt = h - rt2
    cyb = rb2
    e = 2.15
    top = S.s(ellipse(w / 2, cyt, w * 0.44 - ax, rt2 - ay, e, 200) + [sarc_pt(w / 2, cyt, w * 0.44 - ax, rt2 - ay, 0, e)], closed=True)
    bot = S.s(ellipse(w / 2, cyb, w / 2 - ax, rb2 - ay, e, 200) + [sarc_pt(w / 2, cyb, w / 2 - ax, rb2 - ay, 0, e)], closed=True)
    return S.finish(top + bot)


def digit_9(S):
    return rotate180(digit_6(S), S.w / 2, S.h / 2)


def drum_x(S):
    """The drum mark: an X filling the digit cell."""
    w, h = S.w, S.h
    if S.kind == "grotesque":
        dx = S.V * 1.15
        a = [ccw([(0, 0), (dx, 0), (w, h), (w - dx, h)])]
        b = [ccw([(w - dx, 0), (w, 0), (dx, h), (0, h)])]
        return S.finish(a + b)
    ax, ay = S.ax, S.ay
    return S.finish(S.s(line_pts((ax, ay), (w - ax, h - ay))) + S.s(line_pts((w - ax, ay), (ax, h - ay))))


DIGITS = [digit_0, digit_1, digit_2, digit_3, digit_4, digit_5, digit_6, digit_7, digit_8, digit_9]


def serif_digit(d):
    """Digit face 1: Liberation Serif Bold figures, widened a little towards the jianpu cell."""
    f = source("LiberationSerif-Bold")
    art = glyph_art("LiberationSerif-Bold", f[ord(str(d))].glyphname)
    s = 500.0 / 1382.0  # the round figures' full height (overshoot included) is the cell height
    bb = art.bounds()
    art.transform(psMat.compose(psMat.translate(-(bb[0] + bb[2]) / 2, 20), psMat.scale(s * 1.12, s)))
    art.transform(psMat.translate(200, 0))
    return art


# ---------------------------------------------------------------------------------------------
# Glyph designs
# ---------------------------------------------------------------------------------------------

FACE0 = DigitStyle(400, 500, 92, 76)
FACE2 = DigitStyle(400, 500, 84, 84, "round")
FACE3 = DigitStyle(400, 500, 90, 90, "brush")
# General digits (tempo numbers, ordinals, the key prefixes): the grotesque at a text weight.
GENERAL = DigitStyle(400, 500, 80, 67)


def note_digit(face, d):
    if face == 1:
        return serif_digit(d) if d < 8 else Art(drum_x(DigitStyle(400, 500, 88, 88)))
    style = (FACE0, None, FACE2, FACE3)[face]
    return Art(DIGITS[d](style) if d < 8 else drum_x(style))


def meter_digit(d):
    """Meter digits live in a 400 x 400 box at the top of the line, but are drawn 8:7 wider than
    tall; they are designed in that shape and squeezed into the box."""
    S = DigitStyle(457, 400, 84, 70)
    polys = DIGITS[d](S)
    return Art(translate(scale_polys(polys, 400.0 / 457.0, 1.0), 0, 100))


def general_digit(d):
    return Art(DIGITS[d](GENERAL))


def equals(x0, x1, weight=62, gap=96, cy=250):
    return [ccw(rect(x0, cy + gap / 2, x1, cy + gap / 2 + weight)), ccw(rect(x0, cy - gap / 2 - weight, x1, cy - gap / 2))]


def key_prefix(n):
    """'N=' of a key signature: the general digit with its ink from x = 0, then an equals sign that ends
    at x = 1100. Narrow digits leave more room, shared between the gap and a longer sign."""
    digit = Art(DIGITS[n](GENERAL))
    bx0, _, bx1, _ = digit.bounds()
    digit.transform(psMat.translate(-bx0, 0))
    width = bx1 - bx0
    room = 1100 - width
    gap = 150 + 0.4 * (room - 700)
    return digit.add(equals(width + gap, 1100))


def flat_sign(x0, y0, x1, y1, stem=50):
    """A flat filling (x0, y0)-(x1, y1): an upright stem and, in the lower half, a bowl that is thick on
    its right and runs out thin into the stem at its top and bottom."""
    w, h = x1 - x0, y1 - y0
    xs = x0 + stem * 0.5
    outer = join(bez_pts((xs, y0 + 0.44 * h), (x0 + 0.32 * w, y0 + 0.57 * h), (x1 + 0.02 * w, y0 + 0.57 * h), (x1, y0 + 0.40 * h)),
                 bez_pts((x1, y0 + 0.40 * h), (x1 - 0.02 * w, y0 + 0.24 * h), (x0 + 0.55 * w, y0 + 0.10 * h), (xs, y0)))
    inner = join(bez_pts((xs, y0 + 0.10 * h), (x0 + 0.42 * w, y0 + 0.14 * h), (x1 - 0.46 * w, y0 + 0.26 * h), (x1 - 0.46 * w, y0 + 0.33 * h)),
                 bez_pts((x1 - 0.46 * w, y0 + 0.33 * h), (x1 - 0.46 * w, y0 + 0.41 * h), (x0 + 0.36 * w, y0 + 0.45 * h), (xs, y0 + 0.38 * h)))
    return [ccw(rect(x0, y0, x0 + stem, y1)), ccw(outer + inner)]


def sharp_sign(x0, y0, x1, y1, stem=46, beam=86):
    """A sharp filling (x0, y0)-(x1, y1): two upright stems (the right one higher) and two thick beams
    that rise to the right."""
    w, h = x1 - x0, y1 - y0
    rise = h * 0.10
    sl = x0 + w * 0.27
    sr = x1 - w * 0.27
    polys = [ccw(rect(sl - stem / 2, y0, sl + stem / 2, y1 - rise * 0.9)),
             ccw(rect(sr - stem / 2, y0 + rise * 0.9, sr + stem / 2, y1))]
    for yc in (y0 + h * 0.345, y0 + h * 0.655):
        polys.append(ccw([(x0, yc - rise / 2 - beam / 2), (x1, yc + rise / 2 - beam / 2), (x1, yc + rise / 2 + beam / 2), (x0, yc - rise / 2 + beam / 2)]))
    return polys


def natural_sign(x0, y0, x1, y1, stem=48, beam=86):
    """A natural filling (x0, y0)-(x1, y1): the left stem rises to the top, the right one falls to the
    bottom, joined by two thick beams that rise to the right."""
    h = y1 - y0
    rise = h * 0.06
    yl = y0 + h * 0.30  # centre of the lower beam
    yu = y0 + h * 0.62  # centre of the upper beam
    polys = [ccw(rect(x0, yl - rise / 2 - beam / 2, x0 + stem, y1)),
             ccw(rect(x1 - stem, y0, x1, yu + rise / 2 + beam / 2))]
    for yc in (yl, yu):
        polys.append(ccw([(x0, yc - rise / 2 - beam / 2), (x1, yc + rise / 2 - beam / 2), (x1, yc + rise / 2 + beam / 2), (x0, yc - rise / 2 + beam / 2)]))
    return polys


def wedge(x0, y0, x1, y1, hollow=0.0):
    """A staccato wedge: flat top, point at the bottom centre, slightly hollowed sides."""
    cx = (x0 + x1) / 2
    left = bez_pts((cx, y0), (cx - (x1 - x0) * 0.18, y0 + (y1 - y0) * 0.45), (x0 + (x1 - x0) * 0.05, y1 - (y1 - y0) * 0.25), (x0, y1), 24)
    right = bez_pts((x1, y1), (x1 - (x1 - x0) * 0.05, y1 - (y1 - y0) * 0.25), (cx + (x1 - x0) * 0.18, y0 + (y1 - y0) * 0.45), (cx, y0), 24)
    outer = ccw(join(left, right))
    if not hollow:
        return [outer]
    t = hollow
    inner = [(cx, y0 + t * 2.4), (x1 - t * 1.45, y1 - t), (x0 + t * 1.45, y1 - t)]
    return [outer, cw(inner)]


def lune(x0, y0, x1, y1, mirror=False):
    """A round bracket filling the box: an arc swelling to its middle, with blunt ends."""
    w, h = x1 - x0, y1 - y0
    r = w * 0.26
    pts = bez_pts((x1 - r * 0.5, y1 - r * 0.4), (x0 + r * 0.2, y1 - h * 0.22), (x0 + r * 0.2, y0 + h * 0.22), (x1 - r * 0.5, y0 + r * 0.4), 96)
    polys = stroke(pts, Nib(r, r), caps="round", press=lambda t: 0.28 + 0.72 * math.sin(math.pi * t) ** 0.8)
    art = fit(Art(polys), x0, y0, x1, y1)
    if mirror:
        art.polys = mirror_x(art.polys, (x0 + x1) / 2)
    return art.polys


def arrow_up(x0, y0, x1, y1, shaft=36):
    w = x1 - x0
    cx = (x0 + x1) / 2
    head = w * 1.25
    return [ccw(rect(cx - shaft / 2, y0, cx + shaft / 2, y1 - head * 0.6)),
            ccw([(cx, y1), (x0, y1 - head), (cx - shaft * 0.2, y1 - head * 0.78), (cx + shaft * 0.2, y1 - head * 0.78), (x1, y1 - head)])]


def wave_band(x0, x1, yc, amp, period, thick_up, thick_down, phase=0.0, step=3.0):
    """A horizontal engraved wave between x0 and x1, cut upright at both ends: the rising strokes
    thick_up, the falling ones thick_down, the thickness changing smoothly between them."""
    top, bot = [], []
    n = int((x1 - x0) / step)
    for i in range(n + 1):
        x = x0 + (x1 - x0) * i / n
        t = 2 * math.pi * (x - x0) / period + phase
        y = yc + amp * math.sin(t)
        half = (thick_up + thick_down) / 4 + (thick_up - thick_down) / 4 * math.cos(t)
        top.append((x, y + half))
        bot.append((x, y - half))
    return [ccw(top + bot[::-1])]


def segno_art(x0, y0, x1, y1):
    return fit(glyph_art("emmentaler-11", "scripts.segno"), x0, y0, x1, y1)


def note_sign(kind, x0=0.0):
    """Note-value sign of the tempo marks, 500 high: head at the bottom, stem up on the right.
    kind: '4th', '8th', '4thDot', '2th', '2thDot'. Returns (polys, right edge)."""
    hw, hh = 300.0, 205.0  # the head's box
    cx, cy = x0 + hw / 2, hh / 2
    tilt = math.radians(20)
    pts = []
    for i in range(96):
        t = 2 * math.pi * i / 96
        x, y = hw * 0.47 * math.cos(t), hh * 0.58 * math.sin(t)
        pts.append((cx + x * math.cos(tilt) - y * math.sin(tilt), cy + x * math.sin(tilt) + y * math.cos(tilt)))
    head = [ccw(pts)]
    if kind.startswith("2th"):
        hole = []
        for i in range(96):
            t = 2 * math.pi * i / 96
            x, y = hw * 0.36 * math.cos(t), hh * 0.24 * math.sin(t)
            hole.append((cx + x * math.cos(tilt) - y * math.sin(tilt), cy + x * math.sin(tilt) + y * math.cos(tilt)))
        head.append(cw(hole))
    polys = fit_polys(head, x0, 0, x0 + hw, hh)
    stem_w = 38
    sx1 = x0 + hw
    polys.append(ccw(rect(sx1 - stem_w, hh * 0.55, sx1, 500)))
    right = sx1
    if kind == "8th":
        flag = join(bez_pts((sx1 - 2, 500), (sx1 + 10, 410), (sx1 + 210, 370), (sx1 + 140, 170)),
                    bez_pts((sx1 + 140, 170), (sx1 + 170, 290), (sx1 + 50, 320), (sx1 - 2, 330)))
        polys.append(ccw(flag))
        right = max(p[0] for p in flag)
    if kind.endswith("Dot"):
        d = 100
        polys.append(ccw(ellipse(sx1 + 70 + d / 2, hh * 0.45, d / 2, d / 2)))
        right = sx1 + 70 + d
    return polys, right


def fit_polys(polys, x0, y0, x1, y1):
    xs = [p[0] for poly in polys for p in poly]
    ys = [p[1] for poly in polys for p in poly]
    bx0, bx1, by0, by1 = min(xs), max(xs), min(ys), max(ys)
    sx = (x1 - x0) / (bx1 - bx0)
    sy = (y1 - y0) / (by1 - by0)
    return transform_polys(polys, lambda x, y: (x0 + (x - bx0) * sx, y0 + (y - by0) * sy))


def tempo_prefix(kind, width):
    polys, right = note_sign(kind)
    gap = 200
    return Art(polys + equals(right + gap, width))


def free_meter():
    """The free-meter sign: a katakana-like 'sa' of three bold strokes."""
    w, h = 400.0, 500.0
    V, Hh = 84, 72
    nib = Nib(V / 2, Hh / 2)
    bar = stroke(line_pts((-10, h * 0.70), (w + 10, h * 0.70)), nib)
    left = stroke(line_pts((w * 0.27, h + 10), (w * 0.27, h * 0.40)), nib)
    right = stroke(join(line_pts((w * 0.72, h + 10), (w * 0.72, h * 0.48)),
                        bez_pts((w * 0.72, h * 0.48), (w * 0.72, h * 0.2), (w * 0.5, h * 0.06), (w * 0.16, -10))), nib)
    polys = clip_all(bar + left + right, box_region(0, 0, w, h))
    return Art(polys)


def breath_mark():
    """The breath mark: a V whose right stroke is the heavier."""
    return Art([ccw([(0, 345), (46, 345), (140, 70), (222, 345), (264, 345), (150, 0), (114, 0)])])


def accent():
    t0, d = 40, 64
    return Art([ccw([(0, 500), (345, 368), (0, 236), (0, 236 + t0), (345 - d * 2.6, 368), (0, 500 - t0)])])


def coda_sign(x0, y0, x1, y1):
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    rx, ry = w * 0.34, h * 0.33
    polys = ring(cx, cy, rx, ry, 62, 30)
    t = 26
    polys.append(ccw(rect(cx - t / 2, y0, cx + t / 2, y1)))
    polys.append(ccw(rect(x0, cy - t / 2, x1, cy + t / 2)))
    return Art(polys)


def glide_arrow(up):
    """Glide with an arrow: an arc rising from the lower left into an arrow head that points up and to
    the right (the falling glide is the same turned upside down). Drawn in its 233 x 500 box."""
    r = 22
    c0, c1, c2, end = (r, r), (r, 260), (80, 380), (140, 430)
    polys = stroke(bez_pts(c0, c1, c2, end, 64), Nib(r, r), caps="round")
    dx, dy = end[0] - c2[0], end[1] - c2[1]
    d = math.hypot(dx, dy)
    ux, uy = dx / d, dy / d
    nx, ny = -uy, ux
    tip = (end[0] + ux * 100, end[1] + uy * 100)
    base = (end[0] - ux * 15, end[1] - uy * 15)
    half = 50
    polys.append(ccw([tip, (base[0] + nx * half, base[1] + ny * half), (base[0] - nx * half, base[1] - ny * half)]))
    if not up:
        polys = mirror_y(polys, 250)
    return Art(polys)


def glide_wave(up):
    """Glide as a wave line rising (or falling) across the box."""
    polys = wave_band(0, 500, 0, 34, 160, 46, 22)
    ang = math.atan2(500 - 80, 252 - 40)
    polys = transform_polys(polys, lambda x, y: (x * math.cos(ang) - y * math.sin(ang), x * math.sin(ang) + y * math.cos(ang)))
    art = Art(polys)
    fit(art, 0, 0, 252, 500)
    if not up:
        art.polys = mirror_y(art.polys, 250)
    return art


def return_sign(x0, y0, x1, y1, t=36):
    """Line-end mark: a stroke down the right side that turns left into an arrow."""
    h = y1 - y0
    head = h * 0.42
    yb = y0 + head / 2
    polys = [ccw(rect(x1 - t, yb - t / 2, x1, y1)),
             ccw(rect(x0 + head * 0.6, yb - t / 2, x1, yb + t / 2)),
             ccw([(x0, yb), (x0 + head * 0.95, y0), (x0 + head * 0.7, yb), (x0 + head * 0.95, y0 + head)])]
    return polys


def tremolo():
    """Three slanted beams."""
    polys = []
    for i in range(3):
        y = 176 + i * 110
        polys.append(ccw([(0, y), (280, y + 104), (280, y + 104 + 44), (0, y + 44)]))
    return Art(polys)


def wave_horz_tile():
    """One tile of the wave strip: two periods; the band is cut upright where it crosses its middle
    line rising, so that tiles laid side by side join without a seam."""
    return Art(wave_band(0, 476, 437.5, 38, 238, 46, 24))


def brush_vert(x0, y0, x1, y1):
    """Script face upright line: a brush stroke pressed at the top, tapering to a round foot."""
    nib = Nib(40, 14, 60)
    pts = bez_pts((40, 700), (32, 480), (44, 220), (36, 10), 80)
    pr = lambda t: 1.0 - 0.18 * t + 0.12 * math.exp(-((t - 0.02) / 0.05) ** 2)
    polys = stroke(pts, nib, caps="round", press=pr)
    return fit(Art(polys), x0, y0, x1, y1)


def brush_horz(x0, y0, x1, y1):
    nib = Nib(40, 14, 60)
    pts = bez_pts((10, 50), (240, 62), (470, 40), (700, 52), 80)
    pr = lambda t: 0.92 - 0.1 * t + 0.16 * math.exp(-((t - 0.98) / 0.05) ** 2)
    polys = stroke(pts, nib, caps="round", press=pr)
    return fit(Art(polys), x0, y0, x1, y1)


def brush_dot(x0, y0, x1, y1):
    """Script face dot: a slanted drop with the brush's entry at its upper left."""
    drop = []
    tilt = math.radians(-30)
    for i in range(64):
        t = 2 * math.pi * i / 64
        x, y = 16 * math.cos(t), 20 * math.sin(t)
        drop.append((x * math.cos(tilt) - y * math.sin(tilt), x * math.sin(tilt) + y * math.cos(tilt)))
    entry = [(-12, 6), (-19, 27), (3, 15)]
    return fit(Art([ccw(drop), ccw(entry)]), x0, y0, x1, y1)


def measure_repeat():
    """The measure-repeat sign: a thick slash between two dots."""
    polys = [ccw([(40, 0), (150, 0), (450, 500), (340, 500)])]
    polys.append(ccw(ellipse(70, 380, 62, 62)))
    polys.append(ccw(ellipse(380, 120, 62, 62)))
    return Art(polys)


def square_bracket():
    """The system bracket: a thick upright with thin curved tips."""
    polys = [ccw(rect(0, -141, 60, 859))]
    tip = join(bez_pts((0, 859), (90, 860), (160, 900), (200, 950)), bez_pts((200, 950), (170, 900), (120, 835), (0, 830)))
    polys.append(ccw(tip))
    polys += mirror_y([ccw(tip)], 359)
    return Art(polys)


def rit_art():
    return set_tracked("LiberationSerif-BoldItalic", "rit.", -29, 138, 735, 646)


def ds_words(text, x0, y0, x1, y1):
    return set_tracked("LiberationSerif-BoldItalic", text, x0, y0, x1, y1, 3 if len(text) > 5 else None)


def segno_with(text, x0, y0, x1, y1):
    """Segno followed by its number(s), the figures two thirds of the sign's height."""
    h = y1 - y0
    sw = 356.0 * h / 537.0
    art = segno_art(x0, y0, x0 + sw, y1)
    num = text_art("LiberationSerif-BoldItalic", text, 40)
    fit_height(num, y0, y0 + h * 0.62, x0=x0 + sw + 40)
    art.merge(num)
    return fit(art, x0, y0, x1, y1)


def dynamics(letters, box):
    """Dynamic marks from Emmentaler's letters, set by their advances and fitted to the box."""
    art = text_art("emmentaler-11", letters)
    return fit(art, *box)


def fermata():
    return fit(glyph_art("emmentaler-11", "scripts.ufermata"), 0, 229, 450, 500)


def mordent(width, lined):
    art = glyph_art("emmentaler-11", "scripts.prall")
    if not lined:
        return fit(art, 0, 314, width, 500)
    fit(art, 0, 332, width, 482)
    cx = width / 2
    art.add([ccw(rect(cx - 15, 314, cx + 15, 500))])
    return art


def trill():
    """'tr' followed by a short wave."""
    art = text_art("LiberationSerif-BoldItalic", "tr", -30)
    fit_height(art, 234, 500, x0=-12)
    bb = art.bounds()
    art.add(wave_band(bb[2] + 10, 488, 330, 24, 96, 40, 20))
    return fit(art, -12, 234, 488, 500)


def brace():
    return fit(glyph_art("emmentaler-brace", "brace45"), 0, -141, 141, 859)


def return_section(x0, y0, x1, y1):
    """Line end that starts a new section: the line-end arrow inside a square frame."""
    t = 30
    polys = return_sign(x0 + 90, y0 + 80, x1 - 90, y1 - 80, 34)
    return Art(polys + [ccw(rect(x0, y0, x1, y1)), cw(rect(x0 + t, y0 + t, x1 - t, y1 - t))])


def wave_vert(x0, y0, x1, y1):
    tile = wave_band(0, 476, 62.5, 38, 238, 46, 24)
    return fit(Art(transform_polys(tile, lambda x, y: (y, x))), x0, y0, x1, y1)


# ---------------------------------------------------------------------------------------------
# The glyph table: code point, black box (X = left, Y = top, W, H, design units, Y upward) and
# reference point of each of the 70 rows that the drawing code knows by name.
# ---------------------------------------------------------------------------------------------

GLYPH_TABLE = [
    # row, short name, code, X, Y, W, H, ref X, ref Y, glyph name in the font, design of the box (x0, y0, x1, y1)
    (0, "ScriptVert", 0xF011, -1, 708, 73, 716, -1, 708, "script.vert", brush_vert),
    (1, "ScriptHorz", 0xF012, 0, 87, 713, 73, 0, 87, "script.horz", brush_horz),
    (2, "ScriptDot", 0xF013, 80, 423, 33, 42, 80, 423, "script.dot", brush_dot),
    (3, "Digit0", 0x0030, 0, 500, 400, 500, 200, 0, "digit0.face0", lambda *b: note_digit(0, 0)),
    (4, "Natural", 0x0021, 0, 500, 200, 593, 200, 204, "natural", lambda *b: Art(natural_sign(*b))),
    (5, "DunYin", 0x0024, 0, 500, 226, 318, 113, 182, "staccato", lambda *b: Art(wedge(*b))),
    (6, "ZhongYin", 0x0025, 0, 500, 345, 264, 172, 236, "accent", lambda *b: accent()),
    (7, "BaoChiYin", 0x0026, 0, 500, 400, 50, 200, 450, "tenuto", lambda *b: Art([ccw(rect(*b))])),
    (8, "YanYin", 0x0027, 0, 500, 450, 271, 225, 229, "fermata", lambda *b: fermata()),
    (9, "BoYin", 0x0028, 0, 500, 450, 186, 225, 314, "mordent.upper", lambda *b: mordent(450, False)),
    (10, "DunYin2", 0x002A, 0, 500, 226, 318, 113, 182, "staccato.hollow", lambda *b: Art(wedge(*b, hollow=38))),
    (11, "BoYin2", 0x002B, 0, 500, 451, 186, 226, 314, "mordent.lower", lambda *b: mordent(451, True)),
    (12, "ChanYin", 0x0029, -12, 500, 500, 266, 238, 234, "trill", lambda *b: trill()),
    (13, "BoYin-Down", 0x002B, 0, 500, 450, 186, 225, 314, None, None),  # drawn by row 11
    (14, "左括号", 0x002D, 0, 500, 111, 500, 56, 250, "paren.accomp", lambda *b: Art(lune(*b))),
    (15, "通用数字-0", 0x0054, 0, 500, 400, 400, 0, 500, "meter.0", lambda *b: meter_digit(0)),
    (16, "通用数字2-0", 0x005E, 0, 500, 400, 500, 0, 500, "general.0", lambda *b: general_digit(0)),
    (17, "调号-C", 0x0068, 0, 500, 500, 500, 0, 500, "key.C", lambda *b: key_letter("C")),
    (18, "调号-1=", 0xF0A0, 0, 500, 1100, 500, 0, 500, "key.1eq", lambda *b: key_prefix(1)),
    (19, "速度-J=(4th)", 0x007E, 0, 500, 1100, 500, 0, 500, "tempo.4th", lambda *b: tempo_prefix("4th", b[2])),
    (20, "速度-J=(8th)", 0x0020, 0, 500, 1200, 500, 0, 500, "tempo.8th", lambda *b: tempo_prefix("8th", b[2])),
    (21, "速度-J=(4thDot)", 0x00B6, 0, 500, 1300, 500, 0, 500, "tempo.4thDot", lambda *b: tempo_prefix("4thDot", b[2])),
    (22, "速度-J=(2th)", 0x00B7, 0, 500, 1100, 500, 0, 500, "tempo.2th", lambda *b: tempo_prefix("2th", b[2])),
    (23, "速度-J=(2thDot)", 0x00B9, 0, 500, 1300, 500, 0, 500, "tempo.2thDot", lambda *b: tempo_prefix("2thDot", b[2])),
    (24, "拍号-自由节拍", 0x006F, 0, 500, 400, 500, 0, 500, "meter.free", lambda *b: free_meter()),
    (25, "换气", 0x002C, 0, 345, 264, 345, 132, 0, "breath", lambda *b: breath_mark()),
    (26, "力度-ppp", 0x0075, 0, 436, 1197, 438, 598, -2, "dyn.ppp", lambda *b: dynamics("ppp", b)),
    (27, "力度-pp", 0x0076, 0, 436, 821, 438, 410, -2, "dyn.pp", lambda *b: dynamics("pp", b)),
    (28, "力度-p", 0x0077, 20, 436, 445, 438, 242, -2, "dyn.p", lambda *b: dynamics("p", b)),
    (29, "力度-mp", 0x0078, 0, 436, 800, 438, 400, -2, "dyn.mp", lambda *b: dynamics("mp", b)),
    (30, "力度-mf", 0x0079, 0, 583, 800, 585, 417, -2, "dyn.mf", lambda *b: dynamics("mf", b)),
    (31, "力度-f", 0x007A, 22, 603, 473, 598, 258, 5, "dyn.f", lambda *b: dynamics("f", b)),
    (32, "力度-ff", 0x007B, 30, 593, 801, 585, 430, 8, "dyn.ff", lambda *b: dynamics("ff", b)),
    (33, "力度-fff", 0x007C, 0, 583, 1087, 585, 544, -2, "dyn.fff", lambda *b: dynamics("fff", b)),
    (34, "反复-DS", 0x0070, 8, 363, 907, 366, 462, -3, "repeat.DS", lambda *b: ds_words("D.S.", *b)),
    (35, "反复-DC", 0x0071, 1, 366, 926, 369, 464, -3, "repeat.DC", lambda *b: ds_words("D.C.", *b)),
    (36, "反复-Fine", 0x0072, 23, 355, 993, 356, 520, -1, "repeat.Fine", lambda *b: ds_words("Fine", *b)),
    (37, "反复-Coda", 0x0073, 0, 630, 551, 630, 276, 0, "repeat.Coda", coda_sign),
    (38, "反复-Segno", 0x0074, 0, 537, 356, 537, 200, 0, "repeat.Segno", segno_art),
    (39, "左圆括号", 0x00A8, 0, 700, 155, 700, 78, 0, "paren.left", lambda *b: Art(lune(*b))),
    (40, "右圆括号", 0x00A9, 0, 700, 155, 700, 78, 0, "paren.right", lambda *b: Art(lune(*b, mirror=True))),
    (41, "上滑音(箭头)", 0x00A2, 0, 500, 233, 500, 116, 0, "glide.up.arrow", lambda *b: glide_arrow(True)),
    (42, "下滑音(箭头)", 0x00A3, 0, 500, 233, 500, 116, 0, "glide.down.arrow", lambda *b: glide_arrow(False)),
    (43, "上滑音(波浪线)", 0x00A4, 0, 500, 252, 500, 126, 0, "glide.up.wave", lambda *b: glide_wave(True)),
    (44, "下滑音(波浪线)", 0x00A5, 0, 500, 252, 500, 126, 0, "glide.down.wave", lambda *b: glide_wave(False)),
    (45, "微升", 0x00A6, 0, 500, 150, 500, 75, 0, "arrow.up", lambda *b: Art(arrow_up(*b))),
    (46, "微降", 0x00A7, 0, 500, 150, 500, 75, 0, "arrow.down", lambda *b: Art(mirror_y(arrow_up(*b), (b[1] + b[3]) / 2))),
    (47, "Return", 0x002F, 0, 286, 266, 286, -50, 50, "return", lambda *b: Art(return_sign(*b))),
    (48, "Return_Section", 0x00B8, 0, 441, 441, 441, -50, 100, "return.section", return_section),
    (49, "HuaKuoHao", 0x00A0, 0, 859, 141, 1000, 0, 859, "brace", lambda *b: brace()),
    (50, "ZhenYin", 0x00AF, 0, 500, 280, 324, 0, 338, "tremolo", lambda *b: tremolo()),
    (51, "Wave_Vert", 0x00B0, 0, 500, 125, 476, 125, 500, "wave.vert", wave_vert),
    (52, "Line_Vert", 0x00B1, 0, 500, 35, 500, 35, 500, "line.vert", lambda *b: Art([ccw(rect(*b))])),
    (53, "Wave_Horz", 0x00B2, 0, 500, 476, 125, 0, 375, "wave.horz", lambda *b: wave_horz_tile()),
    (54, "Line_Horz", 0x00B3, 0, 500, 400, 35, 0, 500, "line.horz", lambda *b: Art([ccw(rect(*b))])),
    (55, "ring", 0x00B4, 0, 500, 180, 180, 90, 410, "circle.open", lambda *b: Art(ring((b[0] + b[2]) / 2, (b[1] + b[3]) / 2, 90, 90, 28, 28))),
    (56, "Circle", 0x00B5, 0, 500, 125, 125, 62, 438, "circle.filled", lambda *b: Art([ccw(ellipse((b[0] + b[2]) / 2, (b[1] + b[3]) / 2, 62.5, 62.5))])),
    (57, "rit.", 0xF05E, -29, 646, 764, 508, 308, 397, "rit", lambda *b: rit_art()),
    (58, "重复-DS1", 0xF040, 8, 363, 1153, 366, 584, -3, "repeat.DS1", lambda *b: ds_words("D.S.1", *b)),
    (59, "重复-DS2", 0xF041, 8, 363, 1153, 366, 584, -3, "repeat.DS2", lambda *b: ds_words("D.S.2", *b)),
    (60, "重复-Segno1", 0xF042, 0, 537, 714, 537, 328, 0, "repeat.Segno1", lambda *b: segno_with("1", *b)),
    (61, "重复-Segno2", 0xF043, 0, 537, 714, 537, 328, 0, "repeat.Segno2", lambda *b: segno_with("2", *b)),
    (62, "重复-DS3", 0xF044, 8, 363, 1232, 373, 624, -10, "repeat.DS3", lambda *b: ds_words("D.S.3", *b)),
    (63, "重复-DS12", 0xF045, 8, 363, 1615, 366, 816, -3, "repeat.DS12", lambda *b: ds_words("D.S.1,2", *b)),
    (64, "重复-DS13", 0xF046, 8, 363, 1615, 366, 816, -3, "repeat.DS13", lambda *b: ds_words("D.S.1,3", *b)),
    (65, "重复-DS23", 0xF047, 8, 363, 1615, 366, 816, -3, "repeat.DS23", lambda *b: ds_words("D.S.2,3", *b)),
    (66, "重复-Segno3", 0xF048, 0, 537, 714, 537, 328, 0, "repeat.Segno3", lambda *b: segno_with("3", *b)),
    (67, "重复-Segno12", 0xF049, 0, 537, 1123, 537, 562, 0, "repeat.Segno12", lambda *b: segno_with("1,2", *b)),
    (68, "重复-Segno13", 0xF04A, 0, 537, 1123, 537, 562, 0, "repeat.Segno13", lambda *b: segno_with("1,3", *b)),
    (69, "重复-Segno23", 0xF04B, 0, 537, 1123, 537, 562, 0, "repeat.Segno23", lambda *b: segno_with("2,3", *b)),
]


def table_box(code):
    """The black box of a code point's first table row, as (x0, y0, x1, y1) with Y upward."""
    for row in GLYPH_TABLE:
        if row[2] == code:
            x, y, w, h = row[3:7]
            return (x, y - h, x + w, y)
    return None


KEY_LETTERS = "CDEFGAB"


def key_letter(letter):
    """Key letters: Liberation Sans capitals (the regular weight, whose stems match the general digits
    beside them) at the scale that makes C fill its 500 x 500 box; every letter stands on the C's
    baseline with its ink from the box's left edge."""
    c = glyph_art("LiberationSans-Regular", "C")
    bb = c.bounds()
    sx = 500.0 / (bb[2] - bb[0])
    sy = 500.0 / (bb[3] - bb[1])
    art = glyph_art("LiberationSans-Regular", letter)
    lb = art.bounds()
    # G and A are wider than C: they are narrowed a little so that no letter leaves the key's box.
    sx = min(sx, 500.0 / (lb[2] - lb[0]))
    art.transform(psMat.compose(psMat.translate(-lb[0], -bb[1]), psMat.scale(sx, sy)))
    if letter in "DEFB":
        art.transform(psMat.translate(12, 0))
    return art


# ---------------------------------------------------------------------------------------------
# Chord names. The text symbols draw chord names through the alternate character set at U+F780
# ("!" .. "~") and single glyphs at U+F700 ..; the chord letters are Liberation Sans Bold capitals
# about nine tenths of a digit high (the core font's text height, 500 units, is one digit height).
# ---------------------------------------------------------------------------------------------

CHORD_CAP = 440.0
CHORD_SCALE = CHORD_CAP / 1409.0  # Liberation Sans Bold cap height in its own units


def chord_char(ch):
    art = glyph_art("LiberationSans-Bold", source("LiberationSans-Bold")[ord(ch)].glyphname)
    art.transform(psMat.scale(CHORD_SCALE))
    return art, source("LiberationSans-Bold")[ord(ch)].width * CHORD_SCALE


def roman(text):
    art = text_art("LiberationSerif-Bold", text, -40)
    art.transform(psMat.scale(CHORD_SCALE * 1409.0 / 1341.0))
    return art


def chord_sharp():
    """Sharp beside a chord letter: a little taller than the capitals and raised, as heavy as they are."""
    return Art(sharp_sign(20, 90, 250, 560, 42, 80))


def chord_flat():
    return Art(flat_sign(30, 40, 220, 600, 56))


def chord_quality(k):
    """Chord quality signs o1 .. o7, drawn raised like a superscript (they stand at full scale on the
    baseline): o1 diminished circle, o2 half-diminished, o3 major-seventh triangle, o4 augmented plus,
    o5 minor dash, o6 natural, o7 double sharp."""
    if k == 1:
        return Art(ring(150, 440, 110, 110, 34, 34))
    if k == 2:
        polys = ring(150, 440, 110, 110, 34, 34)
        polys.append(ccw([(40, 300), (80, 300), (262, 580), (222, 580)]))
        return Art(polys)
    if k == 3:
        outer = [(20, 330), (280, 330), (150, 570)]
        inner = [(78, 362), (222, 362), (150, 495)]
        return Art([ccw(outer), cw(inner)])
    if k == 4:
        return Art([ccw(rect(125, 320, 175, 560)), ccw(rect(30, 415, 270, 465))])
    if k == 5:
        return Art([ccw(rect(30, 415, 270, 465))])
    if k == 6:
        return Art(natural_sign(30, 250, 150, 610, 26, 44))
    polys = [ccw([(30, 300), (70, 300), (270, 540), (230, 540)]), ccw([(230, 300), (270, 300), (70, 540), (30, 540)])]
    return Art(polys)


def degree_letter(hollow_slash):
    """'!' and '"' of the chord character set: the diminished circle and its slashed form, sized like
    a lower-case o so that they sit in superscripts beside letters."""
    polys = ring(150, 165, 120, 120, 50, 50)
    if hollow_slash:
        polys.append(ccw([(30, 10), (80, 10), (272, 320), (222, 320)]))
    return Art(polys)


# ---------------------------------------------------------------------------------------------
# Assembly
# ---------------------------------------------------------------------------------------------


def new_font():
    f = fontforge.font()
    f.encoding = "UnicodeFull"
    f.em = UPM
    f.ascent = 800  # FontForge's em split; the metrics tables get the values below
    f.descent = 200
    f.familyname = FAMILY
    f.fontname = PS_NAME
    f.fullname = FAMILY
    f.weight = "Regular"
    f.version = VERSION
    f.copyright = ("Copyright (c) 2026 The Numbrix authors. Some glyphs are derived from Liberation Fonts "
                   "(Copyright (c) 2012 Red Hat, Inc.; digitized data Copyright (c) 2010 Google Corporation) and "
                   "from the Emmentaler music font (Copyright (c) 1996-2017 The LilyPond authors), all under the "
                   "SIL Open Font License, Version 1.1.")
    f.hhea_ascent = ASCENT
    f.hhea_ascent_add = False
    f.hhea_descent = 0
    f.hhea_descent_add = False
    f.hhea_linegap = 0
    f.os2_typoascent = ASCENT
    f.os2_typoascent_add = False
    f.os2_typodescent = 0
    f.os2_typodescent_add = False
    f.os2_typolinegap = 0
    f.os2_winascent = ASCENT
    f.os2_winascent_add = False
    f.os2_windescent = 0
    f.os2_windescent_add = False
    f.os2_use_typo_metrics = True
    f.os2_fstype = 0
    f.os2_vendor = "NBX "
    f.os2_weight = 400
    # A control-value program that only switches grid-fitting off (PUSHB 1, 1; INSTCTRL). Without any
    # TrueType program FreeType runs its auto-hinter on every outline that Qt asks for, which moves
    # points by a unit or two even for unhinted outlines; with it the outlines come back exactly as drawn.
    f.setTableData("prep", b"\xb1\x01\x01\x8e")
    lang = "English (US)"
    f.appendSFNTName(lang, "License", "This Font Software is licensed under the SIL Open Font License, Version 1.1. "
                     "This license is available with a FAQ at: https://openfontlicense.org")
    f.appendSFNTName(lang, "License URL", "https://openfontlicense.org")
    return f


def put(font, code, name, art, advance=None):
    """Writes the art into the glyph of a code point."""
    g = font.createChar(code, name)
    g.clear()
    if art.polys:
        pen = g.glyphPen(replace=False)
        for poly in art.polys:
            pen.moveTo(poly[0])
            for p in poly[1:]:
                pen.lineTo(p)
            pen.closePath()
        pen = None
        g.removeOverlap()
        # Curves through the dense polygons: within one unit of them, corners kept.
        g.simplify(1.0)
    if art.layers:
        layer = g.foreground
        for src in art.layers:
            for c in src:
                layer += c
        g.foreground = layer
        g.removeOverlap()
    g.correctDirection()
    g.addExtrema("all")
    if advance is None:
        if g.foreground.isEmpty():
            advance = 0
        else:
            bb = g.boundingBox()
            advance = int(round(bb[2] + max(0.0, bb[0])))
    g.width = int(round(advance))
    return g


def keep_inside(g, box):
    """Pulls an outline that overshoots a box by a few units (round caps after simplifying) back in."""
    bx0, by0, bx1, by1 = g.boundingBox()
    x0, y0, x1, y1 = max(box[0], bx0), max(box[1], by0), min(box[2], bx1), min(box[3], by1)
    if (x0, y0, x1, y1) != (bx0, by0, bx1, by1):
        g.transform(psMat.compose(psMat.translate(-bx0, -by0),
                                  psMat.compose(psMat.scale((x1 - x0) / (bx1 - bx0), (y1 - y0) / (by1 - by0)), psMat.translate(x0, y0))))


def snap_to_box(g, box):
    """Fits the finished outline to the black box (simplifying may pull extremes in by a fraction of a
    unit), rounds it to whole units and checks the inked box."""
    bx0, by0, bx1, by1 = g.boundingBox()
    x0, y0, x1, y1 = box
    g.transform(psMat.compose(psMat.translate(-bx0, -by0),
                              psMat.compose(psMat.scale((x1 - x0) / (bx1 - bx0), (y1 - y0) / (by1 - by0)), psMat.translate(x0, y0))))
    g.round()
    g.addExtrema("all")
    g.round()
    bb = g.boundingBox()
    for got, want in zip(bb, box):
        if abs(got - want) > 0.5:
            raise AssertionError("%s: box %s, want %s" % (g.glyphname, bb, box))


# ---------------------------------------------------------------------------------------------
# The extension set: glyphs that a document names through the symbol palette, one generator per
# palette group. Each returns (code point, glyph name, art) triples. Sizes are set against the note
# digit cell (400 x 500); ink stays within 1000 x 1000 units, the palette button's square.
# ---------------------------------------------------------------------------------------------

# The palette's runs of code points, by group (the same runs as ExtendSymbolRuns in the program).
EXTEND_GROUPS = [
    ("General1", [(0xF000, 0xF010), (0xF020, 0xF02C), (0xF030, 0xF03E), (0xF040, 0xF04B)]),
    ("General2", [(0xF050, 0xF05E), (0xF060, 0xF06F), (0xF080, 0xF096)]),
    ("General3", [(0xF0B0, 0xF0BD), (0xF0C0, 0xF0CF), (0xF0D0, 0xF0E6)]),
    ("Note1", [(0xF0F0, 0xF0FE), (0xF100, 0xF11F), (0xF120, 0xF12D), (0xF130, 0xF13D), (0xF148, 0xF14E),
               (0xF140, 0xF146)]),
    ("Note2", [(0xF580, 0xF5A2)]),
    ("Number", [(0xF150, 0xF181), (0xF182, 0xF187)]),
    ("ASCII", [(0xF190, 0xF1EB)]),
    ("Figure", [(0xF200, 0xF22A)]),
    ("FolkSong1", [(0xF300, 0xF31B), (0xF341, 0xF347), (0xF500, 0xF53E)]),
    ("FolkSong2", [(0xF480, 0xF4D2)]),
    ("Staff", [(0xF600, 0xF6DB)]),
    ("Other", [(0xF5C0, 0xF5DB)]),
]


def extend_codes(group):
    return [c for name, runs in EXTEND_GROUPS if name == group for a, b in runs for c in range(a, b + 1)]


def number_art(n, height, cx, cy):
    """The number in general digits, the height given, centred on (cx, cy); two digits are
    condensed so that the pair is about as wide as one and a half digits."""
    digits = [int(ch) for ch in str(n)]
    art = Art()
    squeeze = 1.0 if len(digits) == 1 else 0.72
    for i, d in enumerate(digits):
        polys = scale_polys(DIGITS[d](GENERAL), squeeze, 1.0)
        art.add(translate(polys, i * 400 * squeeze + i * 12, 0))
    bx0, by0, bx1, by1 = art.bounds()
    k = height / (by1 - by0)
    w = (bx1 - bx0) * k
    return fit(art, cx - w / 2, cy - height / 2, cx + w / 2, cy + height / 2)


def square_frame(x0, y0, x1, y1, t):
    return [ccw(rect(x0, y0, x1, y0 + t)), ccw(rect(x0, y1 - t, x1, y1)), ccw(rect(x0, y0, x0 + t, y1)),
            ccw(rect(x1 - t, y0, x1, y1))]


def extend_number():
    """序号: U+F150.. circled 1-20, U+F164.. 1-20 in round brackets, U+F178.. 1-10 with a full stop,
    U+F182.. 1-6 in a square frame."""
    out = []
    codes = extend_codes("Number")
    for i in range(20):
        n = i + 1
        art = number_art(n, 300, 300, 250).add(ring(300, 250, 300, 300, 42, 42))
        out.append((codes[i], "number.circled.%d" % n, art))
    for i in range(20):
        n = i + 1
        art = number_art(n, 380, 300, 250)
        bx0, _, bx1, _ = art.bounds()
        art.add(lune(bx0 - 150, -20, bx0 - 50, 520)).add(lune(bx1 + 50, -20, bx1 + 150, 520, mirror=True))
        art.transform(psMat.translate(-(bx0 - 150), 0))
        out.append((codes[20 + i], "number.paren.%d" % n, art))
    for i in range(10):
        n = i + 1
        art = number_art(n, 500, 300, 250)
        _, _, bx1, _ = art.bounds()
        art.add([ccw(rect(bx1 + 50, 0, bx1 + 130, 80))])
        bx0 = art.bounds()[0]
        art.transform(psMat.translate(-bx0, 0))
        out.append((codes[40 + i], "number.stop.%d" % n, art))
    for i in range(6):
        n = i + 1
        art = number_art(n, 300, 300, 250).add(square_frame(0, -50, 600, 550, 40))
        out.append((codes[50 + i], "number.square.%d" % n, art))
    assert len(out) == len(codes) == 56
    return out


def extend_ascii():
    """字母: U+F190 + (c - 0x21) for the printable ASCII characters "!" .. "|", in Liberation Sans at the
    note digit's height for capitals (cap height 500 units), on the baseline."""
    out = []
    codes = extend_codes("ASCII")
    k = 500.0 / 1409.0  # Liberation Sans: cap height 1409 of 2048 units
    for i, code in enumerate(codes):
        c = 0x21 + i
        art = text_art("LiberationSans-Regular", chr(c))
        art.transform(psMat.scale(k))
        bx0 = art.bounds()[0]
        art.transform(psMat.translate(-bx0, 0))
        out.append((code, "letter.%04X" % c, art))
    assert len(out) == 92
    return out


def regular(n, cx, cy, r, turn=90.0):
    """A regular polygon of n corners on the circle of radius r, the first corner at angle turn."""
    return [(cx + r * math.cos(math.radians(turn + 360.0 * i / n)), cy + r * math.sin(math.radians(turn + 360.0 * i / n)))
            for i in range(n)]


def star(n, cx, cy, r, inner):
    pts = []
    for i in range(2 * n):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(90.0 + 180.0 * i / n)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def hollow(poly, cx, cy, k):
    """The figure with a hole of the same shape, k times its size, about (cx, cy)."""
    inner = [(cx + (x - cx) * k, cy + (y - cy) * k) for (x, y) in poly]
    return [ccw(poly), cw(inner)]


def turned(polys, deg, cx, cy):
    c, s_ = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return transform_polys(polys, lambda x, y: (cx + (x - cx) * c - (y - cy) * s_, cy + (x - cx) * s_ + (y - cy) * c))


def extend_figure():
    """图形: geometric figures about the digit's height (500 units), centred on (250, 250): filled and
    hollow circle, square, triangles pointing up, down, left and right, diamond, pentagon, hexagon,
    five- and six-pointed stars, ellipse, oblong, octagon; a circle with a dot, two rings, a square
    with a dot, half-filled circle and square, plus, saltire, arrows in four directions, double
    arrows, a circle and a square crossed."""
    C, R, T = 250.0, 250.0, 48.0
    shapes = [
        ("circle", ellipse(C, C, R, R)),
        ("square", rect(30, 30, 470, 470)),
        ("triangle.up", regular(3, C, 200, 290, 90)),
        ("triangle.down", regular(3, C, 300, 290, 270)),
        ("triangle.left", regular(3, 300, C, 290, 180)),
        ("triangle.right", regular(3, 200, C, 290, 0)),
        ("diamond", regular(4, C, C, R, 90)),
        ("pentagon", regular(5, C, 265, 265, 90)),
        ("hexagon", regular(6, C, C, R, 90)),
        ("star5", star(5, C, 270, 270, 0.42)),
        ("star6", star(6, C, C, R, 0.55)),
        ("ellipse", ellipse(C + 50, C, 300, 180)),
        ("oblong", rect(0, 110, 600, 390)),
        ("octagon", regular(8, C, C, 265, 22.5)),
    ]
    figures = []
    for name, poly in shapes:
        figures.append((name + ".filled", [ccw(poly)]))
        xs = [p[0] for p in poly]
        ys = [p[1] for p in poly]
        cx, cy = sum(xs) / len(xs), sum(ys) / len(ys)  # the centre of a regular figure: an even hole
        k = 0.62 if name.startswith("star") or name.startswith("triangle") else 1.0 - 2 * T / (max(ys) - min(ys))
        figures.append((name + ".hollow", hollow(poly, cx, cy, k)))
    dot = [ccw(ellipse(C, C, 70, 70))]
    circle_ring = ring(C, C, R, R, T, T)
    square_ring = hollow(rect(30, 30, 470, 470), C, C, 1.0 - 2 * T / 440)
    figures += [
        ("circle.dot", circle_ring + dot),
        ("circle.double", circle_ring + ring(C, C, 140, 140, T, T)),
        ("square.dot", square_ring + dot),
        ("circle.half", circle_ring + [ccw(sarc(C, C, R - 1, R - 1, 90, 270))]),
        ("square.half", square_ring + [ccw(rect(30, 30, C, 470))]),
        ("plus", [ccw(rect(C - T / 2, 0, C + T / 2, 500)), ccw(rect(0, C - T / 2, 500, C + T / 2))]),
        ("saltire", turned([ccw(rect(C - T / 2, -60, C + T / 2, 560)), ccw(rect(-60, C - T / 2, 560, C + T / 2))], 45, C, C)),
    ]
    up = arrow_up(170, 0, 330, 500, 48)
    figures += [
        ("arrow.up", up),
        ("arrow.down", turned(up, 180, C, C)),
        ("arrow.left", turned(up, 90, C, C)),
        ("arrow.right", turned(up, -90, C, C)),
        ("arrow.updown", arrow_up(170, 250, 330, 520, 48) + turned(arrow_up(170, 250, 330, 520, 48), 180, C, 250)),
        ("arrow.leftright", turned(arrow_up(170, 250, 330, 520, 48) + turned(arrow_up(170, 250, 330, 520, 48), 180, C, 250), 90, C, 250)),
        ("circle.cross", circle_ring + [ccw(rect(C - T / 2, 0, C + T / 2, 500)), ccw(rect(0, C - T / 2, 500, C + T / 2))]),
        ("square.cross", square_ring + [ccw(rect(C - T / 2, 30, C + T / 2, 470)), ccw(rect(30, C - T / 2, 470, C + T / 2))]),
    ]
    codes = extend_codes("Figure")
    assert len(figures) == len(codes) == 43, len(figures)
    out = []
    for code, (name, polys) in zip(codes, figures):
        art = Art(polys)
        bx0, by0, bx1, by1 = art.bounds()
        art.transform(psMat.translate(-bx0, 0))
        out.append((code, "figure." + name, art))
    return out


def outline_key(art):
    """The art's contours with its ink box moved to the origin, rounded: tells shapes apart."""
    bx0, by0, _, _ = art.bounds()
    key = []
    for layer in art.layers:
        for c in layer:
            key.append(tuple((round(p.x - bx0), round(p.y - by0)) for p in c))
    return tuple(sorted(key))


def extend_staff():
    """线谱: staff signs from Emmentaler, a staff space being 125 units (a note digit's height spans four):
    clefs, rests, accidentals, flags, articulations and ornaments, time signatures, pedal marks, dots,
    accordion registers and note heads, in that order, each shape once; outsize signs are brought
    within the palette's 1000 units."""
    f = source("emmentaler-11")
    head = f["noteheads.s2"].boundingBox()
    k = 125.0 / (head[3] - head[1])
    order = ["clefs.", "rests.", "accidentals.", "flags.", "scripts.", "timesig.", "pedal.", "dots.", "accordion.",
             "noteheads."]
    names = []
    for prefix in order:
        names += sorted(g.glyphname for g in f.glyphs()
                        if g.glyphname.startswith(prefix) and not g.foreground.isEmpty()
                        and not g.glyphname.endswith("_change"))
    codes = extend_codes("Staff")
    out, seen = [], set()
    for name in names:
        if len(out) == len(codes):
            break
        art = glyph_art("emmentaler-11", name)
        art.transform(psMat.scale(k))
        bx0, by0, bx1, by1 = art.bounds()
        if bx1 - bx0 < 8 or by1 - by0 < 8:
            continue  # hairlines and specks do not make palette signs
        key = outline_key(art)
        if key in seen:
            continue
        seen.add(key)
        big = max(bx1 - bx0, by1 - by0)
        if big > 950:
            art.transform(psMat.scale(950.0 / big))
            bx0, by0, bx1, by1 = art.bounds()
        art.transform(psMat.translate(-bx0, 0))
        out.append((codes[len(out)], "staff." + name, art))
    assert len(out) == len(codes) == 220, len(out)
    return out


# Characters of Chinese folk-instrument scores: the gongche notes, playing techniques of bowed and
# plucked strings and of winds, percussion syllables, instruments, tempo and expression words.
FOLK_CHARACTERS = ("合四一上尺工凡六五乙仩伬仜伍亿内外推拉揉滑颤打弹挑轮扫拂勾抹托劈剔摇泛拨吟顿点双弦按压放摘提抽带擞搓绰注"
                   "进退撮分扣历捺跪撞掐擂伏煞拈掩弱强渐慢快急缓散板起收满空实虚顶搭吐叠赠剁花舌气音垛飞指呼吸仓才台七冬龙咚"
                   "八大衣匡令扎顷嘟得锣鼓钹铙镲梆笛箫笙唢呐琵琶筝胡琴阮弓把位二三九十中稍突轻重长短断连跳清浊高低平腔调韵唱"
                   "念做舞序曲尾声过门间奏头眼拍歌谣戏吹击乐器独齐领锤")


def folk_characters():
    chars = []
    for ch in FOLK_CHARACTERS:
        if ch not in chars:
            chars.append(ch)
    return chars


def cjk_art(ch):
    """One character of LXGW WenKai, its em square (1000 units) made 500 units: as tall as a note digit."""
    art = text_art("LXGWWenKai-Regular", ch)
    f = source("LXGWWenKai-Regular")
    art.transform(psMat.compose(psMat.translate(0, f.descent), psMat.scale(500.0 / f.em)))
    bx0 = art.bounds()[0]
    art.transform(psMat.translate(-bx0, 0))
    return art


def extend_folk(group, first):
    """民乐1 and 民乐2: the characters of FOLK_CHARACTERS in order, 民乐1 from the first, 民乐2 after it."""
    codes = extend_codes(group)
    chars = folk_characters()[first:first + len(codes)]
    assert len(chars) == len(codes), (group, len(chars))
    return [(code, "folk.uni%04X" % ord(ch), cjk_art(ch)) for code, ch in zip(codes, chars)]


def extend_folksong1():
    return extend_folk("FolkSong1", 0)


def extend_folksong2():
    return extend_folk("FolkSong2", len(extend_codes("FolkSong1")))


def extend_other():
    """其他: signs of Latin-1 text in Liberation Sans at the letters' size."""
    signs = "©®§¶†‡•…‰«»°±×÷µ¢£¥¹²³¬¦¿¡™¤"
    codes = extend_codes("Other")
    assert len(signs) == len(codes) == 28
    k = 500.0 / 1409.0
    out = []
    for code, ch in zip(codes, signs):
        art = text_art("LiberationSans-Regular", ch)
        art.transform(psMat.scale(k))
        art.transform(psMat.translate(-art.bounds()[0], 0))
        out.append((code, "other.uni%04X" % ord(ch), art))
    return out


# Note figures, composed in Emmentaler's units (a staff space of 250) and then halved, so that a
# staff space is 125 units: a note head with its stem is about as tall as two note digits.
NOTE_SP = 250.0
NOTE_STEM = 30.0


def emm(name, dx=0.0, dy=0.0):
    return Art().add_glyph("emmentaler-11", name, psMat.translate(dx, dy))


def note_figure(head, flags=0, up=True, dots=0, stem=True, beam_to=None):
    """A note head with its stem, flags and dots; returns the art and the stem's outer x (for beams)."""
    art = emm(head)
    hx0, hy0, hx1, hy1 = art.bounds()
    length = 3.5 * NOTE_SP + max(0, flags - 2) * 0.5 * NOTE_SP
    sx = None
    if stem:
        if up:
            sx = hx1 - NOTE_STEM
            art.add([ccw(rect(sx, 20, hx1, length))])
            if flags:
                art.merge(emm("flags.u%d" % (flags + 2), sx, length))
        else:
            sx = hx0
            art.add([ccw(rect(hx0, -length, hx0 + NOTE_STEM, -20))])
            if flags:
                art.merge(emm("flags.d%d" % (flags + 2), sx, -length))
    for i in range(dots):
        art.merge(emm("dots.dot", hx1 + 60 + i * 150, NOTE_SP / 2))
    return art


def beamed(count, beams, up):
    """count quarter heads a stem's room apart joined by beams."""
    art = Art()
    gap = 2.2 * NOTE_SP
    length = 3.5 * NOTE_SP
    hx1 = emm("noteheads.s2").bounds()[2]
    for i in range(count):
        one = note_figure("noteheads.s2", 0, up)
        one.transform(psMat.translate(i * gap, 0))
        art.merge(one)
    x0 = (hx1 - NOTE_STEM) if up else 0.0
    x1 = x0 + (count - 1) * gap + NOTE_STEM
    for b in range(beams):
        if up:
            y1 = length - b * 0.75 * NOTE_SP
            art.add([ccw(rect(x0, y1 - 0.48 * NOTE_SP, x1, y1))])
        else:
            y0 = -length + b * 0.75 * NOTE_SP
            art.add([ccw(rect(x0, y0, x1, y0 + 0.48 * NOTE_SP))])
    return art


def note_finish(art):
    art.transform(psMat.scale(125.0 / NOTE_SP))
    bx0, by0, bx1, by1 = art.bounds()
    big = max(bx1 - bx0, by1 - by0)
    if big > 950:
        art.transform(psMat.scale(950.0 / big))
    art.transform(psMat.translate(-art.bounds()[0], 0))
    return art


def note_figures():
    """Every note figure of the two note groups, in palette order."""
    figures = []
    heads = ["noteheads.s0", "noteheads.s1", "noteheads.s2", "noteheads.s2", "noteheads.s2", "noteheads.s2",
             "noteheads.s2"]
    names = ["whole", "half", "quarter", "eighth", "16th", "32nd", "64th"]
    for d, (head, name) in enumerate(zip(heads, names)):
        flags = max(0, d - 2)
        for dots in range(3):
            if d == 0:
                figures.append(("%s.dot%d" % (name, dots), note_figure(head, 0, True, dots, stem=False)))
                continue
            for up in (True, False):
                figures.append(("%s.%s.dot%d" % (name, "up" if up else "down", dots), note_figure(head, flags, up, dots)))
    for count in (2, 3, 4):
        for beams in (1, 2, 3):
            for up in (True, False):
                figures.append(("beamed%d.%d.%s" % (count, beams, "up" if up else "down"), beamed(count, beams, up)))
    for acc in ("sharp", "flat", "natural", "doublesharp", "flatflat"):
        art = emm("accidentals." + acc)
        ax1 = art.bounds()[2]
        art.merge(note_figure("noteheads.s2", 0, True).transform(psMat.translate(ax1 + 60, 0)))
        figures.append(("quarter." + acc, art))
    grace = note_figure("noteheads.s2", 1, True)
    grace.merge(emm("flags.ugrace", grace.bounds()[2] - 150, 3.5 * NOTE_SP))
    figures.append(("grace.up", grace))
    # Note heads of other shapes: with an up stem (the black and half heads) or alone (the whole).
    shaped = [n for n in sorted(g.glyphname for g in source("emmentaler-11").glyphs())
              if n.startswith("noteheads.s") and n not in ("noteheads.s0", "noteheads.s1", "noteheads.s2")]
    for n in shaped:
        if n.startswith("noteheads.s1") or n.startswith("noteheads.s2"):
            figures.append((n[10:] + ".up", note_figure(n, 0, True)))
        figures.append((n[10:], note_figure(n, 0, True, stem=False)))
    return figures


def extend_notes():
    """音符1 and 音符2: note figures from Emmentaler's heads, flags, dots and accidentals with drawn stems
    and beams: every duration from the whole to the 64th with its stem up and down and none, one or two
    dots; beamed groups of two to four notes with one to three beams; a quarter with each accidental;
    a grace note; and notes with heads of other shapes. Each shape once."""
    codes = extend_codes("Note1") + extend_codes("Note2")
    out, seen = [], set()
    for name, art in note_figures():
        if len(out) == len(codes):
            break
        art = note_finish(art)
        key = outline_key(art) + tuple(tuple((round(x), round(y)) for (x, y) in p) for p in art.polys)
        if key in seen:
            continue
        seen.add(key)
        out.append((codes[len(out)], "note." + name, art))
    assert len(out) == len(codes) == 124, len(out)
    return out


def fit_within(art, width, height):
    """Scaled evenly so that the ink is at most width x height, its left edge at x = 0."""
    bx0, by0, bx1, by1 = art.bounds()
    k = min(1.0, width / (bx1 - bx0), height / (by1 - by0))
    art.transform(psMat.scale(k))
    art.transform(psMat.translate(-art.bounds()[0], 0))
    return art


def extend_general2():
    """通用2: dynamics in Emmentaler's letters (a letter's height about that of a note digit), hairpins
    opening and closing, and tempo and expression words in Liberation Serif Bold Italic, each word at
    most the palette's 1000 units wide."""
    out = []
    dynamics = ["pppp", "ppp", "pp", "p", "mp", "mf", "f", "ff", "fff", "ffff", "sf", "sfz", "sff", "sffz", "sfp",
                "sfpp", "fp", "rf", "rfz", "fz", "sp", "spp", "pf", "n"]
    arts = []
    for d in dynamics:
        art = text_art("emmentaler-11", d)
        art.transform(psMat.scale(500.0 / 400.0))
        arts.append(("dynamic." + d, fit_within(art, 1000, 1000)))
    for cresc in (True, False):
        for length in (500, 800):
            for open_ in (160, 280):
                a, b = (0, length) if cresc else (length, 0)
                t = 30.0
                upper = stroke([(a, 250), (b, 250 + open_ / 2)], Nib(t / 2), caps="round")
                lower = stroke([(a, 250), (b, 250 - open_ / 2)], Nib(t / 2), caps="round")
                arts.append(("hairpin.%s.%d.%d" % ("cresc" if cresc else "dim", length, open_), Art(upper + lower)))
    words = ["string.", "rall.", "accel.", "a tempo", "cresc.", "dim.", "decresc.", "poco", "molto", "sub.", "simile",
             "legato", "stacc.", "dolce", "espr.", "ten.", "marc.", "sempre", "mosso", "meno", "Tempo I"]
    for w in words:
        art = text_art("LiberationSerif-BoldItalic", w)
        art.transform(psMat.scale(400.0 / 1341.0))
        arts.append(("word." + w.replace(" ", "_").replace(".", ""), fit_within(art, 1000, 1000)))
    codes = [c for c in extend_codes("General2") if c != 0xF05E]  # U+F05E is drawn for the repeat commands
    assert len(arts) == len(codes) == 53, len(arts)
    for code, (name, art) in zip(codes, arts):
        out.append((code, "general2." + name, art))
    return out


def line_kind(kind, length, t):
    """A horizontal line from x = 0 to length on y = 250: solid, dashed, dotted, double or wavy."""
    y = 250.0
    if kind == "solid":
        return [ccw(rect(0, y - t / 2, length, y + t / 2))]
    if kind == "dashed":
        dash, gap = 90.0, 50.0
        n = int((length + gap) // (dash + gap))
        return [ccw(rect(i * (dash + gap), y - t / 2, i * (dash + gap) + dash, y + t / 2)) for i in range(n)]
    if kind == "dotted":
        n = int(length // (3 * t)) + 1
        return [ccw(ellipse(t + i * (length - 2 * t) / (n - 1), y, t, t)) for i in range(n)]
    if kind == "double":
        return [ccw(rect(0, y + 40, length, y + 40 + t)), ccw(rect(0, y - 40 - t, length, y - 40))]
    return wave_band(0, length, y, 45, 150, t * 1.6, t * 0.8)


def square_bracket_piece(height, right, t=40.0, arm=110.0):
    polys = [ccw(rect(0, 0, t, height)), ccw(rect(0, 0, arm, t)), ccw(rect(0, height - t, arm, height))]
    return mirror_x(polys, arm / 2) if right else polys


def slur(width, up, t=34.0):
    h = width * 0.28
    y0, y1 = (0.0, h) if up else (h, 0.0)
    pts = bez_pts((0, y0), (width * 0.25, y1 + (h * 0.3 if up else -h * 0.3)), (width * 0.75, y1 + (h * 0.3 if up else -h * 0.3)), (width, y0), 96)
    return stroke(pts, Nib(t / 2), caps="round", press=lambda q: 0.3 + 0.7 * math.sin(math.pi * q))


def extend_general1():
    """通用1: lines (solid thin and thick, dashed, dotted, double, wavy; long lying and standing, short
    lying), square, round and angle brackets, slurs and ties above and below, volta-like corner
    brackets, ceiling and floor corners, a line ending in an arrow. The glyphs of the set drawn
    earlier (U+F008, F00C-F00E, F02C, F040-F04B) keep their places."""
    arts = []
    kinds = [("solid", 30), ("thick", 70), ("dashed", 36), ("dotted", 22), ("double", 26), ("wavy", 26)]
    for name, t in kinds:
        polys = line_kind("solid" if name == "thick" else name, 800, t)
        arts.append(("line.%s.long" % name, polys))
        arts.append(("line.%s.upright" % name, turned(polys, 90, 400, 250)))
    for name, t in kinds:
        arts.append(("line.%s.short" % name, line_kind("solid" if name == "thick" else name, 400, t)))
    for height in (500, 900):
        arts.append(("bracket.square.left.%d" % height, square_bracket_piece(height, False)))
        arts.append(("bracket.square.right.%d" % height, square_bracket_piece(height, True)))
    arts.append(("bracket.round.left.tall", lune(0, -200, 150, 700)))
    arts.append(("bracket.round.right.tall", lune(0, -200, 150, 700, mirror=True)))
    angle = stroke([(200, 550), (0, 250), (200, -50)], Nib(18), caps="round")
    arts.append(("bracket.angle.left", angle))
    arts.append(("bracket.angle.right", mirror_x(angle, 100)))
    for width in (500, 900):
        arts.append(("slur.above.%d" % width, slur(width, True)))
        arts.append(("slur.below.%d" % width, slur(width, False)))
    arts.append(("tie.above", slur(300, True, 26)))
    arts.append(("tie.below", slur(300, False, 26)))
    t = 30.0
    arts.append(("corner.left", [ccw(rect(0, 0, t, 300)), ccw(rect(0, 300 - t, 900, 300))]))
    arts.append(("corner.right", [ccw(rect(900 - t, 0, 900, 300)), ccw(rect(0, 300 - t, 900, 300))]))
    arts.append(("corner.both", [ccw(rect(0, 0, t, 300)), ccw(rect(900 - t, 0, 900, 300)), ccw(rect(0, 300 - t, 900, 300))]))
    arts.append(("ceiling.left", [ccw(rect(0, 0, t, 500)), ccw(rect(0, 500 - t, 200, 500))]))
    arts.append(("ceiling.right", [ccw(rect(200 - t, 0, 200, 500)), ccw(rect(0, 500 - t, 200, 500))]))
    arts.append(("floor.left", [ccw(rect(0, 0, t, 500)), ccw(rect(0, 0, 200, t))]))
    arts.append(("floor.right", [ccw(rect(200 - t, 0, 200, 500)), ccw(rect(0, 0, 200, t))]))
    arts.append(("line.arrow", turned(arrow_up(330, 0, 470, 800, 30), -90, 400, 250)))
    earlier = {0xF008, 0xF00C, 0xF00D, 0xF00E, 0xF02C} | set(range(0xF040, 0xF04C))
    codes = [c for c in extend_codes("General1") if c not in earlier]
    assert len(arts) == len(codes) == 40, len(arts)
    out = []
    for code, (name, polys) in zip(codes, arts):
        art = Art(polys)
        art.transform(psMat.translate(-art.bounds()[0], 0))
        out.append((code, "general1." + name, art))
    return out


def font_text(font, text, cap, scale_from):
    art = text_art(font, text)
    art.transform(psMat.scale(cap / scale_from))
    return fit_within(art, 1000, 1000)


def extend_general3():
    """通用3: fingerings (italic digits 0-9), string and position numbers (Roman I-XII and i-v), pedal marks
    from Emmentaler, octave words, tremolo strokes, breath marks and a caesura, bowings, an arpeggio, a
    glissando line and accents. U+F0D4, the system bracket drawn earlier, keeps its place."""
    arts = []
    for d in range(10):
        arts.append(("finger.%d" % d, font_text("LiberationSerif-Italic", str(d), 360, 1409)))
    for r in ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"]:
        arts.append(("roman.%s" % r, font_text("LiberationSerif-Regular", r, 400, 1341)))
    for r in ["i", "ii", "iii", "iv", "v"]:
        arts.append(("roman.lower.%s" % r, font_text("LiberationSerif-Regular", r, 300, 940)))
    for name in ["pedal.Ped", "pedal.*", "pedal.M", "pedal.P", "pedal.d", "pedal.e", "pedal.."]:
        art = glyph_art("emmentaler-11", name)
        art.transform(psMat.scale(0.5))
        arts.append((name.replace("*", "star").replace("..", "dot"), fit_within(art, 1000, 1000)))
    for w in ["8va", "8vb", "15ma", "15mb", "loco"]:
        arts.append(("octave." + w, font_text("LiberationSerif-BoldItalic", w, 360, 1341)))
    for n in range(1, 4):
        polys = []
        for i in range(n):
            y = 150 + i * 110
            polys.append(ccw([(0, y), (300, y + 90), (300, y + 150), (0, y + 60)]))
        arts.append(("tremolo.%d" % n, polys))
    arts.append(("caesura", stroke([(0, 0), (120, 400)], Nib(22)) + stroke([(110, 0), (230, 400)], Nib(22))))
    arts.append(("breath.tick", stroke([(0, 300), (80, 120), (240, 420)], Nib(20), caps="round")))
    arts.append(("breath.comma", fit_within(text_art("LiberationSerif-Bold", ","), 1000, 1000).transform(psMat.scale(0.45))))
    arts.append(("bow.up", stroke([(0, 400), (120, 0), (240, 400)], Nib(16), caps="round")))
    arts.append(("bow.down", [ccw(rect(0, 0, 30, 300)), ccw(rect(270, 0, 300, 300)), ccw(rect(0, 240, 300, 300))]))
    arts.append(("arpeggio", turned(wave_band(0, 800, 100, 40, 130, 36, 20), 90, 100, 100)))
    arts.append(("glissando", stroke([(0, 0), (700, 450)], Nib(18), caps="round")))
    arts.append(("accent", stroke([(0, 300), (300, 200), (0, 100)], Nib(17), caps="round")))
    arts.append(("marcato", [ccw([(0, 0), (150, 380), (300, 0), (220, 0), (150, 200), (80, 0)])]))
    arts.append(("tenuto", [ccw(rect(0, 220, 320, 260))]))
    codes = [c for c in extend_codes("General3") if c != 0xF0D4]
    assert len(arts) == len(codes) == 52, len(arts)
    out = []
    for code, (name, art) in zip(codes, arts):
        if not isinstance(art, Art):
            art = Art(art)
        art.transform(psMat.translate(-art.bounds()[0], 0))
        out.append((code, "general3." + name, art))
    return out


# One generator per group of the extension set.
EXTEND_GENERATORS = [extend_number, extend_ascii, extend_figure, extend_staff, extend_folksong1, extend_folksong2,
                     extend_other, extend_notes, extend_general2, extend_general1, extend_general3]


def build():
    f = new_font()
    notdef = f.createChar(-1, ".notdef")
    notdef.width = 500

    fitted = {}  # code point -> black box that the generated glyph must have
    bounded = {}  # code point -> box of the table row whose size it is drawn at, which it must not leave

    # The 70 table rows (rows 11 and 13 share U+002B; row 11's box is one unit wider and wins).
    done = set()
    for index, _, code, X, Y, W, H, _, _, glyph_name, design in GLYPH_TABLE:
        if code in done:
            continue
        done.add(code)
        box = (X, Y - H, X + W, Y)
        art = fit(design(*box), *box)
        g = put(f, code, glyph_name, art, 400 if index == 3 else None)
        snap_to_box(g, box)
        fitted[code] = box

    # Note digits: four faces of digits 0..7 and the drum mark, all in row 3's 400 x 500 cell.
    # Face 0 is the engraved grotesque, face 1 a serif face, face 2 round-ended, face 3 brush-written
    # like the script rows 0..2.
    for face in range(4):
        for d in range(9):
            code = 0x30 + face * 9 + d
            if code == 0x30:
                continue
            art = note_digit(face, d)
            put(f, code, "digit%d.face%d" % (d, face) if d < 8 else "drum.face%d" % face, art, 400)
            bounded[code] = table_box(0x30)

    # Accidentals in the natural's box: sharp U+0022 and flat U+0023.
    nx0, ny0, nx1, ny1 = table_box(0x21)
    put(f, 0x22, "sharp", Art(sharp_sign(nx0, ny0 + 37, nx1, ny1 - 37)))
    put(f, 0x23, "flat", Art(flat_sign(nx0 + 8, ny0 + 90, nx1, ny1)))
    bounded[0x22] = bounded[0x23] = table_box(0x21)

    # Meter digits U+0054.. (0..9) and general digits U+005E.. (0..9).
    for d in range(1, 10):
        put(f, 0x54 + d, "meter.%d" % d, meter_digit(d), 400)
        put(f, 0x5E + d, "general.%d" % d, general_digit(d), 400)
        bounded[0x54 + d] = table_box(0x54)
        bounded[0x5E + d] = table_box(0x5E)

    # Key letters U+0068 + MainKey: C D E F G A B (C is row 17).
    for i, letter in enumerate(KEY_LETTERS[1:], 1):
        put(f, 0x68 + i, "key." + letter, key_letter(letter))
        bounded[0x68 + i] = table_box(0x68)

    # Key prefixes "1=" .. "7=" at U+F0A0 + N - 1 ("1=" is row 18).
    for n in range(2, 8):
        put(f, 0xF0A0 + n - 1, "key.%deq" % n, key_prefix(n))
        bounded[0xF0A0 + n - 1] = table_box(0xF0A0)

    # Marks that the text symbols draw by code point.
    put(f, 0xF008, "measure.repeat", measure_repeat())
    put(f, 0xF00C, "line.extend", Art([ccw(rect(0, 232.5, 500, 267.5))]))
    put(f, 0xF00D, "enclose.left", Art(lune(0, 0, 120, 500)))
    put(f, 0xF00E, "enclose.right", Art(lune(0, 0, 120, 500, mirror=True)))
    put(f, 0xF02C, "repeat.dots", Art([ccw(ellipse(60, 60, 60, 60)), ccw(ellipse(60, 385, 60, 60))]))
    put(f, 0xF0D4, "bracket.square", square_bracket())

    # The extension set, group by group.
    for generator in EXTEND_GENERATORS:
        for code, name, art in generator():
            g = put(f, code, name, art)
            bb = g.boundingBox()
            if bb[2] - bb[0] > 1000 or bb[3] - bb[1] > 1000:
                raise AssertionError("%s: ink %s larger than the palette's 1000 units" % (name, bb))

    # Chord names: single glyphs of the bracket keys.
    put(f, 0xF700, "chord.sharp", chord_sharp())
    put(f, 0xF701, "chord.flat", chord_flat())
    for k in range(1, 8):
        put(f, 0xF70D + k - 1, "chord.o%d" % k, chord_quality(k))
    for i, letter in enumerate("ABCDEFG"):
        art, adv = chord_char(letter)
        put(f, 0xF716 + i, "chord." + letter, art, adv)
    numerals = ["I", "II", "III", "IV", "V", "VI", "VII"]
    for i, r in enumerate(numerals):
        put(f, 0xF71D + i, "chord.R%d" % (i + 1), roman(r))
        put(f, 0xF724 + i, "chord.r%d" % (i + 1), roman(r.lower()))

    # The alternate character set: U+F780 + (c - 33) for c = "!" .. "~"; U+F77F is its space.
    space = f.createChar(0xF77F, "chord.space")
    space.width = int(round(source("LiberationSans-Bold")[0x20].width * CHORD_SCALE))
    for c in range(0x21, 0x7F):
        code = 0xF780 + c - 33
        ch = chr(c)
        if ch == "!":
            put(f, code, "chord.alt.dim", degree_letter(False))
        elif ch == '"':
            put(f, code, "chord.alt.halfdim", degree_letter(True))
        elif ch == "#":
            put(f, code, "chord.alt.sharp", chord_sharp())
        else:
            art, adv = chord_char(ch)
            put(f, code, "chord.alt.%04X" % c, art, adv)

    # TrueType outlines: convert to quadratic splines here rather than while writing, so that every point
    # is rounded to whole units before the file is written and each glyph's side bearing is its true xMin.
    f.is_quadratic = True
    for g in f.glyphs():
        if g.foreground.isEmpty():
            continue
        g.addExtrema("all")
        g.round()
        if g.unicode in bounded:
            keep_inside(g, bounded[g.unicode])
            g.round()
        if g.unicode in fitted:
            bb = g.boundingBox()
            for got, want in zip(bb, fitted[g.unicode]):
                if abs(got - want) > 0.5:
                    raise AssertionError("%s: box %s after conversion, want %s" % (g.glyphname, bb, fitted[g.unicode]))
    return f, fitted


def verify(path, fitted):
    """Reads the generated file back and checks the metrics and every fitted box."""
    f = fontforge.open(path)
    assert f.em == UPM, f.em
    assert f.hhea_ascent == ASCENT and f.hhea_descent == 0, (f.hhea_ascent, f.hhea_descent)
    assert f.os2_typoascent == ASCENT and f.os2_typodescent == 0
    assert f.os2_winascent == ASCENT and f.os2_windescent == 0
    for code, box in fitted.items():
        g = f[code]
        bb = g.boundingBox()
        for got, want in zip(bb, box):
            if abs(got - want) > 1.0:
                raise AssertionError("U+%04X: box %s, want %s" % (code, bb, box))
    f.close()


def main():
    os.environ["SOURCE_DATE_EPOCH"] = SOURCE_DATE_EPOCH
    f, fitted = build()
    f.generate(OUTPUT, flags=("opentype", "no-FFTM-table", "no-hints"))
    f.close()
    verify(OUTPUT, fitted)
    print("wrote %s (%d fitted glyphs)" % (OUTPUT, len(fitted)))


if __name__ == "__main__":
    main()
