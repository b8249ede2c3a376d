"""Asks the running program, as a screen reader would, for the text before, at and after
every offset, -1 to the end plus one, with every boundary type, in every object that offers
text; the path box is given each text of the command line in turn, then its first again.

Usage: atspi_text_sweep.py SECONDS TEXT...
Prints one line of JSON: the queries sent, the slowest and all of them together in seconds,
the texts the path box held after each sweep and the other objects asked; or, for a query
not answered within SECONDS, a line naming it, and exits with 1.
"""
import json
import sys
import time

import pyatspi

from atspi_probe import find_application, nodes

BOUNDARIES = [
    ("char", pyatspi.TEXT_BOUNDARY_CHAR),
    ("word start", pyatspi.TEXT_BOUNDARY_WORD_START),
    ("word end", pyatspi.TEXT_BOUNDARY_WORD_END),
    ("sentence start", pyatspi.TEXT_BOUNDARY_SENTENCE_START),
    ("sentence end", pyatspi.TEXT_BOUNDARY_SENTENCE_END),
    ("line start", pyatspi.TEXT_BOUNDARY_LINE_START),
    ("line end", pyatspi.TEXT_BOUNDARY_LINE_END),
]


def interface(node, query):
    try:
        return query(node)
    except NotImplementedError:
        return None


class Sweep:
    def __init__(self, bound):
        self.bound = bound
        self.queries = 0
        self.slowest = 0.0
        self.total = 0.0

    def ask(self, what, call, *arguments):
        start = time.monotonic()
        try:
            call(*arguments)
            answered = True
        except Exception:  # A query that timed out raises; which kind does not matter.
            answered = False
        took = time.monotonic() - start
        self.queries += 1
        self.total += took
        self.slowest = max(self.slowest, took)
        if not answered or took > self.bound:
            print("no answer within %g s (%.2f s) to %s" % (self.bound, took, what), flush=True)
            sys.exit(1)

    def over(self, name, text):
        length = text.characterCount
        for offset in range(-1, length + 2):
            for kind, boundary in BOUNDARIES:
                for side, call in (("before", text.getTextBeforeOffset),
                                   ("at", text.getTextAtOffset),
                                   ("after", text.getTextAfterOffset)):
                    self.ask("%s %s offset %d of %s (%d long)" % (side, kind, offset, name, length),
                             call, offset, boundary)


def main():
    bound = float(sys.argv[1])
    texts = sys.argv[2:]
    # A blocked window is seen as an unanswered call, not waited for.
    pyatspi.setTimeout(int(bound * 1000), int(bound * 1000))
    application = find_application("trelvane", 20)
    sweep = Sweep(bound)
    box = None
    others = []
    for node in nodes(application):
        text = interface(node, pyatspi.Accessible.queryText)
        if text is None:
            continue
        if interface(node, pyatspi.Accessible.queryEditableText) is not None:
            box = node
        else:
            others.append("%s %r" % (node.getRoleName(), node.name))
            sweep.over(others[-1], text)
    if box is None:
        sys.exit("no object with editable text")
    held = []
    for value in texts + texts[:1]:
        if not box.queryEditableText().setTextContents(value):
            sys.exit("the box refused %r" % value)
        text = box.queryText()
        sweep.over("the box holding %r" % value, text)
        held.append(text.getText(0, -1))
    print(json.dumps({"queries": sweep.queries, "slowest": sweep.slowest, "total": sweep.total,
                      "held": held, "others": others}), flush=True)


main()
