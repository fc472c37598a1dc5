#!/usr/bin/python3
"""The page in a real browser (headless Debian chromium over its DevTools protocol),
against the sweep tool itself:

  tests/web/browser_test.py --site build-web/site --tool build/tools/sweep/showerwalk-sweep
      [--screenshot docs/web.png]

For a table of settings the page's rows, its water by face and its CSV download equal the
tool's --summary and --csv for the same seed; a bad value shows the tool's line by its box;
cancel stops the worker; the rain view's frame changes and a walk ends with the program's
line; and no request leaves 127.0.0.1.
"""
import argparse
import base64
import csv
import functools
import http.server
import io
import math
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402

ARGS = None
SERVER = None
BROWSER = None
PAGE = None
ORIGIN = None

# The most a number of the page may differ from the tool's, relative: the same code on a
# different C library (emscripten's musl beside glibc) may round a last digit of exp or pow
# differently (docs/web.md).
TOLERANCE = 1e-3


def tool_arguments(settings):
    return [f"--{name}={value}" for name, value in settings]


def run_tool(settings, *outputs):
    return subprocess.run([ARGS.tool, *tool_arguments(settings), *outputs, "--quiet"], capture_output=True, text=True)


def data_rows(text):
    """The rows of a CSV file of the tool, its # lines left out, as dicts."""
    lines = [line for line in text.splitlines() if not line.startswith("#")]
    return list(csv.DictReader(io.StringIO("\n".join(lines))))


def address(settings, run=False):
    query = urllib.parse.urlencode(list(settings) + ([("run", "1")] if run else []))
    return f"{ORIGIN}/index.html?{query}"


def open_page(settings, run=False):
    PAGE.navigate(address(settings, run))
    PAGE.wait_for("document.readyState === 'complete' && document.body && document.body.dataset.state !== 'loading'")


def wait_until_ended(timeout=120):
    return PAGE.wait_for("['done', 'failed', 'cancelled'].includes(document.body.dataset.state) && "
                         "document.body.dataset.state", timeout=timeout)


def same_number(a, b):
    return a == b or (math.isnan(a) and math.isnan(b)) or abs(a - b) <= TOLERANCE * max(abs(a), abs(b))


def compare_csv(test, page_text, tool_text):
    """Every line the same; numbers that differ at most by TOLERANCE. Returns how many
    fields differed at all (0: byte for byte)."""
    page_lines, tool_lines = page_text.splitlines(), tool_text.splitlines()
    test.assertEqual(len(page_lines), len(tool_lines))
    differing = 0
    for page_line, tool_line in zip(page_lines, tool_lines):
        if page_line == tool_line:
            continue
        page_fields, tool_fields = page_line.split(","), tool_line.split(",")
        test.assertEqual(len(page_fields), len(tool_fields), page_line)
        for p, t in zip(page_fields, tool_fields):
            if p != t:
                differing += 1
                test.assertTrue(same_number(float(p), float(t)), f"{p} != {t} in {page_line}")
    return differing


class Sweeps(unittest.TestCase):
    # name, settings as the address gives them
    CASES = [
        ("rain 10 mm/h, two speeds", [("rain-rate", "10"), ("speed", "1.5,4"), ("repeats", "4"), ("seed", "1")]),
        ("head wind and cross wind over a range", [("rain-rate", "25"), ("speed", "1:6:1"), ("repeats", "3"),
                                                   ("seed", "7"), ("wind", "-2"), ("cross-wind", "1.5")]),
        ("figure under an umbrella, one drop size", [("rain-rate", "5"), ("speed", "2,6"), ("drop-size", "2"),
                                                     ("body-shape", "figure"), ("umbrella", "0.5,2"),
                                                     ("repeats", "3"), ("seed", "3")]),
        ("leaning box over 50 m", [("rain-rate", "10"), ("speed", "1,3,5"), ("lean", "20"), ("distance", "50"),
                                   ("repeats", "3"), ("seed", "42")]),
        ("the runner in 3-D", [("rain-rate", "10"), ("speed", "3,5"), ("body-shape", "runner"), ("repeats", "2")]),
        # Given though they are the defaults: the shape's columns are in the tool's CSV.
        ("the default shape named", [("rain-rate", "2"), ("speed", "1,9"), ("body-shape", "box"), ("lean", "0"),
                                     ("repeats", "2")]),
    ]

    def test_page_gives_the_tools_numbers_and_csv(self):
        for name, settings in self.CASES:
            with self.subTest(name):
                open_page(settings, run=True)
                self.assertEqual(wait_until_ended(), "done", PAGE.evaluate("document.getElementById('time-left').textContent"))
                with tempfile.TemporaryDirectory() as scratch:
                    rows_path, summary_path = os.path.join(scratch, "rows.csv"), os.path.join(scratch, "summary.csv")
                    tool = run_tool(settings, "--csv", rows_path, "--summary", summary_path)
                    self.assertEqual(tool.returncode, 0, tool.stderr)
                    tool_rows = open(rows_path).read()
                    tool_summary = data_rows(open(summary_path).read())
                page_rows = PAGE.evaluate("""[...document.querySelectorAll('#results tbody tr')].map(r => ({
                    speed: r.dataset.speed, water: r.dataset.waterMl,
                    faces: Object.fromEntries([...r.querySelectorAll('td[data-face]')].map(td => [td.dataset.face, td.textContent]))}))""")
                self.assertEqual(len(page_rows), len(tool_summary))
                for page_row, tool_row in zip(page_rows, tool_summary):
                    self.assertEqual(float(page_row["speed"]), float(tool_row["speed"]))
                    self.assertTrue(same_number(float(page_row["water"]), float(tool_row["water_ml"])),
                                    f"{page_row['water']} != {tool_row['water_ml']}")
                    for face in ("front", "top", "back", "side"):
                        self.assertEqual(page_row["faces"][face], f"{float(tool_row[f'water_{face}_ml']):.2f}")
                # The CSV button's download, as the browser saved it.
                download = download_csv()
                differing = compare_csv(self, download, tool_rows)
                print(f"  {name}: {len(page_rows)} speeds, CSV {'byte for byte' if differing == 0 else f'{differing} fields within {TOLERANCE:.1%}'}",
                      file=sys.stderr)
                self.assertTrue(PAGE.evaluate("document.querySelector('#chart svg path.theory') !== null"))
                self.assertTrue(PAGE.evaluate("document.getElementById('verdict').textContent.length > 0"))
                if ARGS.screenshot and name == self.CASES[0][0]:
                    shot = PAGE.call("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True})
                    with open(ARGS.screenshot, "wb") as file:
                        file.write(base64.b64decode(shot["data"]))


def download_csv():
    with tempfile.TemporaryDirectory() as folder:
        BROWSER.send("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": folder})
        PAGE.evaluate("document.getElementById('csv').click()")
        path = os.path.join(folder, "showerwalk-sweep.csv")
        deadline = time.monotonic() + 30
        while not os.path.exists(path):
            if time.monotonic() > deadline:
                raise AssertionError("the CSV button saved no file")
            BROWSER.pump(0.1)
        return open(path).read()


class Refusals(unittest.TestCase):
    # name, settings, the box that shows the line
    CASES = [
        ("a speed of 0", [("rain-rate", "10"), ("speed", "0")], "--speed"),
        ("no crossings", [("rain-rate", "10"), ("repeats", "0")], "--repeats"),
        ("a negative distance", [("rain-rate", "10"), ("distance", "-5")], "--distance"),
        ("an umbrella with no height", [("rain-rate", "10"), ("umbrella", "0.5")], "--umbrella"),
        ("a lean on an ellipse", [("rain-rate", "10"), ("body-shape", "ellipse"), ("lean", "10")], "--lean"),
        ("an umbrella under the head", [("rain-rate", "10"), ("umbrella", "0.5,1")], "--umbrella"),
        ("a body of two sizes", [("rain-rate", "10"), ("body", "1.7,0.25")], "--body"),
        ("a shape the list does not have", [("rain-rate", "10"), ("body-shape", "cloud")], "--body-shape"),
    ]

    def test_bad_value_shows_the_tools_line_by_its_box(self):
        for name, settings, option in self.CASES:
            with self.subTest(name):
                tool = run_tool(settings)
                self.assertEqual(tool.returncode, 2)
                expected = re.fullmatch(r"showerwalk-sweep: (.*) \(see --help\)\n", tool.stderr).group(1)
                open_page(settings)
                shown = PAGE.wait_for(f"document.querySelector('.row[data-option=\"{option}\"] .message').textContent")
                self.assertEqual(shown, expected)

    def test_a_refused_run_fails_with_its_line(self):
        open_page([("rain-rate", "10"), ("speed", "0")], run=True)
        self.assertEqual(wait_until_ended(), "failed")
        self.assertIn("--speed: 0 m/s is outside", PAGE.evaluate("document.getElementById('time-left').textContent"))


class Defaults(unittest.TestCase):
    def test_boxes_start_at_the_tools_defaults(self):
        # --help shows each default it has as "--name TYPE=default"; the page has them from
        # the engine, and the rain rate, which has none, starts at the page's 10.
        shown = dict(re.findall(r"^  (--[a-z-]+) [A-Z,]+=(\S+)", run_tool([], "--help").stdout, re.MULTILINE))
        open_page([])
        boxes = PAGE.evaluate("Object.fromEntries([...document.querySelectorAll('.row[data-option]')].map(row => "
                              "[row.dataset.option, row.querySelector('input, select').value]))")
        self.assertEqual(boxes.pop("--rain-rate"), "10")
        self.assertEqual(boxes.pop("--umbrella"), "")  # none unless given
        self.assertGreater(len(boxes), 8)
        for option, value in boxes.items():
            self.assertEqual(value, shown.get(option), option)


class ShapeChoice(unittest.TestCase):
    OPTIONS = ("[...document.querySelectorAll('#body-shape option')].map(o => "
               "({value: o.value, text: o.textContent, noWord: o.hasAttribute('data-no-word')}))")

    def test_the_choice_offers_the_tools_shapes_each_by_its_word(self):
        # The tool names its side views when it refuses one it lacks; the page must offer
        # them all, and every shape it offers must be one the tool runs.
        tool = run_tool([("rain-rate", "10"), ("body-shape", "cloud")])
        listed = re.search(r"--body-shape: give (.*), not cloud", tool.stderr).group(1)
        side_views = set(re.split(r", | or ", listed))
        for language in ("ko", "en"):
            with self.subTest(language):
                open_page([("rain-rate", "10"), ("lang", language)])
                options = PAGE.evaluate(self.OPTIONS)
                offered = [option["value"] for option in options]
                self.assertLessEqual(side_views, set(offered))
                self.assertEqual(PAGE.evaluate("document.getElementById('body-shape').value"), "box")
                for option in options:
                    self.assertFalse(option["noWord"], f"texts.js has no {language} word for {option['value']}")
                    self.assertNotIn(option["text"], ("", option["value"] + " [?]"))
        for name in offered:
            with self.subTest(name):
                ran = run_tool([("rain-rate", "10"), ("body-shape", name), ("speed", "1"), ("repeats", "1"),
                                ("distance", "1")])
                self.assertEqual(ran.returncode, 0, ran.stderr)

    def test_a_shape_without_a_word_shows_its_name_marked(self):
        open_page([("rain-rate", "10")])
        PAGE.evaluate("delete SHAPE_WORDS.figure; applyTexts()")
        figure = [option for option in PAGE.evaluate(self.OPTIONS) if option["value"] == "figure"]
        self.assertEqual(figure, [{"value": "figure", "text": "figure [?]", "noWord": True}])

    def test_the_address_chooses_a_shape(self):
        open_page([("rain-rate", "10"), ("body-shape", "walker")])
        self.assertEqual(PAGE.evaluate("document.getElementById('body-shape').value"), "walker")
        self.assertEqual(PAGE.evaluate("document.getElementById('body-shape').selectedOptions[0].textContent"),
                         "걷는 사람")


class Cancel(unittest.TestCase):
    def test_cancel_stops_the_worker(self):
        # 20,000 crossings: some 20 s, cancelled long before the end.
        open_page([("rain-rate", "10"), ("repeats", "1000")], run=True)
        PAGE.wait_for("document.getElementById('progress').value > 0")
        PAGE.evaluate("document.getElementById('cancel').click()")
        self.assertEqual(wait_until_ended(), "cancelled")
        finished = int(PAGE.evaluate("document.body.dataset.finished"))
        total = int(PAGE.evaluate("document.getElementById('progress').max"))
        self.assertGreater(finished, 0)
        self.assertLess(finished, total)
        BROWSER.pump(1.0)
        self.assertEqual(int(PAGE.evaluate("document.getElementById('progress').value")), finished)
        csv_text = PAGE.evaluate("lastResult.csv")
        self.assertEqual(len(data_rows(csv_text)), finished)
        self.assertTrue(csv_text.endswith(f"# interrupted: {finished} of {total} crossings finished\n"))


class RainView(unittest.TestCase):
    def test_frame_changes_and_a_walk_ends_with_its_line(self):
        open_page([("rain-rate", "10")])
        PAGE.wait_for("Number(document.getElementById('rain-view').dataset.frames) > 2")
        frame = ("(() => { const c = document.getElementById('rain-view'); const d = c.getContext('2d')"
                 ".getImageData(0, 0, c.width, c.height).data; let h = 0, dark = 0; for (let i = 0; i < d.length; i += 4)"
                 " { h = (h * 31 + d[i]) >>> 0; if (d[i] < 255) ++dark; } return [h, dark]; })()")
        first = PAGE.evaluate(frame)
        BROWSER.pump(0.3)
        second = PAGE.evaluate(frame)
        self.assertNotEqual(first[0], second[0])
        self.assertGreater(second[1], 0)  # drops are drawn
        PAGE.evaluate("document.getElementById('walk-speed').value = '8'; document.getElementById('walk').click()")
        line = PAGE.wait_for("document.querySelector('#walks li') && document.querySelector('#walks li').textContent",
                             timeout=30)
        self.assertRegex(line, r"^8\.0 m/s: [1-9][0-9]* rain hits, [0-9]+\.[0-9] sec$")


class Language(unittest.TestCase):
    def test_english_switch_and_address(self):
        open_page([("rain-rate", "10"), ("speed", "2"), ("lang", "en")])
        self.assertEqual(PAGE.evaluate("document.querySelector('h1').textContent"), "How wet?")
        self.assertEqual(PAGE.evaluate("document.documentElement.lang"), "en")
        PAGE.evaluate("document.getElementById('language').click()")
        self.assertEqual(PAGE.evaluate("document.querySelector('h1').textContent"), "얼마나 젖을까?")
        self.assertEqual(PAGE.evaluate("location.search"), "?speed=2&rain-rate=10")  # in the boxes' order


class Network(unittest.TestCase):
    def test_no_request_leaves_the_loopback(self):
        # Last: every page above has been seen by now, the workers' requests too (the engine
        # is asked for by the page, for its rain view, and by each worker on its own).
        engine_sessions = {session for session, url in BROWSER.requests if url.endswith("/showerwalk-engine.js")}
        self.assertGreater(len(engine_sessions), 1)
        for _, url in BROWSER.requests:
            scheme = urllib.parse.urlsplit(url).scheme
            if scheme in ("data", "blob", "about"):
                continue
            self.assertEqual(urllib.parse.urlsplit(url).hostname, "127.0.0.1", url)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    global ARGS, SERVER, BROWSER, PAGE, ORIGIN
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--screenshot")
    ARGS, rest = parser.parse_known_args()
    ARGS.tool = os.path.abspath(ARGS.tool)
    handler = functools.partial(QuietHandler, directory=os.path.abspath(ARGS.site))
    SERVER = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=SERVER.serve_forever, daemon=True).start()
    ORIGIN = f"http://127.0.0.1:{SERVER.server_address[1]}"
    BROWSER = Browser(ARGS.chromium)
    try:
        PAGE = BROWSER.new_page()
        loader = unittest.TestLoader()
        cases = (Sweeps, Refusals, Defaults, ShapeChoice, Cancel, RainView, Language, Network)
        suite = unittest.TestSuite([loader.loadTestsFromTestCase(case) for case in cases])
        result = unittest.TextTestRunner(verbosity=2).run(suite)
        return 0 if result.wasSuccessful() else 1
    finally:
        BROWSER.close()
        SERVER.shutdown()


if __name__ == "__main__":
    sys.exit(main())
