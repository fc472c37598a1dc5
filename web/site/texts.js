"use strict";
// Every text of the page in its two languages, in one place: each text with its Korean
// and its English side by side, so that neither can be missing or drift from the other;
// elements name theirs by data-text, the scripts by key. Korean is the program's
// language and the default.
const TEXTS = {
  title: { ko: "얼마나 젖을까?", en: "How wet?" },
  languageSwitch: { ko: "English", en: "한국어" },
  lead: {
    ko: "실제 비 속을 걷는 몸이 받는 물(mL)을 속도마다 시뮬레이션합니다.",
    en: "Simulates, speed by speed, the water (mL) a body takes on walking through real rain.",
  },
  realRain: { ko: "실제 비", en: "Real rain" },
  speed: { ko: "사람 속도(m/s)", en: "Person speed (m/s)" },
  speedHint: { ko: "목록 1,2 또는 범위 부터:까지:간격", en: "a list 1,2 or a range from:to:step" },
  repeats: { ko: "속도마다 반복(번)", en: "Repeats per speed" },
  rainRate: { ko: "강우 강도(mm/h)", en: "Rain rate (mm/h)" },
  dropSize: { ko: "빗방울 크기", en: "Drop size" },
  dropHint: { ko: "marshall-palmer 또는 지름 mm", en: "marshall-palmer or a diameter in mm" },
  distance: { ko: "거리(m)", en: "Distance (m)" },
  body: { ko: "몸 크기(m): 키,두께,너비", en: "Body (m): height,depth,breadth" },
  shape: { ko: "몸 모양", en: "Body shape" },
  shapeBox: { ko: "상자", en: "box" },
  shapeEllipse: { ko: "타원", en: "ellipse" },
  shapeFigure: { ko: "사람", en: "figure" },
  shapeWalker: { ko: "걷는 사람", en: "walker (3-D)" },
  shapeRunner: { ko: "뛰는 사람", en: "runner (3-D)" },
  lean: { ko: "기울기(도)", en: "Lean (degrees)" },
  leanHint: { ko: "앞으로 기울인 각도 (뒤로는 음수); 상자에만", en: "forward lean (negative: back); the box only" },
  umbrella: { ko: "우산: 반너비,높이(m)", en: "Umbrella: half-width,height (m)" },
  umbrellaHint: { ko: "비우면 우산 없음", en: "empty: no umbrella" },
  wind: { ko: "바람(m/s, +뒷바람 −맞바람)", en: "Wind (m/s, + tail, − head)" },
  crossWind: { ko: "옆바람(m/s)", en: "Cross wind (m/s)" },
  seed: { ko: "시드", en: "Seed" },
  run: { ko: "실행", en: "Run" },
  cancel: { ko: "취소", en: "Cancel" },
  pickSettings: { ko: "설정을 고르고 “실행”을 누르세요.", en: "Choose the settings and press “Run”." },
  colSpeed: { ko: "속도 m/s", en: "speed m/s" },
  colWater: { ko: "물 mL", en: "water mL" },
  colInterval: { ko: "95 % 구간", en: "95 % interval" },
  colFront: { ko: "앞", en: "front" },
  colTop: { ko: "위", en: "top" },
  colBack: { ko: "뒤", en: "back" },
  colSide: { ko: "옆*", en: "side*" },
  colUmbrella: { ko: "우산", en: "umbrella" },
  colTheory: { ko: "이론", en: "theory" },
  sideNote: {
    ko: "* 옆바람이 적시는 옆면은 시뮬레이션하지 않고 계산합니다.",
    en: "* side: computed, not simulated (what a cross wind drives onto the side face).",
  },
  rainView: { ko: "빗속 걷기", en: "Walk in the rain" },
  fallSpeed: { ko: "빗방울 속도", en: "Fall speed" },
  amount: { ko: "비의 양", en: "Amount" },
  walkSpeed: { ko: "걷는 속도(m/s)", en: "Walking speed (m/s)" },
  simulate: { ko: "시뮬레이션", en: "Simulate" },
  footer: {
    ko: "Showerwalk의 엔진(C++)을 WebAssembly로 이 페이지에서 실행합니다. 아무것도 밖으로 보내지 않습니다.",
    en: "Showerwalk's engine (C++) runs in this page as WebAssembly. Nothing is sent anywhere.",
  },
  loading: { ko: "엔진을 불러오는 중…", en: "Loading the engine…" },
  progress: {
    ko: (done, total, left) => `${done} / ${total}번 건넘` + (left ? `, 남은 시간 약 ${left}` : ""),
    en: (done, total, left) => `${done} / ${total} crossings` + (left ? `, about ${left} left` : ""),
  },
  seconds: {
    ko: (s) => `${s}초`,
    en: (s) => `${s} s`,
  },
  minutes: {
    ko: (m) => `${m}분`,
    en: (m) => `${m} min`,
  },
  finished: {
    ko: (total, s) => `${total}번 건넘, ${s}초 걸림`,
    en: (total, s) => `${total} crossings in ${s} s`,
  },
  cancelled: {
    ko: (done, total) => `취소됨: ${total}번 중 ${done}번 건넘`,
    en: (done, total) => `Cancelled: ${done} of ${total} crossings`,
  },
  driestMarked: {
    ko: (v, ml, lo, hi, theory) => `가장 덜 젖는 속도: ${v} m/s, ${ml} mL (95 % ${lo}~${hi}); 이론으로는 ${theory} m/s`,
    en: (v, ml, lo, hi, theory) => `Driest speed: ${v} m/s, ${ml} mL (95 % ${lo} to ${hi}); the theory puts it at ${theory} m/s`,
  },
  driestNoise: {
    ko: (v, ml, lo, hi, theory) => `뚜렷이 가장 덜 젖는 속도는 없습니다. 가장 낮은 평균은 ${v} m/s, ${ml} mL (95 % ${lo}~${hi})로 이웃과 잡음 안에 있습니다; 이론으로는 ${theory} m/s`,
    en: (v, ml, lo, hi, theory) => `No speed significantly driest; the lowest mean, at ${v} m/s, ${ml} mL (95 % ${lo} to ${hi}), is within the noise of its neighbours; the theory puts it at ${theory} m/s`,
  },
  verdictRun: {
    ko: (slow, fast, saved) => `뛰세요: ${slow} m/s 대신 ${fast} m/s로 가면 ${saved} % 덜 젖습니다.`,
    en: (slow, fast, saved) => `Run: at ${fast} m/s instead of ${slow} m/s you get ${saved} % less wet.`,
  },
  verdictWalk: {
    ko: (v) => `걸어도 됩니다: 뛰어도 덜 젖지 않습니다 (가장 덜 젖는 속도 ${v} m/s).`,
    en: (v) => `Walk: running does not keep you drier (the driest speed is ${v} m/s).`,
  },
  verdictOne: {
    ko: (v, ml) => `${v} m/s로 가면 ${ml} mL 젖습니다.`,
    en: (v, ml) => `At ${v} m/s you take on ${ml} mL.`,
  },
  chartX: { ko: "속도 (m/s)", en: "speed (m/s)" },
  chartY: { ko: "물 (mL)", en: "water (mL)" },
  chartTheory: { ko: "이론", en: "theory" },
  chartSim: { ko: "시뮬레이션 (95 % 구간)", en: "simulated (95 % intervals)" },
  failed: { ko: "계산하지 못했습니다: ", en: "Could not compute: " },
};

let language = "ko";

function text(key, ...values) {
  const entry = TEXTS[key]?.[language];
  return typeof entry === "function" ? entry(...values) : entry;
}

function applyTexts() {
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll("[data-text]")) {
    const entry = TEXTS[element.dataset.text]?.[language];
    if (typeof entry === "string")
      element.textContent = entry;
  }
}
