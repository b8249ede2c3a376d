"""The manual page and the program's --help tell the same usage."""
import os
import re
import subprocess

MANUAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                      "trelvane.1")


def section(text, name):
    found = re.search(r"^%s\n(.*?)(?=^\S)" % re.escape(name), text, re.M | re.S)
    assert found, "no section %s" % name
    return [line.strip() for line in found.group(1).splitlines() if line.strip()]


def test_help_prints_the_synopsis_in_one_line(program_path):
    manual = subprocess.run(["man", "-l", MANUAL], env=dict(os.environ, MANWIDTH="200"),
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                            timeout=30, check=True).stdout
    forms = [re.sub(r"\s+", " ", line) for line in section(manual, "SYNOPSIS")]
    assert all(form.startswith("trelvane ") for form in forms), forms
    synopsis = " | ".join([forms[0]] + [form[len("trelvane "):] for form in forms[1:]])

    for option in ("-h", "--help"):
        shown = subprocess.run([program_path, option], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True, timeout=30)
        assert shown.returncode == 0 and shown.stderr == ""
        assert shown.stdout.count("\n") == 1
        usage = shown.stdout.strip()
        assert usage.startswith("Usage: " + synopsis + "  "), (usage, synopsis)

    # Each option of the synopsis is described, and the program takes it.
    options = section(manual, "OPTIONS")
    for option in ("--", "--version"):
        assert any(re.match(r"%s(\s|$)" % re.escape(option), line) for line in options), option
    version = subprocess.run([program_path, "--version"], stdout=subprocess.PIPE, text=True,
                             timeout=30)
    assert version.returncode == 0 and version.stdout.startswith("trelvane ")
