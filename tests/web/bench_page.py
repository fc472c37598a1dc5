#!/usr/bin/python3
"""The same physical sweep in the page (headless chromium, its one worker) and in the
sweep tool on one core (--jobs 1, pinned with taskset), medians of repetitions, and their
ratio. scripts/bench-web.sh builds both and runs this.

  tests/web/bench_page.py --site build-web/site --tool build/tools/sweep/showerwalk-sweep
      [--repetitions 5] [-- the sweep's options]
"""
import argparse
import functools
import http.server
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402

DEFAULT_SWEEP = ["--rain-rate=10", "--speed=0.5:10:0.5", "--repeats=10", "--seed=1"]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def tool_seconds(tool, sweep, core):
    with tempfile.TemporaryDirectory() as scratch:
        started = time.perf_counter()
        subprocess.run(["taskset", "-c", str(core), tool, *sweep, "--jobs", "1", "--quiet",
                        "--csv", os.path.join(scratch, "rows.csv")], check=True, stdout=subprocess.DEVNULL)
        return time.perf_counter() - started


def page_seconds(page, origin, sweep):
    query = urllib.parse.urlencode([tuple(option[2:].split("=", 1)) for option in sweep] + [("run", "1")])
    page.navigate(f"{origin}/index.html?{query}")
    page.wait_for("document.body && ['done', 'failed'].includes(document.body.dataset.state)", timeout=600, poll=0.2)
    if page.evaluate("document.body.dataset.state") != "done":
        raise RuntimeError(page.evaluate("document.getElementById('time-left').textContent"))
    # The worker's own clock from the first crossing to the last.
    return page.evaluate("lastResult.seconds")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--tool", required=True)
    parser.add_argument("--repetitions", type=int, default=5)
    parser.add_argument("--core", type=int, default=0, help="the core the tool is pinned to")
    parser.add_argument("sweep", nargs="*")
    args = parser.parse_args()
    sweep = args.sweep or DEFAULT_SWEEP
    handler = functools.partial(QuietHandler, directory=os.path.abspath(args.site))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    origin = f"http://127.0.0.1:{server.server_address[1]}"
    browser = Browser()
    try:
        page = browser.new_page()
        tool, web = [], []
        for _ in range(args.repetitions):  # interleaved, so that a busy moment hits both
            tool.append(tool_seconds(os.path.abspath(args.tool), sweep, args.core))
            web.append(page_seconds(page, origin, sweep))
    finally:
        browser.close()
        server.shutdown()
    native, page_median = statistics.median(tool), statistics.median(web)
    print(f"sweep: {' '.join(sweep)}")
    print(f"tool, one core (--jobs 1): median {native:.3f} s of {len(tool)} ({', '.join(f'{t:.3f}' for t in tool)})")
    print(f"page, its worker:          median {page_median:.3f} s of {len(web)} ({', '.join(f'{t:.3f}' for t in web)})")
    print(f"page / tool: {page_median / native:.2f}")


if __name__ == "__main__":
    main()
