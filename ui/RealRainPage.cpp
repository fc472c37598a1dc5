#include "RealRainPage.h"

#include "BodyView.h"
#include "ChartView.h"
#include "RealRainBoxes.h"
#include "RealRainChart.h"
#include "RealRainCsv.h"
#include "RefusalText.h"
#include "SweepSave.h"
#include "SweepStatusText.h"
#include "settings/CsvHeader.h"
#include "platform/ui/MessageBox.h"
#include "settings/MakePlan.h"
#include "experiment/PointBody.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kRedrawMs = 100;

// What the page says of the side faces and of its picture, for a side-view body and for a
// person in 3-D.
constexpr const char* kSideComputed = "옆바람이 적시는 옆면은 시뮬레이션하지 않고 계산합니다.";
constexpr const char* kSideSimulated = "걷는 사람과 뛰는 사람은 옆면까지 시뮬레이션하며, 팔다리가 움직입니다.";
constexpr const char* kSideView = "건널 몸 (옆모습, 오른쪽으로 걸음)";
constexpr const char* kPersonViews = "건널 몸 (옆모습 두 자세와 앞모습)";


} // namespace

RealRainPage::RealRainPage(RealRainOptions options, QWidget* parent) : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("realRainPage"));
    m_boxes = new RealRainBoxes;

    m_run = new QPushButton(QStringLiteral("실행"));
    m_run->setObjectName(QStringLiteral("waterRun"));
    m_cancel = new QPushButton(QStringLiteral("취소"));
    m_cancel->setObjectName(QStringLiteral("waterCancel"));
    m_save = new QPushButton(QStringLiteral("저장(&S)..."));
    m_save->setObjectName(QStringLiteral("waterSave"));
    m_save->setAutoDefault(false);
    m_save->setToolTip(QStringLiteral("건넌 결과를 CSV로, 그래프를 PNG나 SVG로 저장합니다 (Ctrl+S)"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_run);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    buttons->addStretch();

    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("waterProgress"));
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_timeLeft = new QLabel(QStringLiteral("설정을 고르고 “실행”을 누르세요."));
    m_timeLeft->setObjectName(QStringLiteral("waterTimeLeft"));
    m_sideNote = new QLabel(QString::fromUtf8(kSideComputed));
    m_sideNote->setObjectName(QStringLiteral("sideNote"));
    m_sideNote->setWordWrap(true);

    auto* side = new QVBoxLayout;
    side->addWidget(m_boxes);
    side->addLayout(buttons);
    side->addWidget(m_progress);
    side->addWidget(m_timeLeft);
    side->addWidget(m_sideNote);
    m_bodyView = new BodyView;
    m_bodyBox = new QGroupBox(QString::fromUtf8(kSideView));
    auto* bodyLayout = new QVBoxLayout(m_bodyBox);
    bodyLayout->addWidget(m_bodyView, 0, Qt::AlignHCenter);
    side->addWidget(m_bodyBox);
    side->addStretch();

    m_chart = new ChartView;
    m_chart->setObjectName(QStringLiteral("waterChart"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(side);
    layout->addWidget(m_chart, 1);

    m_session = new WaterSweepSession(this, m_options.engine);
    m_redraw.setSingleShot(true);
    m_redraw.setInterval(kRedrawMs);
    connect(&m_redraw, &QTimer::timeout, this, &RealRainPage::Redraw);
    connect(m_run, &QPushButton::clicked, this, [this] { RunSweep(); });
    connect(m_cancel, &QPushButton::clicked, this, &RealRainPage::CancelSweep);
    connect(m_save, &QPushButton::clicked, this, &RealRainPage::saveRequested);
    connect(m_boxes, &RealRainBoxes::runRequested, this, [this] { RunSweep(); });

    connect(m_boxes, &RealRainBoxes::bodyChanged, this, &RealRainPage::ShowBody);

    ShowBody();
    ShowState(false);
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
    m_session->Finish();
}

bool RealRainPage::Running() const
{
    return m_session->Running();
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
    m_csvHeader = sweep::WaterCsvHeader(*settings, plan);
    m_plan = std::move(plan);
    m_crossings.clear();
    m_finished = false;
    const std::size_t total = experiment::CrossingCount(m_plan);
    m_crossings.reserve(total);
    m_progress->setRange(0, static_cast<int>(total));
    m_progress->setValue(0);
    m_timeLeft->setText(QStringLiteral("0 / %1번 건넘").arg(total));
    WaterSweepSession::Callbacks callbacks;
    callbacks.crossing = [this](const experiment::WaterCrossingResult& result) { OnCrossing(result); };
    callbacks.progress = [this](std::size_t finished, std::size_t all) { OnProgress(finished, all); };
    callbacks.ended = [this](WaterSweepSession::End end) { OnEnded(end); };
    m_session->Start(m_plan, m_options.jobs, std::move(callbacks));
    ShowState(true);
    Redraw();
    return true;
}

void RealRainPage::CancelSweep()
{
    m_session->Cancel();
    m_cancel->setEnabled(false); // until the end arrives, which is moments away
}

void RealRainPage::OnCrossing(const experiment::WaterCrossingResult& result)
{
    m_crossings.push_back(result);
    if (!m_redraw.isActive())
        m_redraw.start();
}

void RealRainPage::OnProgress(std::size_t finished, std::size_t total)
{
    m_progress->setValue(static_cast<int>(std::min(finished, total)));
    m_timeLeft->setText(SweepProgressText(finished, total, m_session->SecondsLeft(finished, total)));
}

void RealRainPage::OnEnded(WaterSweepSession::End end)
{
    using End = WaterSweepSession::End;
    m_finished = end == End::Completed;
    const std::size_t finished = m_crossings.size();
    const std::size_t total = experiment::CrossingCount(m_plan);
    // The bar says what is kept: the crossings delivered in order.
    m_progress->setValue(static_cast<int>(finished));
    m_timeLeft->setText(SweepEndText(end, finished, total, m_session->ElapsedSeconds()));
    ShowState(false);
    m_redraw.stop();
    Redraw();
}

void RealRainPage::ShowState(bool running)
{
    m_boxes->SetReadOnly(running);
    m_run->setEnabled(!running);
    m_cancel->setEnabled(running);
    emit runningChanged(running);
}

void RealRainPage::Redraw()
{
    m_chart->SetChart(RealRainChart(m_plan, m_crossings, m_finished));
}

bool RealRainPage::SaveAs(const QString& fileName)
{
    if (m_plan.points.empty()) {
        platform::ui::MessageBoxOver(window(), "저장할 결과가 없습니다: 먼저 “실행”을 누르세요.");
        return false;
    }
    return SaveSweepAs(
        window(), fileName, [this] { return RealRainCsv(m_plan, m_csvHeader, m_crossings, m_finished); },
        [this] { return RealRainChart(m_plan, m_crossings, m_finished); });
}
