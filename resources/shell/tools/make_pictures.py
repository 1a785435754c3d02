#!/usr/bin/env python3
"""Draws the shell's built-in pictures (simple line icons) as PNG files.

Run from resources/shell: python3 tools/make_pictures.py
"""
import math
import os
import struct
import zlib

SS = 4  # supersampling


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.W, self.H = w * SS, h * SS
        self.px = [[(0, 0, 0, 0)] * self.W for _ in range(self.H)]

    def _put(self, x, y, c):
        if 0 <= x < self.W and 0 <= y < self.H:
            self.px[y][x] = c

    def fill(self, test, c, box=None):
        x0, y0, x1, y1 = box if box else (0, 0, self.w, self.h)
        for Y in range(max(0, int(y0 * SS)), min(self.H, int(math.ceil(y1 * SS)))):
            for X in range(max(0, int(x0 * SS)), min(self.W, int(math.ceil(x1 * SS)))):
                if test((X + 0.5) / SS, (Y + 0.5) / SS):
                    self._put(X, Y, c)

    def rect(self, x0, y0, x1, y1, c):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, c, (x0, y0, x1, y1))

    def rrect(self, x0, y0, x1, y1, r, c):
        def t(x, y):
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.fill(t, c, (x0, y0, x1, y1))

    def ring(self, cx, cy, r, width, c, a0=0, a1=360):
        def t(x, y):
            d = math.hypot(x - cx, y - cy)
            if abs(d - r) > width / 2:
                return False
            a = math.degrees(math.atan2(-(y - cy), x - cx)) % 360
            return a0 <= a <= a1 if a0 <= a1 else (a >= a0 or a <= a1)
        self.fill(t, c, (cx - r - width, cy - r - width, cx + r + width, cy + r + width))

    def disc(self, cx, cy, r, c):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, c,
                  (cx - r, cy - r, cx + r, cy + r))

    def line(self, xa, ya, xb, yb, width, c):
        dx, dy = xb - xa, yb - ya
        L2 = dx * dx + dy * dy or 1

        def t(x, y):
            u = max(0, min(1, ((x - xa) * dx + (y - ya) * dy) / L2))
            return math.hypot(x - (xa + u * dx), y - (ya + u * dy)) <= width / 2
        pad = width
        self.fill(t, c, (min(xa, xb) - pad, min(ya, yb) - pad, max(xa, xb) + pad, max(ya, yb) + pad))

    def outline(self, x0, y0, x1, y1, width, c):
        self.line(x0, y0, x1, y0, width, c)
        self.line(x1, y0, x1, y1, width, c)
        self.line(x1, y1, x0, y1, width, c)
        self.line(x0, y1, x0, y0, width, c)

    def poly(self, pts, c):
        def t(x, y):
            inside = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            return inside
        xs = [p[0] for p in pts]
        ys = [p[1] for p in pts]
        self.fill(t, c, (min(xs), min(ys), max(xs), max(ys)))

    def vgradient(self, top, bottom):
        for Y in range(self.H):
            f = Y / max(1, self.H - 1)
            c = tuple(int(top[i] + (bottom[i] - top[i]) * f) for i in range(4))
            for X in range(self.W):
                self.px[Y][X] = c

    def save(self, path):
        rows = []
        for y in range(self.h):
            row = bytearray([0])
            for x in range(self.w):
                acc = [0, 0, 0, 0]
                for sy in range(SS):
                    for sx in range(SS):
                        r, g, b, a = self.px[y * SS + sy][x * SS + sx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                n = SS * SS
                a = acc[3] / n
                if acc[3]:
                    row += bytes([int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(a)])
                else:
                    row += bytes([0, 0, 0, 0])
            rows.append(bytes(row))
        raw = b"".join(rows)

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(png)


GREY = (168, 173, 184, 255)
LIGHT = (239, 240, 241, 255)
CYAN = (44, 172, 206, 255)
WHITE = (255, 255, 255, 255)


def user(c, col, s=20):
    k = s / 20
    c.disc(10 * k, 6.5 * k, 3.8 * k, col)
    c.ring(10 * k, 19 * k, 7.5 * k, 2 * k, col, 20, 160)


def lock(c, col, s=20):
    k = s / 20
    c.ring(10 * k, 8 * k, 4 * k, 1.8 * k, col, 0, 180)
    c.line(6 * k, 8 * k, 6 * k, 10 * k, 1.8 * k, col)
    c.line(14 * k, 8 * k, 14 * k, 10 * k, 1.8 * k, col)
    c.rrect(4 * k, 9.5 * k, 16 * k, 18 * k, 1.5 * k, col)


def host(c, col, s=20):
    k = s / 20
    c.outline(3 * k, 4 * k, 17 * k, 13.5 * k, 1.8 * k, col)
    c.line(10 * k, 14 * k, 10 * k, 16.5 * k, 1.8 * k, col)
    c.line(6 * k, 17 * k, 14 * k, 17 * k, 1.8 * k, col)


def eye(c, col, crossed):
    c.ring(12, 18, 11, 1.8, col, 30, 150)
    c.ring(12, 6, 11, 1.8, col, 210, 330)
    c.disc(12, 12, 3, col)
    if crossed:
        c.line(5, 19, 19, 5, 1.8, col)


def main():
    out = "images"
    for name, fn in (("user", user), ("password", lock), ("host", host)):
        for suffix, col in (("", GREY), ("S", CYAN)):
            cv = Canvas(20, 20)
            fn(cv, col)
            cv.save(f"{out}/login/{name}{suffix}.png")
    for name, col, crossed in (("show", GREY, True), ("show_hover", LIGHT, True),
                               ("showS", CYAN, False), ("showS_hover", LIGHT, False)):
        cv = Canvas(24, 24)
        eye(cv, col, crossed)
        cv.save(f"{out}/login/{name}.png")

    # title bar buttons (32 x 32)
    def tb(name, draw, col=GREY):
        cv = Canvas(32, 32)
        draw(cv, col)
        cv.save(f"{out}/title/{name}.png")
    for suffix, col in (("", GREY), ("_hover", WHITE)):
        tb("min" + suffix, lambda c, k: c.line(9, 16, 23, 16, 2, k), col)
        tb("max" + suffix, lambda c, k: c.outline(9, 9, 23, 23, 2, k), col)
        tb("restore" + suffix, lambda c, k: (c.outline(9, 12, 20, 23, 2, k),
                                              c.line(12, 9, 23, 9, 2, k), c.line(23, 9, 23, 20, 2, k)), col)
        tb("close" + suffix, lambda c, k: (c.line(9, 9, 23, 23, 2, k), c.line(23, 9, 9, 23, 2, k)), col)
        tb("menu" + suffix, lambda c, k: (user(c, k, 32)), col)
        tb("set" + suffix, lambda c, k: (c.ring(16, 16, 7, 2.4, k), c.disc(16, 16, 2.2, k),
                                          [c.line(16 + 8.5 * math.cos(a), 16 + 8.5 * math.sin(a),
                                                  16 + 11 * math.cos(a), 16 + 11 * math.sin(a), 3, k)
                                           for a in [i * math.pi / 4 for i in range(8)]]), col)
        tb("download" + suffix, lambda c, k: (c.line(16, 7, 16, 20, 2, k), c.line(10, 15, 16, 21, 2, k),
                                               c.line(22, 15, 16, 21, 2, k), c.line(8, 25, 24, 25, 2, k)), col)

    cv = Canvas(20, 20)
    cv.disc(10, 10, 8, CYAN)
    cv.line(6, 10, 9, 13, 2, WHITE)
    cv.line(9, 13, 14.5, 7, 2, WHITE)
    cv.save(f"{out}/main/cardchoosed.png")
    cv = Canvas(20, 20)
    cv.ring(10, 10, 7.5, 1.5, GREY)
    cv.save(f"{out}/main/cardunchoosed.png")

    # user menu (16 x 16)
    def m(name, draw):
        cv = Canvas(16, 16)
        draw(cv)
        cv.save(f"{out}/sys/{name}.png")
    m("drop_user", lambda c: user(c, LIGHT, 16))
    m("drop_exit", lambda c: (c.ring(8, 8.5, 5.5, 1.6, LIGHT, 120, 60), c.line(8, 1.5, 8, 8, 1.6, LIGHT)))
    m("drop_edit", lambda c: (c.line(3, 13, 12, 4, 2, LIGHT), c.line(2.5, 14, 5, 14, 1.4, LIGHT)))
    m("drop_lock", lambda c: lock(c, LIGHT, 16))
    m("drop_language", lambda c: (c.ring(8, 8, 6, 1.4, LIGHT), c.line(2, 8, 14, 8, 1.2, LIGHT),
                                   c.ring(8, 8, 3, 1.2, LIGHT, 90, 270)))
    m("drop_help", lambda c: (c.ring(8, 8, 6.3, 1.4, LIGHT), c.ring(8, 6.5, 2.2, 1.4, LIGHT, 300, 180),
                               c.line(8, 8.7, 8, 10, 1.4, LIGHT), c.disc(8, 12, 0.9, LIGHT)))
    m("drop_about", lambda c: (c.ring(8, 8, 6.3, 1.4, LIGHT), c.line(8, 7, 8, 11.5, 1.6, LIGHT),
                                c.disc(8, 4.8, 0.9, LIGHT)))
    cv = Canvas(16, 16)
    cv.line(8, 3, 8, 13, 2, LIGHT)
    cv.line(3, 8, 13, 8, 2, LIGHT)
    cv.save(f"{out}/devmanage/add_16_pressed.png")
    cv = Canvas(16, 16)
    cv.poly([(3, 5), (13, 5), (8, 11)], LIGHT)
    cv.save(f"{out}/liveview/ptz_down.png")

    # pictures beside the program
    files = "files/image/logo"
    cv = Canvas(640, 340)
    cv.vgradient((30, 33, 41, 255), (14, 15, 19, 255))
    cv.outline(0.5, 0.5, 639.5, 339.5, 1, (59, 66, 82, 255))
    cv.save(f"{files}/bg.png")
    cv = Canvas(200, 160)
    cv.rrect(30, 45, 140, 115, 14, CYAN)
    cv.poly([(140, 62), (180, 42), (180, 118), (140, 98)], CYAN)
    cv.disc(70, 80, 20, (30, 33, 41, 255))
    cv.disc(70, 80, 11, CYAN)
    cv.save(f"{files}/loginlogo.png")
    cv = Canvas(40, 40)
    cv.rrect(6, 12, 26, 28, 4, CYAN)
    cv.poly([(26, 16), (35, 11), (35, 29), (26, 24)], CYAN)
    cv.disc(14, 20, 3.5, (30, 33, 41, 255))
    cv.save(f"{files}/navIcon.png")


if __name__ == "__main__":
    main()
