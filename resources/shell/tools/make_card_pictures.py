#!/usr/bin/env python3
"""Draws the pictures of the function-card home page: one card icon per function, the
add/delete card, the page's background and borders, and the page-switch and section
navigation icons.

Run from resources/shell: python3 tools/make_card_pictures.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_pictures import Canvas  # noqa: E402

WHITE = (255, 255, 255, 255)
GREY = (168, 173, 184, 255)
CYAN = (44, 172, 206, 255)
DARK = (30, 33, 41, 255)

GROUP_COLOURS = {
    "Basic": (44, 172, 206, 255),
    "Configuration": (74, 144, 226, 255),
    "Configuratione": (74, 144, 226, 255),
    "face": (56, 193, 114, 255),
    "car": (245, 166, 35, 255),
    "mulit": (142, 124, 195, 255),
    "checking": (26, 188, 156, 255),
    "temperature": (229, 91, 91, 255),
    "thermalTem2": (230, 126, 34, 255),
    "liveVideo": (74, 144, 226, 255),
    "monitor": (44, 172, 206, 255),
    "add": (90, 98, 116, 255),
}

S = 72  # icon size


def camera(c, k):
    c.rrect(14, 26, 46, 48, 4, k)
    c.poly([(46, 31), (58, 24), (58, 50), (46, 43)], k)


def play(c, k):
    c.ring(36, 36, 18, 3, k)
    c.poly([(31, 26), (47, 36), (31, 46)], k)


def box(c, k):
    c.outline(16, 20, 56, 52, 3, k)
    c.line(16, 30, 56, 30, 3, k)
    c.disc(48, 41, 3, k)


def grid(c, k):
    for x in (16, 38):
        for y in (16, 38):
            c.rrect(x, y, x + 18, y + 18, 2, k)


def bell(c, k):
    c.poly([(36, 14), (52, 50), (20, 50)], k)
    c.line(36, 28, 36, 40, 3, DARK)
    c.disc(36, 45, 2, DARK)


def lens(c, k):
    c.ring(31, 31, 12, 3.5, k)
    c.line(40, 40, 54, 54, 5, k)


def bars(c, k):
    for i, h in enumerate((14, 26, 20, 34)):
        c.rect(16 + i * 11, 54 - h, 24 + i * 11, 54, k)


def pin(c, k):
    c.disc(36, 30, 13, k)
    c.poly([(25, 36), (47, 36), (36, 56)], k)
    c.disc(36, 30, 5, DARK)


def lines(c, k):
    c.outline(18, 14, 54, 58, 3, k)
    for y in (26, 36, 46):
        c.line(25, y, 47, y, 3, k)


def tree(c, k):
    c.rect(30, 14, 42, 26, k)
    c.line(36, 26, 36, 36, 3, k)
    c.line(20, 36, 52, 36, 3, k)
    for x in (14, 30, 46):
        c.rect(x, 44, x + 12, 56, k)
    c.line(20, 36, 20, 44, 3, k)
    c.line(52, 36, 52, 44, 3, k)


def person(c, k):
    c.disc(36, 26, 9, k)
    c.ring(36, 58, 18, 5, k, 20, 160)


def server(c, k):
    for y in (16, 31, 46):
        c.rrect(18, y, 54, y + 11, 2, k)
        c.disc(47, y + 5.5, 2, DARK)


def gear(c, k):
    c.ring(36, 36, 11, 5, k)
    for i in range(8):
        a = i * math.pi / 4
        c.line(36 + 14 * math.cos(a), 36 + 14 * math.sin(a), 36 + 19 * math.cos(a),
               36 + 19 * math.sin(a), 6, k)


def database(c, k):
    c.rrect(18, 16, 54, 56, 8, k)
    for y in (28, 40):
        c.line(18, y, 54, y, 2.5, DARK)


def face(c, k):
    c.ring(36, 36, 18, 3, k)
    c.disc(30, 32, 2.5, k)
    c.disc(42, 32, 2.5, k)
    c.ring(36, 38, 9, 2.5, k, 200, 340)


def car(c, k):
    c.rrect(14, 32, 58, 48, 4, k)
    c.poly([(22, 32), (28, 20), (44, 20), (50, 32)], k)
    c.disc(24, 49, 5, DARK)
    c.disc(48, 49, 5, DARK)
    c.disc(24, 49, 3, k)
    c.disc(48, 49, 3, k)


def thermometer(c, k):
    c.rrect(31, 12, 41, 46, 5, k)
    c.disc(36, 50, 9, k)
    c.line(36, 22, 36, 46, 3, DARK)


def mail(c, k):
    c.outline(14, 22, 58, 52, 3, k)
    c.line(14, 22, 36, 40, 3, k)
    c.line(58, 22, 36, 40, 3, k)


def screen(c, k):
    c.outline(14, 16, 58, 46, 3, k)
    c.line(36, 46, 36, 54, 3, k)
    c.line(26, 56, 46, 56, 3, k)


def plus(c, k):
    c.line(36, 18, 36, 54, 5, k)
    c.line(18, 36, 54, 36, 5, k)


def archive(c, k):
    lines(c, k)
    c.line(44, 44, 54, 54, 3, k)


def clock(c, k):
    c.ring(36, 36, 18, 3, k)
    c.line(36, 36, 36, 24, 3, k)
    c.line(36, 36, 45, 40, 3, k)


def sort(c, k):
    lines(c, k)
    c.disc(48, 48, 7, k)


GLYPHS = {
    "card_Basic_liveVideo": camera, "card_Basic_playback": play,
    "card_Configuration_deviceManage": box, "card_Basic_layout": grid,
    "card_liveVideo": server, "card_Configuration_log": lines, "card_Basic_map": pin,
    "card_Basic_alarm": bell, "card_Configuration_organization": tree,
    "card_Configuration_user": person, "card_Basic_alarmSeach": lens, "card_Basic_statis": bars,
    "card_face_live": face, "card_Configuration_deviceSet": gear,
    "card_Configuration_server": server, "card_temperature_alarm_tem": bell,
    "card_temperature_search": lens, "card_mulit_live": camera,
    "card_temperature_healthArchive": archive, "card_car_live": car,
    "card_face_entranceGuard": person, "card_face_search": lens, "card_car_search": lens,
    "card_mulit_search": lens, "card_face_datebase": database, "card_car_datebase": database,
    "card_face_set": gear, "card_car_set": gear, "card_mulit_statis": bars,
    "card_temperature_statis": bars, "card_thermalTem2_set": gear,
    "card_thermalTem2_search": lens, "card_thermalTem2_historyTem": clock,
    "card_checking_live": camera, "card_checking_search": lens, "card_checking_set": gear,
    "card_temperature_set": gear, "card_Configuratione_mail": mail, "card_face_sort": sort,
    "card_monitor": screen, "card_temperature_live": thermometer, "card_add": plus,
}


def colour_of(name):
    part = name[len("card_"):].split("_")[0]
    return GROUP_COLOURS.get(part, CYAN)


def main():
    out = "files/image/functioncars"
    for name, glyph in GLYPHS.items():
        cv = Canvas(S, S)
        cv.rrect(2, 2, S - 2, S - 2, 14, colour_of(name))
        glyph(cv, WHITE)
        cv.save(f"{out}/{name}.png")

    logo = "files/image/logo"
    cv = Canvas(160, 90)
    cv.vgradient((34, 38, 48, 255), (18, 20, 26, 255))
    cv.save(f"{logo}/CardpageBackground.png")
    for name, x in (("CardpagLeftBorder", 1), ("CardpageRightBorder", 4)):
        cv = Canvas(6, 60)
        cv.rect(x, 0, x + 1, 60, (59, 66, 82, 255))
        cv.save(f"{logo}/{name}.png")

    img = "images/main"
    for suffix, col in (("", GREY), ("S", CYAN)):
        cv = Canvas(22, 22)
        cv.poly([(11, 2), (13.6, 8), (20, 8.4), (15, 12.6), (16.6, 19), (11, 15.4), (5.4, 19),
                 (7, 12.6), (2, 8.4), (8.4, 8)], col)
        cv.save(f"{img}/nav_favCard{suffix}.png")
        cv = Canvas(22, 22)
        for x in (3, 12):
            for y in (3, 12):
                cv.rrect(x, y, x + 7, y + 7, 1.5, col)
        cv.save(f"{img}/nav_allCard{suffix}.png")
    # Section navigation: a vertical line through dots; the selected dot is filled.
    for name, top, bottom, selected in (
            ("nav_card_dot_line", True, True, False), ("nav_card_dot_middle", True, True, True),
            ("nav_card_dot_top_line", False, True, False), ("nav_card_dot_top", False, True, True),
            ("nav_card_dot_bottom_line", True, False, False),
            ("nav_card_dot_bottom", True, False, True)):
        cv = Canvas(30, 30)
        if top:
            cv.rect(14.5, 0, 15.5, 10, GREY)
        if bottom:
            cv.rect(14.5, 20, 15.5, 30, GREY)
        if selected:
            cv.disc(15, 15, 5, CYAN)
        else:
            cv.ring(15, 15, 4, 1.2, GREY)
        cv.save(f"{img}/{name}.png")
    # The alarm button of the title bar's ticker.
    for suffix, col in (("", GREY), ("_hover", WHITE)):
        cv = Canvas(32, 32)
        cv.ring(16, 15, 7, 2.4, col, 0, 180)
        cv.rect(8.8, 15, 11.2, 22, col)
        cv.rect(20.8, 15, 23.2, 22, col)
        cv.rrect(6, 21, 26, 23.5, 1, col)
        cv.disc(16, 25.5, 2, col)
        cv.save(f"{img}/alarm_lamp{suffix}.png")


if __name__ == "__main__":
    main()
