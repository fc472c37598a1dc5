#pragma once

#include "sim/RainParams.h"
#include "sim/Showerwalk.h"

#include <QTimer>
#include <QWidget>

// A small live view of the rain: a simulation of its own, stepped by its own worker in
// real time like the main dialog's, shown 1:1. The widget repaints from the latest frame
// on a timer of the user-interface thread, so no worker ever touches it. Rain speed,
// amount and wind may change while it runs; the next step uses them, and a wind slants
// the rain.
class RainPreview : public QWidget {
    Q_OBJECT

public:
    // A view of width x height pixels; the simulation starts at once.
    RainPreview(int width, int height, QWidget* parent = nullptr);
    ~RainPreview() override;

    void SetRain(double rainSpeed, int rainAmount, double windSpeed);
    // Stops the simulation's worker (for good); the last frame stays on show.
    void Stop();
    bool Running() const { return m_sim.IsRunning(); }

    const Showerwalk& Simulation() const noexcept { return m_sim; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Showerwalk m_sim;
    QTimer m_repaint;
};
