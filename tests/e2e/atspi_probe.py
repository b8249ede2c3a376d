"""Looks at the running program through AT-SPI, as a screen reader would.

Usage: atspi_probe.py gauge N    prints the gauge's minimum and maximum, then "ready", and
                                 waits up to 20 seconds for its value to read N
       atspi_probe.py press      runs the press action of the one label that offers it and
                                 prints its action names, their keys and its name before
                                 and after
       atspi_probe.py labels     prints each object that another labels, by role and name,
                                 with the names of the objects that label it, and the name
                                 of the progress bar
Waits up to 20 seconds for the program to appear on the accessibility bus.
"""
import sys
import time

import pyatspi


def find_application(name, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == name:
                return application
        time.sleep(0.1)
    sys.exit("no application %r on the accessibility bus" % name)


def nodes(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child)


def main():
    application = find_application("trelvane", 20)
    if sys.argv[1] == "gauge":
        bars = [n for n in nodes(application) if n.getRole() == pyatspi.ROLE_PROGRESS_BAR]
        if len(bars) != 1:
            sys.exit("%d progress bars" % len(bars))
        value = bars[0].queryValue()
        print("progress bar from", int(value.minimumValue), "to", int(value.maximumValue))
        print("ready", flush=True)
        # The value holds for one tick only, so it is watched rather than read once.
        wanted = int(sys.argv[2])
        deadline = time.monotonic() + 20
        seen = []
        while time.monotonic() < deadline:
            current = int(value.currentValue)
            if not seen or seen[-1] != current:
                seen.append(current)
            if current == wanted:
                break
            time.sleep(0.02)
        print("reads", " ".join(map(str, seen)))
    elif sys.argv[1] == "press":
        pressable = []
        for node in nodes(application):
            if node.getRole() != pyatspi.ROLE_LABEL:
                continue
            try:
                action = node.queryAction()
            except NotImplementedError:
                continue
            if action.nActions > 0:
                pressable.append((node, action))
        if len(pressable) != 1:
            sys.exit("%d labels offer an action" % len(pressable))
        node, action = pressable[0]
        names = [action.getName(i) for i in range(action.nActions)]
        keys = [action.getKeyBinding(i) for i in range(action.nActions)]
        before = node.name
        if not action.doAction(0):
            sys.exit("the action was refused")
        deadline = time.monotonic() + 10
        while node.name == before and time.monotonic() < deadline:
            time.sleep(0.05)
        print("actions", ",".join(names), "keys", ",".join(keys), "|", before, "->", node.name)
    elif sys.argv[1] == "labels":
        for node in nodes(application):
            if node.getRole() == pyatspi.ROLE_PROGRESS_BAR:
                print("progress bar named", node.name)
            captions = [
                relation.getTarget(i).name
                for relation in node.getRelationSet()
                if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                for i in range(relation.getNTargets())
            ]
            if captions:
                print(node.getRoleName(), repr(node.name), "labelled by", ", ".join(captions))
    elif sys.argv[1] == "details":
        for node in nodes(application):
            states = node.getState()
            if node.getRole() == pyatspi.ROLE_CHART:
                print(node.getRoleName(), repr(node.name),
                      "shown" if states.contains(pyatspi.STATE_SHOWING) else "hidden",
                      repr(node.description))
            elif node.name.endswith(" details"):
                print(node.getRoleName(), repr(node.name),
                      "checked" if states.contains(pyatspi.STATE_CHECKED) else "unchecked")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
