#!/usr/bin/env python3
"""A log-on form of two entries for the logon window tests.

Usage: tk_form.py OUTPUT_FILE [TITLE]
Writes both entries' texts as a JSON list (UTF-8) to OUTPUT_FILE whenever one changes, once when ready,
and on exit (window closed or SIGTERM), and the index of the entry that gets the focus to OUTPUT_FILE.focus.
The first entry has the focus; Tab moves between them.
"""
import json
import os
import signal
import sys
import tkinter as tk

output = sys.argv[1]
title = sys.argv[2] if len(sys.argv) > 2 else "Log-on form"

root = tk.Tk()
root.title(title)
texts = [tk.StringVar(), tk.StringVar()]
entries = []
for label, text in zip(("User name", "Password"), texts):
    tk.Label(root, text=label).pack(anchor="w", padx=10)
    entry = tk.Entry(root, textvariable=text, width=40)
    entry.pack(padx=10, pady=4)
    entries.append(entry)


def save(*_):
    partial = output + ".part"
    with open(partial, "w", encoding="utf-8") as f:
        json.dump([t.get() for t in texts], f, ensure_ascii=False)
    os.replace(partial, output)


def note_focus(index):
    partial = output + ".focus.part"
    with open(partial, "w", encoding="utf-8") as f:
        f.write(str(index))
    os.replace(partial, output + ".focus")


def finish(*_):
    save()
    root.destroy()


def ready():
    entries[0].focus_force()
    save()


def wake():
    # Python runs signal handlers only between its own steps; this keeps it stepping.
    root.after(100, wake)


for index, entry in enumerate(entries):
    entry.bind("<FocusIn>", lambda _event, index=index: note_focus(index))
for text in texts:
    text.trace_add("write", save)
root.protocol("WM_DELETE_WINDOW", finish)
signal.signal(signal.SIGTERM, lambda *_: root.after(0, finish))
root.after(100, ready)
wake()
root.mainloop()
