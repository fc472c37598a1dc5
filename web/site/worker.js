"use strict";
// The sweep off the page's thread: the engine runs a few crossings at a time, reports
// progress between them, and reads a cancel between any two.
importScripts("showerwalk-engine.js");

let engine = null;
const ready = ShowerwalkEngine().then((module) => { engine = module; });
let cancelRequested = false;
let running = false;

// Crossings run back to back for about this long before the worker reports and looks at
// its messages, ms: short enough for a prompt cancel, long enough to cost nothing.
const kSliceMs = 50;
const kTheorySamples = 80;

function toolArguments(args) {
  const list = new engine.StringList();
  for (const arg of args)
    list.push_back(arg);
  return list;
}

function refusal(args) {
  const list = toolArguments(args);
  try {
    return engine.refusal(list);
  } finally {
    list.delete();
  }
}

// The theory's water along each curve's speeds, from its slowest to its fastest.
function theoryCurves(sweep, summaries, driest) {
  return driest.map((curve) => {
    const speeds = summaries.filter((s) => s.rainRate === summaries[curve.firstPoint].rainRate &&
      s.wind === summaries[curve.firstPoint].wind && s.crossWind === summaries[curve.firstPoint].crossWind)
      .map((s) => s.speed);
    const low = Math.min(...speeds), high = Math.max(...speeds);
    const points = [];
    for (let i = 0; i <= kTheorySamples; ++i) {
      const speed = low + (high - low) * i / kTheorySamples;
      points.push([speed, sweep.theoryWater(curve.firstPoint, speed)]);
    }
    return { firstPoint: curve.firstPoint, points };
  });
}

function finish(sweep, stopped, started) {
  const summaries = sweep.summaries();
  const driest = stopped ? [] : sweep.driest();
  postMessage({
    type: stopped ? "cancelled" : "done",
    finished: sweep.finished(),
    total: sweep.total(),
    seconds: (performance.now() - started) / 1000,
    summaries,
    driest,
    curves: stopped ? [] : theoryCurves(sweep, summaries, driest),
    csv: sweep.csv(stopped),
    summaryCsv: sweep.summaryCsv(stopped),
    table: sweep.table(),
  });
  sweep.delete();
  running = false;
}

function run(args) {
  const checked = refusal(args);
  if (!checked.ok) {
    postMessage({ type: "failed", option: checked.option, message: checked.message });
    return;
  }
  const list = toolArguments(args);
  const sweep = new engine.Sweep(list);
  list.delete();
  cancelRequested = false;
  running = true;
  const total = sweep.total();
  const started = performance.now();
  const slice = () => {
    if (cancelRequested) {
      finish(sweep, true, started);
      return;
    }
    const until = performance.now() + kSliceMs;
    while (sweep.finished() < total && performance.now() < until)
      sweep.runSome(1);
    postMessage({ type: "progress", done: sweep.finished(), total, seconds: (performance.now() - started) / 1000 });
    if (sweep.finished() < total)
      setTimeout(slice, 0);
    else
      finish(sweep, false, started);
  };
  postMessage({ type: "started", total, commandLine: checked.commandLine });
  setTimeout(slice, 0);
}

onmessage = async (event) => {
  await ready;
  const message = event.data;
  try {
    if (message.type === "hello")
      postMessage({ type: "ready", shapes: engine.bodyShapes(), defaults: engine.settingDefaults() });
    else if (message.type === "check")
      postMessage({ type: "checked", id: message.id, result: refusal(message.args) });
    else if (message.type === "run" && !running)
      run(message.args);
    else if (message.type === "cancel")
      cancelRequested = true;
  } catch (error) {
    running = false;
    postMessage({ type: "failed", option: "", message: String(error && error.message || error) });
  }
};
