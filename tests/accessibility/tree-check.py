# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a calculator's window through AT-SPI, as a screen reader does: every field has a
name and is labelled by its caption; a sale or computation typed and clicked through the
accessibility interfaces shows in the result labels' names."""
import sys
import time

import pyatspi


def find_application(name):
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            if application is not None and application.name == name:
                return application
        time.sleep(0.1)
    sys.exit(f"no accessible application {name}")


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def by_role(application, role):
    return [node for node in walk(application) if node.getRole() == role]


def labelled_by(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return [name.strip() for name in names]


def check(condition, message):
    if not condition:
        sys.exit("FAIL: " + message)
    print("ok:", message)


which = sys.argv[1]
application = find_application(which)
boxes = by_role(application, pyatspi.ROLE_TEXT) + by_role(application, pyatspi.ROLE_ENTRY)
buttons = {node.name: node for node in by_role(application, pyatspi.ROLE_PUSH_BUTTON)}
labels = by_role(application, pyatspi.ROLE_LABEL)

if which == "bookcalc":
    fields = {"QUANTITY": "3", "PRICE/BOOK": "12.50", "DISCOUNT (%)": "10"}
    button = "CALCULATE"
    results = {"COST": "$37.50", "DISCOUNT AMOUNT": "$3.75", "DISCOUNTED COST": "$33.75",
               "TOTAL QUANTITY": "3", "TOTAL DISCOUNTS": "$3.75", "TOTAL COST": "$33.75"}
else:
    fields = {"SIDE A": "3", "SIDE B": "4"}
    button = "COMPUTE"
    results = {"SIDE C:": "5"}

named = {box.name: box for box in boxes}
for name, text in fields.items():
    check(name in named, f"a text box is named {name!r} (names: {sorted(named)})")
    box = named[name]
    check(any(label.rstrip(":") == name for label in labelled_by(box)), f"{name!r} is labelled by its caption")
    box.queryEditableText().setTextContents(text)

check(button in buttons, f"a button is named {button!r}")
action = buttons[button].queryAction()
action.doAction(0)

for caption, shown in results.items():
    matching = [label for label in labels if caption in labelled_by(label)]
    check(len(matching) == 1, f"one result is labelled by {caption!r}")
    # The click runs in the program's own event loop: wait until the name has come.
    for _ in range(100):
        if matching[0].name == shown:
            break
        time.sleep(0.05)
    check(matching[0].name == shown, f"{caption!r} reads {matching[0].name!r}, expected {shown!r}")
print("screen reader check passed")
