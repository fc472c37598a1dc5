"use strict";
// The sweep's chart as SVG: each speed's mean water with its 95 % interval, the theory's
// curve through them, and the driest speed ringed.
function drawChart(container, summaries, curves, driest) {
  const width = 720, height = 400, left = 60, right = 20, top = 20, bottom = 50;
  const speeds = summaries.map((s) => s.speed);
  const highs = summaries.map((s) => (Number.isFinite(s.high95) ? s.high95 : s.mean));
  for (const curve of curves)
    for (const [, water] of curve.points)
      highs.push(water);
  const xMax = Math.max(...speeds) * 1.05 || 1;
  const yMax = Math.max(...highs) * 1.1 || 1;
  const x = (v) => left + (width - left - right) * v / xMax;
  const y = (w) => height - bottom - (height - top - bottom) * w / yMax;
  const parts = [`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} ${height}" role="img">`];
  parts.push(`<rect x="0" y="0" width="${width}" height="${height}" fill="white"/>`);
  parts.push(`<line x1="${left}" y1="${y(0)}" x2="${width - right}" y2="${y(0)}" stroke="black"/>`);
  parts.push(`<line x1="${left}" y1="${y(0)}" x2="${left}" y2="${top}" stroke="black"/>`);
  const tick = (range) => {
    const raw = range / 6, power = Math.pow(10, Math.floor(Math.log10(raw)));
    return [1, 2, 5, 10].map((m) => m * power).find((step) => step >= raw);
  };
  for (let v = 0, step = tick(xMax); v <= xMax; v += step)
    parts.push(`<text x="${x(v)}" y="${y(0) + 18}" text-anchor="middle" font-size="12">${+v.toFixed(6)}</text>`);
  for (let w = 0, step = tick(yMax); w <= yMax; w += step)
    parts.push(`<text x="${left - 6}" y="${y(w) + 4}" text-anchor="end" font-size="12">${+w.toFixed(6)}</text>`,
      `<line x1="${left}" y1="${y(w)}" x2="${width - right}" y2="${y(w)}" stroke="#eee"/>`);
  parts.push(`<text x="${(left + width - right) / 2}" y="${height - 10}" text-anchor="middle" font-size="13">${text("chartX")}</text>`);
  parts.push(`<text x="14" y="${(top + height - bottom) / 2}" text-anchor="middle" font-size="13" transform="rotate(-90 14 ${(top + height - bottom) / 2})">${text("chartY")}</text>`);
  for (const curve of curves) {
    const path = curve.points.map(([v, w], i) => `${i ? "L" : "M"}${x(v).toFixed(1)},${y(w).toFixed(1)}`).join(" ");
    parts.push(`<path class="theory" d="${path}" fill="none" stroke="#d33" stroke-width="1.5"/>`);
  }
  for (const s of summaries) {
    if (Number.isFinite(s.low95))
      parts.push(`<line class="interval" x1="${x(s.speed)}" y1="${y(s.low95)}" x2="${x(s.speed)}" y2="${y(s.high95)}" stroke="#1a4" stroke-width="1.5"/>`);
    parts.push(`<circle class="mean" cx="${x(s.speed)}" cy="${y(s.mean)}" r="3" fill="#1a4"/>`);
  }
  for (const d of driest) {
    const s = summaries[d.lowest];
    parts.push(`<circle class="driest" cx="${x(s.speed)}" cy="${y(s.mean)}" r="8" fill="none" stroke="#06c" stroke-width="2"/>`);
  }
  parts.push(`<text x="${width - right - 4}" y="${top + 14}" text-anchor="end" font-size="12" fill="#d33">— ${text("chartTheory")}</text>`);
  parts.push(`<text x="${width - right - 4}" y="${top + 30}" text-anchor="end" font-size="12" fill="#1a4">● ${text("chartSim")}</text>`);
  parts.push("</svg>");
  container.innerHTML = parts.join("");
}
