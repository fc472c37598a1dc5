"use strict";
// Every text of the page in its two languages, in one place; elements name theirs by
// data-text, the scripts by key. Korean is the program's language and the default.
const TEXTS = {
  ko: {
    title: "얼마나 젖을까?", languageSwitch: "English",
    lead: "실제 비 속을 걷는 몸이 받는 물(mL)을 속도마다 시뮬레이션합니다.",
    realRain: "실제 비", speed: "사람 속도(m/s)", speedHint: "목록 1,2 또는 범위 부터:까지:간격",
    repeats: "속도마다 반복(번)", rainRate: "강우 강도(mm/h)", dropSize: "빗방울 크기",
    dropHint: "marshall-palmer 또는 지름 mm", distance: "거리(m)", body: "몸 크기(m): 키,두께,너비",
    shape: "몸 모양", shapeBox: "상자", shapeEllipse: "타원", shapeFigure: "사람", shapeWalker: "걷는 사람", shapeRunner: "뛰는 사람",
    lean: "기울기(도)", leanHint: "앞으로 기울인 각도 (뒤로는 음수); 상자에만",
    umbrella: "우산: 반너비,높이(m)", umbrellaHint: "비우면 우산 없음",
    wind: "바람(m/s, +뒷바람 −맞바람)", crossWind: "옆바람(m/s)", seed: "시드",
    run: "실행", cancel: "취소", pickSettings: "설정을 고르고 “실행”을 누르세요.",
    colSpeed: "속도 m/s", colWater: "물 mL", colInterval: "95 % 구간", colFront: "앞", colTop: "위",
    colBack: "뒤", colSide: "옆*", colUmbrella: "우산", colTheory: "이론",
    sideNote: "* 옆바람이 적시는 옆면은 시뮬레이션하지 않고 계산합니다.",
    rainView: "빗속 걷기", fallSpeed: "빗방울 속도", amount: "비의 양", walkSpeed: "걷는 속도(m/s)",
    simulate: "시뮬레이션",
    footer: "Showerwalk의 엔진(C++)을 WebAssembly로 이 페이지에서 실행합니다. 아무것도 밖으로 보내지 않습니다.",
    loading: "엔진을 불러오는 중…",
    progress: (done, total, left) => `${done} / ${total}번 건넘` + (left ? `, 남은 시간 약 ${left}` : ""),
    seconds: (s) => `${s}초`, minutes: (m) => `${m}분`,
    finished: (total, s) => `${total}번 건넘, ${s}초 걸림`,
    cancelled: (done, total) => `취소됨: ${total}번 중 ${done}번 건넘`,
    driestMarked: (v, ml, lo, hi, theory) => `가장 덜 젖는 속도: ${v} m/s, ${ml} mL (95 % ${lo}~${hi}); 이론으로는 ${theory} m/s`,
    driestNoise: (v, ml, lo, hi, theory) => `뚜렷이 가장 덜 젖는 속도는 없습니다. 가장 낮은 평균은 ${v} m/s, ${ml} mL (95 % ${lo}~${hi})로 이웃과 잡음 안에 있습니다; 이론으로는 ${theory} m/s`,
    verdictRun: (slow, fast, saved) => `뛰세요: ${slow} m/s 대신 ${fast} m/s로 가면 ${saved} % 덜 젖습니다.`,
    verdictWalk: (v) => `걸어도 됩니다: 뛰어도 덜 젖지 않습니다 (가장 덜 젖는 속도 ${v} m/s).`,
    verdictOne: (v, ml) => `${v} m/s로 가면 ${ml} mL 젖습니다.`,
    chartX: "속도 (m/s)", chartY: "물 (mL)", chartTheory: "이론", chartSim: "시뮬레이션 (95 % 구간)",
    failed: "계산하지 못했습니다: ",
  },
  en: {
    title: "How wet?", languageSwitch: "한국어",
    lead: "Simulates, speed by speed, the water (mL) a body takes on walking through real rain.",
    realRain: "Real rain", speed: "Person speed (m/s)", speedHint: "a list 1,2 or a range from:to:step",
    repeats: "Repeats per speed", rainRate: "Rain rate (mm/h)", dropSize: "Drop size",
    dropHint: "marshall-palmer or a diameter in mm", distance: "Distance (m)", body: "Body (m): height,depth,breadth",
    shape: "Body shape", shapeBox: "box", shapeEllipse: "ellipse", shapeFigure: "figure", shapeWalker: "walker (3-D)", shapeRunner: "runner (3-D)",
    lean: "Lean (degrees)", leanHint: "forward lean (negative: back); the box only",
    umbrella: "Umbrella: half-width,height (m)", umbrellaHint: "empty: no umbrella",
    wind: "Wind (m/s, + tail, − head)", crossWind: "Cross wind (m/s)", seed: "Seed",
    run: "Run", cancel: "Cancel", pickSettings: "Choose the settings and press “Run”.",
    colSpeed: "speed m/s", colWater: "water mL", colInterval: "95 % interval", colFront: "front", colTop: "top",
    colBack: "back", colSide: "side*", colUmbrella: "umbrella", colTheory: "theory",
    sideNote: "* side: computed, not simulated (what a cross wind drives onto the side face).",
    rainView: "Walk in the rain", fallSpeed: "Fall speed", amount: "Amount", walkSpeed: "Walking speed (m/s)",
    simulate: "Simulate",
    footer: "Showerwalk's engine (C++) runs in this page as WebAssembly. Nothing is sent anywhere.",
    loading: "Loading the engine…",
    progress: (done, total, left) => `${done} / ${total} crossings` + (left ? `, about ${left} left` : ""),
    seconds: (s) => `${s} s`, minutes: (m) => `${m} min`,
    finished: (total, s) => `${total} crossings in ${s} s`,
    cancelled: (done, total) => `Cancelled: ${done} of ${total} crossings`,
    driestMarked: (v, ml, lo, hi, theory) => `Driest speed: ${v} m/s, ${ml} mL (95 % ${lo} to ${hi}); the theory puts it at ${theory} m/s`,
    driestNoise: (v, ml, lo, hi, theory) => `No speed significantly driest; the lowest mean, at ${v} m/s, ${ml} mL (95 % ${lo} to ${hi}), is within the noise of its neighbours; the theory puts it at ${theory} m/s`,
    verdictRun: (slow, fast, saved) => `Run: at ${fast} m/s instead of ${slow} m/s you get ${saved} % less wet.`,
    verdictWalk: (v) => `Walk: running does not keep you drier (the driest speed is ${v} m/s).`,
    verdictOne: (v, ml) => `At ${v} m/s you take on ${ml} mL.`,
    chartX: "speed (m/s)", chartY: "water (mL)", chartTheory: "theory", chartSim: "simulated (95 % intervals)",
    failed: "Could not compute: ",
  },
};

let language = "ko";

function text(key, ...values) {
  const entry = TEXTS[language][key];
  return typeof entry === "function" ? entry(...values) : entry;
}

function applyTexts() {
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll("[data-text]")) {
    const entry = TEXTS[language][element.dataset.text];
    if (typeof entry === "string")
      element.textContent = entry;
  }
}
