#pragma once

#include "experiment/Refusal.h"
#include "settings/SweepSettings.h"

#include <QWidget>

#include <optional>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;

// The boxes of the sweep window's "실제 비" mode: person speeds from, to and step,
// repeats, 강우 강도 (mm/h), 빗방울 크기 (Marshall-Palmer or one diameter, mm), 거리 (m),
// the body's height, depth and breadth (m), the wind along the walk and across it (m/s).
// They fill the physical mode's settings from their numbers, never from their text, as
// the pixel mode's boxes fill theirs.
class RealRainBoxes : public QWidget {
    Q_OBJECT

public:
    explicit RealRainBoxes(QWidget* parent = nullptr);

    // The settings the boxes hold: none, after a message and with the focus in the
    // offending box, when an entry cannot be read. What the engine refuses for them
    // together is for the caller to bring back here with Refuse.
    std::optional<sweep::SweepSettings> Read();
    // The box that sets what the engine refused.
    QLineEdit* BoxFor(experiment::Setting setting) const;
    // Says `message` over the window, after the box's title unless the message is a
    // sentence of its own, and gives the keyboard back to `box`, its text chosen.
    enum class Naming { WithBoxTitle, AsIs };
    void Refuse(QLineEdit* box, std::string_view message, Naming naming = Naming::WithBoxTitle);
    void SetReadOnly(bool readOnly);
    const std::vector<QLineEdit*>& Boxes() const noexcept { return m_boxes; }

signals:
    // Enter in a box: run, as "실행" does.
    void runRequested();

private:
    std::optional<double> Real(QLineEdit* box);
    std::optional<sweep::ValueList> Speeds();
    void ShowDropKind();

    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_step;
    QLineEdit* m_repeats;
    QLineEdit* m_rainRate;
    QComboBox* m_dropKind;
    QLineEdit* m_dropDiameter;
    QLineEdit* m_distance;
    QLineEdit* m_height;
    QLineEdit* m_depth;
    QLineEdit* m_breadth;
    QLineEdit* m_wind;
    QLineEdit* m_crossWind;
    std::vector<QLineEdit*> m_boxes;
};
