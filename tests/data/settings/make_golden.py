#!/usr/bin/env python3
"""Writes the golden settings files from the record tables, independently of the program's code.

Run once by hand; the files it writes are committed beside it.
"""
import struct


def i16(v):
    return struct.pack('<h', v)


def i32(v):
    return struct.pack('<i', v)


def u8(v):
    return struct.pack('<B', v)


def text(s, width):
    return s.encode('ascii').ljust(width, b' ')


def rgb(r, g, b):
    return r | (g << 8) | (b << 16)


# ClipHollin.def as a new data folder gets it (the file was empty: FirstRunDone 0).
options = b''.join([
    b'2.10',               # 0 Version
    i16(0),                # 4 PasteFileClips
    u8(0),                 # 6 CurrentSheet
    i16(0),                # 7 PasteMethod
    i16(0), i16(0), i16(0), i16(0),  # 9..15 EdgeTop, EdgeBottom, EdgeLeft, EdgeRight
    i16(1),                # 17 NoFullReminder
    i16(0),                # 19 StartMinimized
    i16(0),                # 21 PicFileCounter
    i16(0),                # 23 HotKeyCode
    i16(0),                # 25 PasteMode
    i16(0),                # 27 FirstRunDone
    text('MS Sans Serif', 125),  # 29 PicTextFontName
    i16(8),                # 154 PicTextFontSize
    i16(1),                # 156 PicTextBorder
    i16(0),                # 158 PicTextTransparent
    i32(0),                # 160 PicTextColor
    i32(rgb(255, 255, 255)),  # 164 PicTextBackColor
    i16(0), i16(0), i16(0), i16(0),  # 168..174 bold, underline, italic, strikethru
    i16(45),               # 176 RotateAngle
    i16(-1),               # 178 CaptureSound
    i16(0),                # 180 ReduceUnits
    struct.pack('<f', 5.0),  # 182 ReduceWidth
    i32(rgb(128, 255, 255)),  # 186 ShapeColor
    i32(0),                # 190 ShapeGradColor1
    i32(rgb(255, 255, 0)),  # 194 ShapeGradColor2
    i16(3),                # 198 LineWidth
    i16(5),                # 200 ShapeKind
    i16(0),                # 202 HotKeyModifier
    u8(0),                 # 204 CurrentView
    i16(0), i16(0), i16(0),  # 205..209 CaptureOff, HistoryOff, NoDeleteConfirm
    b'\0' * 127,           # 211 ListFontName
    i16(0),                # 338 EdgeDelay
    i16(500),              # 340 BulkPasteDelay
    i16(0),                # 342 GraphicFromFiles
    i16(0),                # 344 NoTrash
    text('MS Sans Serif', 125),  # 346 EditorFontName
    i16(8),                # 471 EditorFontSize
    i16(0), i16(0), i16(0), i16(0),  # 473..479 bold, underline, italic, strikethru
    i16(0),                # 481 EditorWindowState
    i32(0), i32(0),        # 483, 487 EditorHeight, EditorWidth
    i32(0), i32(0), i32(0), i32(0),  # 491..503 kept: top, left, max top, max left
    u8(1),                 # 507 EditorUseTools
    i16(-1),               # 508 HistoryLatestFirst
    i16(-1),               # 510 ShowInTaskbar
    i16(-1),               # 512 BookmarkPointer
    i16(-1),               # 514 LastUsedPointer
    i16(2),                # 516 PlannerStart
    i16(0),                # 518 CloseToTray
    i16(0),                # 520 BoldFont
    u8(0),                 # 522 CellNumberColors
    u8(4),                 # 523 PicturePasteOption
    u8(0), u8(0), u8(0),   # 524..526 LargeButtons, LargeGraphicFormat, ClipMenuExpanded
    u8(5),                 # 527 EncryptOption
    i16(0),                # 528 LogonOption
    i16(-1),               # 530 LogonHelp
])
assert len(options) == 532, len(options)


def view(top, left, special, sheet):
    b_on = 0 if special else -1
    return b''.join([
        i32(top), i32(left), i32(9210), i32(11760),  # WinTop, WinLeft, WinHeight, WinWidth
        i16(0), i16(0), i16(0),  # OnTop, HScrollPos, VScrollPos
        u8(sheet),               # Sheet
        i16(0), i16(-1), i16(-1),  # AutoMinimize, ClipsVertical, LatestFirst
        i16(2), i32(60), i32(60),  # ViewerOption, ViewerTop, ViewerLeft
        i16(0), i16(0),          # KeyboardMethod, BFF
        i16(b_on), i16(b_on), i16(0), i16(b_on),  # BNet, BEmail, BDial, BRunOpen
        i16(0), i16(0), i16(0),  # Btxt, BUcLc, BDos
        i16(0), i16(0), i16(1), i16(0), i16(0),  # VLetterRow, VLetterColumn, MarkerCell, HLetterRow, HLetterColumn
    ])


# A 1920 x 1080 screen at 15 twips per pixel is 28800 x 16200 twips; the default window centred on it.
centred_left = (28800 - 11760) // 2
centred_top = (16200 - 9210) // 2
views = b''.join([view(centred_top, centred_left, False, 0) for _ in range(8)]
                 + [view(60, 60, True, 20), view(60, 60, True, 21)])
assert len(views) == 670

# Chevrons, HTML, single returns, word wrap, spaces and blank lines on; the rest off; 18 reserved zeros.
txt = bytes([1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0]) + i16(0) + b'\0' * 18
assert len(txt) == 31
views2 = txt * 10

groups = b''.join([text('Sheet %d' % (i + 1), 20) + i16(0) for i in range(20)])
assert len(groups) == 440

for name, data in [('ClipHollin.def', options), ('Views.dat', views), ('Views2.dat', views2),
                   ('Groups.dat', groups)]:
    with open(name, 'wb') as f:
        f.write(data)
