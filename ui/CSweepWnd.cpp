#include "CSweepWnd.h"

#include "BoxReading.h"
#include "ChartView.h"
#include "ModeChoice.h"
#include "RainPreview.h"
#include "NumberBox.h"
#include "RefusalText.h"
#include "SpeedRangeBoxes.h"
#include "SweepRecordCsv.h"
#include "plot/ChartFile.h"
#include "ResultsChart.h"
#include "SweepSession.h"
#include "SweepButtons.h"
#include "SweepStatusText.h"
#include "WindowKeys.h"
#include "KeyboardBack.h"
#include "SweepBoxTexts.h"
#include "CommandOptions.h"
#include "WindowPlacement.h"
#include "experiment/SweepPlan.h"
#include "platform/ui/OwnedWindow.h"
#include "platform/ui/NumberText.h"
#include "settings/CsvHeader.h"
#include "settings/MakePlan.h"
#include "settings/SettingRanges.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace {

std::u16string Text(const QLineEdit* box)
{
    return box->text().toStdU16String();
}



// The seed as the tool takes it: a whole number of decimal digits, nothing after it.
std::optional<std::uint64_t> Seed(const QString& text)
{
    bool whole = false;
    const qulonglong seed = text.trimmed().toULongLong(&whole, 10);
    if (!whole)
        return std::nullopt;
    return seed;
}

// The window's pages in a scroll area: on a small screen (or at a large scale) the window
// shrinks to fit it, and its boxes and chart scroll rather than reach off the screen.
QScrollArea* Scrolled(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("pagesScroll"));
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

CSweepWnd::CSweepWnd(ResultsStore& store, SweepWindowOptions options, QWidget* parent)
    : QWidget(parent, platform::ui::OwnedWindowFlags()), m_store(store), m_options(options)
{
    setWindowTitle(QStringLiteral("자동 비교"));
    setObjectName(QStringLiteral("sweepWindow"));

    m_from = NumberBox("speedFrom", "0.5");
    m_to = NumberBox("speedTo", "10");
    m_step = NumberBox("speedStep", "0.5");
    m_repeats = NumberBox("repeats", "10");
    m_rainSpeed = NumberBox("rainSpeed", "4.5");
    m_rainAmount = NumberBox("rainAmount", "5");
    m_wind = NumberBox("wind", "0");
    m_seed = NumberBox("seed", "1");

    auto* speeds = new QHBoxLayout;
    speeds->addWidget(m_from);
    speeds->addWidget(new QLabel(QStringLiteral("부터")));
    speeds->addWidget(m_to);
    speeds->addWidget(new QLabel(QStringLiteral("까지, 간격")));
    speeds->addWidget(m_step);
    speeds->addStretch();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("사람 속도(m/s)"), speeds);
    form->addRow(QStringLiteral("속도마다 반복(번)"), m_repeats);
    form->addRow(QStringLiteral("비 속도(m/s)"), m_rainSpeed);
    form->addRow(QStringLiteral("강우량(1~100)"), m_rainAmount);
    form->addRow(QStringLiteral("바람(m/s, +뒷바람 −맞바람)"), m_wind);
    form->addRow(QStringLiteral("난수 시드"), m_seed);

    using Sweeps = PageSweepsOf<experiment::HitsMode>;
    m_sweeps = std::make_unique<Sweeps>(
        this, m_store.SweepsOf<experiment::HitsMode>(),
        Sweeps::Names{{"run", "cancel", "save", "forgetKept", "undoForget"}, "progress", "timeLeft"}, m_options.engine,
        Sweeps::PageHooks{[this] { RunSweep(); }, [this] { Redraw(); }, [this](bool running) { ShowState(running); }});
    m_sweeps->Buttons().run->setDefault(true);
    m_chart = new ChartView;
    m_chart->setObjectName(QStringLiteral("sweepChart"));

    m_preview = new RainPreview(options.previewWidth, options.previewHeight);
    auto* previewBox = new QGroupBox(QStringLiteral("이 설정의 비 (실시간)"));
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->addWidget(m_preview, 0, Qt::AlignHCenter);

    auto* pixelPage = new QWidget;
    m_sweeps->LayOut(pixelPage, form, {previewBox}, m_chart);

    // Two modes: the pixel rain of the main dialog, and real rain in physical units.
    m_realRain = new RealRainPage(m_store.SweepsOf<experiment::WaterMode>(), {m_options.jobs, m_options.waterEngine});
    m_modes = new QStackedWidget;
    m_modes->addWidget(pixelPage);
    m_modes->addWidget(m_realRain);
    m_modeChoice = MakeModeChoice(m_modes);
    connect(m_realRain, &RealRainPage::runningChanged, m_modeChoice, &QWidget::setDisabled);
    connect(m_realRain, &RealRainPage::saveRequested, this, &CSweepWnd::ChooseFileToSave);
    auto* window = new QVBoxLayout(this);
    window->addWidget(m_modeChoice);
    window->addWidget(Scrolled(m_modes), 1);
    ApplySweepBoxTips(*this);
    m_from->setFocus(); // the keyboard starts in the first box, not on the mode choice above

    connect(m_sweeps->Buttons().save, &QPushButton::clicked, this, &CSweepWnd::ChooseFileToSave);
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    undo->setContext(Qt::WindowShortcut);
    connect(undo, &QShortcut::activated, this, [this] {
        if (RealRainShown())
            m_realRain->UndoClearKeptSweeps();
        else
            UndoClearKeptSweeps();
    });
    auto* save = new QShortcut(QKeySequence::Save, this); // Ctrl+S anywhere in the window
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, this, &CSweepWnd::ChooseFileToSave);
    AddWindowKeys(*this, HelpTopic::ResultsWindows);
    for (QLineEdit* box : {m_rainSpeed, m_rainAmount, m_wind})
        connect(box, &QLineEdit::textChanged, this, &CSweepWnd::UpdatePreview);
    for (QLineEdit* box : {m_from, m_to, m_step, m_repeats, m_rainSpeed, m_rainAmount, m_wind, m_seed})
        connect(box, &QLineEdit::returnPressed, this, [this] { RunSweep(); });

    if (const SweepRecord* shown = ShownSweep())
        ShowSettingsOf(*shown);
    UpdatePreview();
    m_sweeps->ShowState(false);
    Redraw();
    resize(SizeWithin(QSize(1040, 620), screen())); // the boxes and the live rain whole, without scrolling
}

CSweepWnd::~CSweepWnd()
{
    // Whatever finished before the window went is kept in the store.
    m_sweeps->Finish();
}

bool CSweepWnd::Running() const
{
    return m_sweeps->Running() || m_realRain->Running();
}

bool CSweepWnd::RealRainShown() const
{
    return m_modes->currentWidget() == m_realRain;
}

void CSweepWnd::closeEvent(QCloseEvent* event)
{
    // The undo of "기록 지우기" lasts until the window closes.
    m_sweeps->EndUndo();
    m_realRain->EndUndo();
    m_sweeps->Stop();
    m_realRain->CancelSweep();
    m_preview->Stop();
    event->accept();
}

void CSweepWnd::Reject(QLineEdit* box, std::string_view message, Naming naming)
{
    RefuseAtBox(this, box, message, naming);
}

std::optional<sweep::SweepSettings> CSweepWnd::ReadSettings()
{
    // Each box as the main dialog reads its speed: "%lf", or a whole "%d" for counts.
    const auto real = [this](QLineEdit* box) { return ReadRealBox(this, box); };
    // Within the range every sweep keeps to, the tool's (sweep::CheckSpeedRange).
    const auto speed = [&](QLineEdit* box, experiment::Setting setting) -> std::optional<double> {
        const std::optional<double> value = real(box);
        if (value && sweep::CheckSpeedRange(setting, *value)) {
            Reject(box, RangeText(setting));
            return std::nullopt;
        }
        return value;
    };

    // The speeds as showerwalk-sweep forms the same range, so that the command line in
    // the saved CSV runs these very crossings again.
    std::optional<sweep::ValueList> speeds = ReadSpeedRange(
        m_from, m_to, m_step, real, [this](QLineEdit* box, std::string_view message) { Reject(box, message); });
    if (!speeds)
        return std::nullopt;
    const std::optional<int> repeats = ReadRepeatsBox(this, m_repeats);
    if (!repeats)
        return std::nullopt;
    const auto rain = speed(m_rainSpeed, experiment::Setting::RainSpeed);
    if (!rain)
        return std::nullopt;
    const std::optional<int> amount = ReadWholeBox(this, m_rainAmount);
    if (!amount)
        return std::nullopt;
    if (*amount < 1 || *amount > 100) {
        Reject(m_rainAmount, "강우량은 1에서 100 사이여야 합니다.");
        return std::nullopt;
    }
    const auto wind = speed(m_wind, experiment::Setting::Wind);
    if (!wind)
        return std::nullopt;

    const std::optional<std::uint64_t> seed = Seed(m_seed->text());
    if (!seed) {
        Reject(m_seed, "0 이상의 정수를 입력하십시오.");
        return std::nullopt;
    }
    sweep::SweepSettings settings;
    settings.speed = std::move(*speeds);
    settings.rainSpeed = *sweep::OneValue(*rain);
    settings.wind = *sweep::OneValue(*wind);
    settings.amount = *sweep::OneValue(*amount);
    settings.width = *sweep::OneValue(m_options.width);
    settings.height = *sweep::OneValue(m_options.height);
    settings.repeats = *repeats;
    settings.seed = *seed;
    // The step against the speeds together, as the tool checks them: past the boxes' own
    // ranges above, only a step that carries someone too far is left.
    if (const std::optional<experiment::Refusal> refusal = sweep::CheckRanges(settings)) {
        Reject(BoxFor(refusal->setting), StepRefusalText(refusal->setting), Naming::AsIs);
        return std::nullopt;
    }
    return settings;
}

QLineEdit* CSweepWnd::BoxFor(experiment::Setting setting) const
{
    switch (setting) {
    case experiment::Setting::RainSpeed:
        return m_rainSpeed;
    case experiment::Setting::Wind:
        return m_wind;
    case experiment::Setting::RainAmount:
        return m_rainAmount;
    case experiment::Setting::Repeats:
        return m_repeats;
    case experiment::Setting::PointCount:
        return m_step;
    case experiment::Setting::PersonSpeed: // the slowest speed is the first
    case experiment::Setting::Width:       // the window's own view and step have no box
    case experiment::Setting::Height:
    case experiment::Setting::StepMs:
    case experiment::Setting::CrossingsPerField:
    case experiment::Setting::RainRate: // the physical mode's have no box here yet
    case experiment::Setting::DropSize:
    case experiment::Setting::Body:
    case experiment::Setting::Distance:
    case experiment::Setting::CrossWind:
    case experiment::Setting::SimulatedDensity:
    case experiment::Setting::Lean:
    case experiment::Setting::Umbrella:
        break;
    }
    return m_from;
}

std::optional<CSweepWnd::PlannedSweep> CSweepWnd::ReadPlan()
{
    const std::optional<sweep::SweepSettings> settings = ReadSettings();
    if (!settings)
        return std::nullopt;
    try {
        experiment::SweepPlan plan = sweep::MakePlan(*settings);
        std::string header = sweep::CsvHeader(*settings, plan, std::nullopt);
        return PlannedSweep{std::move(plan), std::move(header)};
    } catch (const sweep::RefusedSetting& refusal) {
        // What the engine refuses for these settings together (a speed too slow to finish
        // on this view, say): the box of the setting it names, with this window's sentence.
        Reject(BoxFor(refusal.Which()), RefusalText(refusal.Which()), Naming::AsIs);
        return std::nullopt;
    }
}

bool CSweepWnd::RunSweep()
{
    if (Running())
        return false;
    std::optional<PlannedSweep> planned = ReadPlan();
    if (!planned)
        return false;
    return m_sweeps->Run(planned->plan, std::move(planned->csvHeader), m_options.jobs);
}

void CSweepWnd::CancelSweep()
{
    m_sweeps->Cancel();
}

void CSweepWnd::ShowState(bool running)
{
    for (QLineEdit* box : {m_from, m_to, m_step, m_repeats, m_rainSpeed, m_rainAmount, m_wind, m_seed})
        box->setReadOnly(running);
    m_modeChoice->setDisabled(running);
}

void CSweepWnd::UpdatePreview()
{
    // Only values that make sense reach the live rain; the others wait for "실행" to be
    // turned down with a message.
    const std::optional<double> rain = platform::ui::ReadDouble(Text(m_rainSpeed));
    const std::optional<int> amount = platform::ui::ReadWholeInt(Text(m_rainAmount));
    const std::optional<double> wind = platform::ui::ReadDouble(Text(m_wind));
    if (rain && !sweep::CheckSpeedRange(experiment::Setting::RainSpeed, *rain) && amount && *amount >= 1 &&
        *amount <= 100 && wind && !sweep::CheckSpeedRange(experiment::Setting::Wind, *wind))
        m_preview->SetRain(*rain, *amount, *wind);
}

void CSweepWnd::ClearKeptSweeps()
{
    m_sweeps->Clear();
}

void CSweepWnd::UndoClearKeptSweeps()
{
    m_sweeps->Undo();
}

void CSweepWnd::ShowSettingsOf(const SweepRecord& sweep)
{
    // From the command line of its header, which spells each value as the boxes take it.
    const std::map<std::string, std::string> options = CommandOptions(sweep.csvHeader);
    const auto put = [&options](QLineEdit* box, const char* option) {
        if (const auto found = options.find(option); found != options.end() && !found->second.empty())
            box->setText(QString::fromStdString(found->second));
    };
    if (const auto speed = options.find("--speed"); speed != options.end()) {
        const QStringList range = QString::fromStdString(speed->second).split(QLatin1Char(':'));
        if (range.size() == 3) {
            m_from->setText(range[0]);
            m_to->setText(range[1]);
            m_step->setText(range[2]);
        } else if (range.size() == 1 && !range[0].contains(QLatin1Char(','))) {
            m_from->setText(range[0]);
            m_to->setText(range[0]);
        }
    }
    put(m_repeats, "--repeats");
    put(m_rainSpeed, "--rain-speed");
    put(m_rainAmount, "--amount");
    put(m_wind, "--wind");
    put(m_seed, "--seed");
}

plot::Chart CSweepWnd::ShownChart() const
{
    plot::Chart chart = SweepChart(m_sweeps->ShownOrNone());
    if (ShowsEarlierSweep())
        chart.title = EarlierRunTitle(chart.title);
    return chart;
}

void CSweepWnd::Redraw()
{
    m_chart->SetChart(ShownChart());
}

void CSweepWnd::ChooseFileToSave()
{
    const QString csv = QStringLiteral("CSV 파일 (*.csv)");
    const QString png = QStringLiteral("PNG 그림 (*.png)");
    const QString svg = QStringLiteral("SVG 그림 (*.svg)");
    QString selected = csv;
    QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("자동 비교 저장"), QStringLiteral("자동 비교.csv"),
                                                    csv + QStringLiteral(";;") + png + QStringLiteral(";;") + svg,
                                                    &selected, QFileDialog::DontUseNativeDialog);
    if (!fileName.isEmpty()) {
        if (QFileInfo(fileName).suffix().isEmpty())
            fileName += selected == png ? QStringLiteral(".png") : selected == svg ? QStringLiteral(".svg") : QStringLiteral(".csv");
        SaveAs(fileName);
    }
    GiveKeyboardBack(this);
}

bool CSweepWnd::SaveAs(const QString& fileName)
{
    if (RealRainShown())
        return m_realRain->SaveAs(fileName);
    return m_sweeps->SaveAs(this, fileName, SweepRecordCsv, [this] { return ShownChart(); });
}
