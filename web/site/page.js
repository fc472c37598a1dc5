"use strict";
// The sweep's form, its address, the worker that runs it and the answer it shows.

const form = document.getElementById("settings");
const worker = new Worker("worker.js");
let lastResult = null;
let checkSerial = 0;
let checkTimer = 0;

function setState(state) {
  document.body.dataset.state = state;
}

// The page's settings as the tool's long options: every box that differs from the tool's
// default or that the address named (a shape or lean given, even the default one, is a
// column of the tool's CSV), plus what the address held that no box takes (the tool then
// refuses it).
let extraArguments = [];
const givenOptions = new Set();
const addressChoices = new Map();
function toolArguments() {
  const args = [];
  for (const input of form.querySelectorAll("input[name], select[name]")) {
    const value = input.value.trim();
    if ((value !== input.dataset.default || givenOptions.has(input.name)) && value !== "")
      args.push(`--${input.name}=${value}`);
  }
  return args.concat(extraArguments);
}

function readAddress() {
  const params = new URLSearchParams(location.search);
  extraArguments = [];
  for (const [name, value] of params) {
    if (name === "run" || name === "lang")
      continue;
    const input = form.elements.namedItem(name);
    if (input) {
      // A choice's options come with the engine (fillShapes): it is chosen then.
      if (input.tagName === "SELECT")
        addressChoices.set(name, value);
      else
        input.value = value;
      givenOptions.add(name);
    }
    else
      extraArguments.push(value === "" ? `--${name}` : `--${name}=${value}`);
  }
  if (params.get("lang") === "en")
    language = "en";
  return params.get("run") === "1";
}

// Each box's default, the tool's (by its long option, from the engine); a box the address
// did not fill starts at it, unless the page gives it a start of its own (the rain rate,
// which the tool has no default for).
function applyDefaults(defaults) {
  for (const input of form.querySelectorAll("input[name], select[name]")) {
    const option = `--${input.name}`;
    if (!(option in defaults))
      continue;
    input.dataset.default = defaults[option];
    if (!givenOptions.has(input.name) && input.tagName === "INPUT" && !input.hasAttribute("value") && input.value === "")
      input.value = defaults[option];
  }
}

// The shape choice: the engine's shapes in its order, each shown by its word (texts.js).
// A shape the address names and the list does not still goes to the tool, which takes or
// refuses it by its box.
function fillShapes(shapes) {
  const select = form.elements.namedItem("body-shape");
  const chosen = addressChoices.get(select.name) ?? select.dataset.default;
  select.replaceChildren(...shapes.map((name) => {
    const option = new Option(name, name);
    option.dataset.shape = name;
    return option;
  }));
  if (![...select.options].some((option) => option.value === chosen))
    select.add(new Option(chosen, chosen));
  select.value = chosen;
  applyTexts();
}

function writeAddress() {
  const params = new URLSearchParams();
  for (const arg of toolArguments()) {
    const [name, ...rest] = arg.slice(2).split("=");
    params.append(name, rest.join("="));
  }
  if (language !== "ko")
    params.set("lang", language);
  history.replaceState(null, "", "?" + params.toString());
}

function showRefusal(option, message) {
  for (const row of form.querySelectorAll(".row")) {
    row.classList.remove("refused");
    row.querySelector(".message").textContent = "";
  }
  const general = document.getElementById("general-message");
  general.textContent = "";
  if (!message)
    return;
  const row = option && form.querySelector(`.row[data-option="${option}"]`);
  if (row) {
    row.classList.add("refused");
    row.querySelector(".message").textContent = message;
  } else {
    general.textContent = message;
  }
}

function check() {
  worker.postMessage({ type: "check", id: ++checkSerial, args: toolArguments() });
}

function duration(seconds) {
  return seconds >= 90 ? text("minutes", Math.round(seconds / 60)) : text("seconds", Math.max(1, Math.round(seconds)));
}

function fixed(value, decimals = 2) {
  return Number.isFinite(value) ? value.toFixed(decimals) : "–";
}

function showResults(result) {
  const body = document.querySelector("#results tbody");
  body.replaceChildren();
  const driestPoints = new Set(result.driest.map((d) => d.lowest));
  for (const s of result.summaries) {
    const row = document.createElement("tr");
    row.dataset.speed = String(s.speed);
    row.dataset.waterMl = String(s.mean);
    row.dataset.rainRate = String(s.rainRate);
    row.dataset.wind = String(s.wind);
    row.dataset.crossWind = String(s.crossWind);
    if (driestPoints.has(s.point))
      row.classList.add("driest");
    const cells = [String(s.speed), String(s.count), fixed(s.mean), `${fixed(s.low95)} – ${fixed(s.high95)}`,
      fixed(s.faces.front), fixed(s.faces.top), fixed(s.faces.back), fixed(s.faces.side), fixed(s.faces.umbrella),
      fixed(s.theory)];
    const faceNames = ["", "", "", "", "front", "top", "back", "side", "umbrella", ""];
    cells.forEach((cell, i) => {
      const td = document.createElement("td");
      td.textContent = cell;
      if (faceNames[i])
        td.dataset.face = faceNames[i];
      row.append(td);
    });
    body.append(row);
  }
  drawChart(document.getElementById("chart"), result.summaries, result.curves, result.driest);
  showAnswer(result);
  document.getElementById("answer").hidden = false;
}

function showAnswer(result) {
  const driestLine = document.getElementById("driest");
  const verdict = document.getElementById("verdict");
  const curve = result.driest[0];
  if (!curve) {
    const only = result.summaries[0];
    driestLine.textContent = "";
    verdict.textContent = only ? text("verdictOne", only.speed, fixed(only.mean)) : "";
    return;
  }
  const best = result.summaries[curve.lowest];
  driestLine.textContent = text(curve.marked ? "driestMarked" : "driestNoise", best.speed, fixed(best.mean),
    fixed(best.low95), fixed(best.high95), curve.theorySpeed);
  driestLine.dataset.speed = String(best.speed);
  driestLine.dataset.low95 = String(best.low95);
  driestLine.dataset.high95 = String(best.high95);
  const first = result.summaries[curve.firstPoint];
  const members = result.summaries.filter((s) => s.rainRate === first.rainRate && s.wind === first.wind &&
    s.crossWind === first.crossWind);
  const slowest = members.reduce((a, b) => (b.speed < a.speed ? b : a));
  if (best.speed > slowest.speed && best.mean < slowest.mean) {
    verdict.textContent = text("verdictRun", slowest.speed, best.speed,
      Math.round((1 - best.mean / slowest.mean) * 100));
    verdict.dataset.verdict = "run";
  } else {
    verdict.textContent = text("verdictWalk", best.speed);
    verdict.dataset.verdict = "walk";
  }
}

worker.onmessage = (event) => {
  const message = event.data;
  const progress = document.getElementById("progress");
  const status = document.getElementById("time-left");
  if (message.type === "ready") {
    applyDefaults(message.defaults);
    fillShapes(message.shapes);
    setState("idle");
    if (readyToRun)
      start();
    else
      check();
  } else if (message.type === "checked") {
    if (message.id === checkSerial && document.body.dataset.state !== "running")
      showRefusal(message.result.option, message.result.ok ? "" : message.result.message);
  } else if (message.type === "started") {
    progress.max = message.total;
    progress.value = 0;
    status.textContent = text("progress", 0, message.total, "");
  } else if (message.type === "progress") {
    progress.value = message.done;
    const left = message.done > 0 ? message.seconds / message.done * (message.total - message.done) : 0;
    status.textContent = text("progress", message.done, message.total, message.done < message.total ? duration(left) : "");
  } else if (message.type === "done" || message.type === "cancelled") {
    lastResult = message;
    document.getElementById("run").disabled = false;
    document.getElementById("cancel").disabled = true;
    document.getElementById("csv").disabled = false;
    status.textContent = message.type === "done" ? text("finished", message.total, message.seconds.toFixed(1))
      : text("cancelled", message.finished, message.total);
    document.body.dataset.finished = String(message.finished);
    showResults(message);
    setState(message.type === "done" ? "done" : "cancelled");
  } else if (message.type === "failed") {
    document.getElementById("run").disabled = false;
    document.getElementById("cancel").disabled = true;
    showRefusal(message.option, message.message);
    status.textContent = text("failed") + message.message;
    setState("failed");
  }
};

// A worker that cannot start (no WebAssembly, a file missing) ends the page's work too.
worker.onerror = (event) => {
  event.preventDefault();
  const message = event.message || "the worker stopped";
  document.getElementById("general-message").textContent = message;
  document.getElementById("time-left").textContent = text("failed") + message;
  document.getElementById("run").disabled = true;
  setState("failed");
};

function start() {
  writeAddress();
  showRefusal("", "");
  document.getElementById("run").disabled = true;
  document.getElementById("cancel").disabled = false;
  document.getElementById("csv").disabled = true;
  setState("running");
  worker.postMessage({ type: "run", args: toolArguments() });
}

form.addEventListener("submit", (event) => {
  event.preventDefault();
  start();
});
form.addEventListener("input", () => {
  extraArguments = [];
  clearTimeout(checkTimer);
  checkTimer = setTimeout(check, 150);
});
document.getElementById("cancel").addEventListener("click", () => worker.postMessage({ type: "cancel" }));
document.getElementById("csv").addEventListener("click", () => {
  if (!lastResult)
    return;
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([lastResult.csv], { type: "text/csv" }));
  link.download = "showerwalk-sweep.csv";
  link.click();
  URL.revokeObjectURL(link.href);
});
document.getElementById("language").addEventListener("click", () => {
  language = language === "ko" ? "en" : "ko";
  applyTexts();
  if (lastResult)
    showResults(lastResult);
  if (document.body.dataset.state !== "running")
    writeAddress();
});

const readyToRun = readAddress();
applyTexts();
document.getElementById("time-left").textContent = text("loading");
worker.postMessage({ type: "hello" });
