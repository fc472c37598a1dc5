#include "RealRainBoxes.h"

#include "BodyShapeWords.h"
#include "BoxOptionTexts.h"
#include "BoxReading.h"
#include "NumberBox.h"
#include "RealRainBoxTable.h"
#include "RefusalText.h"
#include "SpeedRangeBoxes.h"
#include "settings/SettingTables.h"
#include "settings/SettingRanges.h"
#include "bodies/BodyFile.h"
#include "experiment/WaterPoint.h"

#include "platform/ui/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>

#include <cmath>
#include <cstddef>
#include <span>
#include <string>

namespace {

// The places of the drop size choice.
constexpr int kMarshallPalmer = 0;
constexpr int kOneSize = 1;

// The places of the body's shapes: the side views of bodies/BodyOutline's list in its
// order, the box first and right after it the leaning box, the box with its lean box open.
static_assert(experiment::kBodyShapes.front().kind == experiment::BodyShapeKind::Box, "the box comes first");
constexpr int kBox = 0;
constexpr int kLeaningBox = 1;
constexpr int kSideViews = static_cast<int>(experiment::kBodyShapes.size()) + 1;
// People in 3-D, whose limbs swing: the built-in walker and runner of the body's height.
constexpr int kWalker = kSideViews;
constexpr int kRunner = kSideViews + 1;
// A body in 3-D from a body file, its own sizes.
constexpr int kBodyFile = kSideViews + 2;

std::optional<bodies::BuiltInBody> PersonAt(int place)
{
    if (place == kWalker)
        return bodies::BuiltInBody::Walker;
    if (place == kRunner)
        return bodies::BuiltInBody::Runner;
    return std::nullopt;
}

experiment::BodyShapeKind KindAt(int place)
{
    // The side views after the leaning box are the list's from its second on; the box,
    // leaning or not, and the bodies in 3-D stand on the box.
    if (place > kLeaningBox && place < kSideViews)
        return experiment::kBodyShapes[static_cast<std::size_t>(place - 1)].kind;
    return experiment::BodyShapeKind::Box;
}


QHBoxLayout* Row(std::initializer_list<std::pair<QWidget*, const char*>> parts)
{
    auto* row = new QHBoxLayout;
    for (const auto& [widget, after] : parts) {
        row->addWidget(widget);
        if (after)
            row->addWidget(new QLabel(QString::fromUtf8(after)));
    }
    row->addStretch();
    return row;
}

// The box's number as the tool spells it, for the command line.
std::string Spelled(double value)
{
    return sweep::OneValue(value)->text;
}

bool InBodyRange(const std::optional<double>& side)
{
    return side && *side > 0.0 && *side <= experiment::kMostBodySide;
}

} // namespace

RealRainBoxes::RealRainBoxes(QWidget* parent) : QWidget(parent)
{
    // A short walk at walking to running speeds in moderate rain; the body is an adult's
    // (experiment/BoxBody.h), which the tool takes by default too.
    m_from = NumberBox("waterSpeedFrom", "1", "사람 속도의 시작(m/s)");
    m_to = NumberBox("waterSpeedTo", "8", "사람 속도의 끝(m/s)");
    m_step = NumberBox("waterSpeedStep", "1", "사람 속도의 간격(m/s)");
    m_repeats = NumberBox("waterRepeats", "5", "속도마다 반복(번)");
    m_boxes = {m_from, m_to, m_step, m_repeats};
    for (const RealRainBox& entry : RealRainBoxTable()) {
        m_settingBoxes.push_back(NumberBox(entry.words.name, entry.text, entry.words.title));
        m_boxes.push_back(m_settingBoxes.back());
    }
    m_dropKind = new QComboBox;
    m_dropKind->setObjectName(QStringLiteral("dropKind"));
    m_dropKind->insertItem(kMarshallPalmer, QStringLiteral("Marshall–Palmer 분포"));
    m_dropKind->insertItem(kOneSize, QStringLiteral("한 가지 지름"));
    m_dropDiameter = Box("dropDiameter");
    m_height = Box("bodyHeight");
    m_depth = Box("bodyDepth");
    m_shape = new QComboBox;
    m_shape->setObjectName(QStringLiteral("bodyShape"));
    for (const BodyShapeWord& shape : kBodyShapeWords) {
        m_shape->addItem(QString::fromUtf8(shape.word));
        if (shape.kind == experiment::BodyShapeKind::Box)
            m_shape->addItem(QStringLiteral("기울인 상자"));
    }
    m_shape->insertItem(kWalker, QStringLiteral("걷는 사람"));
    m_shape->insertItem(kRunner, QStringLiteral("뛰는 사람"));
    m_shape->insertItem(kBodyFile, QStringLiteral("몸 파일"));
    m_bodyFile = new QLineEdit;
    m_bodyFile->setObjectName(QStringLiteral("bodyFile"));
    m_bodyFile->setProperty(kBoxTitle, QStringLiteral("몸 파일"));
    m_bodyFile->setPlaceholderText(QStringLiteral("JSON 파일"));
    m_browse = new QPushButton(QStringLiteral("찾기..."));
    m_browse->setObjectName(QStringLiteral("bodyFileBrowse"));
    m_browse->setAutoDefault(false);
    connect(m_browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("몸 파일"), QString(),
                                                          QStringLiteral("JSON (*.json);;모든 파일 (*)"));
        if (!path.isEmpty())
            m_bodyFile->setText(path);
    });
    // Open for every shape but the upright box, so that a lean given to a shape that
    // cannot lean is turned down with its reason rather than silently dropped.
    m_lean = Box("lean");
    m_umbrella = new QCheckBox(QStringLiteral("쓰기"));
    m_umbrella->setObjectName(QStringLiteral("umbrella"));
    m_umbrellaRadius = Box("umbrellaRadius");
    m_umbrellaHeight = Box("umbrellaHeight");

    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("사람 속도(m/s)"), Row({{m_from, "부터"}, {m_to, "까지, 간격"}, {m_step, nullptr}}));
    form->addRow(QStringLiteral("속도마다 반복(번)"), m_repeats);
    form->addRow(QStringLiteral("강우 강도(mm/h)"), Box("rainRate"));
    form->addRow(QStringLiteral("빗방울 크기"), Row({{m_dropKind, nullptr}, {m_dropDiameter, "mm"}}));
    form->addRow(QStringLiteral("거리(m)"), Box("distance"));
    form->addRow(QStringLiteral("몸 크기(m)"),
                 Row({{new QLabel(QStringLiteral("키")), nullptr}, {m_height, "두께"}, {m_depth, "너비"}, {Box("bodyBreadth"), nullptr}}));
    form->addRow(QStringLiteral("몸 모양"), Row({{m_shape, "기울기"}, {m_lean, "도"}}));
    form->addRow(QStringLiteral("몸 파일"), Row({{m_bodyFile, nullptr}, {m_browse, nullptr}}));
    form->addRow(QStringLiteral("우산"), Row({{m_umbrella, "반너비"}, {m_umbrellaRadius, "m, 높이"}, {m_umbrellaHeight, "m"}}));
    form->addRow(QStringLiteral("바람(m/s, +뒷바람 −맞바람)"), Box("waterWind"));
    form->addRow(QStringLiteral("옆바람(m/s)"), Box("crossWind"));

    connect(m_dropKind, &QComboBox::currentIndexChanged, this, &RealRainBoxes::ShowDropKind);
    connect(m_shape, &QComboBox::currentIndexChanged, this, &RealRainBoxes::ShowShapeChoices);
    connect(m_umbrella, &QCheckBox::toggled, this, &RealRainBoxes::ShowShapeChoices);
    for (QLineEdit* box : m_boxes)
        connect(box, &QLineEdit::returnPressed, this, &RealRainBoxes::runRequested);
    for (QLineEdit* box : {m_height, m_depth, m_lean, m_umbrellaRadius, m_umbrellaHeight, m_bodyFile})
        connect(box, &QLineEdit::textChanged, this, &RealRainBoxes::bodyChanged);
    connect(m_bodyFile, &QLineEdit::returnPressed, this, &RealRainBoxes::runRequested);
    ShowDropKind();
    ShowShapeChoices();
}

void RealRainBoxes::ShowShapeChoices()
{
    // A body in 3-D leans by its own joints.
    const int place = m_shape->currentIndex();
    m_lean->setEnabled(place != kBox && !PersonAt(place) && place != kBodyFile && m_shape->isEnabled());
    m_bodyFile->setEnabled(place == kBodyFile && m_shape->isEnabled());
    m_browse->setEnabled(place == kBodyFile && m_shape->isEnabled());
    m_umbrellaRadius->setEnabled(m_umbrella->isChecked() && m_umbrella->isEnabled());
    m_umbrellaHeight->setEnabled(m_umbrella->isChecked() && m_umbrella->isEnabled());
    emit bodyChanged();
}

std::optional<RealRainBoxes::Body> RealRainBoxes::ShownBody() const
{
    const auto number = [](const QLineEdit* box) { return platform::ui::ReadDouble(box->text().toStdU16String()); };
    const std::optional<double> height = number(m_height);
    const std::optional<double> depth = number(m_depth);
    if (!InBodyRange(height) || !InBodyRange(depth))
        return std::nullopt;
    Body body;
    body.shape = KindAt(m_shape->currentIndex());
    body.height = *height;
    body.depth = *depth;
    if (const std::optional<bodies::BuiltInBody> person = PersonAt(m_shape->currentIndex()))
        body.person = std::make_shared<const bodies::Body3D>(bodies::BuiltIn(*person, *height));
    if (m_shape->currentIndex() == kBodyFile) {
        bodies::BodyFileResult read = bodies::ReadBodyFile(m_bodyFile->text().toStdString());
        if (!read.body)
            return std::nullopt; // no picture until the file can be read
        body.person = std::make_shared<const bodies::Body3D>(std::move(*read.body));
    }
    if (m_shape->currentIndex() != kBox && !body.person) {
        // A lean the engine would refuse is drawn upright until it is corrected.
        const std::optional<double> lean = number(m_lean);
        if (lean && body.shape == experiment::BodyShapeKind::Box && std::abs(*lean) <= 60.0)
            body.lean = *lean;
    }
    if (m_umbrella->isChecked()) {
        const std::optional<double> radius = number(m_umbrellaRadius);
        const std::optional<double> above = number(m_umbrellaHeight);
        if (radius && above && *radius > 0.0 && *radius <= 10.0 && *above > 0.0 && *above <= 20.0) {
            body.umbrellaRadius = *radius;
            body.umbrellaHeight = *above;
        }
    }
    return body;
}

void RealRainBoxes::ShowDropKind()
{
    m_dropDiameter->setEnabled(m_dropKind->currentIndex() == kOneSize);
}

void RealRainBoxes::SetReadOnly(bool readOnly)
{
    for (QLineEdit* box : m_boxes)
        box->setReadOnly(readOnly);
    m_dropKind->setEnabled(!readOnly);
    m_shape->setEnabled(!readOnly);
    m_umbrella->setEnabled(!readOnly);
    m_bodyFile->setReadOnly(readOnly);
    ShowShapeChoices();
}

void RealRainBoxes::Refuse(QLineEdit* box, std::string_view message, Naming naming)
{
    RefuseAtBox(window(), box, message, naming);
}

std::optional<double> RealRainBoxes::Real(QLineEdit* box)
{
    // As the pixel mode's boxes: "%lf", and a value the command line can spell exactly.
    return ReadRealBox(window(), box);
}

std::optional<sweep::ValueList> RealRainBoxes::Speeds()
{
    return ReadSpeedRange(
        m_from, m_to, m_step, [this](QLineEdit* box) { return Real(box); },
        [this](QLineEdit* box, std::string_view message) { Refuse(box, message); });
}

std::optional<sweep::SweepSettings> RealRainBoxes::Read()
{
    std::optional<sweep::ValueList> speeds = Speeds();
    if (!speeds)
        return std::nullopt;
    const std::optional<int> repeats = ReadRepeatsBox(window(), m_repeats);
    if (!repeats)
        return std::nullopt;
    // Only numbers are read here; each is spelled into its option's text and the tool's
    // readers take the settings from those. What the engine cannot run with them it says
    // for each setting, and the caller brings that back to the box.
    BoxOptionTexts texts;
    if (!GiveNumbers(texts, false))
        return std::nullopt;
    sweep::SweepSettings settings;
    settings.speed = std::move(*speeds);
    settings.repeats = *repeats;
    try {
        settings.wind = sweep::ReadList("--wind", texts.Text("--wind"), false);
        if (sweep::CheckSpeedRange(experiment::Setting::Wind, settings.wind.values.front())) {
            Refuse(Box("waterWind"), RangeText(experiment::Setting::Wind));
            return std::nullopt;
        }
        if (!GiveShape(texts) || !GiveNumbers(texts, true))
            return std::nullopt;
        // The rows every sweep reads take the numbers already read above.
        texts.Give("--speed", settings.speed.text, true);
        texts.Give("--repeats", std::to_string(settings.repeats), true);
        texts.Give("--seed", std::to_string(settings.seed), false);
        texts.Give("--step-ms", std::to_string(settings.stepMs), false);
        settings.water = sweep::ReadSweepSettings(texts, true).water;
    } catch (const sweep::SettingTextError& error) {
        // What the tool's readers refuse of a number alone (a distance not above 0, one
        // drop size out of its range, an umbrella of no size) the engine refuses too: the
        // box of that setting, with the window's sentence for it.
        const std::string_view line = error.what();
        const std::string_view option = line.substr(0, line.find_first_of(": "));
        for (const RealRainBox& entry : RealRainBoxTable()) {
            if (entry.option == option) {
                Refuse(BoxFor(entry.setting), RefusalText(entry.setting), Naming::AsIs);
                return std::nullopt;
            }
        }
        Refuse(m_from, line, Naming::AsIs);
        return std::nullopt;
    }
    // The step against the speeds together, as the tool checks them.
    if (const std::optional<experiment::Refusal> refusal = sweep::CheckRanges(settings)) {
        Refuse(BoxFor(refusal->setting), StepRefusalText(refusal->setting), Naming::AsIs);
        return std::nullopt;
    }
    return settings;
}

QLineEdit* RealRainBoxes::Box(std::string_view name) const
{
    const std::span<const RealRainBox> table = RealRainBoxTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].words.name == name)
            return m_settingBoxes[i];
    }
    return nullptr;
}

bool RealRainBoxes::GiveNumbers(BoxOptionTexts& texts, bool ofShape)
{
    const std::span<const RealRainBox> table = RealRainBoxTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const RealRainBox& entry = table[i];
        if (entry.ofShape != ofShape)
            continue;
        const std::string_view option = entry.option;
        const int place = m_shape->currentIndex();
        if (option == "--drop-size" && m_dropKind->currentIndex() != kOneSize) {
            texts.Give(entry.option, sweep::kMarshallPalmer, false); // the spectrum, the default
            continue;
        }
        // The lean of a side view but the upright box's, the umbrella's when it is up.
        if ((option == "--lean" && (place == kBox || place >= kSideViews)) ||
            (option == "--umbrella" && !m_umbrella->isChecked()))
            continue;
        const std::optional<double> value = Real(m_settingBoxes[i]);
        if (!value)
            return false;
        // A body file's sizes hold, not the boxes'. The leaning box always says its lean;
        // another shape only a lean it cannot take, which the engine then turns down.
        bool given = true;
        if (option == "--body")
            given = place != kBodyFile;
        if (option == "--lean")
            given = place == kLeaningBox || *value != 0.0;
        texts.Give(entry.option, Spelled(*value), given);
    }
    return true;
}

bool RealRainBoxes::GiveShape(BoxOptionTexts& texts)
{
    // Only what differs from the upright box bare goes into the settings, so that its
    // sweep's command line and columns read as before shapes were offered.
    const int place = m_shape->currentIndex();
    const experiment::BodyShapeKind kind = KindAt(place);
    if (kind != experiment::BodyShapeKind::Box)
        texts.Give("--body-shape", std::string(experiment::ShapeName(kind)), true);
    if (const std::optional<bodies::BuiltInBody> person = PersonAt(place)) {
        // As the tool's --body-shape walker|runner: of the height given, its own shape.
        const double height = sweep::ReadList("--body", texts.Text("--body"), false).values.front();
        texts.Give("--body-shape", bodies::BuiltIn(*person, height).name, true);
    } else if (place == kBodyFile) {
        // As the tool's --body-file: the file's sizes hold, and its name goes into the
        // command line, which splits at blanks.
        const std::string path = m_bodyFile->text().toStdString();
        if (path.empty() || path.find_first_of(" \t\n") != std::string::npos) {
            Refuse(m_bodyFile, "빈칸이 없는 파일 이름을 고르십시오.");
            return false;
        }
        const bodies::BodyFileResult read = bodies::ReadBodyFile(path);
        if (!read.body) {
            Refuse(m_bodyFile, "이 파일은 몸으로 쓸 수 없습니다 (" + read.error + ").");
            return false;
        }
        texts.Give("--body-file", path, true);
    }
    return true;
}

QLineEdit* RealRainBoxes::BoxFor(experiment::Setting setting) const
{
    if (setting == experiment::Setting::Repeats)
        return m_repeats;
    if (setting == experiment::Setting::PointCount)
        return m_step;
    // A setting of the table's: the first of its boxes out of that box's own bounds (the
    // side of the body, the umbrella's half-width), else the first whose bound it shares
    // with others (the umbrella's height, above the body's top), else its first.
    const std::span<const RealRainBox> table = RealRainBoxTable();
    QLineEdit* first = nullptr;
    QLineEdit* shared = nullptr;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].setting != setting)
            continue;
        QLineEdit* box = m_settingBoxes[i];
        if (!table[i].fits) {
            shared = shared ? shared : box;
            continue;
        }
        first = first ? first : box;
        const std::optional<double> value = platform::ui::ReadDouble(box->text().toStdU16String());
        if (!value || !table[i].fits(*value))
            return box;
    }
    if (shared)
        return shared;
    // The person's speed (the slowest is the first), the pixel mode's settings and the
    // density, which no box gives: the first box.
    return first ? first : m_from;
}
