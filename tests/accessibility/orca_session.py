# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts Orca and a calculator, types on real keys as a blind clerk would, and checks what
Orca says after each step. Speech is read from the SPEECH OUTPUT lines of Orca's debug log.
Every wait is for something Orca says, with a time limit only for giving up.

Usage: orca_session.py bookcalc|tricalc PROGRAM_PATH SCRATCH_FOLDER"""
import os
import re
import subprocess
import sys
import time

SPEECH = re.compile(r" - SPEECH OUTPUT: '(.*)' ?(?:\{|None)")
# Seconds before a missing utterance fails its step.
PATIENCE = float(os.environ.get("ORCA_CHECK_PATIENCE", "30"))


class Orca:
    def __init__(self, log):
        self.log = log
        self.output = log + ".out"
        # Not --replace, which would kill every Orca of this user, the user's own among them;
        # Orca refuses to start while another runs, which ends the check.
        with open(self.output, "w") as output:
            self.process = subprocess.Popen(["orca", f"--debug-file={log}"], stdout=output, stderr=output)

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def utterances(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                return [match.group(1) for line in log if (match := SPEECH.search(line))]
        except FileNotFoundError:
            return []

    def mark(self):
        return len(self.utterances())

    def wait_for(self, since, wanted):
        """Waits until Orca has said, after the mark `since`, an utterance for which
        `wanted` holds. Gives whether it did, and the utterances said since the mark."""
        deadline = time.monotonic() + PATIENCE
        while True:
            said = self.utterances()[since:]
            if any(wanted(utterance) for utterance in said):
                return True, said
            if self.process.poll() is not None or time.monotonic() > deadline:
                return False, said
            time.sleep(0.05)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def keys(*names):
    for name in names:
        xdotool("key", "--clearmodifiers", name)


def status_line():
    """Orca+KP_Enter twice reads the status line. Orca counts a Return just before as a
    first press of KP_Enter; then the first press here reads the status line, else the
    second does."""
    orca_key("KP_Enter", times=2)


def orca_key(name, times=1):
    """A key pressed with Orca's modifier, Insert on the keypad."""
    xdotool("keydown", "KP_Insert", "key", *[name] * times, "keyup", "KP_Insert")


def type_text(text):
    xdotool("type", "--delay", "20", text)


failures = []
title = ""


def speak_title():
    orca_key("KP_Enter")


def expect_after(orca, action, what, wanted, unwanted=None):
    """Runs `action`, then waits until Orca says what `wanted` accepts. With `unwanted`,
    it then has Orca speak the window's title, and fails if anything said before that is
    unwanted: Orca says things in the order they happen. A step that fails is reported,
    and the next steps still run."""
    since = orca.mark()
    action()
    heard, said = orca.wait_for(since, wanted)
    if heard and unwanted is not None:
        spoken = len(said)
        speak_title()
        heard, said = orca.wait_for(since + spoken, says(title))
        said = orca.utterances()[since:]
        heard = heard and not any(unwanted(utterance) for utterance in said[:-1])
    print(f"{'ok' if heard else 'FAIL'}: {what}\n  Orca said: {said}")
    if not heard:
        failures.append(what)


def says(text):
    return lambda utterance: utterance.rstrip(" .") == text


def contains(text):
    return lambda utterance: text in utterance


def other_than(*texts):
    return lambda utterance: utterance.rstrip(" .") not in texts


def main():
    which, program, scratch = sys.argv[1:4]
    orca = Orca(os.path.join(scratch, "orca.log"))
    if not orca.wait_for(0, says("Screen reader on"))[0]:
        orca.stop()
        with open(orca.output) as output:
            sys.exit("FAIL: Orca did not start: " + output.read().strip())

    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       LC_ALL="en_US.UTF-8")
    global title
    if which == "bookcalc":
        first, title = "QUANTITY", "Form1"
    else:
        first, title = "SIDE A:", "TRIANGLE"
    calculator = []
    try:
        expect_after(orca, lambda: calculator.append(subprocess.Popen([program], env=environment)),
                     f"the window opening in {first!r}", says(f"{first} text"))
        if which == "bookcalc":
            check_bookcalc(orca)
        else:
            check_tricalc(orca)
        expect_after(orca, speak_title, f"the title {title!r}", says(title))
    finally:
        for process in calculator:
            process.kill()
            process.wait()
        orca.stop()
    if failures:
        sys.exit(f"orca check failed: {len(failures)} steps: {failures}")
    print("orca check passed")


def check_bookcalc(orca):
    expect_after(orca, lambda: (type_text("3"), keys("Tab")), "the caption 'PRICE/BOOK' without its blank",
                 says("PRICE/BOOK text"))
    expect_after(orca, lambda: (type_text("12.50"), keys("Tab")), "'DISCOUNT (%)'", says("DISCOUNT (%) text"))
    expect_after(orca, lambda: (type_text("10"), keys("Tab")), "the button", says("CALCULATE push button"))
    sale = ("COST $37.50, DISCOUNT AMOUNT $3.75, DISCOUNTED COST $33.75, "
            "TOTAL QUANTITY 3, TOTAL DISCOUNTS $3.75, TOTAL COST $33.75")
    expect_after(orca, lambda: keys("space"), "the sale, after Space", says(sale))
    second = ("COST $37.50, DISCOUNT AMOUNT $3.75, DISCOUNTED COST $33.75, "
              "TOTAL QUANTITY 6, TOTAL DISCOUNTS $7.50, TOTAL COST $67.50")
    expect_after(orca, lambda: keys("Return"), "the second sale, after Return", says(second))
    expect_after(orca, status_line, "the last sale again, from the status line", says(second + " statusbar"))
    expect_after(orca, lambda: keys("shift+Tab", "shift+Tab"), "the whole price '12.50'", contains("12.50 selected"))
    expect_after(orca, lambda: keys("Tab", "Tab", "Tab"), "the caption 'CLEAR' without its blank",
                 says("CLEAR push button"))
    expect_after(orca, lambda: keys("space"), "where CLEAR put the focus, and nothing else", says("QUANTITY text"),
                 unwanted=other_than("space", "QUANTITY text"))
    expect_after(orca, lambda: keys("KP_Add", "KP_Add"), "an empty cost as blank", says("COST blank"))
    keys("KP_Subtract")
    expect_after(orca, lambda: (type_text("3"), keys(*["Tab"] * 6)), "CLEAR SALE", says("CLEAR SALE push button"))
    expect_after(orca, lambda: keys("space"), "where CLEAR SALE put the focus, and nothing else",
                 says("QUANTITY text"), unwanted=other_than("space", "QUANTITY text"))
    expect_after(orca, lambda: keys("KP_Add", "KP_Add"), "empty totals as blank", says("TOTAL COST blank"))
    keys("KP_Subtract")
    expect_after(orca, lambda: (type_text("x"), keys("Tab", "Tab", "Tab", "space")), "the error box, in full",
                 contains("ONLY NUMERIC VALUES FOR INPUT, PLEASE"))
    expect_after(orca, lambda: keys("Return"), "the focus back where it was", says("CALCULATE push button"))
    # Another key before Orca+KP_Enter, which Orca would count as Return pressed twice.
    expect_after(orca, lambda: keys("Tab"), "the next button", says("CLEAR push button"))


def check_tricalc(orca):
    expect_after(orca, lambda: (type_text("30"), keys("Tab")), "the second box", says("SIDE B: text"))
    expect_after(orca, lambda: (type_text("40"), keys("Tab")), "the caption 'CLEAR'", says("CLEAR push button"))
    expect_after(orca, lambda: keys("Tab"), "the button", says("COMPUTE push button"))
    expect_after(orca, lambda: keys("space"), "side C, after Space", says("SIDE C: 50"))
    expect_after(orca, status_line, "side C again, from the status line", says("SIDE C: 50 statusbar"))
    expect_after(orca, lambda: keys("shift+Tab", "shift+Tab"), "the whole side '40'", contains("40 selected"))
    expect_after(orca, lambda: keys("Tab"), "back on CLEAR", says("CLEAR push button"))
    expect_after(orca, lambda: keys("space"), "where CLEAR put the focus, and nothing else", says("SIDE A: text"),
                 unwanted=other_than("space", "SIDE A: text"))
    expect_after(orca, lambda: keys("KP_Add", "KP_Add"), "an empty side C as blank", says("SIDE C: blank"))
    keys("KP_Subtract")


if __name__ == "__main__":
    main()
