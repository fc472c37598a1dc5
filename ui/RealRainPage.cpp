#include "RealRainPage.h"

#include "BodyView.h"
#include "ChartView.h"
#include "RealRainBoxes.h"
#include "RealRainChart.h"
#include "RealRainCsv.h"
#include "RefusalText.h"
#include "SweepButtons.h"
#include "SweepStatusText.h"
#include "settings/CsvHeader.h"
#include "settings/MakePlan.h"
#include "experiment/PointBody.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// What the page says of the side faces and of its picture, for a side-view body and for a
// person in 3-D.
constexpr const char* kSideComputed = "옆바람이 적시는 옆면은 시뮬레이션하지 않고 계산합니다.";
constexpr const char* kSideSimulated = "걷는 사람과 뛰는 사람은 옆면까지 시뮬레이션하며, 팔다리가 움직입니다.";
constexpr const char* kSideView = "건널 몸 (옆모습, 오른쪽으로 걸음)";
constexpr const char* kPersonViews = "건널 몸 (옆모습 두 자세와 앞모습)";


} // namespace

RealRainPage::RealRainPage(Kept& kept, RealRainOptions options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("realRainPage"));
    m_boxes = new RealRainBoxes;

    using Sweeps = PageSweepsOf<experiment::WaterMode>;
    m_sweeps = std::make_unique<Sweeps>(
        this, kept,
        Sweeps::Names{{"waterRun", "waterCancel", "waterSave", "waterForgetKept", "waterUndoForget"}, "waterProgress",
                      "waterTimeLeft"},
        m_options.engine,
        Sweeps::PageHooks{[this] { RunSweep(); }, [this] { Redraw(); }, [this](bool running) { ShowState(running); }});
    m_chart = new ChartView;
    m_chart->setObjectName(QStringLiteral("waterChart"));
    m_sideNote = new QLabel(QString::fromUtf8(kSideComputed));
    m_sideNote->setObjectName(QStringLiteral("sideNote"));
    m_sideNote->setWordWrap(true);

    m_bodyView = new BodyView;
    m_bodyBox = new QGroupBox(QString::fromUtf8(kSideView));
    auto* bodyLayout = new QVBoxLayout(m_bodyBox);
    bodyLayout->addWidget(m_bodyView, 0, Qt::AlignHCenter);
    auto* boxes = new QVBoxLayout; // a layout within the side column: no margins of its own
    boxes->addWidget(m_boxes);
    m_sweeps->LayOut(this, boxes, {m_sideNote, m_bodyBox}, m_chart);

    connect(m_sweeps->Buttons().save, &QPushButton::clicked, this, &RealRainPage::saveRequested);
    connect(m_boxes, &RealRainBoxes::runRequested, this, [this] { RunSweep(); });

    connect(m_boxes, &RealRainBoxes::bodyChanged, this, &RealRainPage::ShowBody);

    ShowBody();
    m_sweeps->ShowState(false);
    Redraw();
}

void RealRainPage::ShowBody()
{
    const std::optional<RealRainBoxes::Body> body = m_boxes->ShownBody();
    if (!body) {
        m_bodyView->SetBody(std::nullopt, std::nullopt);
        return;
    }
    std::optional<BodyView::Canopy> canopy;
    if (body->umbrellaRadius > 0.0)
        canopy = BodyView::Canopy{body->umbrellaRadius, body->umbrellaHeight};
    m_sideNote->setText(QString::fromUtf8(body->person ? kSideSimulated : kSideComputed));
    m_bodyBox->setTitle(QString::fromUtf8(body->person ? kPersonViews : kSideView));
    if (body->person) {
        m_bodyView->SetPerson(*body->person, canopy);
        return;
    }
    // The engine's own outline of these settings, so that the picture is the body crossed.
    experiment::WaterPoint point;
    point.shape = body->shape;
    point.body.height = body->height;
    point.body.depth = body->depth;
    point.lean = body->lean;
    experiment::BodyOutline outline = experiment::OutlineOf(point);
    m_bodyView->SetBody(std::move(outline), canopy);
}

RealRainPage::~RealRainPage()
{
    // Hands over, while this page still stands, whatever the thread had posted.
    m_sweeps->Finish();
}

bool RealRainPage::Running() const
{
    return m_sweeps->Running();
}

bool RealRainPage::RunSweep()
{
    if (Running())
        return false;
    const std::optional<sweep::SweepSettings> settings = m_boxes->Read();
    if (!settings)
        return false;
    experiment::WaterPlan plan;
    try {
        plan = sweep::MakeWaterPlan(*settings);
    } catch (const sweep::RefusedSetting& refusal) {
        // What the engine refuses for these settings together: the box of the setting it
        // names, with this window's sentence for it.
        m_boxes->Refuse(m_boxes->BoxFor(refusal.Which()), RefusalText(refusal.Which()),
                        RealRainBoxes::Naming::AsIs);
        return false;
    }
    std::string header = sweep::WaterCsvHeader(*settings, plan);
    return m_sweeps->Run(plan, std::move(header), m_options.jobs);
}

void RealRainPage::CancelSweep()
{
    m_sweeps->Cancel();
}

void RealRainPage::ShowState(bool running)
{
    m_boxes->SetReadOnly(running);
    emit runningChanged(running);
}

void RealRainPage::Redraw()
{
    const WaterSweepRecord& shown = m_sweeps->ShownOrNone();
    plot::Chart chart = RealRainChart(shown.plan, shown.crossings, shown.finished);
    if (ShowsEarlierSweep())
        chart.title = EarlierRunTitle(chart.title);
    m_chart->SetChart(chart);
}

bool RealRainPage::SaveAs(const QString& fileName)
{
    const WaterSweepRecord& shown = m_sweeps->ShownOrNone();
    return m_sweeps->SaveAs(
        window(), fileName,
        [](const WaterSweepRecord& sweep) { return RealRainCsv(sweep.plan, sweep.csvHeader, sweep.crossings, sweep.finished); },
        [&shown] { return RealRainChart(shown.plan, shown.crossings, shown.finished); });
}
