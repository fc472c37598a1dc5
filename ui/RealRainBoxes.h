#pragma once

#include "BoxRefusal.h"
#include "bodies/BuiltInBodies.h"
#include "experiment/Refusal.h"
#include "settings/SweepSettings.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class BoxOptionTexts;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// The boxes of the sweep window's "실제 비" mode: person speeds from, to and step,
// repeats, 강우 강도 (mm/h), 빗방울 크기 (Marshall-Palmer or one diameter, mm), 거리 (m),
// the body's height, depth and breadth (m), its shape (몸 모양: 상자, 기울인 상자, 타원,
// 사람, the people in 3-D 걷는 사람 and 뛰는 사람, or a 몸 파일, a body file chosen by a file
// dialog) with the box's forward lean (degrees), an umbrella of a half-width and a height (m),
// the wind along the walk and across it (m/s).
// They fill the physical mode's settings from their numbers, never from their text, as
// the pixel mode's boxes fill theirs: each number spelled as the tool spells it into the
// text of its option (ui/RealRainBoxTable), read by the tool's own readers.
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
    using Naming = BoxNaming;
    void Refuse(QLineEdit* box, std::string_view message, Naming naming = Naming::WithBoxTitle);
    void SetReadOnly(bool readOnly);
    const std::vector<QLineEdit*>& Boxes() const noexcept { return m_boxes; }
    // The body the boxes describe as far as they can be read, for the picture of it; none
    // while a size cannot be read or lies out of range.
    struct Body {
        experiment::BodyShapeKind shape = experiment::BodyShapeKind::Box;
        double height = 0.0; // m
        double depth = 0.0;  // m
        double lean = 0.0;   // degrees forward
        double umbrellaRadius = 0.0; // m; 0: none
        double umbrellaHeight = 0.0; // m
        // A body in 3-D in place of the shape: the walker or the runner of this height, or
        // a body file's.
        std::shared_ptr<const bodies::Body3D> person;
    };
    std::optional<Body> ShownBody() const;

signals:
    // Enter in a box: run, as "실행" does.
    void runRequested();
    // A box or choice that shapes the body changed.
    void bodyChanged();

private:
    std::optional<double> Real(QLineEdit* box);
    std::optional<sweep::ValueList> Speeds();
    void ShowDropKind();
    void ShowShapeChoices();
    // The box of the table's row of that name (ui/RealRainBoxTable).
    QLineEdit* Box(std::string_view name) const;
    // Spells into `texts` the numbers of the table's boxes that the page's choices take,
    // those of the body's shape or the others; false after a message at a box that
    // cannot be read.
    bool GiveNumbers(BoxOptionTexts& texts, bool ofShape);
    // The body's shape or body in 3-D as the tool's options say them; false after a
    // message at the body file's box.
    bool GiveShape(BoxOptionTexts& texts);

    QLineEdit* m_from;
    QLineEdit* m_to;
    QLineEdit* m_step;
    QLineEdit* m_repeats;
    // The boxes of ui/RealRainBoxTable's rows, in its order.
    std::vector<QLineEdit*> m_settingBoxes;
    QComboBox* m_dropKind;
    // Boxes of the table's with choices of their own to follow.
    QLineEdit* m_dropDiameter;
    QLineEdit* m_height;
    QLineEdit* m_depth;
    QComboBox* m_shape;
    QLineEdit* m_lean;
    QLineEdit* m_bodyFile; // the body file's name, for 몸 파일
    QPushButton* m_browse; // opens a file dialog for it
    QCheckBox* m_umbrella;
    QLineEdit* m_umbrellaRadius;
    QLineEdit* m_umbrellaHeight;
    std::vector<QLineEdit*> m_boxes;
};
