#include "CResultsChartWnd.h"

#include "ChartView.h"
#include "ResultsChart.h"
#include "ResultsCsv.h"
#include "plot/ChartFile.h"
#include "platform/ui/MessageBox.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// The size of a saved picture, pixels: the window's own size would make pictures that
// depend on how the window happened to be sized.
constexpr QSize kImageSize{1200, 800};

QString WithSuffix(QString fileName, const QString& selectedFilter, const QString& svgFilter)
{
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += selectedFilter == svgFilter ? QStringLiteral(".svg") : QStringLiteral(".png");
    return fileName;
}

} // namespace

CResultsChartWnd::CResultsChartWnd(ResultsStore& store, SweepWindowOptions sweepOptions, QWidget* parent)
    : QWidget(parent, Qt::Window), m_store(store), m_sweepOptions(sweepOptions)
{
    setWindowTitle(QStringLiteral("결과 그래프"));
    setObjectName(QStringLiteral("resultsChartWindow"));

    m_chart = new ChartView;
    m_chart->setObjectName(QStringLiteral("resultsChart"));

    auto* saveImage = new QPushButton(QStringLiteral("그림 저장(&S)..."));
    saveImage->setObjectName(QStringLiteral("saveImage"));
    auto* saveCsv = new QPushButton(QStringLiteral("CSV 저장(&V)..."));
    saveCsv->setObjectName(QStringLiteral("saveCsv"));
    auto* sweep = new QPushButton(QStringLiteral("자동 비교(&A)..."));
    sweep->setObjectName(QStringLiteral("openSweep"));
    auto* close = new QPushButton(QStringLiteral("닫기"));
    close->setObjectName(QStringLiteral("close"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(saveImage);
    buttons->addWidget(saveCsv);
    buttons->addWidget(sweep);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_chart, 1);
    layout->addLayout(buttons);

    connect(saveImage, &QPushButton::clicked, this, &CResultsChartWnd::ChooseImageFile);
    connect(saveCsv, &QPushButton::clicked, this, &CResultsChartWnd::ChooseCsvFile);
    connect(sweep, &QPushButton::clicked, this, [this] { OpenSweepWindow(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    m_subscription = m_store.Subscribe([this] { Redraw(); });
    Redraw();
    resize(820, 560);
}

CResultsChartWnd::~CResultsChartWnd()
{
    m_store.Unsubscribe(m_subscription);
    // The sweep window is a child: it goes with this one, after the store's listener.
}

void CResultsChartWnd::closeEvent(QCloseEvent* event)
{
    if (m_sweepWindow)
        m_sweepWindow->close();
    QWidget::closeEvent(event);
}

void CResultsChartWnd::Open()
{
    show();
    raise();
    activateWindow();
}

CSweepWnd* CResultsChartWnd::OpenSweepWindow()
{
    if (!m_sweepWindow) {
        m_sweepWindow = new CSweepWnd(m_store, m_sweepOptions, this);
        m_sweepWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_sweepWindow->show();
    m_sweepWindow->raise();
    m_sweepWindow->activateWindow();
    return m_sweepWindow;
}

void CResultsChartWnd::Redraw()
{
    // The walks change only when a walk finishes; a sweep's crossings, which arrive by the
    // hundred, change nothing here.
    if (m_store.Walks().size() == m_drawnWalks)
        return;
    m_drawnWalks = m_store.Walks().size();
    m_chart->SetChart(WalksChart(m_store.Walks()));
}

bool CResultsChartWnd::SaveImage(const QString& fileName)
{
    QString error;
    if (!plot::ImageFormatFor(fileName)) {
        AfxMessageBox("그림은 .png 또는 .svg 파일로만 저장할 수 있습니다.");
        return false;
    }
    if (!plot::SaveChart(m_chart->Chart(), fileName, kImageSize, plot::DefaultChartStyle(18.0), &error)) {
        AfxMessageBox(("그림을 저장할 수 없습니다: " + error).toStdString());
        return false;
    }
    return true;
}

bool CResultsChartWnd::SaveCsv(const QString& fileName)
{
    // Written whole or not at all: a failure leaves what the name held before.
    QSaveFile file(fileName);
    const std::string csv = ResultsCsv(m_store);
    if (!file.open(QIODevice::WriteOnly) || file.write(csv.data(), static_cast<qint64>(csv.size())) < 0 ||
        !file.commit()) {
        AfxMessageBox(("CSV 파일을 저장할 수 없습니다: " + file.errorString()).toStdString());
        return false;
    }
    return true;
}

void CResultsChartWnd::ChooseImageFile()
{
    const QString png = QStringLiteral("PNG 그림 (*.png)");
    const QString svg = QStringLiteral("SVG 그림 (*.svg)");
    QString selected = png;
    const QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("그림 저장"), QStringLiteral("결과 그래프.png"),
                                                          png + QStringLiteral(";;") + svg, &selected,
                                                          QFileDialog::DontUseNativeDialog);
    if (!fileName.isEmpty())
        SaveImage(WithSuffix(fileName, selected, svg));
}

void CResultsChartWnd::ChooseCsvFile()
{
    QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("CSV 저장"), QStringLiteral("결과.csv"),
                                                    QStringLiteral("CSV 파일 (*.csv)"), nullptr,
                                                    QFileDialog::DontUseNativeDialog);
    if (fileName.isEmpty())
        return;
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".csv");
    SaveCsv(fileName);
}
