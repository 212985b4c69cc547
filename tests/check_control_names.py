#!/usr/bin/env python3
"""The names the windows' controls have outside the code (object names, settings keys) are data:
in the sources they appear only inside string literals, never as identifiers or in comments.
Usage: check_control_names.py SOURCE_DIR"""
import pathlib
import re
import sys

NAMES = ["MainForm", "Frame1", "List1", "OptionsText", "AltCmdCheck", "AltCmdText", "Command1",
         "Command2", "Command3", "Command4", "Label1", "Label2", "StatusBar1", "BinListFile",
         "FrmAboutkov", "Form_Load", "List1_Click", "List1_MouseDown", "List1_DblClick",
         "Command1_Click", "Command2_Click", "Command3_Click", "Command4_Click",
         "Command2_MouseDown"]
WORD = re.compile(r"\b(" + "|".join(NAMES) + r")\b")
# String and character literals, with any encoding prefix; raw strings are not used.
LITERAL = re.compile(r'(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')

root = pathlib.Path(sys.argv[1])
found = 0
for path in sorted(root.rglob("*")):
    if path.suffix not in {".cpp", ".h", ".in"} or "build" in path.relative_to(root).parts[0]:
        continue
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        for match in WORD.finditer(LITERAL.sub('""', line)):
            print(f"{path.relative_to(root)}:{number}: {match.group(1)} outside a string: {line.strip()}")
            found += 1
if found:
    sys.exit(1)
print("the control names appear only inside string literals")
