#!/usr/bin/env python3
"""scripts/check-bot-run over the half-skill pass that CI plays and over faults planted in its lines,
its save file and its command line: each case must end with its exit status and say what it found.

The fixture, tests/fixtures/scripts/half_skill_run, is what `.ci/run` checks: the standard output and
the save file of `delivery-headless --bot --levels 12 --seed 10 --skill 0.5 --give-up 2 --script
pause,sound,vibration,sound,rest --json --data-dir DIR`, which completes levels 5 and 9 on a retry and
gives up level 10 (exit status 3). Play it again when the levels or the bot change what it plays.
"""
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest
from dataclasses import dataclass, field
from typing import Callable, Optional

SOURCES = pathlib.Path(__file__).resolve().parents[2]
CHECK = SOURCES / "scripts" / "check-bot-run"
FIXTURE = SOURCES / "tests" / "fixtures" / "scripts" / "half_skill_run"
SCRIPT = "pause,sound,vibration,sound,rest"
# What .ci/run passes besides the files, the first level and the count.
CI_OPTIONS = ["--give-up", "2", "--exit-status", "3", "--expect-trouble"]

# The save file's record stream (lib/data/detail/record_stream.h): the stream header, the text
# object's record type and id; then the text's byte length, 7 bits a byte, lowest group first; the
# text; the end of the stream.
STREAM_START = bytes.fromhex("00 01000000 ffffffff 01000000 00000000 06 01000000")
STREAM_END = b"\x0b"


def save_file(text):
    """The bytes of a save file holding `text`."""
    data = text.encode("utf-8")
    length, left = bytearray(), len(data)
    while True:
        group, left = left & 0x7F, left >> 7
        length.append(group | (0x80 if left else 0))
        if not left:
            return STREAM_START + bytes(length) + data + STREAM_END


def save_text(data):
    """The text of save file bytes `data`, read by the layout save_file() writes."""
    length, at = 0, len(STREAM_START)
    while True:
        length |= (data[at] & 0x7F) << 7 * (at - len(STREAM_START))
        at += 1
        if data[at - 1] < 0x80:
            return data[at:at + length].decode("utf-8")


def change(level, **members):
    """Sets `members` in the line of level `level`."""
    def mutate(levels):
        next(line for line in levels if line["level"] == level).update(members)
    return mutate


def every(**members):
    """Sets `members` in every level's line."""
    def mutate(levels):
        for line in levels:
            line.update(members)
    return mutate


def drop(level):
    """Leaves out the line of level `level`."""
    def mutate(levels):
        levels[:] = [line for line in levels if line["level"] != level]
    return mutate


def stored(kind, key, value):
    """Sets the save's `kind` value (int, bool) of `key`; None takes the key out."""
    def mutate(values):
        keys, found = values[f"{kind}Keys"], values[f"{kind}Values"]
        at = keys.index(key)
        if value is None:
            del keys[at], found[at]
        else:
            found[at] = value
    return mutate


@dataclass
class Case:
    name: str
    # What the check must say (standard output and error), and how it must end.
    says: str
    status: int = 1
    lines: Optional[Callable] = None
    save: Optional[Callable] = None
    # Bytes in place of the save file.
    save_bytes: Optional[bytes] = None
    # (number from 1, text): a line of the lines file put in place of the one there.
    raw_line: Optional[tuple] = None
    options: list = field(default_factory=lambda: list(CI_OPTIONS))


# A save text of the three keys the check reads, padded with JSON's blanks to 123 bytes: its length
# byte is then "{", which a reader looking for the text's first brace takes for the text's start.
BRACE_LONG_TEXT = ('{"intValues":[12],"intKeys":["last_unlocked_level"],"boolValues":[false,true],'
                   '"boolKeys":["SoundOn","vibration_on"]}')
BRACE_LONG_TEXT = BRACE_LONG_TEXT[:-1] + " " * (123 - len(BRACE_LONG_TEXT)) + "}"
# Level 10 completed on its retry instead of given up.
ALL_COMPLETED = change(10, result="completed", failures=1, storedProgress=11)

CASES = [
    Case("the run as CI played it", status=0,
         says="12 levels, 11 completed and 1 given up, each with the stored progress it unlocked; the save "
              "file holds {'last_unlocked_level': 12, 'SoundOn': False, 'vibration_on': True}"),
    Case("its trouble within the band", status=0,
         says="within the band: miss share 0.283, misses per level 2.333, swaps down per level 0.750"),
    Case("a save whose text's length byte is a brace", status=0, save_bytes=save_file(BRACE_LONG_TEXT),
         says="the save file holds {'last_unlocked_level': 12"),
    Case("every level completed, with exit status 0", status=0, lines=ALL_COMPLETED,
         options=["--give-up", "2", "--exit-status", "0"], says="12 levels, 12 completed and 0 given up"),

    # A level's tries.
    Case("a level's frames other than the sum of its tries'", lines=change(5, frames=1575),
         says="level 5 reports 1575 frames, but its tries took [441, 1133]"),
    Case("a try of no frames", lines=change(10, tryFrames=[0, 2024]),
         says="level 10 reports 2024 frames, but its tries took [0, 2024]"),
    Case("fewer tries' frames than tries", lines=change(9, tryFrames=[2202]),
         says="level 9 reports 1 tries' frames [2202] for 1 retries"),
    Case("a completed level with a failure not retried", lines=change(5, retries=0, tryFrames=[1574]),
         says="level 5 was completed, yet 1 failures met 0 retries"),
    Case("a level given up after fewer failures than --give-up",
         lines=change(10, failures=1, retries=0, tryFrames=[2024]),
         says="level 10 was given up after 1 failures and 0 retries; the bot gives up after 2 failures"),
    Case("a level given up after more failures than --give-up",
         lines=change(10, failures=3, retries=2, tryFrames=[798, 613, 613]),
         says="level 10 was given up after 3 failures and 2 retries; the bot gives up after 2 failures"),
    Case("a --give-up other than the run's", options=["--give-up", "3", "--exit-status", "3"],
         says="level 10 was given up after 2 failures and 1 retries; the bot gives up after 3 failures"),
    Case("a level left unfinished", lines=change(11, result="unfinished"),
         says="level 11 ended unfinished after 0 retries"),
    Case("a script action not done", lines=change(2, script=[]),
         says="level 2: the script did [], expected ['vibration']"),

    # The levels and their stored progress.
    Case("a level left out", lines=drop(4),
         says="expected levels 0 to 11, got [0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11]"),
    Case("stored progress above what was unlocked", lines=change(10, storedProgress=11),
         says="after level 10 (failed) the stored progress is 11, the levels so far unlocked 10"),
    Case("stored progress below what was unlocked", lines=change(9, storedProgress=9),
         says="after level 9 (completed) the stored progress is 9, the levels so far unlocked 10"),

    # The exit status.
    Case("exit status 0 with a level given up", options=["--give-up", "2", "--exit-status", "0"],
         says="the run exited 0, though not every level was completed"),
    Case("exit status 3 with every level completed", lines=ALL_COMPLETED,
         options=["--give-up", "2", "--exit-status", "3"],
         says="the run exited 3, though every level was completed"),

    # The trouble a half-skill pass must show.
    Case("no swap down", lines=every(swapsDown=0), says="the run shows no swapsDown"),
    Case("no level given up", lines=ALL_COMPLETED, options=["--give-up", "2", "--expect-trouble"],
         says="the run gave up no level"),
    Case("misses outside the band", lines=change(11, misses=30),
         says="the miss share is 0.427, outside the half-skill band 0.15 to 0.35"),

    # The save file.
    Case("a save with another progress", save=stored("int", "last_unlocked_level", 11),
         says="zelto.data: last_unlocked_level is 11, the run should have left 12"),
    Case("a save with a setting the script did not leave", save=stored("bool", "SoundOn", True),
         says="zelto.data: SoundOn is True, the run should have left False"),
    Case("a save without a setting", save=stored("bool", "vibration_on", None),
         says="zelto.data: vibration_on is None, the run should have left True"),
    Case("a save with more keys than values", save=lambda values: values["boolKeys"].append("extra"),
         says="zelto.data: boolKeys and boolValues differ in length"),
    Case("a save that is no save file", save_bytes=b'{"intValues":[12]}',
         says="zelto.data: not a save file: it does not start with the save stream's header"),
    Case("a save cut short", save_bytes=save_file(BRACE_LONG_TEXT)[:-10],
         says="zelto.data: not a save file: its text of 123 bytes runs past the end of the file"),
    Case("a save whose text is no JSON", save_bytes=save_file("{intValues"),
         says="zelto.data: the save text is not a JSON object: "),

    # The lines themselves.
    Case("a line that is no JSON", raw_line=(3, '{"level":2,'), says="levels.jsonl:3: not a JSON object"),
    Case("a line without a member", lines=lambda levels: levels[5].pop("tryFrames"),
         says="levels.jsonl:6: tryFrames is missing, expected a list"),
    Case("a member of another kind", lines=change(7, storedProgress="8"),
         says="levels.jsonl:8: storedProgress is '8', expected a whole number"),
]


class CheckBotRunTest(unittest.TestCase):
    def setUp(self):
        self.directory = tempfile.TemporaryDirectory(prefix="zelto-check-bot-run-")
        self.addCleanup(self.directory.cleanup)
        self.lines = (FIXTURE / "levels.jsonl").read_text(encoding="utf-8").splitlines()
        self.save = (FIXTURE / "zelto.data").read_bytes()
        self.values = json.loads(save_text(self.save))
        self.assertEqual(save_file(save_text(self.save)), self.save, "the fixture's save is laid out otherwise")

    def run_case(self, case):
        """The check's exit status and what it printed, over the fixture with `case`'s changes."""
        lines = list(self.lines)
        if case.lines:
            levels = [json.loads(line) for line in lines if line.startswith("{")]
            case.lines(levels)
            summary = [line for line in lines if not line.startswith("{")]
            lines = [json.dumps(level, separators=(",", ":")) for level in levels] + summary
        if case.raw_line:
            number, text = case.raw_line
            lines[number - 1] = text
        save = self.save if case.save_bytes is None else case.save_bytes
        if case.save:
            values = json.loads(json.dumps(self.values))
            case.save(values)
            save = save_file(json.dumps(values, separators=(",", ":")))
        directory = pathlib.Path(self.directory.name)
        (directory / "levels.jsonl").write_text("\n".join(lines) + "\n", encoding="utf-8")
        (directory / "zelto.data").write_bytes(save)
        arguments = [directory / "levels.jsonl", directory / "zelto.data", "0", "12", SCRIPT] + case.options
        run = subprocess.run([sys.executable, CHECK] + arguments, capture_output=True, text=True)
        return run.returncode, run.stdout + run.stderr

    def test_cases(self):
        for case in CASES:
            with self.subTest(case.name):
                status, output = self.run_case(case)
                self.assertEqual(status, case.status, output)
                self.assertIn(case.says, output)
                self.assertNotIn("Traceback", output)


if __name__ == "__main__":
    unittest.main()
