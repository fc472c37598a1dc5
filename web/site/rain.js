"use strict";
// The program's side view: its rain field and person stepped every 20 ms of the page's
// timer (the program's cycle), on simulated time, so that a walk ends with the program's
// own line.
(function () {
  const kStepMs = 20;
  const canvas = document.getElementById("rain-view");
  const context = canvas.getContext("2d");
  const speedSlider = document.getElementById("rain-speed");
  const amountSlider = document.getElementById("rain-amount");
  const walkSpeed = document.getElementById("walk-speed");
  const walks = document.getElementById("walks");
  ShowerwalkEngine().then((engine) => {
    const view = new engine.RainView(canvas.width, canvas.height, 1);
    const image = context.createImageData(view.width(), view.height());
    // As the dialog's sliders: whole m/s and amounts 1 to 10; the rain starts at the
    // program's 4.5 m/s until the fall speed's slider is moved.
    const readRain = () => {
      document.getElementById("rain-speed-value").textContent = speedSlider.value;
      document.getElementById("rain-amount-value").textContent = amountSlider.value;
      view.setRain(Number(speedSlider.value), Number(amountSlider.value), 0);
    };
    speedSlider.addEventListener("input", readRain);
    amountSlider.addEventListener("input", readRain);
    // A speed that is no number, or none forward, would never arrive.
    const walk = () => {
      const speed = Number(walkSpeed.value.trim());
      const accepted = walkSpeed.value.trim() !== "" && speed > 0 && Number.isFinite(speed);
      walkSpeed.classList.toggle("refused", !accepted);
      if (accepted)
        view.beginWalk(speed);
    };
    document.getElementById("walk").addEventListener("click", walk);
    walkSpeed.addEventListener("keydown", (event) => { if (event.key === "Enter") walk(); });
    let frames = 0;
    setInterval(() => {
      view.step(kStepMs);
      image.data.set(view.frame());
      context.putImageData(image, 0, 0);
      canvas.dataset.frames = String(++frames);
      const line = view.takeResult();
      if (line) {
        const item = document.createElement("li");
        item.textContent = line;
        walks.prepend(item);
      }
    }, kStepMs);
  });
})();
